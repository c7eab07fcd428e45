#include "support/KitHarness.h"

#include <QDir>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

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

bool waitUntil(const std::function<bool()>& condition, int timeoutMs) {
    return QTest::qWaitFor(condition, timeoutMs);
}

void saveScreenshot(QWidget* widget, const QString& name) {
    const QString folder = QStringLiteral(KELMARO_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    QCoreApplication::processEvents();
    widget->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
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
