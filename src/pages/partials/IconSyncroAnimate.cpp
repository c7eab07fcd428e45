/*
 * Paints a glyph turned by an endlessly looping animation. The first show creates and starts the
 * animation, each new value requests a repaint, and the paint reads the value back as an angle.
 * Until then there is no animation and the glyph stands unturned.
 */
#include "pages/partials/IconSyncroAnimate.h"

#include "themes/KelmaroTheme.h"
#include "widgets/FirstShow.h"
#include "widgets/Glyphs.h"

#include <QPainter>
#include <QVariantAnimation>
#include <QtMath>

namespace kelmaro {

IconSyncroAnimate::IconSyncroAnimate(double size, QWidget* parent) : QWidget(parent), size_(std::max(1.0, size)) {
    setObjectName(QStringLiteral("iconSyncroAnimate"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    FirstShow::run(this, [this] { startTurning(); });
}

QSize IconSyncroAnimate::sizeHint() const {
    // Rounded up so that a fractional size still fits: 24.5 asks for 25.
    const int side = qCeil(size_);
    return {side, side};
}

double IconSyncroAnimate::value() const {
    return animation_ ? animation_->currentValue().toDouble() : 0.0;
}

bool IconSyncroAnimate::isTurning() const {
    return animation_ && animation_->state() == QAbstractAnimation::Running;
}

void IconSyncroAnimate::startTurning() {
    // Owned by the icon: it goes with it.
    animation_ = new QVariantAnimation(this);
    animation_->setStartValue(0.0);
    animation_->setEndValue(1.0);
    animation_->setDuration(kCycleMs);
    animation_->setLoopCount(-1);
    connect(animation_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    animation_->start();
}

void IconSyncroAnimate::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const int side = qCeil(size_);
    // Rendered in device pixels to stay sharp: a side of 24 at ratio 2 gives a 48 pixel glyph,
    // drawn below into size_ logical units.
    const QPixmap glyph = Glyphs::pixmap(Glyphs::Name::Sync, KelmaroTheme::kmGreen(), side * devicePixelRatio());
    // The origin moves to the centre before the rotation, otherwise the glyph would swing around
    // the widget's corner.
    painter.translate(width() / 2.0, height() / 2.0);
    // Half a cycle is 0.5 * 6.3 radians, about 180.5 degrees.
    painter.rotate(qRadiansToDegrees(value() * kTurnRadians));  // clockwise on screen
    painter.drawPixmap(QRectF(-size_ / 2, -size_ / 2, size_, size_), glyph, QRectF(glyph.rect()));
}

}  // namespace kelmaro
