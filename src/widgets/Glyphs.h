#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <optional>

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
        // The synchronisation pages.
        MoreVert,      // three dots one above the other
        CloudUp,       // a filled cloud with a white arrow up
        CloudDown,     // a filled cloud with a white arrow down
        SendToDevice,  // a screen with an arrow into it
        Star,          // a filled five-pointed star
        TextFields,    // a large and a small "T"
        // The evidence screens (collar picker, image dialog, viewer).
        RoundStar,    // a five-pointed star with rounded points: the collar picker's header
        Bookmark,     // a collar line
        Image,        // the image dialog's header: a framed landscape
        Collections,  // "Images", "Select from the device": two stacked frames
        PlusThin,     // "Add Images": a plus drawn with the common pen
        AddAPhoto,    // "Take a photo": a camera with a plus
        TextTitle,    // the viewer's title: a large and a narrow "T"
        SaveSlim,     // the viewer's floppy disk, its shutter slimmer than Save's
        Flip,         // two mirrored triangles about a dashed axis
        RotateLeft,   // an arrow turning anticlockwise
        RotateRight,  // an arrow turning clockwise
        Details,      // lines of text in a frame
        HiddenImage,  // a landscape struck through
        BrokenImage,  // a landscape torn in two
        // The logging tabs' buttons and row actions (and the viewer's pen and bin).
        Cancel,   // "Cancel": a circle struck through
        Check,    // "Update": a check mark
        Pencil,   // "Edit record": a pencil slimmer than Edit's
        Delete,   // "Delete": a bin
        Comment,  // a comment input: a speech bubble with lines
    };

    Glyphs() = delete;

    static QPixmap pixmap(Name name, const QColor& color, int size);
    // The same picture for every mode and state of the icon.
    static QIcon icon(Name name, const QColor& color, int size = 24);
    // The glyph rendered at twice the size (device pixel ratio 2), so it stays sharp on
    // high-density screens.
    static QPixmap sharpPixmap(Name name, const QColor& color, int size = 24);
    // An icon of that sharp picture alone: a disabled button shows the style's greyed copy.
    static QIcon sharpIcon(Name name, const QColor& color, int size = 24);
    // The glyph the kit draws for an icon name that an item carries ("view-list" -> List,
    // "tab" -> Tab, "view-filter" -> Filter); none for a name it has no glyph for.
    static std::optional<Name> forIconName(const QString& iconName);
};

}  // namespace kelmaro
