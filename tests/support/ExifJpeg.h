#pragma once

// JPEG photographs as a phone writes them: the pixels stored as the sensor lay, and an Exif
// orientation tag (1 to 8) that says how to turn them upright. Written by hand (an APP1 segment
// of one IFD entry), so no sample file is needed. Header-only: the benchmarks use it too.
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>

namespace kelmaro::test {

struct ExifJpeg {
    // The image encoded as JPEG.
    static QByteArray jpegOf(const QImage& image, int quality = 100) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setQuality(quality);
        writer.write(image);
        return bytes;
    }

    // The JPEG with an Exif segment holding the orientation, just after its start-of-image marker.
    static QByteArray withOrientation(const QByteArray& jpeg, int orientation) {
        static const char tiff[] = {
            'M',  'M',  0x00, 0x2A, 0x00, 0x00, 0x00, 0x08,  // big-endian, IFD0 at 8
            0x00, 0x01,                                      // one entry
            0x01, 0x12, 0x00, 0x03,                          // Orientation, SHORT
            0x00, 0x00, 0x00, 0x01,                          // one value
        };
        QByteArray segment("Exif\0\0", 6);
        segment.append(tiff, sizeof tiff);
        segment.append(char(0)).append(char(orientation)).append(2, char(0));  // the value, padded
        segment.append(4, char(0));                                            // no next IFD
        const int length = static_cast<int>(segment.size()) + 2;
        QByteArray marker("\xFF\xE1", 2);
        marker.append(char(length >> 8)).append(char(length & 0xFF));
        return jpeg.left(2) + marker + segment + jpeg.mid(2);
    }

    // Where the upright pixel (x, y) of a w by h picture lies in the pixels stored under the
    // orientation.
    static QPoint storedAt(int x, int y, int w, int h, int orientation) {
        if (orientation == 2) return {w - 1 - x, y};
        if (orientation == 3) return {w - 1 - x, h - 1 - y};
        if (orientation == 4) return {x, h - 1 - y};
        if (orientation == 5) return {y, x};
        if (orientation == 6) return {y, w - 1 - x};
        if (orientation == 7) return {h - 1 - y, w - 1 - x};
        if (orientation == 8) return {h - 1 - y, x};
        return {x, y};
    }

    // The pixels as stored under the orientation, so that turning them as the tag says gives
    // back the upright picture.
    static QImage storedFor(const QImage& upright, int orientation) {
        const int w = upright.width();
        const int h = upright.height();
        const bool quarter = orientation >= 5;
        QImage stored(quarter ? h : w, quarter ? w : h, upright.format());
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                stored.setPixel(storedAt(x, y, w, h, orientation), upright.pixel(x, y));
            }
        }
        return stored;
    }

    // The photograph a phone would write for the upright picture under the orientation.
    static QByteArray photograph(const QImage& upright, int orientation, int quality = 100) {
        return withOrientation(jpegOf(storedFor(upright, orientation), quality), orientation);
    }
};

}  // namespace kelmaro::test
