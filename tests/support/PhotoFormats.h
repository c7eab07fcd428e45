#pragma once

#include <QByteArray>
#include <QImage>
#include <QRgb>
#include <QSize>
#include <QStringList>
#include <array>

namespace kelmaro::test {

// Files of the kinds a field camera, a phone or a scanner leaves, made at test time: TIFF and WebP
// through Qt's image plugins, HEIC through libheif's encoder, a PDF and random bytes, and a large
// JPEG that stays cheap. Pictures are six blocks of far-apart colours (A B C over D E F), so the
// way a view turned them can be read back.
struct PhotoFormats {
    // The six colours, A to F; greys for a picture kept as one byte a pixel.
    static const std::array<QRgb, 6>& colours();
    static const std::array<QRgb, 6>& greys();
    static const QStringList& upright();  // {"ABC", "DEF"}

    // The upright picture of six blocks, in the size.
    static QImage blocks(QSize size, const std::array<QRgb, 6>& palette = colours());
    // The picture read back as letters, one per block of a 3 by 2 grid; '?' where no colour of the
    // palette is near.
    static QStringList letters(const QImage& image, const std::array<QRgb, 6>& palette = colours());

    // The picture encoded by Qt's writer for the format ("tiff", "webp", "jpeg"), optionally with
    // the orientation its pixels are to be turned by (stored turned accordingly).
    static QByteArray written(const QImage& upright, const char* format, bool storedTurned = false);
    // A HEIC photograph as a phone writes it: the pixels stored turned and an irot box that turns
    // them upright.
    static QByteArray heic(const QImage& upright);
    // A one-page PDF with a line of text.
    static QByteArray pdf();
    static QByteArray randomBytes(int count, quint32 seed);
    // A grey JPEG of the upright size, stored turned a quarter with the Exif tag of a portrait
    // (6); made by rows, so a picture of a hundred megapixels and more takes a moment.
    static QByteArray largeJpeg(QSize upright);
};

}  // namespace kelmaro::test
