#pragma once

#include "widgets/Route.h"

#include <QByteArray>
#include <QImage>

namespace kelmaro {

// The preview of a save: a modal route whose whole surface is grey at 50 % opacity, with the
// result drawn in the middle inside a 200 by 200 box. A tap anywhere (or Escape) closes it.
class ImagePreviewRoute : public Route {
    Q_OBJECT
public:
    static constexpr int kBox = 200;

    explicit ImagePreviewRoute(const QByteArray& encoded);

    const QImage& image() const { return image_; }
    // Where the result is drawn, in the route's coordinates.
    QRect imageRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
};

}  // namespace kelmaro
