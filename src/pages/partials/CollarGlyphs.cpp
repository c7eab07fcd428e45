/*
 * Draws line icons with the painter at the size and colour asked for, so no image files are
 * needed. Shapes are described once on a 24 by 24 grid, and the painter's scale turns them into
 * pixels; the icon version wraps the same pixmap.
 */
#include "pages/partials/CollarGlyphs.h"

#include <QPainter>
#include <QPainterPath>

namespace kelmaro {

namespace {

// Coordinates are grid units, and the caller must have set the scale, pen and empty brush already,
// so closed shapes come out as outlines.
void draw(QPainter& p, CollarGlyphs::Name name) {
    switch (name) {
        case CollarGlyphs::Name::Add:
            p.drawEllipse(QPointF(12, 12), 9, 9);
            p.drawLine(QPointF(12, 7.5), QPointF(12, 16.5));
            p.drawLine(QPointF(7.5, 12), QPointF(16.5, 12));
            break;
        case CollarGlyphs::Name::Edit: {
            QPainterPath pencil;
            pencil.moveTo(5, 19);
            pencil.lineTo(6, 15);
            pencil.lineTo(16, 5);
            pencil.lineTo(19, 8);
            pencil.lineTo(9, 18);
            pencil.closeSubpath();
            p.drawPath(pencil);
            p.drawLine(QPointF(14, 7), QPointF(17, 10));
            break;
        }
        case CollarGlyphs::Name::CloudDownload: {
            QPainterPath shape;
            // The circles and the rectangle overlap. Winding fill counts the overlaps as inside,
            // and simplified() then merges the parts, so that one cloud outline is stroked without
            // the inner arcs.
            shape.setFillRule(Qt::WindingFill);
            shape.addEllipse(QPointF(7.5, 13.5), 3.5, 3.5);
            shape.addEllipse(QPointF(12.5, 10.0), 5.0, 5.0);
            shape.addEllipse(QPointF(17.0, 13.0), 4.0, 4.0);
            shape.addRect(QRectF(7.5, 12.0, 9.5, 5.0));
            p.drawPath(shape.simplified());
            // The shaft starts inside the cloud and runs past its flat bottom at y = 17 to the
            // arrow's tip at 21.
            p.drawLine(QPointF(12, 10), QPointF(12, 21));
            p.drawLine(QPointF(9, 18), QPointF(12, 21));
            p.drawLine(QPointF(15, 18), QPointF(12, 21));
            break;
        }
        case CollarGlyphs::Name::Save:
            p.drawRoundedRect(QRectF(4, 4, 16, 16), 2, 2);
            p.drawRect(QRectF(8, 4, 8, 5));
            p.drawRect(QRectF(7, 13, 10, 7));
            break;
    }
}

}  // namespace

QPixmap CollarGlyphs::pixmap(Name name, const QColor& color, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 24.0, size / 24.0);
    p.setPen(QPen(color, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    draw(p, name);
    return pixmap;
}

QIcon CollarGlyphs::icon(Name name, const QColor& color, int size) {
    // The same picture in every mode, so that a pressed or disabled button keeps its colour.
    QIcon icon;
    const QPixmap picture = pixmap(name, color, size);
    // Without a pixmap of its own for the disabled mode, Qt would generate a greyed one.
    for (auto mode : {QIcon::Normal, QIcon::Active, QIcon::Selected, QIcon::Disabled}) icon.addPixmap(picture, mode);
    return icon;
}

}  // namespace kelmaro
