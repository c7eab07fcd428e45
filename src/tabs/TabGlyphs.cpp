/*
 * Builds button icons from pen strokes on a painter. A caller gives a name, a colour and a size;
 * Glyphs::drawn receives the size with a callback, and that callback strokes the chosen shape on
 * the painter it is handed. The shapes use fixed coordinates on a 24 by 24 grid, so another size
 * depends on the painter being scaled beforehand. Nothing is kept between calls.
 */
#include "tabs/TabGlyphs.h"

#include "widgets/Glyphs.h"

#include <QPainter>
#include <QPixmap>

namespace kelmaro {

namespace {

// Drawn on a 24 x 24 grid and scaled, as the kit's glyphs are.
void draw(QPainter& p, TabGlyphs::Name name, const QColor& color) {
    // A circle of radius 9 around 12 with this 2-unit pen reaches from 2 to 22, so its edge is not
    // cut off by the grid.
    p.setPen(QPen(color, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    switch (name) {
        case TabGlyphs::Name::AddCircle:
            p.drawEllipse(QPointF(12, 12), 9, 9);
            p.drawLine(QPointF(12, 7.5), QPointF(12, 16.5));
            p.drawLine(QPointF(7.5, 12), QPointF(16.5, 12));
            break;
        case TabGlyphs::Name::Cancel:
            p.drawEllipse(QPointF(12, 12), 9, 9);
            p.drawLine(QPointF(6, 18), QPointF(18, 6));
            break;
        case TabGlyphs::Name::Check:
            p.drawPolyline(QPolygonF({QPointF(5, 12.5), QPointF(10, 17.5), QPointF(19, 7)}));
            break;
        case TabGlyphs::Name::Edit: {
            // The first point is repeated at the end because drawPolyline does not close a shape.
            QPolygonF pencil({QPointF(5, 19), QPointF(6, 15), QPointF(15.5, 5.5), QPointF(18.5, 8.5), QPointF(9, 18),
                              QPointF(5, 19)});
            p.drawPolyline(pencil);
            p.drawLine(QPointF(13.5, 7.5), QPointF(16.5, 10.5));
            break;
        }
        case TabGlyphs::Name::Delete:
            p.drawLine(QPointF(4.5, 6.5), QPointF(19.5, 6.5));
            p.drawLine(QPointF(9.5, 6.5), QPointF(10, 4));
            p.drawLine(QPointF(10, 4), QPointF(14, 4));
            p.drawLine(QPointF(14, 4), QPointF(14.5, 6.5));
            // Open at the top, where the lid line at y 6.5 closes it.
            p.drawPolyline(QPolygonF({QPointF(6.5, 6.5), QPointF(7.5, 20), QPointF(16.5, 20), QPointF(17.5, 6.5)}));
            p.drawLine(QPointF(10.5, 10), QPointF(10.5, 16.5));
            p.drawLine(QPointF(13.5, 10), QPointF(13.5, 16.5));
            break;
        case TabGlyphs::Name::Comment:
            p.drawPolyline(QPolygonF({QPointF(4, 5), QPointF(20, 5), QPointF(20, 16), QPointF(10, 16), QPointF(6, 20),
                                      QPointF(6, 16), QPointF(4, 16), QPointF(4, 5)}));
            p.drawLine(QPointF(8, 9), QPointF(16, 9));
            p.drawLine(QPointF(8, 12.5), QPointF(14, 12.5));
            break;
    }
}

}  // namespace

// The callback captures by reference, so it must run before icon() returns.
QIcon TabGlyphs::icon(Name name, const QColor& color, int size) {
    return QIcon(Glyphs::drawn(size, [&](QPainter& p) { draw(p, name, color); }));
}

}  // namespace kelmaro
