/*
 * Draws the application's pictures with QPainter from plain shapes and coordinates, reading no
 * picture files. Each picture starts from a transparent canvas and is painted back to front, so
 * the order of the calls decides what covers what. drawMark scales with its box and serves both
 * the logo and the icon. loadingGif hands the frames of loadingFrames to GifWriter with a palette
 * built from the same fade, so the two must be changed together. The logo's text needs a running
 * QGuiApplication for its fonts.
 */
#include "tools/assetgen/AssetPainter.h"

#include "tools/assetgen/GifWriter.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace kelmaro {

namespace {

// The theme's colours, repeated here so the tool needs only QtGui.
const QColor kOrangeDark(0xBB, 0x60, 0x00);
const QColor kOrangeLight(0xEA, 0x78, 0x00);
const QColor kBrownDark(0x89, 0x64, 0x3D);
const QColor kBrownLight(0xAB, 0x7D, 0x4E);
const QColor kGrayDark(0x4D, 0x4D, 0x4D);
const QColor kGrayLight(0x99, 0x99, 0x99);

QImage canvas(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so the fill is needed: whatever is not painted stays
    // transparent.
    image.fill(Qt::transparent);
    return image;
}

QFont boldFont(int pixelSize) {
    // Found once and kept for the life of the process. If the file is missing, does not load or
    // holds no family, DejaVu Sans is used instead.
    static const QString family = [] {
        const QString file = QStringLiteral("/usr/share/fonts/truetype/roboto/unhinted/RobotoCondensed-Bold.ttf");
        if (QFile::exists(file)) {
            const int id = QFontDatabase::addApplicationFont(file);
            if (id >= 0 && !QFontDatabase::applicationFontFamilies(id).isEmpty()) {
                return QFontDatabase::applicationFontFamilies(id).first();
            }
        }
        return QStringLiteral("DejaVu Sans");
    }();
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(true);
    return font;
}

// A drill core standing in a rounded square: the mark of the logo.
void drawMark(QPainter& p, const QRectF& box) {
    // Measures are fractions of the width, the vertical ones too, so the box must be square. In
    // the logo's 200 wide box the corners have a radius of 36 and the mast's pen is 12 wide. The
    // painter is left without a pen.
    p.setPen(Qt::NoPen);
    p.setBrush(kOrangeDark);
    p.drawRoundedRect(box, box.width() * 0.18, box.width() * 0.18);
    const qreal w = box.width();
    const QPointF c = box.center();
    // The rig's mast.
    QPainterPath mast;
    mast.moveTo(c.x() - w * 0.22, box.bottom() - w * 0.16);
    mast.lineTo(c.x(), box.top() + w * 0.14);
    mast.lineTo(c.x() + w * 0.22, box.bottom() - w * 0.16);
    p.setPen(QPen(Qt::white, w * 0.06, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(mast);
    p.drawLine(QPointF(c.x() - w * 0.12, c.y() + w * 0.05), QPointF(c.x() + w * 0.12, c.y() + w * 0.05));
    // The core sample: stacked segments going down the hole.
    p.setPen(Qt::NoPen);
    const QColor segments[] = {QColor(255, 255, 255), QColor(0xF6, 0xD2, 0xA8), QColor(255, 255, 255)};
    for (int i = 0; i < 3; ++i) {
        p.setBrush(segments[i]);
        // Segments start 0.14 of the width apart and are 0.11 high, which leaves a gap of 0.03: in
        // a 200 wide box, 22 high pieces with 6 between them.
        p.drawRoundedRect(QRectF(c.x() - w * 0.045, c.y() - w * 0.18 + i * w * 0.14, w * 0.09, w * 0.11), w * 0.02,
                          w * 0.02);
    }
}

}  // namespace

QImage AssetPainter::logo() {
    QImage image = canvas(720, 240);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    drawMark(p, QRectF(20, 20, 200, 200));
    // drawMark has left the pen off, and text is drawn with the pen, so it must be set again.
    p.setPen(kBrownDark);
    p.setFont(boldFont(118));
    p.drawText(QRectF(245, 20, 470, 150), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("KELMARO"));
    p.setPen(kGrayDark);
    QFont small = boldFont(30);
    small.setBold(false);
    small.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    p.setFont(small);
    p.drawText(QRectF(250, 160, 470, 50), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("DRILL-HOLE LOGGING"));
    return image;
}

QImage AssetPainter::profileIcon() {
    QImage image = canvas(256, 256);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF2, 0xE6, 0xD8));
    p.drawEllipse(QRectF(0, 0, 256, 256));
    // The person is clipped to the circle, shoulders running off its lower edge.
    QPainterPath circle;
    circle.addEllipse(QRectF(0, 0, 256, 256));
    p.setClipPath(circle);
    p.setBrush(kBrownLight);
    p.drawEllipse(QRectF(83, 46, 90, 90));
    // Reaches down to 320 on a canvas of 256; the clip above cuts it to the circle.
    p.drawEllipse(QRectF(38, 150, 180, 170));
    return image;
}

