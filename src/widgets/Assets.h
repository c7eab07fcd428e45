#pragma once

#include <QPixmap>
#include <QString>
#include <QStringList>

namespace kelmaro {

// The application's pictures and font. Pictures live in the assets folder beside the binary
// (<application folder>/assets/...), under the paths the screens name ("assets/icon/...").
class Assets {
public:
    Assets() = delete;

    static constexpr const char* logo = "assets/images/logos/logo-tolvar.png";
    static constexpr const char* profileIcon = "assets/icon/icon_profile.png";
    static constexpr const char* loadingAnimation = "assets/icon/icon_animado.gif";
    static constexpr const char* noResult = "assets/icon/icon_no_result_found.png";
    static constexpr const char* placeholder = "assets/images/onboard/Construction-bro.png";

    // The folder that holds "assets/"; the application folder unless a test set another.
    static QString root();
    static void setRoot(const QString& folder);
    // The file of an asset named like "assets/icon/icon_profile.png".
    static QString path(const QString& asset);
    // The picture, or a null pixmap when the file is missing or unreadable. A picture is read
    // from its file and made a pixmap once; later calls share that pixmap.
    static QPixmap pixmap(const QString& asset);
    // Starts reading pictures on a pool thread, so that the window's thread, which starts
    // meanwhile, finds them decoded: the first picture a process reads also looks up Qt's
    // image-format plug-ins, which takes milliseconds. pixmap() waits for a read still running.
    static void prefetch(const QStringList& assets);

    // Maps the font name "RobotoCondensed-Regular" onto the system's Roboto Condensed (the Debian
    // font package) when it is installed, makes it the application's default font and starts
    // reading the font database on a pool thread; else the name falls back to the default font.
    // Answers the family the name now stands for (empty when it fell back). Safe to call more
    // than once.
    static QString loadFonts();
};

}  // namespace kelmaro
