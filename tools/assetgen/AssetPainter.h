#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

namespace kelmaro {

// Paints the application's own pictures: the sign-in logo, the profile icon, the frames of the
// loading animation, the no-result picture and the image viewer's placeholder.
class AssetPainter {
public:
    AssetPainter() = delete;

    static QImage logo();
    static QImage profileIcon();
    static QList<QImage> loadingFrames();
    static QByteArray loadingGif();
    static QImage noResult();
    static QImage placeholder();
};

}  // namespace kelmaro
