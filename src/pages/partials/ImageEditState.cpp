#include "pages/partials/ImageEditState.h"

#include <algorithm>

namespace kelmaro {

ImageEditState::ImageEditState(QSize imageSize) : imageSize_(imageSize), crop_(QPoint(0, 0), imageSize) {}

void ImageEditState::setCrop(const QRect& crop) {
    if (isEmpty()) return;
    QRect kept = crop.normalized().intersected(QRect(QPoint(0, 0), imageSize_));
    if (kept.isEmpty()) {
        const QPoint at(std::clamp(crop.x(), 0, imageSize_.width() - 1),
                        std::clamp(crop.y(), 0, imageSize_.height() - 1));
        kept = QRect(at, QSize(1, 1));
    }
    crop_ = kept;
}

void ImageEditState::flip() {
    if (degrees_ % 180 == 0) {
        mirrorHorizontal_ = !mirrorHorizontal_;
    } else {
        mirrorVertical_ = !mirrorVertical_;
    }
}

void ImageEditState::rotate(bool clockwise) {
    degrees_ = (degrees_ + (clockwise ? 90 : 270)) % 360;
}

QSize ImageEditState::shownSize() const {
    return degrees_ % 180 == 0 ? imageSize_ : imageSize_.transposed();
}

QTransform ImageEditState::toShown() const {
    const qreal w = imageSize_.width();
    const qreal h = imageSize_.height();
    // QTransform(m11, m12, m21, m22, dx, dy): x' = m11 x + m21 y + dx, y' = m12 x + m22 y + dy.
    const QTransform mirror(mirrorHorizontal_ ? -1 : 1, 0, 0, mirrorVertical_ ? -1 : 1, mirrorHorizontal_ ? w : 0,
                            mirrorVertical_ ? h : 0);
    QTransform turn;
    switch (degrees_) {
        case 90:
            turn = QTransform(0, 1, -1, 0, h, 0);  // (x, y) -> (h - y, x)
            break;
        case 180:
            turn = QTransform(-1, 0, 0, -1, w, h);  // (x, y) -> (w - x, h - y)
            break;
        case 270:
            turn = QTransform(0, -1, 1, 0, 0, w);  // (x, y) -> (y, w - x)
            break;
        default:
            break;
    }
    return mirror * turn;  // mirror first, then turn
}

EditOptions ImageEditState::options() const {
    EditOptions options;
    options.clip = crop_;
    options.mirrorHorizontal = mirrorHorizontal_;
    options.mirrorVertical = mirrorVertical_;
    options.degrees = degrees_;
    return options;
}

}  // namespace kelmaro
