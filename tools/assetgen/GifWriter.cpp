/*
 * Writes an animated GIF into memory: the header and colour table, then each frame as LZW codes.
 * addFrame turns pixels into palette indices and keeps them, and finish() puts the whole file
 * together from what has been kept, compressing frame by frame. Index 0 means transparent
 * throughout, so palette colour i is stored as index i + 1; paletteIndex and the colour table in
 * finish() both depend on that shift.
 */
#include "tools/assetgen/GifWriter.h"

#include <QHash>
#include <climits>

namespace kelmaro {

namespace {

constexpr int kMinCodeSize = 8;  // 256 palette entries
constexpr int kMaxCode = 4095;

// GIF stores its numbers low byte first: 128 becomes 80 00 in hex. Values must fit 16 bits.
void putShort(QByteArray& out, int value) {
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>((value >> 8) & 0xFF));
}

// Packs variable-width codes, least significant bit first, as GIF does.
class BitPacker {
public:
    void put(int code, int width) {
        // Fewer than 8 bits are left from the call before, so with 12 bit codes at most 19 are in
        // use and 32 are enough.
        buffer_ |= static_cast<quint32>(code) << bits_;
        bits_ += width;
        while (bits_ >= 8) {
            bytes_.append(static_cast<char>(buffer_ & 0xFF));
            buffer_ >>= 8;
            bits_ -= 8;
        }
    }
    QByteArray take() {
        if (bits_ > 0) bytes_.append(static_cast<char>(buffer_ & 0xFF));
        buffer_ = 0;
        bits_ = 0;
        return std::move(bytes_);
    }

private:
    QByteArray bytes_;
    quint32 buffer_ = 0;
    int bits_ = 0;
};

}  // namespace

// One of the 256 entries is kept for transparency, so palette colours beyond 255 are dropped.
GifWriter::GifWriter(int width, int height, const QList<QRgb>& palette)
    : width_(width), height_(height), palette_(palette.mid(0, 255)) {}

int GifWriter::paletteIndex(QRgb pixel) const {
    // Transparency is all or nothing in GIF: a pixel below half opacity is left out. With an empty
    // palette every pixel is.
    if (qAlpha(pixel) < 128 || palette_.isEmpty()) return 0;
    // Premultiplied edges are brought back to full colour before matching.
    const QRgb plain = qUnpremultiply(pixel);
    int best = 0;
    int bestDistance = INT_MAX;
    for (int i = 0; i < palette_.size(); ++i) {
        const int dr = qRed(plain) - qRed(palette_.at(i));
        const int dg = qGreen(plain) - qGreen(palette_.at(i));
        const int db = qBlue(plain) - qBlue(palette_.at(i));
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return 1 + best;
}

void GifWriter::addFrame(const QImage& frame, int delayMs) {
    QImage image = frame.convertToFormat(QImage::Format_ARGB32);
    if (image.size() != QSize(width_, height_)) image = image.scaled(width_, height_);
    QByteArray indices;
    indices.reserve(width_ * height_);
    for (int y = 0; y < height_; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width_; ++x) indices.append(static_cast<char>(paletteIndex(line[x])));
    }
    frames_.append(indices);
    // GIF counts in hundredths of a second, here rounded: 80 ms gives 8, 85 gives 9, and 0 is
    // raised to 1.
    delays_.append(std::max(1, (delayMs + 5) / 10));
}

QByteArray GifWriter::compress(const QByteArray& indices) {
    const int clear = 1 << kMinCodeSize;
    const int end = clear + 1;
    // 256 clears the table and 257 ends the data, so new strings begin at 258 and codes at 9 bits.
    int next = end + 1;
    int width = kMinCodeSize + 1;
    int limit = 1 << width;
    QHash<int, int> table;  // (prefix << 8 | byte) -> code
    BitPacker out;
    auto writeCode = [&](int code) {
        out.put(code, width);
        // The decoder widens one code later than the encoder fills the table; widening after a
        // code is written, on the table size before this step's entry, keeps both in step.
        if (next >= limit && width < 12) {
            ++width;
            limit = 1 << width;
        }
    };
    writeCode(clear);
    if (indices.isEmpty()) {
        writeCode(end);
        return out.take();
    }
    int prefix = static_cast<quint8>(indices.at(0));
    for (qsizetype i = 1; i < indices.size(); ++i) {
        const int byte = static_cast<quint8>(indices.at(i));
        const int key = (prefix << 8) | byte;
        const auto found = table.constFind(key);
        if (found != table.constEnd()) {
            prefix = found.value();
            continue;
        }
        writeCode(prefix);
        prefix = byte;
        // The table is started afresh before codes would outgrow 12 bits; the clear code itself
        // still goes out at the old width. The pair just seen is not entered, and the run goes on
        // from its last byte.
        if (next >= kMaxCode) {
            writeCode(clear);
            table.clear();
            next = end + 1;
            width = kMinCodeSize + 1;
            limit = 1 << width;
        } else {
            table.insert(key, next++);
        }
    }
    // The run in progress has not been written yet; the loop writes one only when it breaks.
    writeCode(prefix);
    writeCode(end);
    return out.take();
}

QByteArray GifWriter::finish() {
    QByteArray out("GIF89a");
    putShort(out, width_);
    putShort(out, height_);
    out.append(static_cast<char>(0xF7));  // global colour table of 256 entries
    out.append('\0');                     // background index
    out.append('\0');                     // square pixels
    for (int i = 0; i < 256; ++i) {
        const QRgb color = i >= 1 && i <= palette_.size() ? palette_.at(i - 1) : 0;
        out.append(static_cast<char>(qRed(color)));
        out.append(static_cast<char>(qGreen(color)));
        out.append(static_cast<char>(qBlue(color)));
    }
    // Loop for ever.
    out.append("\x21\xFF\x0B", 3);
    out.append("NETSCAPE2.0");
    out.append("\x03\x01\x00\x00\x00", 5);
    for (qsizetype f = 0; f < frames_.size(); ++f) {
        // Graphic control: restore to background after the frame, index 0 transparent.
        out.append("\x21\xF9\x04", 3);
        out.append(static_cast<char>(0x09));
        putShort(out, delays_.at(f));
        out.append('\0');
        out.append('\0');
        // Image descriptor covering the whole screen, no local palette.
        out.append(static_cast<char>(0x2C));
        putShort(out, 0);
        putShort(out, 0);
        putShort(out, width_);
        putShort(out, height_);
        out.append('\0');
        out.append(static_cast<char>(kMinCodeSize));
        const QByteArray data = compress(frames_.at(f));
        // GIF data goes in blocks of up to 255 bytes, each after its length, and a zero length
        // ends it: 600 bytes make 255, 255 and 90.
        for (qsizetype at = 0; at < data.size(); at += 255) {
            const qsizetype length = std::min<qsizetype>(255, data.size() - at);
            out.append(static_cast<char>(length));
            out.append(data.constData() + at, length);
        }
        out.append('\0');
    }
    out.append(static_cast<char>(0x3B));
    return out;
}

}  // namespace kelmaro
