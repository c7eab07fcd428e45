/*
 * Paints the profile picture over a filled disc into a pixmap and wraps it in a fixed-size label.
 * The label has no parent, so the caller must place it in a layout or give it one.
 */
#include "pages/partials/Avatar.h"

#include "themes/KelmaroTheme.h"
#include "widgets/Assets.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace kelmaro {

QLabel* avatarLabel(int radius, const QColor& background, const QString& objectName, bool shadow) {
    const int side = 2 * radius;
    QPixmap disc(side, side);
    disc.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the label takes the pixmap.
        QPainter p(&disc);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setPen(Qt::NoPen);
        p.setBrush(background);
        p.drawEllipse(QRectF(0, 0, side, side));
        const QPixmap picture = Assets::pixmap(QString::fromLatin1(Assets::profileIcon));
        // If the picture cannot be loaded, the plain coloured disc remains.
        if (!picture.isNull()) {
            QPainterPath clip;
            clip.addEllipse(QRectF(0, 0, side, side));
            p.setClipPath(clip);
            // The whole picture is fitted, not cropped: with radius 20, an 80x60 picture becomes
            // 40x30 and is drawn at (0, 5), leaving the disc's colour above and below.
            const QPixmap scaled = picture.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            p.drawPixmap((side - scaled.width()) / 2, (side - scaled.height()) / 2, scaled);
        }
    }
    auto* label = new QLabel;
    label->setObjectName(objectName);
    label->setPixmap(disc);
    label->setFixedSize(side, side);
    if (shadow) {
        auto* effect = new QGraphicsDropShadowEffect(label);
        effect->setBlurRadius(18);
        effect->setOffset(0, 3);
        effect->setColor(KelmaroTheme::kmShadow());
        label->setGraphicsEffect(effect);
    }
    return label;
}

}  // namespace kelmaro
