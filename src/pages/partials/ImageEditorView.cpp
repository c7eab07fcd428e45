/*
 * Keeps the crop, mirror and turn in the picture's own pixels and works out what is seen from them
 * afresh on each use. pictureToView() joins the state's transform with the fit, zoom_ and pan_;
 * painting and hit tests map through it, and setShownCrop() maps an adjusted rectangle back. A
 * mouse press chooses between corner, move and pan, the moves that follow act on that choice, and
 * a release clears it. Changes to the edit, zoom or pan ask for a repaint and emit changed().
 */
#include "pages/partials/ImageEditorView.h"

#include "themes/KelmaroTheme.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace kelmaro {

namespace {

const QColor kBackground = KelmaroTheme::kmPhotoGround();
const QColor kOutsideCrop = KelmaroTheme::kmPhotoShade();
const QColor kLines = KelmaroTheme::kmWhite();
// The smallest crop the handles leave, in points.
constexpr double kMinShownCrop = 16.0;
// How near a corner a press must be to take its handle.
constexpr double kHandleReach = 22.0;
// How far an arrow key moves an edge of the crop rectangle, in points.
constexpr double kKeyStep = 10.0;

}  // namespace

ImageEditorView::ImageEditorView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("imageEditorView"));
    setAccessibleName(QStringLiteral("Picture with its crop rectangle"));
    setAccessibleDescription(keysHint());
    // The keys are the only way to the crop rectangle without a pointer.
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Moves arrive only while a button is held, which is all that dragging needs.
    setMouseTracking(false);
}

void ImageEditorView::setPicture(const QImage& shown, QSize pictureSize) {
    shown_ = shown;
    state_ = ImageEditState(pictureSize);
    zoom_ = 1.0;
    pan_ = QPointF();
    update();
    emit changed();
}

std::optional<QRect> ImageEditorView::cropRect() const {
    if (!hasPicture() || squareArea().isEmpty()) return std::nullopt;
    return state_.crop();
}

void ImageEditorView::setCropRect(const QRect& crop) {
    state_.setCrop(crop);
    update();
    emit changed();
}

void ImageEditorView::flip() {
    if (!hasPicture()) return;
    state_.flip();
    update();
    emit changed();
}

void ImageEditorView::rotate(bool clockwise) {
    if (!hasPicture()) return;
    state_.rotate(clockwise);
    // The offset was made for the old orientation, so a turn centres the picture again; the zoom
    // is kept.
    pan_ = QPointF();
    update();
    emit changed();
}

// Zooms about the picture's centre, since pan_ is kept, while the wheel zooms about the pointer.
void ImageEditorView::setZoom(double zoom) {
    zoom_ = std::clamp(zoom, 1.0, kMaxZoom);
    keepPictureInSquare();
    update();
    emit changed();
}

// A view of 500 by 300 gives a side of 300 starting at (100, 0).
QRect ImageEditorView::squareArea() const {
    const int side = std::min(width(), height());
    return QRect((width() - side) / 2, (height() - side) / 2, side, side);
}

// Points per picture pixel at zoom 1: the tighter of the two directions wins. In a square of 400
// the room is 360, so a 1200 by 800 picture gets min(0.3, 0.45) = 0.3, and a small picture is
// enlarged. The floor of 1 keeps the scale above zero in a tiny view, so the transform can still
// be inverted.
double ImageEditorView::fitScale() const {
    const QSize shown = state_.shownSize();
    if (shown.isEmpty()) return 0.0;
    const double room = std::max(1, squareArea().width() - 2 * kPadding);
    return std::min(room / shown.width(), room / shown.height());
}

