#include "widgets/Assets.h"

#include "support/Log.h"
#include "themes/KelmaroTheme.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QFuture>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QtConcurrent/QtConcurrentRun>
#include <map>

namespace kelmaro {

namespace {

QString& rootOverride() {
    static QString folder;
    return folder;
}

QFuture<void>& fontsRead() {
    static QFuture<void> reading;
    return reading;
}

// Reads the font database and the theme's regular and bold faces with their fallbacks, which
// the database keeps for every thread.
void readThemeFonts() {
    for (const bool bold : {false, true}) {
        QFont font(KelmaroTheme::fontFamily());
        font.setBold(bold);
        (void)QFontMetrics(font).horizontalAdvance(QStringLiteral("Kelmaro"));
    }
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

// Each picture's image by file while it is read on a pool thread, and its pixmap once made; only
// the window's thread uses the maps (pixmaps exist there alone).
std::map<QString, QFuture<QImage>>& images() {
    static std::map<QString, QFuture<QImage>> read;
    return read;
}

std::map<QString, QPixmap>& pixmaps() {
    static std::map<QString, QPixmap> made;
    return made;
}

// Read in the format a pixmap keeps, so that the window's thread makes the pixmap without
// converting or copying the pixels.
QImage readImage(const QString& file) {
    // First as what its name says it is: a reader left to find the format itself loads and asks
    // every image plugin of the system before it tries its own PNG reader. A file whose name does
    // not say what it holds is read as before.
    QImageReader named(file, QFileInfo(file).suffix().toLatin1());
    named.setAutoDetectImageFormat(false);
    QImage image = named.read();
    if (image.isNull()) image = QImage(file);
    if (!image.isNull()) {
        image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    }
    return image;
}

}  // namespace

void Assets::prefetch(const QStringList& assets) {
    for (const QString& asset : assets) {
        const QString file = path(asset);
        if (images().count(file) == 0 && pixmaps().count(file) == 0) {
            images().emplace(file, QtConcurrent::run(readImage, file));
        }
    }
}

QPixmap Assets::pixmap(const QString& asset) {
    const QString file = path(asset);
    if (const auto made = pixmaps().find(file); made != pixmaps().end()) return made->second;
    QImage image;
    if (const auto read = images().find(file); read != images().end()) {
        image = read->second.result();
        images().erase(read);  // the image's only holder is now `image`, so the pixmap takes its pixels
    } else {
        image = readImage(file);
    }
    const QPixmap picture = image.isNull() ? QPixmap() : QPixmap::fromImage(std::move(image));
    pixmaps().emplace(file, picture);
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
        // The file is one of the system's fonts, which the font database lists already: naming its
        // family is enough. Reading that database takes milliseconds, so it is read on a pool thread
        // while the window starts, and the first text of the window's thread finds it ready.
        const QString own = QStringLiteral("Roboto Condensed");
        QFont::insertSubstitution(KelmaroTheme::fontFamily(), own);
        // The theme's family is also the application's default font: a text whose widget names
        // no family of its own (an app bar's title, a list's count, a style-sheeted widget polished
        // before it lay in a frame) then shows in it too, on every screen and in every frame.
        // Naming the family reads nothing yet: the first text laid out does.
        QFont font = QApplication::font();
        font.setFamilies({KelmaroTheme::fontFamily()});
        QApplication::setFont(font);
        fontsRead() = QtConcurrent::run(readThemeFonts);
        // Done before the platform's font database goes with the application.
        qAddPostRoutine([] { fontsRead().waitForFinished(); });
        return own;
    }();
    return family;
}

}  // namespace kelmaro
