/*
 * Shows a navigator in a real window and lets a test act on it as a user would. Except in tap and
 * tapAt, a click is mapped to window coordinates and sent to the window, which picks the receiver
 * itself, so anything lying on top takes it. The helpers build on each other: scroll the point
 * into view, ask what the window has there, then tap. The drop-down helpers add a wait for the
 * choice dialog to become the navigator's top. What happens later on the event loop is reached
 * through settle or waitUntil.
 */
#include "support/KitHarness.h"

#include "support/TextHolder.h"
#include "widgets/ChoiceDialog.h"
#include "widgets/SearchableSelect.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>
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
    // Reset by hand, since members are destroyed only after the body ends and the events below
    // have to run once the widgets are gone.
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
    // Several rounds, because a delivered event can post another; the fixed count ends the loop
    // even if something keeps posting. Deferred deletes are asked for by type, as Qt holds them
    // back from the plain calls while no event loop is running.
    for (int round = 0; round < 10; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

bool waitUntil(const std::function<bool()>& condition, int timeoutMs) {
    // The time only guards against a hang: a condition that holds ends the wait at once, so a
    // generous floor costs nothing, while a short guard fails on a loaded machine (a shared
    // builder under the sanitizers can run a test five times slower than an idle one).
    constexpr int kHangGuardMs = 120000;
    // The larger value wins: the default 3000 waits up to 120000 ms, and only a longer request
    // extends that.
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
    // The two sides agree in the two good cases: blank with Shows::nothing, and not blank with
    // Shows::content.
    if (blank == (shows == Shows::nothing)) return true;
    ADD_FAILURE() << "the screenshot " << path.toStdString() << (blank ? " is blank" : " shows something");
    return false;
}

void tapAt(QWidget* widget, QPoint at) {
    // QTest sends this click straight to the widget, even if something covers it, and takes a null
    // point (0, 0) to mean the widget's centre.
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

void scrollIntoView(QWidget* widget, QPoint at) {
    // Innermost first: an outer area then brings the inner one's shown part into view.
    for (QWidget* w = widget->parentWidget(); w; w = w->parentWidget()) {
        auto* scroll = qobject_cast<QScrollArea*>(w);
        // Skips an area whose content does not hold the widget, as when the widget is the area's
        // scroll bar or the content itself.
        if (!scroll || !scroll->widget() || !scroll->widget()->isAncestorOf(widget)) continue;
        // Mapped anew for each area, because scrolling an inner one has moved the point within the
        // outer content.
        const QPoint inContent = widget->mapTo(scroll->widget(), at);
        scroll->ensureVisible(inContent.x(), inContent.y(), 8, 8);
        QCoreApplication::processEvents();
    }
}

bool showsAt(QWidget* widget, QPoint at) {
    QWidget* top = widget->window();
    QWidget* there = top->childAt(widget->mapTo(top, at));
    // childAt gives the deepest child, so a label inside a button counts as the button, while a
    // sibling laid over it does not.
    return there && (there == widget || widget->isAncestorOf(there));
}

bool tapWhereShown(QWidget* widget, QPoint at) {
    scrollIntoView(widget, at);
    // Asked before the tap, which may close or move the widget; the tap is made whatever the
    // answer.
    const bool reaches = showsAt(widget, at);
    tapThroughWindow(widget, at);
    return reaches;
}

bool pullDownWhereShown(QWidget* widget, QPoint at, int distance) {
    scrollIntoView(widget, at);
    const bool reaches = showsAt(widget, at);
    QWidget* top = widget->window();
    QWindow* window = top->windowHandle();
    const QPoint start = widget->mapTo(top, at);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, start);
    constexpr int steps = 5;
    for (int step = 1; step <= steps; ++step) {
        // Multiplied before dividing, so that the last move lands on the full distance: 12 gives
        // 2, 4, 7, 9 and 12, where 12 / 5 taken first would end at 10.
        QTest::mouseMove(window, start + QPoint(0, distance * step / steps));
    }
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, start + QPoint(0, distance));
    QCoreApplication::processEvents();
    return reaches;
}

bool tapWhereShown(QWidget* widget) {
    return tapWhereShown(widget, widget->rect().center());
}

