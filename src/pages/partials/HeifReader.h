#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace kelmaro {

// HEIF photographs (HEIC from a phone) through libheif, for the formats Qt has no reader for here.
// The primary image is decoded with the transformations the file carries (rotation, mirror,
// crop) applied once by libheif, so it comes out upright and no orientation is applied on top.
// Decoded pictures are 8 bits a channel. Safe on any thread.
class HeifReader {
public:
    HeifReader() = delete;

    // Whether the first bytes of a file are a HEIF file that libheif can decode.
    static bool recognises(const QByteArray& head);
    // The upright size of the primary image; invalid when the bytes hold none.
    static QSize uprightSize(const QByteArray& bytes);
    // The primary image, upright; a null image when it cannot be decoded. `maxPixels` bounds the
    // pixels decoded (a larger picture is not decoded).
    static QImage decode(const QByteArray& bytes, qint64 maxPixels);
    // The picture scaled to cover a square of the side: from an embedded thumbnail when one is
    // large enough and of the same shape, else from the whole picture. Null when unreadable.
    static QImage thumbnail(const QByteArray& bytes, int side, qint64 maxPixels);
};

}  // namespace kelmaro
