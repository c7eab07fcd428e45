/*
 * Set-up runs in a fixed order: the base fixture, the local database, then tb_collar, which
 * addCollar needs before it can insert. The write helpers put files straight into the home folder,
 * and a failed write is recorded with EXPECT_TRUE, so the test goes on and still gets the path.
 */
#include "support/EvidenceHome.h"

#include "controllers/DBKelmaro.h"
#include "support/EvidenceFiles.h"
#include "support/StandInSchema.h"

#include <QDir>
#include <QFile>

namespace kelmaro::test {

void EvidenceHome::SetUp() {
    DbHome::SetUp();
    DBKelmaro().fnInitDataBaseLocal();
    StandInSchema::create({QStringLiteral("tb_collar")});
}

void EvidenceHome::addCollar(const QString& holeId) {
    const qint64 id = DBKelmaro().fnObtnerNuevoId(QStringLiteral("tb_collar"));
    StandInSchema::insert(
        QStringLiteral("tb_collar"),
        Row{{QStringLiteral("id"), id}, {QStringLiteral("HoleId"), holeId}, {QStringLiteral("status"), 1}});
}

QImage EvidenceHome::distinctPicture(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        // qRgb keeps the low 8 bits of each channel, so red wraps from x = 4 on (280 becomes 24).
        // Pixel (2, 1) is red 160, green 120, blue 27. Up to 64 by 128 pixels, red alone tells the
        // column and green alone the row.
        for (int x = 0; x < width; ++x) picture.setPixel(x, y, qRgb(40 + 60 * x, 30 + 90 * y, (x * 7 + y * 13) % 256));
    }
    return picture;
}

QString EvidenceHome::writePicture(const QString& name, const QImage& picture) const {
    const QString path = home() + QLatin1Char('/') + name;
    EXPECT_TRUE(picture.save(path, "PNG")) << path.toStdString();
    return path;
}

QString EvidenceHome::writeFile(const QString& name, const QByteArray& bytes) const {
    const QString path = home() + QLatin1Char('/') + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
    return path;
}

QString EvidenceHome::documents() {
    return EvidenceFiles::documentsFolder();
}

QStringList EvidenceHome::documentNames() {
    return QDir(documents()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

QByteArray EvidenceHome::bytesOf(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads the same as an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace kelmaro::test