QString shownAt(QWidget* widget, QPoint at) {
    QWidget* top = widget->window();
    QWidget* there = top->childAt(widget->mapTo(top, at));
    if (!there) return QStringLiteral("nothing");
    QString path;
    // Climbs from the deepest child, skipping nameless widgets and leaving out the window itself:
    // a child "a" inside "b" reads "a in b".
    for (QWidget* w = there; w && w != top; w = w->parentWidget()) {
        if (!w->objectName().isEmpty()) path += (path.isEmpty() ? QString() : QStringLiteral(" in ")) + w->objectName();
    }
    return path.isEmpty() ? QString::fromUtf8(there->metaObject()->className()) : path;
}

QString shownAt(QWidget* widget) {
    return shownAt(widget, widget->rect().center());
}

bool chooseWhereShown(Navigator* navigator, SearchableSelect* field, const QString& label) {
    if (!field || !field->isVisible()) return false;
    if (!tapWhereShown(field)) return false;
    if (!waitUntil([&] { return qobject_cast<ChoiceDialog*>(navigator->top()) != nullptr; })) return false;
    auto* dialog = qobject_cast<ChoiceDialog*>(navigator->top());
    const PickList items = dialog->shownItems();
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].label != label) continue;
        QListView* list = dialog->listView();
        // Takes position i in shownItems() as row i of the list's model; among equal labels the
        // first is picked.
        const QModelIndex index = list->model()->index(static_cast<int>(i), 0);
        // The list has to scroll by itself, as scrollIntoView moves only a QScrollArea. visualRect
        // is read afterwards, since it gives the line's current place in viewport coordinates.
        list->scrollTo(index);
        QCoreApplication::processEvents();
        if (!tapWhereShown(list->viewport(), list->visualRect(index).center())) return false;
        return waitUntil([&] { return field->shownLabel() == label; });
    }
    dialog->close();
    QCoreApplication::processEvents();
    return false;
}

QStringList offeredWhereShown(Navigator* navigator, SearchableSelect* field) {
    QStringList labels;
    if (!field || !field->isVisible() || !tapWhereShown(field)) {
        ADD_FAILURE() << "the drop-down " << (field ? field->objectName().toStdString() : std::string("(none)"))
                      << " does not show at its place";
        return labels;
    }
    ChoiceDialog* dialog = nullptr;
    if (!waitUntil([&] { return (dialog = qobject_cast<ChoiceDialog*>(navigator->top())) != nullptr; })) {
        ADD_FAILURE() << field->objectName().toStdString() << " opened no choice dialog";
        return labels;
    }
    for (const PickListItem& item : dialog->shownItems()) labels << item.label;
    auto* cancel = dialog->findChild<QPushButton*>(QStringLiteral("choiceCancelButton"));
    // The wait compares the dialog's pointer without using it, as the dialog may be deleted by
    // then. Labels already read are returned even when the closing fails.
    if (!cancel || !tapWhereShown(cancel) ||
        !waitUntil([&] { return qobject_cast<ChoiceDialog*>(navigator->top()) != dialog; })) {
        ADD_FAILURE() << "the choice dialog of " << field->objectName().toStdString() << " did not close";
    }
    return labels;
}

namespace {

// Both parameters are taken by value so that they live in the coroutine across the wait; the
// shared slot can be filled even after the test has dropped its Awaited.
QCoro::Task<> collect(RouteResult result, std::shared_ptr<std::optional<QVariant>> out) {
    *out = co_await result;
}

QCoro::Task<> collectAlert(AlertResult result, std::shared_ptr<std::optional<AlertOutcome>> out) {
    *out = co_await result;
}

}  // namespace

Awaited<QVariant> awaitInBackground(RouteResult result) {
    Awaited<QVariant> awaited;
    // Dropping the returned task does not stop a QCoro coroutine: it has already started, and
    // fills the value when the result comes.
    collect(std::move(result), awaited.value);
    return awaited;
}

Awaited<AlertOutcome> awaitInBackground(AlertResult result) {
    Awaited<AlertOutcome> awaited;
    collectAlert(std::move(result), awaited.value);
    return awaited;
}

}  // namespace kelmaro::test
