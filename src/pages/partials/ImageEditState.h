#pragma once

#include "pages/partials/ImageEdit.h"

#include <QRect>
#include <QSize>
#include <QTransform>

namespace kelmaro {

// The editing view's crop, mirror and turn, kept in one canonical form: the crop rectangle in the
// picture's own pixels, a mirror about each of the picture's axes and a clockwise turn of 0, 90,
// 180 or 270 degrees, applied in that order (clip, mirror, turn) both on screen and by the save.
// Mirroring acts on the picture as it is shown: on a picture turned a quarter, the left-right
// mirror of the screen is a top-bottom mirror of the picture, so the saved result equals what
// the screen shows.
class ImageEditState {
public:
    ImageEditState() = default;
    // A picture of that size, cropped to the whole picture, neither mirrored nor turned.
    explicit ImageEditState(QSize imageSize);

    bool isEmpty() const { return imageSize_.isEmpty(); }
    QSize imageSize() const { return imageSize_; }
    QRect crop() const { return crop_; }
    // Sets the crop, kept inside the picture and at least one pixel each way.
    void setCrop(const QRect& crop);
    bool mirrorHorizontal() const { return mirrorHorizontal_; }
    bool mirrorVertical() const { return mirrorVertical_; }
    int degrees() const { return degrees_; }

    // Mirrors the picture left to right as it is shown.
    void flip();
    // Turns the picture a quarter, clockwise for true.
    void rotate(bool clockwise);

    // The size of the picture as shown (width and height swapped by a quarter turn).
    QSize shownSize() const;
    // Maps the picture's pixels onto the shown (mirrored and turned) picture, whose top-left
    // corner is at the origin.
    QTransform toShown() const;
    // The save's options for this state.
    EditOptions options() const;

private:
    QSize imageSize_;
    QRect crop_;
    bool mirrorHorizontal_ = false;
    bool mirrorVertical_ = false;
    int degrees_ = 0;
};

}  // namespace kelmaro
