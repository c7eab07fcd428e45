/*
 * Supplies the geometry that several glyphs have in common, in the same grid units as
 * GlyphPainter. Some methods draw at once on the painter they are given; cloud, wideCloud and star
 * only return a shape, and the caller picks its pen and brush. cloudArrow sets a pen of its own
 * and leaves it on the painter, while the other drawing methods use what they find.
 */
#include "widgets/GlyphShapes.h"

#include <QPainter>
#include <QtMath>

namespace kelmaro {

void GlyphShapes::arrowHead(QPainter& p, QPointF tip, QPointF direction) {
    const qreal length = 3.6;
    // Each barb is the direction turned 145 degrees either way, so it points backwards, 35 degrees
    // off the shaft. For tip (21, 12) and direction (1, 0) the barbs end near (18.05, 14.06) and
    // (18.05, 9.94).
    for (const qreal turn : {qDegreesToRadians(145.0), qDegreesToRadians(-145.0)}) {
        const QPointF back(direction.x() * qCos(turn) - direction.y() * qSin(turn),
                           direction.x() * qSin(turn) + direction.y() * qCos(turn));
        p.drawLine(tip, tip + back * length);
    }
}

void GlyphShapes::clockwiseArrow(QPainter& p, qreal radius, qreal from, qreal sweep) {
    p.drawArc(QRectF(12 - radius, 12 - radius, 2 * radius, 2 * radius), qRound(from * 16), qRound(-sweep * 16));
    const qreal end = qDegreesToRadians(from - sweep);
    const QPointF tip(12 + radius * qCos(end), 12 - radius * qSin(end));
    // This is the clockwise tangent at the end angle, with y growing downwards: at 30 degrees it
    // is about (0.5, 0.87), right and down.
    arrowHead(p, tip, QPointF(qSin(end), qCos(end)));
}

QPainterPath GlyphShapes::cloud() {
    QPainterPath shape;
    // The pieces overlap: the winding rule counts doubly covered spots as inside, and simplified()
    // then drops the inner edges that a stroke would show.
    shape.setFillRule(Qt::WindingFill);
    shape.addEllipse(QPointF(7.5, 14.5), 3.5, 3.5);
    shape.addEllipse(QPointF(12.5, 11.0), 5.0, 5.0);
    shape.addEllipse(QPointF(17.0, 14.0), 4.0, 4.0);
    shape.addRect(QRectF(7.5, 13.0, 9.5, 5.0));
    return shape.simplified();
}

QPainterPath GlyphShapes::wideCloud() {
    QPainterPath path;
    path.addEllipse(QPointF(8, 14), 4.5, 4.5);
    path.addEllipse(QPointF(13, 10.5), 6, 6);
    path.addEllipse(QPointF(17.5, 14.5), 4, 4);
    path.addRect(QRectF(8, 13, 9.5, 6));
    return path.simplified();
}

void GlyphShapes::cloudArrow(QPainter& p, const QColor& color, bool up) {
    p.setPen(QPen(color, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(13, 17), QPointF(13, 10.5));
    if (up) {
        p.drawPolyline(QPolygonF({QPointF(10, 13.5), QPointF(13, 10.5), QPointF(16, 13.5)}));
    } else {
        p.drawPolyline(QPolygonF({QPointF(10, 14), QPointF(13, 17), QPointF(16, 14)}));
    }
}

QPolygonF GlyphShapes::star(QPointF centre, qreal outer, qreal inner) {
    QPolygonF points;
    for (int i = 0; i < 10; ++i) {
        const qreal angle = qDegreesToRadians(-90.0 + i * 36.0);
        const qreal radius = i % 2 == 0 ? outer : inner;
        points << QPointF(centre.x() + radius * qCos(angle), centre.y() + radius * qSin(angle));
    }
    // The first point isn't repeated, so the star has to be drawn as a polygon; a polyline would
    // lack the last edge.
    return points;
}

void GlyphShapes::letterT(QPainter& p, qreal left, qreal right, qreal top, qreal bottom) {
    const qreal middle = (left + right) / 2;
    p.drawLine(QPointF(left, top), QPointF(right, top));
    p.drawLine(QPointF(middle, top), QPointF(middle, bottom));
}

void GlyphShapes::landscape(QPainter& p) {
    p.drawRoundedRect(QRectF(3.5, 4.5, 17, 15), 2, 2);
    p.drawEllipse(QPointF(9, 9.5), 1.6, 1.6);
    p.drawPolyline(
        QPolygonF({QPointF(4.5, 17.5), QPointF(9.5, 12.5), QPointF(12.5, 15.5), QPointF(15, 13), QPointF(19.5, 17.5)}));
}

void GlyphShapes::turnArrow(QPainter& p, bool clockwise) {
    const qreal s = clockwise ? 1 : -1;
    QPainterPath arc;
    arc.moveTo(12 - s * 6.5, 13);
    arc.cubicTo(12 - s * 6.5, 8.5, 12 - s * 3, 6, 12 + s * 1.5, 6);
    p.drawPath(arc);
    p.drawPolyline(QPolygonF({QPointF(12 - s * 1, 3), QPointF(12 + s * 2, 6), QPointF(12 - s * 1, 9)}));
    // A rectangle is given by its left edge, so the mirrored box also shifts by its width of 8: it
    // spans x 11.5 to 19.5 clockwise and 4.5 to 12.5 otherwise.
    p.drawRect(QRectF(12 - s * 0.5 - (clockwise ? 0 : 8), 11.5, 8, 8));
}

void GlyphShapes::floppy(QPainter& p, qreal cut, const QRectF& shutter) {
    p.drawPolygon(
        QPolygonF({QPointF(4, 4), QPointF(20 - cut, 4), QPointF(20, 4 + cut), QPointF(20, 20), QPointF(4, 20)}));
    p.drawRect(shutter);
    p.drawEllipse(QPointF(12, 14.5), 2.5, 2.5);
}

}  // namespace kelmaro
