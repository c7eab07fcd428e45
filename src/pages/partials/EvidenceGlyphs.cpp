/*
 * Paints the icons of the evidence screens as vector strokes. icon() wraps pixmap(), which passes
 * a painter callback to Glyphs::drawn(), and the callback calls draw() to pick the strokes by
 * name. Coordinates are in grid units, whatever pixel size is asked for. The helpers landscape()
 * and turnArrow() set no pen or brush of their own and rely on what draw() has set.
 */
#include "pages/partials/EvidenceGlyphs.h"

#include "widgets/Glyphs.h"

#include <QPainter>
#include <QPainterPath>

namespace kelmaro {

namespace {

// A framed landscape: a sun and two hills inside a rounded frame.
void landscape(QPainter& p) {
    p.drawRoundedRect(QRectF(3.5, 4.5, 17, 15), 2, 2);
    p.drawEllipse(QPointF(9, 9.5), 1.6, 1.6);
    // Both hill feet stand at y 17.5, inside the frame's bottom edge at 19.5, so the strokes do
    // not run into each other.
    p.drawPolyline(
        QPolygonF({QPointF(4.5, 17.5), QPointF(9.5, 12.5), QPointF(12.5, 15.5), QPointF(15, 13), QPointF(19.5, 17.5)}));
}

// A quarter-turning arrow about (12, 13), its head at the top, pointing left or right.
void turnArrow(QPainter& p, bool clockwise) {
    // The sign mirrors the x offsets about x = 12, so both directions share one set of numbers.
    const qreal s = clockwise ? 1 : -1;
    QPainterPath arc;
    arc.moveTo(12 - s * 6.5, 13);
    // Clockwise, the arc runs from (5.5, 13) up to (13.5, 6); anticlockwise, from (18.5, 13) to
    // (10.5, 6).
    arc.cubicTo(12 - s * 6.5, 8.5, 12 - s * 3, 6, 12 + s * 1.5, 6);
    p.drawPath(arc);
    p.drawPolyline(QPolygonF({QPointF(12 - s * 1, 3), QPointF(12 + s * 2, 6), QPointF(12 - s * 1, 9)}));
    // A rectangle is given by its left edge, so mirroring the offset alone is not enough: the
    // width of 8 is taken off as well. Clockwise it spans x 11.5 to 19.5, anticlockwise 4.5 to
    // 12.5.
    p.drawRect(QRectF(12 - s * 0.5 - (clockwise ? 0 : 8), 11.5, 8, 8));
}

// Every glyph is drawn on a 24 x 24 grid and scaled.
void draw(QPainter& p, EvidenceGlyphs::Name name, const QColor& color) {
    // Pen and brush are set before the switch, so each case starts from an unfilled outline and
    // changes just what differs.
    p.setPen(QPen(color, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    switch (name) {
        case EvidenceGlyphs::Name::Star: {
            QPolygonF star;
            // Ten corners, 36 degrees apart, alternate between the outer radius 9 and the inner
            // radius 4. The start at -90 degrees is the top because y grows downwards: corner 0 is
            // (12, 3.5), and corner 5 is the inner notch at the bottom, (12, 16.5).
            for (int i = 0; i < 10; ++i) {
                const qreal radius = i % 2 == 0 ? 9.0 : 4.0;
                const qreal angle = -M_PI / 2 + i * M_PI / 5;
                star << QPointF(12 + radius * std::cos(angle), 12.5 + radius * std::sin(angle));
            }
            p.setBrush(color);
            p.drawPolygon(star);
            break;
        }
        case EvidenceGlyphs::Name::Bookmark:
            p.drawPolygon(QPolygonF(
                {QPointF(6.5, 3.5), QPointF(17.5, 3.5), QPointF(17.5, 20.5), QPointF(12, 16), QPointF(6.5, 20.5)}));
            break;
        case EvidenceGlyphs::Name::Image:
            landscape(p);
            break;
        case EvidenceGlyphs::Name::Collections:
            // Just the left and bottom edges of the rear frame are drawn, as the front frame would
            // cover the rest.
            p.drawPolyline(QPolygonF({QPointF(3, 8), QPointF(3, 21), QPointF(16, 21)}));
            p.drawRoundedRect(QRectF(6.5, 3.5, 14, 14), 2, 2);
            p.drawPolyline(QPolygonF(
                {QPointF(8, 15.5), QPointF(11.5, 11.5), QPointF(14, 14), QPointF(16, 12), QPointF(19, 15.5)}));
            break;
        case EvidenceGlyphs::Name::Plus:
            p.drawLine(QPointF(12, 5), QPointF(12, 19));
            p.drawLine(QPointF(5, 12), QPointF(19, 12));
            break;
        case EvidenceGlyphs::Name::AddAPhoto:
            // The camera's outline is left open between (14, 7.5) and (18.5, 13.5), which makes
            // room for the plus centred on (19.5, 6).
            p.drawPolyline(QPolygonF({QPointF(14, 7.5), QPointF(13, 6), QPointF(8.5, 6), QPointF(7, 8), QPointF(3.5, 8),
                                      QPointF(3.5, 20), QPointF(18.5, 20), QPointF(18.5, 13.5)}));
            p.drawEllipse(QPointF(11, 14), 3.2, 3.2);
            p.drawLine(QPointF(19.5, 2.5), QPointF(19.5, 9.5));
            p.drawLine(QPointF(16, 6), QPointF(23, 6));
            break;
        case EvidenceGlyphs::Name::TextFields:
            p.drawLine(QPointF(4, 5), QPointF(15, 5));
            p.drawLine(QPointF(9.5, 5), QPointF(9.5, 19));
            p.drawLine(QPointF(14, 12), QPointF(21, 12));
            p.drawLine(QPointF(17.5, 12), QPointF(17.5, 19));
            break;
        case EvidenceGlyphs::Name::Save:
            p.drawPolygon(
                QPolygonF({QPointF(4, 4), QPointF(16.5, 4), QPointF(20, 7.5), QPointF(20, 20), QPointF(4, 20)}));
            p.drawRect(QRectF(7.5, 4, 7.5, 4.5));
            p.drawEllipse(QPointF(12, 14.5), 2.5, 2.5);
            break;
        case EvidenceGlyphs::Name::Flip: {
            QPen dashed = p.pen();
            // Dash lengths count in pen widths, so at width 1.5 each dash and each gap is 2.25
            // grid units long.
            dashed.setDashPattern({1.5, 1.5});
            dashed.setWidthF(1.5);
            p.drawPolygon(QPolygonF({QPointF(10, 5), QPointF(10, 19), QPointF(3, 19)}));
            // The pen changes after the first triangle, so the left one stays solid while the axis
            // and the mirrored one are dashed. The mirror line is x = 12: 10 becomes 14 and 3
            // becomes 21.
            p.setPen(dashed);
            p.drawLine(QPointF(12, 3), QPointF(12, 21));
            p.drawPolygon(QPolygonF({QPointF(14, 5), QPointF(14, 19), QPointF(21, 19)}));
            break;
        }
        case EvidenceGlyphs::Name::RotateLeft:
            turnArrow(p, false);
            break;
        case EvidenceGlyphs::Name::RotateRight:
            turnArrow(p, true);
            break;
        case EvidenceGlyphs::Name::Details:
            p.drawRoundedRect(QRectF(3.5, 4.5, 17, 15), 2, 2);
            p.drawLine(QPointF(7, 9), QPointF(17, 9));
            p.drawLine(QPointF(7, 12), QPointF(17, 12));
            p.drawLine(QPointF(7, 15), QPointF(13, 15));
            break;
        case EvidenceGlyphs::Name::HiddenImage:
            landscape(p);
            p.drawLine(QPointF(2.5, 2.5), QPointF(21.5, 21.5));
            break;
        case EvidenceGlyphs::Name::BrokenImage:
            // The torn edges of the halves run parallel: each point of the right one is the left
            // one's moved by 3.5, as 11 to 14.5 and 12.5 to 16. Both lines end where they began,
            // which closes the shape.
            p.drawPolyline(QPolygonF({QPointF(11, 4.5), QPointF(3.5, 4.5), QPointF(3.5, 19.5), QPointF(10, 19.5),
                                      QPointF(12, 15), QPointF(10, 11), QPointF(12.5, 8), QPointF(11, 4.5)}));
            p.drawPolyline(QPolygonF({QPointF(14.5, 4.5), QPointF(20.5, 4.5), QPointF(20.5, 19.5), QPointF(13.5, 19.5),
                                      QPointF(15.5, 15), QPointF(13.5, 11), QPointF(16, 8), QPointF(14.5, 4.5)}));
            break;
    }
}

}  // namespace

QPixmap EvidenceGlyphs::pixmap(Name name, const QColor& color, int size) {
    return Glyphs::drawn(size, [&](QPainter& p) { draw(p, name, color); });
}

QIcon EvidenceGlyphs::icon(Name name, const QColor& color, int size) {
    return QIcon(pixmap(name, color, size));
}

}  // namespace kelmaro
