/*
 * Paints small icons from lines, polygons and paths. pixmap() sets up a painter whose coordinates
 * run from 0 to 24 whatever size is asked for, draw() picks the shapes for the name, and icon()
 * wraps the result.
 */
#include "pages/partials/SyncGlyphs.h"

#include "themes/KelmaroTheme.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace kelmaro {

namespace {

// simplified() merges the three circles and the rectangle into one outline. Without it the path's
// default odd-even filling would leave holes where the shapes overlap.
QPainterPath cloud() {
    QPainterPath path;
    path.addEllipse(QPointF(8, 14), 4.5, 4.5);
    path.addEllipse(QPointF(13, 10.5), 6, 6);
    path.addEllipse(QPointF(17.5, 14.5), 4, 4);
    path.addRect(QRectF(8, 13, 9.5, 6));
    return path.simplified();
}

// The shaft runs from 10.5 to 17 in both cases; only the head moves, to the top end for up and to
// the bottom end for down. It sets its own pen because the cloud is filled with none.
void arrow(QPainter& p, const QColor& color, bool up) {
    p.setPen(QPen(color, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(13, 17), QPointF(13, 10.5));
    if (up) {
        p.drawPolyline(QPolygonF({QPointF(10, 13.5), QPointF(13, 10.5), QPointF(16, 13.5)}));
    } else {
        p.drawPolyline(QPolygonF({QPointF(10, 14), QPointF(13, 17), QPointF(16, 14)}));
    }
}

// Drawn on a 24 x 24 grid and scaled.
void draw(QPainter& p, SyncGlyphs::Name name, const QColor& color) {
    // The outlined shapes use this pen and the empty brush as they are; the filled ones replace
    // both in their own case.
    p.setPen(QPen(color, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    switch (name) {
        case SyncGlyphs::Name::ArrowBack:
            p.drawLine(QPointF(5, 12), QPointF(19, 12));
            p.drawPolyline(QPolygonF({QPointF(11, 6), QPointF(5, 12), QPointF(11, 18)}));
            break;
        case SyncGlyphs::Name::MoreVert:
            p.setPen(Qt::NoPen);
            p.setBrush(color);
            for (double y : {6.0, 12.0, 18.0}) p.drawEllipse(QPointF(12, y), 2, 2);
            break;
        case SyncGlyphs::Name::CloudUpload:
        case SyncGlyphs::Name::CloudDownload:
            p.setPen(Qt::NoPen);
            p.setBrush(color);
            p.drawPath(cloud());
            // The arrow is white whatever colour was asked for, since the cloud beneath it already
            // has that colour.
            arrow(p, KelmaroTheme::kmWhite(), name == SyncGlyphs::Name::CloudUpload);
            break;
        case SyncGlyphs::Name::SendToDevice:
            p.drawRoundedRect(QRectF(3, 5, 18, 12), 1.5, 1.5);
            p.drawLine(QPointF(8, 20), QPointF(16, 20));
            p.drawLine(QPointF(7, 11), QPointF(15, 11));
            p.drawPolyline(QPolygonF({QPointF(12, 8), QPointF(15, 11), QPointF(12, 14)}));
            break;
        case SyncGlyphs::Name::Star: {
            QPolygonF star;
            // Ten corners, 36 degrees apart, alternate between the outer and inner radius,
            // starting straight up. Corner 0 lies at (12, 2.5) and corner 1, at -54 degrees and
            // radius 4.2, near (14.5, 9.1).
            for (int i = 0; i < 10; ++i) {
                const double radius = i % 2 == 0 ? 10.0 : 4.2;
                const double angle = qDegreesToRadians(-90.0 + 36.0 * i);
                star << QPointF(12 + radius * std::cos(angle), 12.5 + radius * std::sin(angle));
            }
            p.setPen(Qt::NoPen);
            p.setBrush(color);
            p.drawPolygon(star);
            break;
        }
        case SyncGlyphs::Name::TextFields:
            p.drawLine(QPointF(3, 5), QPointF(14, 5));
            p.drawLine(QPointF(8.5, 5), QPointF(8.5, 19));
            p.drawLine(QPointF(13, 11), QPointF(21, 11));
            p.drawLine(QPointF(17, 11), QPointF(17, 19));
            break;
    }
}

}  // namespace

QPixmap SyncGlyphs::pixmap(Name name, const QColor& color, int size) {
    QPixmap pixmap(size * 2, size * 2);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size * 2 / 24.0, size * 2 / 24.0);
    draw(p, name, color);
    p.end();
    // Set after painting: a ratio of 2 already in force would make the painter scale a second
    // time. For size 24 the pixmap has 48 x 48 pixels, the grid is scaled by 2, and the result is
    // laid out as 24 x 24.
    pixmap.setDevicePixelRatio(2.0);
    return pixmap;
}

QIcon SyncGlyphs::icon(Name name, const QColor& color, int size) {
    return QIcon(pixmap(name, color, size));
}

}  // namespace kelmaro
