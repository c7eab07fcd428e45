/*
 * Shows a finished picture centred on a ground that fills the route, and keeps the encoded bytes
 * beside it for callers to read. Painting takes its place from imageRect(), so both agree.
 */
#include "pages/partials/ImagePreviewRoute.h"

#include "themes/KelmaroTheme.h"

#include <QPainter>

namespace kelmaro {

ImagePreviewRoute::ImagePreviewRoute(QByteArray encoded, QImage shown)
    : Route(Kind::Modal), encoded_(std::move(encoded)), image_(std::move(shown)) {
    setObjectName(QStringLiteral("imagePreviewRoute"));
    setAccessibleName(QStringLiteral("Preview of the edited picture; tap to close"));
    // No card: a tap anywhere is a tap beside it, which closes the route.
    setBarrierDismissible(true);
}

QRect ImagePreviewRoute::imageRect() const {
    if (image_.isNull()) return {};
    // Scales up as well as down: 400 by 100 becomes 200 by 50, and 50 by 50 fills the box.
    const QSize drawn = image_.size().scaled(kBox, kBox, Qt::KeepAspectRatio);
    return QRect(rect().center() - QPoint(drawn.width() / 2, drawn.height() / 2), drawn);
}

void ImagePreviewRoute::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), KelmaroTheme::kmPreviewGround());
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!image_.isNull()) p.drawImage(imageRect(), image_);
}

}  // namespace kelmaro
