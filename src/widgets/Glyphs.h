#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <functional>
#include <optional>

class QPainter;

namespace kelmaro {

// Small line icons the kit draws itself, so no icon theme or file is needed on any platform.
class Glyphs {
public:
    enum class Name {
        Search,  // magnifier
        Clear,   // cross in a circle
        Close,   // plain cross
        Calendar,
        List,       // three lines with bullets
        Reload,     // circular arrow
        Menu,       // three bars
        Success,    // check in a circle
        Info,       // "i" in a circle
        Warning,    // "!" in a triangle
        Error,      // cross in a circle, filled
        Confirm,    // "?" in a circle
        Face,       // a smiling face in a circle
        Eye,        // an open eye
        EyeOff,     // an eye struck through
        Sync,       // two circular arrows chasing each other
        CloudDone,  // cloud with a check mark
        CloudOff,   // crossed-out cloud
        Back,       // an arrow pointing left
        Plus,       // plus sign
        Bin,        // waste bin
        Badge,      // badge with a person on it
        Save,       // a floppy disk
        Update,     // clock face with an arrow round it
        Forward,    // a chevron pointing right: a closed section
        Expanded,   // a chevron pointing down: an open section
        // The home shell and its pages.
        Home,           // a house
        Folder,         // a folder
        SpecialFolder,  // a folder with a star
        PhotoLibrary,   // stacked pictures
        Settings,       // a gear
        Account,        // a head and shoulders in a circle
        Logout,         // an arrow leaving a door
        Business,       // an office building
        Engineering,    // a hard hat
        Upload,         // an arrow rising from a tray
        Tab,            // a folder tab over a card
        CloudDownload,  // cloud with an arrow down through it
        Add,            // plus in a circle
        Edit,           // pencil
        Filter,         // a funnel
    };

    Glyphs() = delete;

    static QPixmap pixmap(Name name, const QColor& color, int size);
    // The same picture for every mode and state of the icon.
    static QIcon icon(Name name, const QColor& color, int size = 24);
    // A picture that `draw` paints on a 24 x 24 grid, rendered at twice the size (device pixel
    // ratio 2) so it stays sharp on high-density screens. The other glyph sets draw through it.
    static QPixmap drawn(int size, const std::function<void(QPainter&)>& draw);
    // The glyph the kit draws for an icon name that an item carries ("view-list" -> List,
    // "tab" -> Tab, "view-filter" -> Filter); none for a name it has no glyph for.
    static std::optional<Name> forIconName(const QString& iconName);
};

}  // namespace kelmaro
