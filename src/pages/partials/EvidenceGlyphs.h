#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

namespace kelmaro {

// The icons of the evidence screens (collar picker, image dialog, viewer), drawn like the kit's
// Glyphs; the viewer's pen and bin come from TabGlyphs.
class EvidenceGlyphs {
public:
    enum class Name {
        Star,         // the collar picker's header
        Bookmark,     // a collar line
        Image,        // the image dialog's header: a framed landscape
        Collections,  // "Images", "Select from the device": two stacked frames
        Plus,         // "Add Images"
        AddAPhoto,    // "Take a photo": a camera with a plus
        TextFields,   // the viewer's title: a "T" over a line
        Save,         // a floppy disk
        Flip,         // two mirrored triangles about a dashed axis
        RotateLeft,   // an arrow turning anticlockwise
        RotateRight,  // an arrow turning clockwise
        Details,      // lines of text in a frame
        HiddenImage,  // a landscape struck through
        BrokenImage,  // a landscape torn in two
    };

    EvidenceGlyphs() = delete;

    static QPixmap pixmap(Name name, const QColor& color, int size);
    static QIcon icon(Name name, const QColor& color, int size = 24);
};

}  // namespace kelmaro
