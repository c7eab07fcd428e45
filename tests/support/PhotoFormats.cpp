/*
 * Makes picture files in memory and reads back which way up a picture is. blocks() paints six
 * palette colours in a grid, written(), heic() and largeJpeg() encode such a picture, the latter
 * two with its pixels stored turned, and letters() samples a decoded picture for comparison with
 * upright(). The same palette has to be used for painting and for reading. A PDF and repeatable
 * pseudo-random bytes stand for files that are not pictures.
 */
#include "support/PhotoFormats.h"

#include "support/ExifJpeg.h"

#include <libheif/heif.h>
#include <QBuffer>
#include <QImageWriter>
#include <cstring>

namespace kelmaro::test {

namespace {

// The largest difference in one channel, not a sum, so a small shift spread over all three
// channels still counts as near. Alpha is ignored.
int distance(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// The callback libheif writes through. It appends because the output may come in several pieces;
// userdata is the QByteArray given to heif_context_write().
heif_error appendTo(heif_context*, const void* data, size_t size, void* userdata) {
    static_cast<QByteArray*>(userdata)->append(static_cast<const char*>(data), static_cast<qsizetype>(size));
    return heif_error{heif_error_Ok, heif_suberror_Unspecified, "ok"};
}

}  // namespace

const std::array<QRgb, 6>& PhotoFormats::colours() {
    static const std::array<QRgb, 6> palette = {qRgb(230, 20, 20),  qRgb(20, 200, 20),  qRgb(20, 20, 230),
                                                qRgb(240, 230, 20), qRgb(20, 220, 230), qRgb(230, 20, 230)};
    return palette;
}

const std::array<QRgb, 6>& PhotoFormats::greys() {
    static const std::array<QRgb, 6> palette = {qRgb(10, 10, 10),    qRgb(60, 60, 60),    qRgb(110, 110, 110),
                                                qRgb(160, 160, 160), qRgb(205, 205, 205), qRgb(250, 250, 250)};
    return palette;
}

const QStringList& PhotoFormats::upright() {
    static const QStringList rows = {QStringLiteral("ABC"), QStringLiteral("DEF")};
    return rows;
}

QImage PhotoFormats::blocks(QSize size, const std::array<QRgb, 6>& palette) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Integer division splits the height in two and the width in three: at height 100, y 49
        // gives row 0 and y 50 gives row 1. The result stays below 2 because y is below the
        // height.
        const int row = y * 2 / size.height();
        for (int x = 0; x < size.width(); ++x) line[x] = palette[size_t(row * 3 + x * 3 / size.width())];
    }
    return image;
}

QStringList PhotoFormats::letters(const QImage& image, const std::array<QRgb, 6>& palette) {
    QStringList rows;
    if (image.isNull()) return rows;
    for (int row = 0; row < 2; ++row) {
        QString line;
        for (int column = 0; column < 3; ++column) {
            // Samples the middle of each block, far from the edges that lossy coding blurs: a 300
            // by 100 picture is read at x 50, 150, 250 and y 25, 75.
            const QRgb at = image.pixel((2 * column + 1) * image.width() / 6, (2 * row + 1) * image.height() / 4);
            QChar found = QLatin1Char('?');
            for (size_t i = 0; i < palette.size(); ++i) {
                // Leaves room for compression noise. The closest greys are 45 apart, so a value
                // halfway can be near two of them, and the later one wins: 228 reads as F, not E.
                if (distance(at, palette[i]) < 40) found = QLatin1Char(char('A' + i));
            }
            line.append(found);
        }
        rows.append(line);
    }
    return rows;
}

QByteArray PhotoFormats::written(const QImage& upright, const char* format, bool storedTurned) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(90);
    if (storedTurned) {
        // Must be set before write(). Qt stores the turn as metadata where the format supports it
        // and otherwise turns the pixels itself, so the picture comes out upright either way.
        writer.setTransformation(QImageIOHandler::TransformationRotate90);
        writer.write(ExifJpeg::storedFor(upright, 6));
    } else {
        writer.write(upright);
    }
    return bytes;
}