QTransform ImageEditorView::pictureToView() const {
    const QSize shown = state_.shownSize();
    const double scale = fitScale() * zoom_;
    const QPointF centre = QRectF(squareArea()).center() + pan_;
    const QPointF origin = centre - QPointF(shown.width() * scale / 2, shown.height() * scale / 2);
    // QTransform applies the left factor first: mirror and turn, then scale, then the shift to the
    // drawn top-left corner. Another order would scale the shift too. For 1200 by 800 at 0.3 in a
    // square of 400 at (0, 0), the origin is (200 - 180, 200 - 120) = (20, 80).
    return state_.toShown() * QTransform::fromScale(scale, scale) * QTransform::fromTranslate(origin.x(), origin.y());
}

QRectF ImageEditorView::shownPictureRect() const {
    if (!hasPicture()) return {};
    // Takes the unturned size, because the transform already contains the turn.
    return pictureToView().mapRect(QRectF(QPointF(0, 0), QSizeF(state_.imageSize())));
}

QRectF ImageEditorView::shownCropRect() const {
    if (!hasPicture()) return {};
    return pictureToView().mapRect(QRectF(state_.crop()));
}

// The way back from view to picture pixels, shared by the keys and the mouse. Each edge is rounded
// by itself, not the width, so an edge that did not move returns to the pixel it came from: edges
// at 10.4 and 20.6 become 10 and 21.
void ImageEditorView::setShownCrop(const QRectF& shown) {
    const QRectF picture = pictureToView().inverted().mapRect(shown.normalized());
    const QPoint topLeft(static_cast<int>(std::lround(picture.left())), static_cast<int>(std::lround(picture.top())));
    const QPoint bottomRight(static_cast<int>(std::lround(picture.right())),
                             static_cast<int>(std::lround(picture.bottom())));
    // The size is given as a difference because QRect's two-point constructor counts the
    // bottom-right pixel in, which would make the crop one pixel larger each way.
    state_.setCrop(QRect(topLeft, QSize(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y())));
    update();
    emit changed();
}

void ImageEditorView::keepPictureInSquare() {
    // The picture's centre stays inside the square, so it can never be pushed out of sight.
    const double half = squareArea().width() / 2.0;
    // pan_ is measured from the square's centre, so in a square of 400 each direction runs from
    // -200 to 200, whatever the zoom.
    pan_.setX(std::clamp(pan_.x(), -half, half));
    pan_.setY(std::clamp(pan_.y(), -half, half));
}

int ImageEditorView::cornerAt(QPointF at) const {
    const QRectF crop = shownCropRect();
    // mouseMoveEvent() relies on this order to know which edges to move. Where a small crop puts
    // several corners within reach, the first one here wins.
    const QPointF corners[] = {crop.topLeft(), crop.topRight(), crop.bottomRight(), crop.bottomLeft()};
    for (int i = 0; i < 4; ++i) {
        if (std::abs(at.x() - corners[i].x()) <= kHandleReach && std::abs(at.y() - corners[i].y()) <= kHandleReach) {
            return i;
        }
    }
    return -1;
}

