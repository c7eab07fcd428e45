#pragma once

#include "pages/partials/SyncGlyphs.h"

class QToolButton;
class QWidget;

namespace kelmaro {

// The round kmOrangeDark button that floats over a page's bottom right corner.
class FloatingButton {
public:
    FloatingButton() = delete;

    // A hidden button with the white glyph, a child of the page (which places it).
    static QToolButton* create(QWidget* page, SyncGlyphs::Name glyph, const char* objectName,
                               const QString& accessibleName);
    // Puts the button at the page's bottom right corner, above the page's other children.
    static void place(QToolButton* button, const QWidget* page);
};

}  // namespace kelmaro
