/*
 * Strokes or fills a single glyph per call, choosing it with a switch over the glyph's name.
 * Coordinates are grid units with y growing downwards, and the scale already set on the painter
 * turns them into pixels. A common round pen and an empty brush are set before the switch, and a
 * case that needs other settings changes them on the painter itself. Shapes shared by several
 * glyphs come from GlyphShapes, which draws on the same painter or hands back a path or polygon
 * for the case to draw.
 */
#include "widgets/GlyphPainter.h"

#include "themes/KelmaroTheme.h"
#include "widgets/GlyphShapes.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace kelmaro {

// The painter's pen and brush are changed and not put back, so a caller that draws on with the
// same painter must set its own; render() in Glyphs uses a fresh painter for each picture. The
// switch has no default: a new glyph name needs its own case here, or it comes out as an empty
// picture.
void GlyphPainter::paint(QPainter& p, Glyphs::Name name, const QColor& color) {
    // The pen width is in grid units and scales with the glyph: on a 48-pixel picture the scale is
    // 2 and the stroke 4 pixels wide. The round cap also matters to drawPoint, which leaves a dot
    // as wide as the pen.
    QPen pen(color, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (name) {
        case Glyphs::Name::Search:
            p.drawEllipse(QPointF(10, 10), 6, 6);
            p.drawLine(QPointF(14.5, 14.5), QPointF(20, 20));
            break;
        case Glyphs::Name::Clear:
            p.drawEllipse(QPointF(12, 12), 9, 9);
            p.drawLine(QPointF(8.5, 8.5), QPointF(15.5, 15.5));
            p.drawLine(QPointF(15.5, 8.5), QPointF(8.5, 15.5));
            break;
        case Glyphs::Name::Close:
            p.drawLine(QPointF(6, 6), QPointF(18, 18));
            p.drawLine(QPointF(18, 6), QPointF(6, 18));
            break;
        case Glyphs::Name::Calendar:
            p.drawRoundedRect(QRectF(4, 5.5, 16, 14.5), 2, 2);
            p.drawLine(QPointF(4, 10), QPointF(20, 10));
            p.drawLine(QPointF(8.5, 3.5), QPointF(8.5, 7));
            p.drawLine(QPointF(15.5, 3.5), QPointF(15.5, 7));
            // The day mark is filled without a pen to stay 3 x 3; the 2-wide pen would grow it to
            // 5 x 5. The brush is set only now, since the frame above would otherwise be filled
            // too.
            p.setBrush(color);
            p.setPen(Qt::NoPen);
            p.drawRect(QRectF(7, 13, 3, 3));
            break;
        case Glyphs::Name::List:
            for (int i = 0; i < 3; ++i) {
                const qreal y = 7 + i * 5;
                p.drawLine(QPointF(9, y), QPointF(20, y));
                p.drawPoint(QPointF(4.5, y));
            }
            break;
        case Glyphs::Name::Reload: {
            // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three
            // o'clock. This arc runs from 60 to 340 degrees and leaves an 80-degree gap on the
            // right; its start lies near (15.5, 5.9), where the head below points right into the
            // gap.
            p.drawArc(QRectF(5, 5, 14, 14), 60 * 16, 280 * 16);
            QPainterPath head;
            head.moveTo(14.5, 3.0);
            head.lineTo(19.0, 6.0);
            head.lineTo(14.5, 9.5);
            p.drawPath(head);
            break;
        }
        case Glyphs::Name::Menu:
            for (int i = 0; i < 3; ++i) p.drawLine(QPointF(4, 7 + i * 5), QPointF(20, 7 + i * 5));
            break;
        case Glyphs::Name::Success:
            p.drawEllipse(QPointF(12, 12), 10, 10);
            p.drawPolyline(QPolygonF({QPointF(7, 12.5), QPointF(10.5, 16), QPointF(17, 8.5)}));
            break;
        case Glyphs::Name::Info:
            p.drawEllipse(QPointF(12, 12), 10, 10);
            p.drawLine(QPointF(12, 11), QPointF(12, 17));
            p.drawPoint(QPointF(12, 7.5));
            break;
        case Glyphs::Name::Warning: {
            QPainterPath triangle;
            triangle.moveTo(12, 3);
            triangle.lineTo(22, 20.5);
            triangle.lineTo(2, 20.5);
            triangle.closeSubpath();
            p.drawPath(triangle);
            p.drawLine(QPointF(12, 9), QPointF(12, 14));
            p.drawPoint(QPointF(12, 17.5));
            break;
        }
        case Glyphs::Name::Error:
            p.setBrush(color);
            p.drawEllipse(QPointF(12, 12), 10, 10);
            // The cross is cut out of the disc, so it shows whatever lies behind: a white cross
            // would vanish on the white disc of the grey alerts.
            p.setCompositionMode(QPainter::CompositionMode_Clear);
            // Clear mode wipes the pixels under the stroke whatever the pen's colour, so black has
            // no effect here. It needs a picture with an alpha channel, which Glyphs gives by
            // filling its pixmap with transparent first.
            p.setPen(QPen(Qt::black, 2.2, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(8.5, 8.5), QPointF(15.5, 15.5));
            p.drawLine(QPointF(15.5, 8.5), QPointF(8.5, 15.5));
            p.setCompositionMode(QPainter::CompositionMode_SourceOver);
            break;
        case Glyphs::Name::Confirm: {
            p.drawEllipse(QPointF(12, 12), 10, 10);
            QPainterPath mark;
            mark.moveTo(9, 9.5);
            // The first curve arches over the top, peaking at y = 6.5, and the second turns down
            // to the stem. Their control points next to the joint (15, 9.5) lie straight above and
            // below it, so the hook has no kink.
            mark.cubicTo(9, 5.5, 15, 5.5, 15, 9.5);
            mark.cubicTo(15, 12, 12, 12, 12, 14.5);
            p.drawPath(mark);
            p.drawPoint(QPointF(12, 17.5));
            break;
        }
        case Glyphs::Name::Face: {
            p.drawEllipse(QPointF(12, 12), 10, 10);
            // From 200 degrees over 140 the arc passes 270, the lowest point, and ends at 340, so
            // it curves upwards at both ends as a smile.
            p.drawArc(QRectF(7.5, 8.5, 9, 8), 200 * 16, 140 * 16);
            p.setPen(QPen(color, 2.6, Qt::SolidLine, Qt::RoundCap));
            p.drawPoint(QPointF(9, 9.5));
            p.drawPoint(QPointF(15, 9.5));
            break;
        }
        case Glyphs::Name::Eye:
        case Glyphs::Name::EyeOff: {
            QPainterPath lids;
            lids.moveTo(2.5, 12);
            // A quadratic curve reaches only halfway to its control point: with the ends at y = 12
            // and the control at 2.5, the upper lid peaks at 7.25, and the lower one dips to
            // 16.75.
            lids.quadTo(12, 2.5, 21.5, 12);
            lids.quadTo(12, 21.5, 2.5, 12);
            p.drawPath(lids);
            p.drawEllipse(QPointF(12, 12), 3.2, 3.2);
            if (name == Glyphs::Name::EyeOff) p.drawLine(QPointF(4, 20), QPointF(20, 4));
            break;
        }
        case Glyphs::Name::Sync:
            // The arcs start half a turn apart. One runs clockwise from 165 to 30 degrees, the
            // other from 345 to 210, which leaves two gaps of 45 degrees for the arrowheads.
            GlyphShapes::clockwiseArrow(p, 7.5, 165, 135);
            GlyphShapes::clockwiseArrow(p, 7.5, 345, 135);
            break;
        case Glyphs::Name::CloudDone:
            p.drawPath(GlyphShapes::cloud());
            p.drawPolyline(QPolygonF({QPointF(8.8, 13.6), QPointF(11.6, 16.3), QPointF(16.4, 11.2)}));
            break;
        case Glyphs::Name::CloudOff:
            p.drawPath(GlyphShapes::cloud());
            p.drawLine(QPointF(3.5, 3.5), QPointF(20.5, 20.5));
            break;
        case Glyphs::Name::Home:
            p.drawPolyline(QPolygonF({QPointF(3, 12), QPointF(12, 4), QPointF(21, 12)}));
            p.drawPolyline(QPolygonF({QPointF(6, 10), QPointF(6, 20), QPointF(18, 20), QPointF(18, 10)}));
            p.drawRect(QRectF(10, 14, 4, 6));
            break;
        case Glyphs::Name::Folder:
        case Glyphs::Name::SpecialFolder: {
            QPainterPath folder;
            folder.moveTo(3, 6);
            folder.lineTo(9, 6);
            folder.lineTo(11, 8);
            folder.lineTo(21, 8);
            folder.lineTo(21, 19);
            folder.lineTo(3, 19);
            folder.closeSubpath();
            p.drawPath(folder);
            if (name == Glyphs::Name::SpecialFolder) {
                // The star comes after the folder's outline so that the brush doesn't fill the
                // folder. Its pen is thin because a 2-wide outline would close up the notches
                // between the radii 4.2 and 1.8.
                p.setBrush(color);
                p.setPen(QPen(color, 0.8));
                p.drawPolygon(GlyphShapes::star(QPointF(12, 13.8), 4.2, 1.8));
            }
            break;
        }
        case Glyphs::Name::PhotoLibrary:
            p.drawRect(QRectF(7, 3, 14, 14));
            // The picture behind is only its left and bottom edges: those of the frame above,
            // moved 4 left and 4 down, so no hidden line shows through the front one.
            p.drawPolyline(QPolygonF({QPointF(3, 7), QPointF(3, 21), QPointF(17, 21)}));
            p.drawPolyline(QPolygonF(
                {QPointF(9, 15), QPointF(12.5, 10.5), QPointF(15, 13), QPointF(16.5, 11.5), QPointF(19, 15)}));
            break;
        case Glyphs::Name::Settings: {
            for (int i = 0; i < 8; ++i) {
                // Eight teeth, 45 degrees apart, run from the rim at radius 6.5 out to 9.5. For i
                // = 1 the tooth goes from about (16.6, 16.6) to (18.7, 18.7).
                const qreal angle = qDegreesToRadians(i * 45.0);
                p.drawLine(QPointF(12 + 6.5 * qCos(angle), 12 + 6.5 * qSin(angle)),
                           QPointF(12 + 9.5 * qCos(angle), 12 + 9.5 * qSin(angle)));
            }
            p.drawEllipse(QPointF(12, 12), 6.5, 6.5);
            p.drawEllipse(QPointF(12, 12), 2.6, 2.6);
            break;
        }
        case Glyphs::Name::Account:
            p.drawEllipse(QPointF(12, 12), 10, 10);
            p.drawEllipse(QPointF(12, 9.5), 3.5, 3.5);
            p.drawArc(QRectF(5.5, 14, 13, 10), 30 * 16, 120 * 16);
            break;
        case Glyphs::Name::Logout:
            p.drawPolyline(QPolygonF({QPointF(13, 4), QPointF(4, 4), QPointF(4, 20), QPointF(13, 20)}));
            p.drawLine(QPointF(9, 12), QPointF(21, 12));
            GlyphShapes::arrowHead(p, QPointF(21, 12), QPointF(1, 0));
            break;
        case Glyphs::Name::Business:
            p.drawRect(QRectF(4, 4, 9, 16));
            p.drawRect(QRectF(13, 9, 7, 11));
            for (const qreal y : {8.0, 12.0, 16.0}) {
                p.drawPoint(QPointF(7, y));
                p.drawPoint(QPointF(10, y));
            }
            p.drawPoint(QPointF(16.5, 13));
            p.drawPoint(QPointF(16.5, 16.5));
            break;
        case Glyphs::Name::Engineering: {
            QPainterPath hat;
            hat.moveTo(5, 15);
            hat.cubicTo(5, 7, 19, 7, 19, 15);
            p.drawPath(hat);
            p.drawLine(QPointF(3, 15), QPointF(21, 15));
            p.drawLine(QPointF(12, 7.5), QPointF(12, 11));
            // Starting at 180 and turning 180 degrees draws the lower half of the ellipse, from y
            // = 17.5 down to 21, below the brim.
            p.drawArc(QRectF(8, 14, 8, 7), 180 * 16, 180 * 16);
            break;
        }
        case Glyphs::Name::Upload:
            p.drawPolyline(QPolygonF({QPointF(4, 15), QPointF(4, 20), QPointF(20, 20), QPointF(20, 15)}));
            p.drawLine(QPointF(12, 16), QPointF(12, 4));
            GlyphShapes::arrowHead(p, QPointF(12, 4), QPointF(0, -1));
            break;
        case Glyphs::Name::Tab:
            p.drawPolyline(QPolygonF({QPointF(3, 20), QPointF(3, 5), QPointF(11, 5), QPointF(11, 9)}));
            // This outline is open on the left, where the first one already runs the whole way
            // from y = 20 up to 5.
            p.drawPolyline(QPolygonF({QPointF(3, 9), QPointF(21, 9), QPointF(21, 20), QPointF(3, 20)}));
            break;
        case Glyphs::Name::Back:
            p.drawLine(QPointF(20, 12), QPointF(4.5, 12));
            p.drawPolyline(QPolygonF({QPointF(11, 5.5), QPointF(4.5, 12), QPointF(11, 18.5)}));
            break;
        case Glyphs::Name::Plus:
            p.setPen(QPen(color, 2.6, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(12, 4.5), QPointF(12, 19.5));
            p.drawLine(QPointF(4.5, 12), QPointF(19.5, 12));
            break;
        case Glyphs::Name::Bin:
            p.drawLine(QPointF(4, 6.5), QPointF(20, 6.5));
            p.drawPolyline(QPolygonF({QPointF(9.5, 6.5), QPointF(9.5, 3.5), QPointF(14.5, 3.5), QPointF(14.5, 6.5)}));
            p.drawPolyline(QPolygonF({QPointF(6, 6.5), QPointF(7, 20.5), QPointF(17, 20.5), QPointF(18, 6.5)}));
            p.drawLine(QPointF(10, 10), QPointF(10, 17));
            p.drawLine(QPointF(14, 10), QPointF(14, 17));
            break;
        case Glyphs::Name::Badge:
            p.drawRoundedRect(QRectF(4.5, 4.5, 15, 17), 2.5, 2.5);
            p.drawLine(QPointF(10, 2.5), QPointF(14, 2.5));
            p.drawEllipse(QPointF(12, 11), 2.6, 2.6);
            p.drawArc(QRectF(7.5, 15, 9, 7), 0, 180 * 16);
            break;
        case Glyphs::Name::Save:
            GlyphShapes::floppy(p, 3, QRectF(8, 4, 7, 5));
            break;
        case Glyphs::Name::SaveSlim:
            GlyphShapes::floppy(p, 3.5, QRectF(7.5, 4, 7.5, 4.5));
            break;
        case Glyphs::Name::Update:
            // The arc runs from 100 degrees over 300, leaving a gap from 40 to 100 at the upper
            // right. Its start, about (10.5, 3.6), is the arrow's tip, so the head points
            // clockwise into the gap.
            p.drawArc(QRectF(3.5, 3.5, 17, 17), 100 * 16, 300 * 16);
            GlyphShapes::arrowHead(p, QPointF(10.5, 3.6), QPointF(1, -0.25));
            p.drawPolyline(QPolygonF({QPointF(12, 7.5), QPointF(12, 12), QPointF(15.5, 14)}));
            break;
        case Glyphs::Name::Forward:
            p.drawPolyline(QPolygonF({QPointF(9, 5.5), QPointF(15.5, 12), QPointF(9, 18.5)}));
            break;
        case Glyphs::Name::Expanded:
            p.drawPolyline(QPolygonF({QPointF(5.5, 9), QPointF(12, 15.5), QPointF(18.5, 9)}));
            break;
        case Glyphs::Name::CloudDownload:
            // Lifting the cloud by 1.5 puts its base at y = 16.5, so 4.5 units of the arrow stand
            // clear below it.
            p.drawPath(GlyphShapes::cloud().translated(0, -1.5));
            p.drawLine(QPointF(12, 10), QPointF(12, 21));
            p.drawPolyline(QPolygonF({QPointF(9, 18), QPointF(12, 21), QPointF(15, 18)}));
            break;
        case Glyphs::Name::Add:
            p.drawEllipse(QPointF(12, 12), 9, 9);
            p.drawLine(QPointF(12, 7.5), QPointF(12, 16.5));
            p.drawLine(QPointF(7.5, 12), QPointF(16.5, 12));
            break;
        case Glyphs::Name::Edit:
            p.drawPolygon(QPolygonF({QPointF(5, 19), QPointF(6, 15), QPointF(16, 5), QPointF(19, 8), QPointF(9, 18)}));
            p.drawLine(QPointF(14, 7), QPointF(17, 10));
            break;
        case Glyphs::Name::Filter:
            p.drawPolygon(QPolygonF({QPointF(4, 5), QPointF(20, 5), QPointF(14, 12.5), QPointF(14, 19), QPointF(10, 21),
                                     QPointF(10, 12.5)}));
            break;
        case Glyphs::Name::MoreVert:
            // Without a pen each dot is exactly 4 across, leaving 2 units between neighbours; the
            // common pen would make them 6 across, and they would touch.
            p.setPen(Qt::NoPen);
            p.setBrush(color);
            for (const qreal y : {6.0, 12.0, 18.0}) p.drawEllipse(QPointF(12, y), 2, 2);
            break;
        case Glyphs::Name::CloudUp:
        case Glyphs::Name::CloudDown:
            p.setPen(Qt::NoPen);
            p.setBrush(color);
            // The cloud must be filled before the arrow is drawn over it. The caller's colour
            // tints only the cloud: the arrow takes its own from the theme.
            p.drawPath(GlyphShapes::wideCloud());
            GlyphShapes::cloudArrow(p, KelmaroTheme::kmWhite(), name == Glyphs::Name::CloudUp);
            break;
        case Glyphs::Name::SendToDevice:
            p.drawRoundedRect(QRectF(3, 5, 18, 12), 1.5, 1.5);
            p.drawLine(QPointF(8, 20), QPointF(16, 20));
            p.drawLine(QPointF(7, 11), QPointF(15, 11));
            p.drawPolyline(QPolygonF({QPointF(12, 8), QPointF(15, 11), QPointF(12, 14)}));
            break;
        case Glyphs::Name::Star:
            p.setPen(Qt::NoPen);
            p.setBrush(color);
            p.drawPolygon(GlyphShapes::star(QPointF(12, 12.5), 10, 4.2));
            break;
        case Glyphs::Name::RoundStar:
            // Here the common pen stays on: its round joins blunt the points and half its width
            // adds to the size, so the radii are smaller than Star's.
            p.setBrush(color);
            p.drawPolygon(GlyphShapes::star(QPointF(12, 12.5), 9, 4));
            break;
        case Glyphs::Name::TextFields:
            GlyphShapes::letterT(p, 3, 14, 5, 19);
            GlyphShapes::letterT(p, 13, 21, 11, 19);
            break;
        case Glyphs::Name::TextTitle:
            GlyphShapes::letterT(p, 4, 15, 5, 19);
            GlyphShapes::letterT(p, 14, 21, 12, 19);
            break;
        case Glyphs::Name::Bookmark:
            p.drawPolygon(QPolygonF(
                {QPointF(6.5, 3.5), QPointF(17.5, 3.5), QPointF(17.5, 20.5), QPointF(12, 16), QPointF(6.5, 20.5)}));
            break;
        case Glyphs::Name::Image:
            GlyphShapes::landscape(p);
            break;
        case Glyphs::Name::Collections:
            p.drawPolyline(QPolygonF({QPointF(3, 8), QPointF(3, 21), QPointF(16, 21)}));
            p.drawRoundedRect(QRectF(6.5, 3.5, 14, 14), 2, 2);
            p.drawPolyline(QPolygonF(
                {QPointF(8, 15.5), QPointF(11.5, 11.5), QPointF(14, 14), QPointF(16, 12), QPointF(19, 15.5)}));
            break;
        case Glyphs::Name::PlusThin:
            p.drawLine(QPointF(12, 5), QPointF(12, 19));
            p.drawLine(QPointF(5, 12), QPointF(19, 12));
            break;
        case Glyphs::Name::AddAPhoto:
            // The camera's outline stays open between (14, 7.5) and (18.5, 13.5) to leave room for
            // the plus, centred on (19.5, 6).
            p.drawPolyline(QPolygonF({QPointF(14, 7.5), QPointF(13, 6), QPointF(8.5, 6), QPointF(7, 8), QPointF(3.5, 8),
                                      QPointF(3.5, 20), QPointF(18.5, 20), QPointF(18.5, 13.5)}));
            p.drawEllipse(QPointF(11, 14), 3.2, 3.2);
            p.drawLine(QPointF(19.5, 2.5), QPointF(19.5, 9.5));
            p.drawLine(QPointF(16, 6), QPointF(23, 6));
            break;
        case Glyphs::Name::Flip: {
            QPen dashed = p.pen();
            // Dash lengths count in pen widths, so 1.5 at width 1.5 is 2.25 units. The round caps
            // add 0.75 at each end, so a dash shows about 3.75 long with a gap of 0.75; a gap
            // value of 1 or less would close up.
            dashed.setDashPattern({1.5, 1.5});
            dashed.setWidthF(1.5);
            p.drawPolygon(QPolygonF({QPointF(10, 5), QPointF(10, 19), QPointF(3, 19)}));
            p.setPen(dashed);
            p.drawLine(QPointF(12, 3), QPointF(12, 21));
            p.drawPolygon(QPolygonF({QPointF(14, 5), QPointF(14, 19), QPointF(21, 19)}));
            break;
        }
        case Glyphs::Name::RotateLeft:
        case Glyphs::Name::RotateRight:
            GlyphShapes::turnArrow(p, name == Glyphs::Name::RotateRight);
            break;
        case Glyphs::Name::Details:
            p.drawRoundedRect(QRectF(3.5, 4.5, 17, 15), 2, 2);
            p.drawLine(QPointF(7, 9), QPointF(17, 9));
            p.drawLine(QPointF(7, 12), QPointF(17, 12));
            p.drawLine(QPointF(7, 15), QPointF(13, 15));
            break;
        case Glyphs::Name::HiddenImage:
            GlyphShapes::landscape(p);
            p.drawLine(QPointF(2.5, 2.5), QPointF(21.5, 21.5));
            break;
        case Glyphs::Name::BrokenImage:
            p.drawPolyline(QPolygonF({QPointF(11, 4.5), QPointF(3.5, 4.5), QPointF(3.5, 19.5), QPointF(10, 19.5),
                                      QPointF(12, 15), QPointF(10, 11), QPointF(12.5, 8), QPointF(11, 4.5)}));
            // The right half's torn edge is the left half's moved 3.5 to the right, point by
            // point, so the tear keeps an even width. Each outline repeats its first point,
            // because a polyline doesn't close itself.
            p.drawPolyline(QPolygonF({QPointF(14.5, 4.5), QPointF(20.5, 4.5), QPointF(20.5, 19.5), QPointF(13.5, 19.5),
                                      QPointF(15.5, 15), QPointF(13.5, 11), QPointF(16, 8), QPointF(14.5, 4.5)}));
            break;
        case Glyphs::Name::Cancel:
            p.drawEllipse(QPointF(12, 12), 9, 9);
            p.drawLine(QPointF(6, 18), QPointF(18, 6));
            break;
        case Glyphs::Name::Check:
            p.drawPolyline(QPolygonF({QPointF(5, 12.5), QPointF(10, 17.5), QPointF(19, 7)}));
            break;
        case Glyphs::Name::Pencil:
            p.drawPolyline(QPolygonF({QPointF(5, 19), QPointF(6, 15), QPointF(15.5, 5.5), QPointF(18.5, 8.5),
                                      QPointF(9, 18), QPointF(5, 19)}));
            // The band's ends lie on the pencil's long edges, where x + y is 21 and 27; if the
            // outline moves, these points must move with it.
            p.drawLine(QPointF(13.5, 7.5), QPointF(16.5, 10.5));
            break;
        case Glyphs::Name::Delete:
            p.drawLine(QPointF(4.5, 6.5), QPointF(19.5, 6.5));
            p.drawLine(QPointF(9.5, 6.5), QPointF(10, 4));
            p.drawLine(QPointF(10, 4), QPointF(14, 4));
            p.drawLine(QPointF(14, 4), QPointF(14.5, 6.5));
            p.drawPolyline(QPolygonF({QPointF(6.5, 6.5), QPointF(7.5, 20), QPointF(16.5, 20), QPointF(17.5, 6.5)}));
            p.drawLine(QPointF(10.5, 10), QPointF(10.5, 16.5));
            p.drawLine(QPointF(13.5, 10), QPointF(13.5, 16.5));
            break;
        case Glyphs::Name::Comment:
            // One outline holds the bubble and its tail: from (10, 16) it dips to (6, 20) and
            // rises to (6, 16), so no line crosses between tail and bubble.
            p.drawPolyline(QPolygonF({QPointF(4, 5), QPointF(20, 5), QPointF(20, 16), QPointF(10, 16), QPointF(6, 20),
                                      QPointF(6, 16), QPointF(4, 16), QPointF(4, 5)}));
            p.drawLine(QPointF(8, 9), QPointF(16, 9));
            p.drawLine(QPointF(8, 12.5), QPointF(14, 12.5));
            break;
    }
}

}  // namespace kelmaro
