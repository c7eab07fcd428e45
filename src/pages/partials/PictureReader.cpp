/*
 * Reads pictures from bytes or a file, trying Qt's readers first and the HEIF reader when they
 * cannot read the data. Sizes that are known beforehand are checked against kMaxPixels before any
 * pixels are decoded, and decoding through Qt runs while a lease for the estimated memory is held.
 * Full reads report failure through a Problem, which message() turns into text; thumbnails simply
 * come back null.
 */
#include "pages/partials/PictureReader.h"

#include "pages/partials/DecodeAllowance.h"
#include "pages/partials/HeifReader.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <algorithm>

namespace kelmaro {

namespace {

// Enough of a file's start to tell a HEIF file.
constexpr qint64 kHeadBytes = 64;
// The bytes of a pixel when the reader does not say how it decodes.
constexpr qint64 kDefaultPixelBytes = 4;

bool turnsAQuarter(const QImageReader& reader) {
    // One bit is enough: Qt's 270 degree turn and the mirrored quarter turns contain the Rotate90
    // flag too.
    return reader.transformation() & QImageIOHandler::TransformationRotate90;
}

qint64 pixelBytes(const QImageReader& reader) {
    const QImage::Format format = reader.imageFormat();
    if (format == QImage::Format_Invalid) return kDefaultPixelBytes;
    // Formats below 32 bits still count as 4 bytes, so the estimate does not fall below the
    // default; a 64-bit format counts as 8.
    return std::max<qint64>(kDefaultPixelBytes, QImage::toPixelFormat(format).bitsPerPixel() / 8);
}

qint64 pixelsOf(QSize size) {
    // Widened before multiplying: 50,000 by 50,000 is 2.5 billion, more than an int holds.
    return qint64(size.width()) * size.height();
}

PictureReader::Picture fromHeif(const QByteArray& bytes) {
    PictureReader::Picture picture;
    picture.size = HeifReader::uprightSize(bytes);
    if (!picture.size.isValid()) {
        picture.problem = PictureReader::Problem::NotAPicture;
    } else if (pixelsOf(picture.size) > PictureReader::kMaxPixels) {
        picture.problem = PictureReader::Problem::TooLarge;
    } else {
        picture.image = HeifReader::decode(bytes, PictureReader::kMaxPixels);
        if (picture.image.isNull()) picture.problem = PictureReader::Problem::NotAPicture;
    }
    return picture;
}

}  // namespace

QSize PictureReader::uprightSize(QImageReader& reader) {
    const QSize stored = reader.size();
    if (!stored.isValid()) return stored;
    // A picture stored as 4000 by 3000 with a quarter turn is reported as 3000 by 4000.
    return turnsAQuarter(reader) ? stored.transposed() : stored;
}

PictureReader::Picture PictureReader::read(QImageReader& reader) {
    Picture picture;
    reader.setAutoTransform(true);
    picture.size = uprightSize(reader);
    if (picture.size.isValid() && pixelsOf(picture.size) > kMaxPixels) {
        picture.problem = Problem::TooLarge;
        return picture;
    }
    {
        const DecodeAllowance::Lease lease(pixelsOf(picture.size) * pixelBytes(reader));
        picture.image = reader.read();
    }
    if (picture.image.isNull()) {
        picture.problem = Problem::NotAPicture;
        return picture;
    }
    // The decoded size replaces the announced one, which may have been invalid.
    picture.size = picture.image.size();
    return picture;
}

PictureReader::Picture PictureReader::decode(const QByteArray& bytes) {
    // QBuffer wants a non-const array; this copy shares its data with the original until one is
    // written to.
    QByteArray held = bytes;
    QBuffer buffer(&held);
    if (bytes.isEmpty() || !buffer.open(QIODevice::ReadOnly)) return Picture{{}, {}, Problem::NotAPicture};
    QImageReader reader(&buffer);
    if (reader.canRead()) return read(reader);
    if (HeifReader::recognises(bytes.left(kHeadBytes))) return fromHeif(bytes);
    return Picture{{}, {}, Problem::NotAPicture};
}

QImage PictureReader::thumbnail(const QString& path, int side) {
    if (path.isEmpty()) return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QImageReader reader(&file);
    if (!reader.canRead()) {
        // canRead() only peeks; the file is read again from its start.
        if (!file.seek(0) || !HeifReader::recognises(file.peek(kHeadBytes))) return {};
        return HeifReader::thumbnail(file.readAll(), side, kMaxPixels);
    }
    reader.setAutoTransform(true);
    const QSize size = uprightSize(reader);
    if (!size.isValid() || pixelsOf(size) > kMaxPixels) return {};
    // Covers the tile instead of fitting inside it: 4000 by 3000 with a side of 100 gives 133 by
    // 100, and the overhang is left in the result.
    const QSize cover = size.scaled(side, side, Qt::KeepAspectRatioByExpanding);
    qint64 holds = pixelsOf(size) * pixelBytes(reader);
    // Only shrinks; a smaller picture is read at its own size.
    if (cover.width() < size.width()) {
        // The scaled size applies to the picture as stored, before its orientation is applied.
        reader.setScaledSize(turnsAQuarter(reader) ? cover.transposed() : cover);
        // A reader that scales while it decodes (JPEG, WebP) holds at most a few times the tile;
        // one that cannot decodes the whole picture first.
        if (reader.supportsOption(QImageIOHandler::ScaledSize)) {
            // For 4000 by 3000 at 4 bytes a pixel, the estimate drops from 48,000,000 bytes to 5 *
            // 13,300 * 4 = 266,000.
            holds = std::min(holds, 5 * pixelsOf(cover) * pixelBytes(reader));
        }
    }
    const DecodeAllowance::Lease lease(holds);
    return reader.read();
}

QString PictureReader::message(Problem problem, QSize size) {
    switch (problem) {
        case Problem::None:
            return {};
        case Problem::Unopened:
            return QStringLiteral("The picture's file could not be opened.");
        case Problem::NotAPicture:
            return QStringLiteral("The file is not a picture that can be shown.");
        case Problem::TooLarge:
            return size.isValid() ? QStringLiteral("The picture is too large to be shown: %1 by %2 pixels.")
                                        .arg(size.width())
                                        .arg(size.height())
                                  : QStringLiteral("The picture is too large to be shown.");
    }
    return {};
}

QStringList PictureReader::nameFilters() {
    QStringList patterns{QStringLiteral("*.heic"), QStringLiteral("*.heif")};
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
        patterns.append(QStringLiteral("*.") + QString::fromLatin1(format).toLower());
    }
    // Qt may list HEIF formats itself when a plugin provides them, which would repeat the two
    // patterns above.
    patterns.removeDuplicates();
    std::sort(patterns.begin(), patterns.end());
    return {QStringLiteral("Pictures (%1)").arg(patterns.join(QLatin1Char(' '))), QStringLiteral("All files (*)")};
}

}  // namespace kelmaro
