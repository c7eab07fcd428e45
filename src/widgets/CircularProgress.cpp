/*
 * Draws a spinner from an endless animation: each new value between 0 and 1 asks for a repaint,
 * and paintEvent turns that value into the arc's start angle. Showing the widget starts the
 * animation and hiding it stops it.
 */
#include "widgets/CircularProgress.h"

#include <QPainter>
#include <QVariantAnimation>
#include <algorithm>

namespace kelmaro {

CircularProgress::CircularProgress(int diameter, QWidget* parent) : QWidget(parent), diameter_(std::max(8, diameter)) {
    setObjectName(QStringLiteral("circularProgress"));
    setAccessibleName(QStringLiteral("Loading"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    animation_ = new QVariantAnimation(this);
    animation_->setStartValue(0.0);
    animation_->setEndValue(1.0);
    animation_->setDuration(kTurnMs);
    animation_->setLoopCount(-1);
    connect(animation_, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

bool CircularProgress::isSpinning() const {
    return animation_->state() == QAbstractAnimation::Running;
}

double CircularProgress::value() const {
    return animation_->currentValue().toDouble();
}

QSize CircularProgress::sizeHint() const {
    return {diameter_, diameter_};
}

void CircularProgress::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    animation_->start();
}

void CircularProgress::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    animation_->stop();
}

void CircularProgress::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal stroke = std::max(2.0, diameter_ / 9.0);
    // The pen straddles the outline, so half a stroke falls outside it on each side. At 36 pixels
    // the stroke is 4, the side 32 and the offset 2, which just fits.
    const qreal side = std::min(width(), height()) - stroke;
    const QRectF circle((width() - side) / 2.0, (height() - side) / 2.0, side, side);
    QPen pen(palette().color(QPalette::Highlight), stroke);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    // A three-quarter arc, its start turning clockwise (Qt counts angles anticlockwise, in
    // sixteenths of a degree).
    const int start = static_cast<int>(-value() * 360.0 * 16.0) + 90 * 16;
    // The start is 1440 (twelve o'clock) at value 0 and 0 (three o'clock) at 0.25; the negative
    // span draws clockwise from there.
    painter.drawArc(circle, start, -270 * 16);
}

}  // namespace kelmaro