QList<QImage> AssetPainter::loadingFrames() {
    // Twelve dots round a circle; the bright one moves on a step each frame, the ones behind it
    // fade towards white (GIF transparency has no half tones, so fading is done in colour).
    constexpr int kFrames = 12;
    constexpr int kSize = 128;
    QList<QImage> frames;
    for (int f = 0; f < kFrames; ++f) {
        QImage image = canvas(kSize, kSize);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        for (int d = 0; d < kFrames; ++d) {
            // Adding kFrames keeps the remainder from going negative: frame 2 and dot 11 give (2 -
            // 11 + 12) % 12 = 3, so that dot was bright three frames ago.
            const int age = (f - d + kFrames) % kFrames;  // 0: the bright dot
            // Eight steps to fully faded; the dots of age 8 to 11 look alike.
            const qreal fade = std::min(1.0, age / 8.0);
            const QColor color = QColor::fromRgbF(kOrangeDark.redF() + (1 - kOrangeDark.redF()) * fade * 0.85,
                                                  kOrangeDark.greenF() + (1 - kOrangeDark.greenF()) * fade * 0.85,
                                                  kOrangeDark.blueF() + (1 - kOrangeDark.blueF()) * fade * 0.85);
            // Taking off 90 degrees puts dot 0 at the top; as y grows downwards, the dots go round
            // clockwise.
            const qreal angle = qDegreesToRadians(d * 360.0 / kFrames - 90);
            const QPointF at(kSize / 2.0 + std::cos(angle) * 46, kSize / 2.0 + std::sin(angle) * 46);
            // From 11 down to 7. With the 46 radius ring around (64, 64) no dot reaches past 121,
            // so nothing is cut off.
            const qreal radius = 11 - fade * 4;
            p.setBrush(color);
            p.drawEllipse(at, radius, radius);
        }
        frames.append(image);
    }
    return frames;
}

QByteArray AssetPainter::loadingGif() {
    // The shades the frames use: kmOrangeDark fading to near white.
    QList<QRgb> shades;
    // Covers the same range as the fade in loadingFrames, 0 to 0.85 of the way to white, in 64
    // shades: blue, 0 in the dark orange, ends at 217. A change of the 0.85 there needs the same
    // change here, or the palette no longer matches the frames' colours.
    for (int i = 0; i < 64; ++i) {
        const qreal t = i / 63.0 * 0.85;
        shades.append(qRgb(qRound(kOrangeDark.red() + (255 - kOrangeDark.red()) * t),
                           qRound(kOrangeDark.green() + (255 - kOrangeDark.green()) * t),
                           qRound(kOrangeDark.blue() + (255 - kOrangeDark.blue()) * t)));
    }
    GifWriter writer(128, 128, shades);
    for (const QImage& frame : loadingFrames()) writer.addFrame(frame, 80);
    return writer.finish();
}

QImage AssetPainter::noResult() {
    QImage image = canvas(400, 400);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF4, 0xEC, 0xE3));
    p.drawEllipse(QRectF(30, 30, 340, 340));
    // A sheet of paper with empty lines behind the magnifier.
    p.setBrush(Qt::white);
    p.setPen(QPen(kGrayLight, 4));
    p.drawRoundedRect(QRectF(95, 80, 170, 220), 14, 14);
    p.setPen(QPen(QColor(0xDD, 0xDD, 0xDD), 10, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 4; ++i) p.drawLine(QPointF(125, 125 + i * 36), QPointF(235 - (i % 2) * 30, 125 + i * 36));
    // The magnifier with a cross in its lens.
    p.setPen(QPen(kBrownDark, 18, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(285, 285), QPointF(335, 335));
    // Not quite opaque, so the lines of the sheet show faintly through the lens. Drawn after the
    // handle, whose inner end the ring covers.
    p.setBrush(QColor(255, 255, 255, 235));
    p.setPen(QPen(kBrownDark, 14));
    p.drawEllipse(QPointF(240, 240), 62, 62);
    p.setPen(QPen(kOrangeLight, 12, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(217, 217), QPointF(263, 263));
    p.drawLine(QPointF(263, 217), QPointF(217, 263));
    return image;
}

QImage AssetPainter::placeholder() {
    QImage image = canvas(800, 600);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(image.rect(), QColor(0xFA, 0xF6, 0xF1));
    // Ground, a crane and a hard hat: "work in progress".
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xE8, 0xDC, 0xCC));
    p.drawRect(QRectF(0, 470, 800, 130));
    p.setPen(QPen(kGrayDark, 14, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawLine(QPointF(250, 470), QPointF(250, 110));
    p.drawLine(QPointF(170, 130), QPointF(560, 130));
    p.setPen(QPen(kGrayDark, 5));
    // Ten slanted struts from x 250, the last ending at 550, just inside the arm's end at 560.
    for (int x = 250; x < 540; x += 30) p.drawLine(QPointF(x, 130), QPointF(x + 30, 110));
    p.drawLine(QPointF(500, 130), QPointF(500, 300));
    p.setPen(Qt::NoPen);
    p.setBrush(kOrangeDark);
    p.drawRect(QRectF(470, 300, 60, 40));
    QPainterPath hat;
    hat.moveTo(560, 452);
    hat.cubicTo(560, 372, 720, 372, 720, 452);
    hat.closeSubpath();
    p.setBrush(kOrangeLight);
    p.drawPath(hat);
    p.drawRoundedRect(QRectF(540, 448, 200, 22), 10, 10);
    p.setBrush(kBrownLight);
    p.drawRect(QRectF(120, 400, 90, 70));
    p.drawRect(QRectF(210, 430, 70, 40));
    return image;
}

QImage AssetPainter::appIcon(int size) {
    QImage image = canvas(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Icon themes leave a small margin around an application's square.
    const qreal margin = size / 16.0;
    drawMark(p, QRectF(margin, margin, size - 2 * margin, size - 2 * margin));
    return image;
}

QList<int> AssetPainter::appIconSizes() {
    return {16, 24, 32, 48, 64, 128, 256};
}

}  // namespace kelmaro