void ImageEditorView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), kBackground);
    if (!hasPicture()) return;
    const QRect square = squareArea();
    // A zoomed or panned picture can reach past the square; the clip cuts it off there.
    p.setClipRect(square);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The transform is for the picture alone; what follows is drawn in view coordinates, so lines
    // and handles keep their thickness at any zoom.
    p.save();
    p.setTransform(pictureToView());
    // The copy is stretched over the picture's full pixel size, so a reduced copy lands in the
    // same place as the original would.
    p.drawImage(QRectF(QPointF(0, 0), QSizeF(state_.imageSize())), shown_);
    p.restore();

    const QRectF crop = shownCropRect();
    QPainterPath outside;
    outside.addRect(QRectF(square));
    outside.addRect(crop);
    // With odd-even filling, the area inside both rectangles counts twice and stays clear, so just
    // the surroundings of the crop are shaded.
    outside.setFillRule(Qt::OddEvenFill);
    p.fillPath(outside, kOutsideCrop);

    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kLines, 1));
    p.drawRect(crop);
    QPen thirds(KelmaroTheme::kmPhotoGuide(), 1);
    p.setPen(thirds);
    for (int i = 1; i < 3; ++i) {
        const double x = crop.left() + crop.width() * i / 3.0;
        const double y = crop.top() + crop.height() * i / 3.0;
        p.drawLine(QPointF(x, crop.top()), QPointF(x, crop.bottom()));
        p.drawLine(QPointF(crop.left(), y), QPointF(crop.right(), y));
    }
    // L-shaped corner handles, each arm kHandleLength long and kHandleThickness thick.
    p.setPen(Qt::NoPen);
    p.setBrush(kLines);
    // Arms stop at half the shorter side so that opposite ones do not overlap: a crop of 40 by 100
    // gets 20 instead of 30.
    const double l = std::min<double>(kHandleLength, std::min(crop.width(), crop.height()) / 2);
    const double t = kHandleThickness;
    const QRectF c = crop;
    const QRectF arms[] = {
        {c.left() - t, c.top() - t, l + t, t},  {c.left() - t, c.top() - t, t, l + t},
        {c.right() - l, c.top() - t, l + t, t}, {c.right(), c.top() - t, t, l + t},
        {c.right() - l, c.bottom(), l + t, t},  {c.right(), c.bottom() - l, t, l + t},
        {c.left() - t, c.bottom(), l + t, t},   {c.left() - t, c.bottom() - l, t, l + t},
    };
    for (const QRectF& arm : arms) p.drawRect(arm);
    if (hasFocus()) {
        p.setClipping(false);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(KelmaroTheme::kmOrangeDark(), 3));
        // The inset is half the pen's width, which puts the outer edge of the stroke on the
        // square's edge.
        p.drawRect(QRectF(square).adjusted(1.5, 1.5, -1.5, -1.5));
    }
}

void ImageEditorView::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool arrow = key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
    // Other modifiers go to the base class, leaving such combinations free for shortcuts. The
    // keypad modifier is let through because macOS sets it for ordinary arrow keys.
    if (!arrow || !hasPicture() || (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))) {
        return QWidget::keyPressEvent(event);
    }
    const double dx = key == Qt::Key_Left ? -1 : key == Qt::Key_Right ? 1 : 0;
    const double dy = key == Qt::Key_Up ? -1 : key == Qt::Key_Down ? 1 : 0;
    // A step of at least one of the picture's pixels, however far it is zoomed in.
    const double pixel = fitScale() * zoom_;
    // With 25 points to a pixel, a step of 10 would be 0.4 of a pixel and setShownCrop() would
    // round it away.
    const double step = std::max(kKeyStep, pixel);
    const QRectF picture = shownPictureRect();
    QRectF crop = shownCropRect();
    if (event->modifiers() & Qt::ShiftModifier) {
        // Right and Down widen and lengthen it, Left and Up narrow and shorten it; the top-left
        // corner stays.
        const double least = std::max(kMinShownCrop, pixel);
        // Both limits take in the present edge, so a crop that is already below the minimum does
        // not jump: at 12 points wide with a least of 16, the lower limit is left + 12. This also
        // keeps the lower limit from passing the upper one, which std::clamp requires.
        crop.setRight(std::clamp(crop.right() + dx * step, crop.left() + std::min(least, crop.width()),
                                 std::max(crop.right(), picture.right())));
        crop.setBottom(std::clamp(crop.bottom() + dy * step, crop.top() + std::min(least, crop.height()),
                                  std::max(crop.bottom(), picture.bottom())));
    } else {
        crop.translate(dx * step, dy * step);
        // The crop keeps its size and stops at the picture's edge: in a picture from 20 to 380, a
        // crop 100 wide can start from 20 to 280. The inner max keeps the limits in order when the
        // crop is as wide as the picture and rounding makes it a trifle wider.
        crop.moveLeft(
            std::clamp(crop.left(), picture.left(), std::max(picture.left(), picture.right() - crop.width())));
        crop.moveTop(std::clamp(crop.top(), picture.top(), std::max(picture.top(), picture.bottom() - crop.height())));
    }
    setShownCrop(crop);
    event->accept();
}

