#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

namespace kelmaro {

// The icons of the synchronisation pages, drawn like the kit's Glyphs.
class SyncGlyphs {
public:
    enum class Name {
        ArrowBack,      // an arrow pointing left
        MoreVert,       // three dots one above the other
        CloudUpload,    // a cloud with an arrow up
        CloudDownload,  // a cloud with an arrow down
        SendToDevice,   // a screen with an arrow into it
        Star,           // a filled five-pointed star
        TextFields,     // a large and a small "T"
    };

    SyncGlyphs() = delete;

    static QPixmap pixmap(Name name, const QColor& color, int size = 24);
    static QIcon icon(Name name, const QColor& color, int size = 24);
};

}  // namespace kelmaro
