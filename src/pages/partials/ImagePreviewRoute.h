#pragma once

#include "widgets/Route.h"

#include <QByteArray>
#include <QImage>

namespace kelmaro {

// The preview of a save: a modal route whose whole surface is grey at 50 % opacity, with the
// result drawn in the middle inside a 200 by 200 box. A tap anywhere (or Escape) closes it. It is
// handed the result already decoded (the edit keeps the picture it encoded), so opening it never
// decodes a large PNG on the window's thread.
class ImagePreviewRoute : public Route {
    Q_OBJECT
public:
    static constexpr int kBox = 200;

    // The encoded result and the picture it holds (or a smaller copy of it) to draw.
    ImagePreviewRoute(QByteArray encoded, QImage shown);

    const QByteArray& encoded() const { return encoded_; }
    const QImage& image() const { return image_; }
    // Where the result is drawn, in the route's coordinates.
    QRect imageRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QByteArray encoded_;
    QImage image_;
};

}  // namespace kelmaro