void ImageEditorView::mousePressEvent(QMouseEvent* event) {
    if (!hasPicture() || event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    const QPointF at = event->position();
    corner_ = cornerAt(at);
    // Corners are tested first because their reach extends to both sides of the crop's edge, where
    // the other two modes would claim the press.
    drag_ = corner_ >= 0 ? Drag::Corner : shownCropRect().contains(at) ? Drag::Move : Drag::Pan;
    last_ = at;
    event->accept();
}

void ImageEditorView::mouseMoveEvent(QMouseEvent* event) {
    if (drag_ == Drag::None) return QWidget::mouseMoveEvent(event);
    const QPointF at = event->position();
    const QPointF delta = at - last_;
    last_ = at;
    const QRectF picture = shownPictureRect();
    QRectF crop = shownCropRect();
    switch (drag_) {
        case Drag::Corner: {
            const QPointF to(std::clamp(at.x(), picture.left(), picture.right()),
                             std::clamp(at.y(), picture.top(), picture.bottom()));
            // The opposite corner stays; the rectangle keeps a small size at least.
            const bool left = corner_ == 0 || corner_ == 3;
            const bool top = corner_ == 0 || corner_ == 1;
            if (left)
                crop.setLeft(std::min(to.x(), crop.right() - kMinShownCrop));
            else
                crop.setRight(std::max(to.x(), crop.left() + kMinShownCrop));
            if (top)
                crop.setTop(std::min(to.y(), crop.bottom() - kMinShownCrop));
            else
                crop.setBottom(std::max(to.y(), crop.top() + kMinShownCrop));
            // Keeping the minimum can push an edge out of the picture: with the picture starting
            // at 20 and the crop's right edge at 30, the left edge becomes 14 and is cut back to
            // 20 here.
            setShownCrop(crop.intersected(picture));
            break;
        }
        case Drag::Move: {
            crop.translate(delta);
            crop.moveLeft(
                std::clamp(crop.left(), picture.left(), std::max(picture.left(), picture.right() - crop.width())));
            crop.moveTop(
                std::clamp(crop.top(), picture.top(), std::max(picture.top(), picture.bottom() - crop.height())));
            setShownCrop(crop);
            break;
        }
        // The crop needs no change: it is drawn through the same transform and travels with the
        // picture.
        case Drag::Pan:
            pan_ += delta;
            keepPictureInSquare();
            update();
            emit changed();
            break;
        case Drag::None:
            break;
    }
    event->accept();
}

void ImageEditorView::mouseReleaseEvent(QMouseEvent* event) {
    drag_ = Drag::None;
    corner_ = -1;
    QWidget::mouseReleaseEvent(event);
}

void ImageEditorView::wheelEvent(QWheelEvent* event) {
    if (!hasPicture()) return QWidget::wheelEvent(event);
    // A wheel notch reports 120, so one notch multiplies the zoom by 1.15; finer devices give
    // fractions, which the power handles as well.
    const double steps = event->angleDelta().y() / 120.0;
    if (steps == 0) return;
    const double before = zoom_;
    const double after = std::clamp(zoom_ * std::pow(1.15, steps), 1.0, kMaxZoom);
    // The point under the pointer stays where it is.
    const QPointF centre = QRectF(squareArea()).center() + pan_;
    const QPointF pointer = event->position();
    // The distance from pointer to centre grows with the zoom. With the pointer at 300, the centre
    // at 200 and zoom going from 1 to 1.15, the new centre is 300 - 115 = 185. At a zoom limit the
    // ratio is 1 and nothing shifts.
    const QPointF newCentre = pointer - (pointer - centre) * (after / before);
    zoom_ = after;
    pan_ = newCentre - QRectF(squareArea()).center();
    keepPictureInSquare();
    update();
    emit changed();
    event->accept();
}

}  // namespace kelmaro
