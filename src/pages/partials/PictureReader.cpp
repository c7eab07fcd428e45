#include "pages/partials/PictureReader.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>

namespace kelmaro {

namespace {

bool turnsAQuarter(const QImageReader& reader) {
    return reader.transformation() & QImageIOHandler::TransformationRotate90;
}

}  // namespace

QSize PictureReader::uprightSize(QImageReader& reader) {
    const QSize stored = reader.size();
    if (!stored.isValid()) return stored;
    return turnsAQuarter(reader) ? stored.transposed() : stored;
}

bool PictureReader::fitsLimit(QSize size) {
    const int limitMegabytes = QImageReader::allocationLimit();
    if (limitMegabytes <= 0 || !size.isValid()) return true;
    // Qt refuses a picture whose pixels take the limit or more, counted in whole megabytes.
    const qint64 bytes = qint64(size.width()) * size.height() * 4;
    return (bytes >> 20) < limitMegabytes;
}

PictureReader::Picture PictureReader::probe(const QString& path) {
    Picture picture;
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile() || !info.isReadable()) {
        picture.problem = Problem::Unopened;
        return picture;
    }
    QImageReader reader(path);
    reader.setAutoTransform(true);
    if (!reader.canRead()) {
        picture.problem = reader.error() == QImageReader::DeviceError ? Problem::Unopened : Problem::NotAPicture;
        return picture;
    }
    picture.size = uprightSize(reader);
    if (!fitsLimit(picture.size)) picture.problem = Problem::TooLarge;
    return picture;
}

PictureReader::Picture PictureReader::read(QImageReader& reader) {
    Picture picture;
    reader.setAutoTransform(true);
    if (!reader.canRead()) {
        picture.problem = Problem::NotAPicture;
        return picture;
    }
    picture.size = uprightSize(reader);
    if (!fitsLimit(picture.size)) {
        picture.problem = Problem::TooLarge;
        return picture;
    }
    picture.image = reader.read();
    if (picture.image.isNull()) {
        picture.problem = Problem::NotAPicture;
        return picture;
    }
    picture.size = picture.image.size();
    return picture;
}

PictureReader::Picture PictureReader::decode(const QByteArray& bytes) {
    QByteArray held = bytes;
    QBuffer buffer(&held);
    if (bytes.isEmpty() || !buffer.open(QIODevice::ReadOnly)) return Picture{{}, {}, Problem::NotAPicture};
    QImageReader reader(&buffer);
    return read(reader);
}

QImage PictureReader::thumbnail(const QString& path, int side) {
    if (path.isEmpty()) return {};
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize size = uprightSize(reader);
    if (!size.isValid()) return {};
    const QSize cover = size.scaled(side, side, Qt::KeepAspectRatioByExpanding);
    // The scaled size applies to the picture as stored, before its orientation is applied.
    if (cover.width() < size.width()) {
        reader.setScaledSize(turnsAQuarter(reader) ? cover.transposed() : cover);
    } else if (!fitsLimit(size)) {
        return {};
    }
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
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
        patterns.append(QStringLiteral("*.") + QString::fromLatin1(format).toLower());
    }
    patterns.removeDuplicates();
    std::sort(patterns.begin(), patterns.end());
    return {QStringLiteral("Pictures (%1)").arg(patterns.join(QLatin1Char(' ')))};
}

}  // namespace kelmaro
