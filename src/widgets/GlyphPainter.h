#pragma once

#include "widgets/Glyphs.h"

class QColor;
class QPainter;

namespace kelmaro {

// Draws each of the kit's glyphs on a 24 x 24 grid; Glyphs scales and renders them.
class GlyphPainter {
public:
    GlyphPainter() = delete;

    static void paint(QPainter& p, Glyphs::Name name, const QColor& color);
};

}  // namespace kelmaro
