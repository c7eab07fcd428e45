#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

namespace kelmaro {

// Writes an animated GIF89a that loops for ever. Qt reads GIF but cannot write it, so the
// build's pictures use this small encoder: the caller's palette (at most 255 colours) plus one
// transparent index for pixels more than half transparent, LZW-compressed as the format requires.
class GifWriter {
public:
    GifWriter(int width, int height, const QList<QRgb>& palette);

    // Adds a frame shown for `delayMs` (rounded to hundredths of a second). The image is scaled to
    // the writer's size when it differs.
    void addFrame(const QImage& frame, int delayMs);
    QByteArray finish();

    // The palette index a colour is written as: 0 for a transparent pixel, else 1 + the index of
    // the nearest palette colour.
    int paletteIndex(QRgb pixel) const;

private:
    static QByteArray compress(const QByteArray& indices);

    int width_;
    int height_;
    QList<QRgb> palette_;
    QList<QByteArray> frames_;
    QList<int> delays_;
};

}  // namespace kelmaro
