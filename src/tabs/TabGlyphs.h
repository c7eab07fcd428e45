#pragma once

#include <QColor>
#include <QIcon>

namespace kelmaro {

// The icons of the logging tabs' buttons and row actions, drawn like the kit's Glyphs.
class TabGlyphs {
public:
    enum class Name {
        AddCircle,  // "ADD ROW": a plus in a circle
        Cancel,     // "Cancel": a cross in a circle
        Check,      // "Update": a check mark
        Edit,       // "Edit record": a pencil
        Delete,     // "Delete": a bin
        Comment,    // a comment input: a speech bubble with lines
    };

    TabGlyphs() = delete;

    static QIcon icon(Name name, const QColor& color, int size = 24);
};

}  // namespace kelmaro
