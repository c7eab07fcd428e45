#pragma once

#include "widgets/Alert.h"
#include "widgets/Navigator.h"
#include "widgets/RouteResult.h"

#include <qcoro/qcorotask.h>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

namespace kelmaro {
class SearchableSelect;
}

namespace kelmaro::test {

// A shown top-level window of a fixed size whose whole surface is a navigator with one page.
class NavWindow {
public:
    explicit NavWindow(QSize size = QSize(1024, 768));
    ~NavWindow();

    QWidget* window() const { return window_.get(); }
    Navigator* navigator() const { return navigator_; }
    // The page at the bottom of the navigator.
    QWidget* home() const { return home_; }

private:
    std::unique_ptr<QWidget> window_;
    Navigator* navigator_ = nullptr;
    QWidget* home_ = nullptr;
};

// The objectName of each route's content, bottom first.
QStringList routeNames(const Navigator* navigator);

// Delivers every event already posted (queued calls, coroutine resumptions, deferred deletes)
// and what those post in turn, so that everything an action set going on the event loop has
// happened. Checks that something did not happen come after this, never after a fixed wait.
void settle();

// Processes events until the condition holds (true) or the time runs out (false). The time is
// a guard against a hang, never less than 30 seconds however short the one given.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 3000);

// What a screenshot must show: something (the rule), or nothing at all (a page that draws
// nothing of its own, whose picture must then be of one colour).
enum class Shows { content, nothing };
// Saves a picture of the widget as <screenshot folder>/<name>.png for a person to look at, and
// fails the test (answering false) when the file was not written or is blank (one colour only),
// or, for Shows::nothing, when it is not.
bool saveScreenshot(QWidget* widget, const QString& name, Shows shows = Shows::content);

// A click at a point of the widget (in its own coordinates), as a user's tap.
void tapAt(QWidget* widget, QPoint at);
void tap(QWidget* widget);
// A click where the widget lies on screen (at its centre, or at a point in its own coordinates),
// delivered to whatever the window shows there (an overlay or a modal route above the widget
// takes it).
void tapThroughWindow(QWidget* widget);
void tapThroughWindow(QWidget* widget, QPoint at);
// Scrolls every area that holds the widget so that its point shows, and taps there through the
// window, as a finger would; true when the window has the widget (or a part of it) at that place
// (false: an overlay, a route or nothing took the tap).
bool tapWhereShown(QWidget* widget, QPoint at);
// A pull down, as a finger would make it: pressed where the widget lies on screen (at a point in
// its own coordinates), moved down in steps by the distance and released there, through the
// window; true when the window has the widget at the starting point.
bool pullDownWhereShown(QWidget* widget, QPoint at, int distance);
// The scrolling of tapWhereShown alone, and whether the window then has the widget at the point.
void scrollIntoView(QWidget* widget, QPoint at);
bool showsAt(QWidget* widget, QPoint at);
bool tapWhereShown(QWidget* widget);
// What the window shows at the point of the widget: the objectNames from there up (for failure
// messages).
QString shownAt(QWidget* widget, QPoint at);
QString shownAt(QWidget* widget);
// Opens the drop-down by a tap where it shows and picks the item with that label by a tap on its
// line; false when the field is hidden, the item is not offered or a tap did not reach it.
bool chooseWhereShown(Navigator* navigator, SearchableSelect* field, const QString& label);
// The labels the drop-down offers: its choice dialog opened by a tap where the field shows, read,
// and closed by a tap on its CANCEL button (empty, with a failure, when a tap did not reach).
QStringList offeredWhereShown(Navigator* navigator, SearchableSelect* field);

// Awaits a route result or an alert in the background, so the test can act while it waits.
template <typename T>
struct Awaited {
    std::shared_ptr<std::optional<T>> value = std::make_shared<std::optional<T>>();
    bool done() const { return value->has_value(); }
    const T& get() const { return **value; }
};

Awaited<QVariant> awaitInBackground(RouteResult result);
Awaited<AlertOutcome> awaitInBackground(AlertResult result);

}  // namespace kelmaro::test
