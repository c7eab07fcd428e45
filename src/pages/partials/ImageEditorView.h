#pragma once

#include "pages/partials/ImageEditState.h"

#include <QImage>
#include <QWidget>
#include <optional>

namespace kelmaro {

// The editing view of the image viewer: a square as wide as the view (as tall, when the view is
// wider than high), centred, in which the picture is fitted whole under a crop rectangle with 20
// points of free space around it. Corner handles (30 by 5 points) resize the rectangle with a
// free aspect ratio, a drag inside it moves it, a drag beside it moves the picture, and the wheel
// zooms from 1 up to 5 times. With the focus (shown by a frame in kmOrangeDark) the arrow keys
// move the rectangle and, with Shift, change its size. Mirror and turn change the view only; the
// state says what a save is to apply.
class ImageEditorView : public QWidget {
    Q_OBJECT
public:
    static constexpr double kMaxZoom = 5.0;
    static constexpr int kPadding = 20;
    static constexpr int kHandleLength = 30;
    static constexpr int kHandleThickness = 5;

    explicit ImageEditorView(QWidget* parent = nullptr);

    // The picture to draw (possibly a scaled copy) and the picture's own size in pixels; the crop
    // starts as the whole picture, unmirrored and unturned, at zoom 1.
    void setPicture(const QImage& shown, QSize pictureSize);
    bool hasPicture() const { return !state_.isEmpty(); }
    // The copy it draws.
    const QImage& picture() const { return shown_; }
    const ImageEditState& state() const { return state_; }

    // The crop rectangle in the picture's pixels; none while no picture is laid out.
    std::optional<QRect> cropRect() const;
    void setCropRect(const QRect& crop);
    void flip();
    void rotate(bool clockwise);
    double zoom() const { return zoom_; }
    void setZoom(double zoom);

    // Where things lie in the view's own coordinates.
    QRect squareArea() const;
    QRectF shownPictureRect() const;
    QRectF shownCropRect() const;

    QSize sizeHint() const override { return QSize(400, 400); }

    // How the keys work the crop rectangle, as a screen reader tells it.
    static QString keysHint() {
        return QStringLiteral("Arrow keys move the crop rectangle; Shift with the arrow keys changes its size.");
    }

signals:
    // After every change of the crop, mirror, turn or zoom.
    void changed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum class Drag { None, Corner, Move, Pan };

    // The picture's pixels onto the view.
    QTransform pictureToView() const;
    double fitScale() const;
    // The corner of the crop rectangle near the point (0 top-left, clockwise), or -1.
    int cornerAt(QPointF at) const;
    void setShownCrop(const QRectF& shown);
    void keepPictureInSquare();

    QImage shown_;
    ImageEditState state_;
    double zoom_ = 1.0;
    QPointF pan_;
    Drag drag_ = Drag::None;
    int corner_ = -1;
    QPointF last_;
};

}  // namespace kelmaro
