// A phone photograph of 12 megapixels (4,000 by 3,000 pixels as stored, with the Exif tag of a
// portrait, so both sides turn it upright while they decode), generated here, then:
// - ours: the image viewer opened on it in a window, the picture shown, turned right and saved,
//   until the preview of the result has painted;
// - the floor: the same file decoded with QImageReader (its orientation applied), turned with
//   QImage::transformed and written as PNG at the viewer's quality with QImageWriter;
// - the longest time the event loop went without serving a 1 ms timer while ours ran.
#include "PhotoGoal.h"

#include "ExifJpeg.h"
#include "GoalReport.h"
#include "StallWatch.h"
#include "pages/ExtendedImageExample.h"
#include "pages/ExtendedImageExampleState.h"
#include "pages/partials/ImageEdit.h"
#include "pages/partials/ImagePreviewRoute.h"
#include "widgets/Navigator.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstdio>
#include <functional>
#include <memory>

namespace kelmaro::bench {

namespace {

const QSize kStored(4000, 3000);
constexpr int kPortrait = 6;  // stored turned a quarter anticlockwise, as a phone held upright
const QSize kWindow(1280, 800);

// A photograph-like picture: smooth light across the frame with grain, so it encodes to a JPEG of
// a camera's size and decodes at a camera's cost.
QImage grainyPicture(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    quint32 seed = 12345;
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int grain = static_cast<int>(seed >> 27);  // 0..31
            line[x] = qRgb((x * 200 / size.width() + grain) & 0xFF, (y * 200 / size.height() + grain) & 0xFF,
                           ((x + y) * 120 / (size.width() + size.height()) + 60 + grain) & 0xFF);
        }
    }
    return image;
}

// Runs the event loop until the condition holds (or 60 s pass).
bool runUntil(const std::function<bool()>& condition) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > 60000) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

struct Window {
    Window() : widget(std::make_unique<QWidget>()) {
        widget->resize(kWindow);
        auto* layout = new QVBoxLayout(widget.get());
        layout->setContentsMargins(0, 0, 0, 0);
        navigator = new Navigator;
        layout->addWidget(navigator);
        navigator->push(new QLabel(QStringLiteral("home")));
        widget->show();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    std::unique_ptr<QWidget> widget;
    Navigator* navigator = nullptr;
};

struct Run {
    double ms = 0;
    double stallMs = 0;
};

Run ours(const QString& path) {
    Window window;
    StallWatch watch;
    QElapsedTimer clock;
    watch.start();
    clock.start();
    auto* viewer = new ExtendedImageExample(path);
    window.navigator->push(viewer);
    if (!runUntil([&] { return viewer->state()->isLoaded(); })) std::fprintf(stderr, "the viewer never loaded\n");
    QCoreApplication::processEvents();  // its first paint with the picture
    viewer->rotateRightButton()->click();
    viewer->saveButton()->click();
    ImagePreviewRoute* preview = nullptr;
    if (!runUntil([&] { return (preview = qobject_cast<ImagePreviewRoute*>(window.navigator->top())) != nullptr; }))
        std::fprintf(stderr, "the save never showed its preview\n");
    QCoreApplication::processEvents();  // the preview painted
    Run run{msSince(clock), watch.stop()};
    if (preview && preview->encoded().isEmpty()) std::fprintf(stderr, "the save wrote nothing\n");
    // Upright the photograph is a portrait; turned a quarter, its save is a landscape.
    if (preview && preview->image().width() <= preview->image().height())
        std::fprintf(stderr, "the saved picture is not the upright portrait turned\n");
    return run;
}

double floorOf(const QString& path) {
    QElapsedTimer clock;
    clock.start();
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QImage upright = reader.read();
    const QImage turned = upright.transformed(QTransform().rotate(90));
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setQuality(EditOptions().quality);
    if (!writer.write(turned)) std::fprintf(stderr, "the floor wrote nothing\n");
    return msSince(clock);
}

}  // namespace

void goalPhoto() {
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/IMG_0001.jpg");
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(test::ExifJpeg::withOrientation(test::ExifJpeg::jpegOf(grainyPicture(kStored), 90), kPortrait));
    }
    // Once each first: the file cache, the image plugins and the first widgets' fonts and styles.
    floorOf(path);
    ours(path);
    std::vector<double> oursMs, floors, stalls;
    for (int r = 0; r < kRepetitions; ++r) {
        if (r % 2 == 0) {
            const Run run = ours(path);
            oursMs.push_back(run.ms);
            stalls.push_back(run.stallMs);
            floors.push_back(floorOf(path));
        } else {
            floors.push_back(floorOf(path));
            const Run run = ours(path);
            oursMs.push_back(run.ms);
            stalls.push_back(run.stallMs);
        }
    }
    printGoal("8",
              "12-megapixel photograph opened in the viewer, turned and saved, against QImageReader, "
              "QImage::transformed and QImageWriter on the same file",
              median(oursMs), median(floors), 1.5);
    printLimit("8", "longest event-loop stall while that photograph opens, turns and saves", longest(stalls), 50, "ms");
}

}  // namespace kelmaro::bench
