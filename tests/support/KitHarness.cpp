#include "support/KitHarness.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>

namespace kelmaro::test {

NavWindow::NavWindow(QSize size) : window_(std::make_unique<QWidget>()) {
    window_->setObjectName(QStringLiteral("testWindow"));
    window_->resize(size);
    auto* layout = new QVBoxLayout(window_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    navigator_ = new Navigator;
    layout->addWidget(navigator_);
    auto* page = new QLabel(QStringLiteral("home"));
    page->setObjectName(QStringLiteral("homeTestPage"));
    home_ = page;
    navigator_->push(page);
    window_->show();
    window_->activateWindow();
    // Active, so that focus is real: a focused field is QApplication::focusWidget().
    (void)QTest::qWaitForWindowActive(window_.get());
}

NavWindow::~NavWindow() {
    window_.reset();
    // Coroutines still awaiting a route resume now, with no result, and end.
    QCoreApplication::processEvents();
}

QStringList routeNames(const Navigator* navigator) {
    QStringList names;
    for (const Route* route : navigator->routes()) names.append(route->content()->objectName());
    return names;
}

void settle() {
    for (int round = 0; round < 10; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

bool waitUntil(const std::function<bool()>& condition, int timeoutMs) {
    // The time only guards against a hang: a condition that holds ends the wait at once, so a
    // generous floor costs nothing, while a short guard fails on a loaded machine.
    constexpr int kHangGuardMs = 30000;
    return QTest::qWaitFor(condition, std::max(timeoutMs, kHangGuardMs));
}

bool saveScreenshot(QWidget* widget, const QString& name, Shows shows) {
    const QString folder = QStringLiteral(KELMARO_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    QFile::remove(path);  // a picture left by an earlier run proves nothing
    QCoreApplication::processEvents();
    if (!widget->grab().save(path)) {
        ADD_FAILURE() << "the screenshot " << path.toStdString() << " could not be written";
        return false;
    }
    // Read back what was written: a picture of one colour shows nothing.
    const QImage written(path);
    if (written.isNull() || written.width() == 0 || written.height() == 0) {
        ADD_FAILURE() << "the screenshot " << path.toStdString() << " cannot be read back";
        return false;
    }
    const QImage pixels = written.convertToFormat(QImage::Format_ARGB32);
    const QRgb first = pixels.pixel(0, 0);
    bool blank = true;
    for (int y = 0; y < pixels.height() && blank; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            if (line[x] != first) {
                blank = false;
                break;
            }
        }
    }
    if (blank == (shows == Shows::nothing)) return true;
    ADD_FAILURE() << "the screenshot " << path.toStdString() << (blank ? " is blank" : " shows something");
    return false;
}

void tapAt(QWidget* widget, QPoint at) {
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
}

void tap(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton);
}

void tapThroughWindow(QWidget* widget) {
    tapThroughWindow(widget, widget->rect().center());
}

void tapThroughWindow(QWidget* widget, QPoint at) {
    QWidget* top = widget->window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, widget->mapTo(top, at));
    QCoreApplication::processEvents();
}

namespace {

QCoro::Task<> collect(RouteResult result, std::shared_ptr<std::optional<QVariant>> out) {
    *out = co_await result;
}

QCoro::Task<> collectAlert(AlertResult result, std::shared_ptr<std::optional<AlertOutcome>> out) {
    *out = co_await result;
}

}  // namespace

Awaited<QVariant> awaitInBackground(RouteResult result) {
    Awaited<QVariant> awaited;
    collect(std::move(result), awaited.value);
    return awaited;
}

Awaited<AlertOutcome> awaitInBackground(AlertResult result) {
    Awaited<AlertOutcome> awaited;
    collectAlert(std::move(result), awaited.value);
    return awaited;
}

}  // namespace kelmaro::test
