#include "widgets/Assets.h"

#include "support/Log.h"
#include "themes/KelmaroTheme.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QFont>
#include <QFontDatabase>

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

QPixmap Assets::pixmap(const QString& asset) {
    QPixmap picture;
    if (!picture.load(path(asset))) return {};
    return picture;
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
