#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

class QImageReader;

namespace kelmaro {

// How every view reads a photograph: through QImageReader with the file's orientation tag
// applied, or through HeifReader for the HEIF photographs Qt has no reader for here (their own
// transformations applied once), so a photograph taken upright shows upright wherever it is
// shown. Any photograph up to kMaxPixels decodes: Qt's allocation limit is raised for that decode
// alone (DecodeAllowance), which also keeps a wall of large photographs within a memory budget.
// Sizes are always those of the upright picture. Decoding belongs on a pool thread, never the
// window's.
class PictureReader {
public:
    PictureReader() = delete;

    // The largest photograph decoded whole: 200 megapixels, a phone's largest sensor.
    static constexpr qint64 kMaxPixels = 200'000'000;

    enum class Problem {
        None,
        Unopened,     // no file at the path, or it could not be read
        NotAPicture,  // the bytes are no picture this machine can decode
        TooLarge,     // more pixels than kMaxPixels
    };

    struct Picture {
        QImage image;  // upright; null whenever problem is not None
        QSize size;    // the upright picture's own size, once its header was read
        Problem problem = Problem::None;
    };

    // The whole picture held in the bytes, upright.
    static Picture decode(const QByteArray& bytes);
    // The picture at the path, upright, decoded at a size that covers a square of the side (the
    // reader scales while it decodes where it can); a null image when it cannot be read.
    static QImage thumbnail(const QString& path, int side);

    // What a user is told about the problem, in a sentence; empty for None. The size is named
    // for a picture too large.
    static QString message(Problem problem, QSize size = {});
    // The file chooser's filters: first the pictures this machine can show, then every file.
    static QStringList nameFilters();

private:
    static Picture read(QImageReader& reader);
    static QSize uprightSize(QImageReader& reader);
};

}  // namespace kelmaro