QByteArray PhotoFormats::heic(const QImage& upright) {
    // Stored as the sensor lay: turned a quarter anticlockwise, to be turned clockwise.
    const QImage stored = ExifJpeg::storedFor(upright, 6).convertToFormat(QImage::Format_RGB888);
    heif_context* context = heif_context_alloc();
    heif_encoder* encoder = nullptr;
    heif_image* image = nullptr;
    QByteArray bytes;
    // Each step needs the one before it, and the chain stops at the first failure. The result is
    // then an empty array, which is how a caller can tell that no HEVC encoder was available.
    if (heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder).code == heif_error_Ok &&
        heif_image_create(stored.width(), stored.height(), heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image)
                .code == heif_error_Ok &&
        heif_image_add_plane(image, heif_channel_interleaved, stored.width(), stored.height(), 8).code ==
            heif_error_Ok) {
        int stride = 0;
        uint8_t* plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
        for (int y = 0; y < stored.height(); ++y) {
            // Copied row by row because the two images pad their rows differently: at width 50 a
            // row holds 150 bytes, QImage aligns it to 152, and libheif chooses its own stride.
            std::memcpy(plane + qsizetype(y) * stride, stored.constScanLine(y), size_t(stored.width()) * 3);
        }
        heif_encoder_set_lossy_quality(encoder, 90);
        heif_encoding_options* options = heif_encoding_options_alloc();
        // Describes the turn a reader has to make, which undoes the anticlockwise turn of the
        // stored pixels.
        options->image_orientation = heif_orientation_rotate_90_cw;
        if (heif_context_encode_image(context, image, encoder, options, nullptr).code == heif_error_Ok) {
            heif_writer writer{1, &appendTo};
            heif_context_write(context, &writer, &bytes);
        }
        heif_encoding_options_free(options);
    }
    // Both pointers are still null if an earlier step failed, so each is released only if it was
    // made.
    if (image) heif_image_release(image);
    if (encoder) heif_encoder_release(encoder);
    heif_context_free(context);
    return bytes;
}

QByteArray PhotoFormats::pdf() {
    // Offsets in the cross-reference table are not checked by anything here; readers rebuild them.
    return QByteArrayLiteral(
        "%PDF-1.4\n"
        "1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
        "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
        "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Contents 4 0 R >> endobj\n"
        "4 0 obj << /Length 44 >> stream\n"
        "BT /F1 12 Tf 20 50 Td (Core tray 7) Tj ET\n"
        "endstream endobj\n"
        "trailer << /Root 1 0 R >>\n"
        "%%EOF\n");
}

QByteArray PhotoFormats::randomBytes(int count, quint32 seed) {
    QByteArray bytes(count, Qt::Uninitialized);
    for (char& byte : bytes) {
        // The unsigned arithmetic wraps at 32 bits, so one seed gives the same bytes on every run;
        // seed 0 starts with byte 60. The top byte is taken because the low bits of such a
        // generator repeat after short periods.
        seed = seed * 1664525u + 1013904223u;
        byte = char(seed >> 24);
    }
    return bytes;
}

QByteArray PhotoFormats::largeJpeg(QSize upright) {
    // Stored for orientation 6: the upright pixel (x, y) lies at (y, w - 1 - x), so each stored row
    // is one upright column, its first half the top block row and its second the bottom one.
    const int w = upright.width();
    const int h = upright.height();
    QImage stored(h, w, QImage::Format_Grayscale8);
    for (int row = 0; row < w; ++row) {
        // Stored rows run from the right edge of the upright picture to the left: at w 300, row 0
        // is upright x 299 and gives column 2, and row 299 gives column 0.
        const int column = (w - 1 - row) * 3 / w;
        uchar* line = stored.scanLine(row);
        std::memset(line, qRed(greys()[size_t(column)]), size_t(h / 2));
        // Takes the remainder instead of h / 2 again, so an odd height leaves no byte unset: h 101
        // is filled as 50 and 51.
        std::memset(line + h / 2, qRed(greys()[size_t(3 + column)]), size_t(h - h / 2));
    }
    return ExifJpeg::withOrientation(ExifJpeg::jpegOf(stored, 80), 6);
}

}  // namespace kelmaro::test
