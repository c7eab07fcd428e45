#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

namespace kelmaro {

// Paints the application's own pictures: the sign-in logo, the profile icon, the frames of the
// loading animation, the no-result picture, the image viewer's placeholder and the application's
// icon for the desktop's menus.
class AssetPainter {
public:
    AssetPainter() = delete;

    static QImage logo();
    static QImage profileIcon();
    static QList<QImage> loadingFrames();
    static QByteArray loadingGif();
    static QImage noResult();
    static QImage placeholder();
    // The logo's mark alone, square, `size` pixels wide.
    static QImage appIcon(int size);
    // The sizes a desktop's icon theme looks for.
    static QList<int> appIconSizes();
};

}  // namespace kelmaro
