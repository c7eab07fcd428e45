#include "widgets/Assets.h"

#include "support/Log.h"
#include "themes/KelmaroTheme.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFuture>
#include <QImage>
#include <QtConcurrent/QtConcurrentRun>
#include <map>

namespace kelmaro {

namespace {

QString& rootOverride() {
    static QString folder;
    return folder;
}

// Where the Debian package fonts-roboto-unhinted puts its files; other layouts are searched.
QString findRobotoCondensed() {
    const QString known = QStringLiteral("/usr/share/fonts/truetype/roboto/unhinted/RobotoCondensed-Regular.ttf");
    if (QFile::exists(known)) return known;
    QDirIterator it(QStringLiteral("/usr/share/fonts"), {QStringLiteral("RobotoCondensed-Regular.ttf")}, QDir::Files,
                    QDirIterator::Subdirectories);
    return it.hasNext() ? it.next() : QString();
}

}  // namespace

QString Assets::root() {
    return rootOverride().isEmpty() ? QCoreApplication::applicationDirPath() : rootOverride();
}

void Assets::setRoot(const QString& folder) {
    rootOverride() = folder;
}

QString Assets::path(const QString& asset) {
    return root() + QLatin1Char('/') + asset;
}

namespace {

// Each picture's image by file, read on a pool thread or on first use; only the window's thread
// uses the map (pixmaps exist there alone).
std::map<QString, QFuture<QImage>>& images() {
    static std::map<QString, QFuture<QImage>> read;
    return read;
}

QImage readImage(const QString& file) {
    return QImage(file);
}

}  // namespace

void Assets::prefetch(const QStringList& assets) {
    for (const QString& asset : assets) {
        const QString file = path(asset);
        if (images().count(file) == 0) images().emplace(file, QtConcurrent::run(readImage, file));
    }
}

QPixmap Assets::pixmap(const QString& asset) {
    const QString file = path(asset);
    auto it = images().find(file);
    if (it == images().end()) it = images().emplace(file, QtFuture::makeReadyFuture(readImage(file))).first;
    const QImage image = it->second.result();
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

QString Assets::loadFonts() {
    static QString family = [] {
        const QString file = findRobotoCondensed();
        if (file.isEmpty()) {
            consoleLine(logUi(),
                        QStringLiteral("The font RobotoCondensed-Regular is not installed; using the default font"));
            return QString();
        }
        const int id = QFontDatabase::addApplicationFont(file);
        const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
        if (families.isEmpty()) {
            consoleLine(logUi(), QStringLiteral("The font file %1 cannot be loaded; using the default font").arg(file));
            return QString();
        }
        // Screens ask for the asset's name; the file's own family is "Roboto Condensed".
        QFont::insertSubstitution(KelmaroTheme::fontFamily(), families.first());
        return families.first();
    }();
    return family;
}

}  // namespace kelmaro
