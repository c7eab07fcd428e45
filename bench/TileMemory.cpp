// The memory of a page of evidence tiles: twenty photographs of 50 megapixels (8,660 by 5,774
// pixels) decoded for their tiles at once, as the image dialog shows them. For each kind (JPEG,
// which the reader scales while it decodes; TIFF, which is decoded whole first, within the
// decode budget) a child process shows the page and prints its peak resident memory before the
// page and once every tile has drawn.
#include "pages/partials/EvidenceTile.h"

#include <sys/resource.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QImageWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int kTiles = 20;
const QSize kPhotograph(8660, 5774);

long peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// Smooth light with grain, so the file decodes at a camera's cost.
QImage photograph() {
    QImage image(kPhotograph, QImage::Format_RGB32);
    quint32 seed = 99;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int grain = static_cast<int>(seed >> 28);
            line[x] = qRgb((x * 200 / image.width() + grain) & 0xFF, (y * 200 / image.height() + grain) & 0xFF, 90);
        }
    }
    return image;
}

int showPage(const QString& path) {
    const long before = peakMegabytes();
    QWidget window;
    auto* grid = new QGridLayout(&window);
    QList<kelmaro::EvidenceTile*> tiles;
    for (int i = 0; i < kTiles; ++i) {
        auto* tile = new kelmaro::EvidenceTile(kelmaro::Row{{QStringLiteral("url"), path}});
        grid->addWidget(tile, i / 3, i % 3);
        tiles << tile;
    }
    window.resize(900, 1800);
    window.show();
    QElapsedTimer clock;
    clock.start();
    const auto allDrawn = [&] {
        for (kelmaro::EvidenceTile* tile : tiles) {
            if (tile->look() == kelmaro::EvidenceTile::Look::Loading) return false;
        }
        return true;
    };
    while (!allDrawn() && clock.elapsed() < 600000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    int pictures = 0;
    for (kelmaro::EvidenceTile* tile : tiles) pictures += tile->look() == kelmaro::EvidenceTile::Look::Picture;
    std::printf("%ld %ld %d %lld\n", before, peakMegabytes(), pictures, static_cast<long long>(clock.elapsed()));
    return pictures == kTiles ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--page") return showPage(QString::fromLocal8Bit(argv[2]));

    QTemporaryDir dir;
    const QImage picture = photograph();
    int failed = 0;
    for (const char* format : {"jpeg", "tiff"}) {
        const QString path = dir.filePath(QStringLiteral("photo.") + QString::fromLatin1(format));
        QImageWriter writer(path, format);
        writer.setQuality(90);
        if (!writer.write(picture)) {
            std::printf("%s: could not be written: %s\n", format, qPrintable(writer.errorString()));
            ++failed;
            continue;
        }
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--page"), path});
        child.waitForFinished(900000);
        const QList<QByteArray> numbers = child.readAllStandardOutput().trimmed().split(' ');
        if (child.exitCode() != 0 || numbers.size() != 4) {
            std::printf("%s: the page did not draw every tile\n", format);
            ++failed;
            continue;
        }
        std::printf(
            "%d tiles of %d by %d pixels (%s): peak resident memory %s MB before the page, %s MB with "
            "every tile drawn, in %s ms\n",
            kTiles, kPhotograph.width(), kPhotograph.height(), format, numbers[0].constData(), numbers[1].constData(),
            numbers[3].constData());
    }
    return failed;
}
