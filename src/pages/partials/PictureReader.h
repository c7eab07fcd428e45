#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

class QImageReader;

namespace kelmaro {

// How every view reads a photograph: through QImageReader with the file's orientation tag
// applied, so a phone's photograph taken upright shows upright wherever it is shown, and with
// Qt's image size limit checked before any pixel is decoded, so a picture too large to hold says
// so instead of showing nothing. Sizes are always those of the upright picture. Safe on any
// thread; decoding a large photograph belongs on a pool thread, never the window's.
class PictureReader {
public:
    PictureReader() = delete;

    enum class Problem {
        None,
        Unopened,     // no file at the path, or it could not be read
        NotAPicture,  // the bytes are no picture Qt can decode
        TooLarge,     // larger than Qt's image limit (QImageReader::allocationLimit)
    };

    struct Picture {
        QImage image;  // upright; null whenever problem is not None
        QSize size;    // the upright picture's own size, once its header was read
        Problem problem = Problem::None;
    };

    // The header of the picture at the path, nothing decoded: its upright size and whether it
    // can be decoded at all.
    static Picture probe(const QString& path);
    // The whole picture held in the bytes, upright.
    static Picture decode(const QByteArray& bytes);
    // The picture at the path, upright, decoded at a size that covers a square of the side (no
    // full decode of a large file); a null image when it cannot be read.
    static QImage thumbnail(const QString& path, int side);

    // Whether a picture of that many pixels stays within Qt's image limit at four bytes a pixel
    // (the depth photographs are decoded at).
    static bool fitsLimit(QSize size);
    // What a user is told about the problem, in a sentence; empty for None. The size is named
    // for a picture too large.
    static QString message(Problem problem, QSize size = {});
    // The file chooser's filter: the picture types this machine's Qt can decode.
    static QStringList nameFilters();

private:
    static Picture read(QImageReader& reader);
    static QSize uprightSize(QImageReader& reader);
};

}  // namespace kelmaro
