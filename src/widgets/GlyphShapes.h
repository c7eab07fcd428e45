#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>

class QColor;
class QPainter;

namespace kelmaro {

// The shapes several glyphs are drawn from, on the glyphs' 24 x 24 grid with the painter's pen.
class GlyphShapes {
public:
    GlyphShapes() = delete;

    // An open arrowhead at the tip, pointing along the direction (a unit vector).
    static void arrowHead(QPainter& p, QPointF tip, QPointF direction);
    // An arc about (12, 12) drawn clockwise from `from` degrees over `sweep` degrees (Qt's angles:
    // 0 at three o'clock, counter-clockwise positive), with an arrowhead where it ends.
    static void clockwiseArrow(QPainter& p, qreal radius, qreal from, qreal sweep);
    // The outline of a cloud: three bumps over a flat base.
    static QPainterPath cloud();
    // The filled cloud of the synchronisation buttons, wider than the outline above.
    static QPainterPath wideCloud();
    // The arrow standing in a filled cloud, in the colour of the ground it is cut from.
    static void cloudArrow(QPainter& p, const QColor& color, bool up);
    // A five-pointed star about the centre, its first point straight up.
    static QPolygonF star(QPointF centre, qreal outer, qreal inner);
    // A letter "T" spanning left to right, its stem in the middle down to the bottom.
    static void letterT(QPainter& p, qreal left, qreal right, qreal top, qreal bottom);
    // A framed landscape: a sun and two hills inside a rounded frame.
    static void landscape(QPainter& p);
    // A quarter-turning arrow about (12, 13), its head at the top, pointing left or right.
    static void turnArrow(QPainter& p, bool clockwise);
    // A floppy disk with its top right corner cut by `cut` and its shutter.
    static void floppy(QPainter& p, qreal cut, const QRectF& shutter);
};

}  // namespace kelmaro
