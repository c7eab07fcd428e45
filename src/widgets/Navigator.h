#pragma once

#include "widgets/Route.h"
#include "widgets/RouteResult.h"

#include <QList>
#include <QWidget>

namespace kelmaro {

// A stack of routes in one window: pages, and above them the modal routes (alerts, dialogs,
// bottom sheets) opened from them. Only the topmost page and the modal routes above it show.
// A navigator may live inside a page of another navigator (the sign-in frame has its own);
// Navigator::of() finds the one that holds a widget.
//
//     auto* nav = Navigator::of(this);
//     const QVariant answer = co_await nav->push(new SomePage(...));   // resumes after it left
//
// Routes are owned by the navigator; a removed route is deleted on the next event-loop turn.
// The keyboard focus follows the routes: a pushed route takes it (a page on its first control, a
// modal route on itself or its focus proxy) and gives it back, when it leaves, to where the user
// was.
class Navigator : public QWidget {
    Q_OBJECT
public:
    explicit Navigator(QWidget* parent = nullptr);
    ~Navigator() override;

    // The nearest navigator that holds the widget (the widget itself when it is a navigator),
    // or null when it lies in none.
    static Navigator* of(const QWidget* widget);

    // Puts the widget above the topmost route. A Route is pushed as it is; any other widget
    // becomes the content of a new page route. Answers the route's result.
    RouteResult push(QWidget* widget);
    // Puts the widget in place of the topmost route (page or modal), which leaves with
    // `replacedResult`. On an empty navigator it is a push.
    RouteResult replace(QWidget* widget, const QVariant& replacedResult = {});
    // Puts the widget in place of the route, wherever it lies: the routes above it leave first
    // (topmost first, with no value), then the route leaves with `replacedResult`. When the route
    // is not on this navigator it is a push.
    RouteResult replaceRoute(Route* route, QWidget* widget, const QVariant& replacedResult = {});
    // Takes the topmost route off with the result. The last route is never removed: answers
    // false then, or for an empty navigator.
    bool pop(const QVariant& result = {});
    // The back action: pops the topmost route unless it refuses (popAllowed false), it is a
    // modal route that the barrier cannot dismiss, or it is the last one.
    bool maybePop(const QVariant& result = {});
    // Takes the route off wherever it lies (Route::close() comes here). False when the route is
    // not on this navigator or is its last route.
    bool remove(Route* route, const QVariant& result = {});

    // True when the widget lies in a route below a modal route of its navigator (or of any
    // navigator around it): the user cannot reach it until the modal route goes.
    static bool isCovered(const QWidget* widget);

    QList<Route*> routes() const { return routes_; }
    Route* top() const { return routes_.isEmpty() ? nullptr : routes_.last(); }
    // The topmost page route (modal routes skipped).
    Route* topPage() const;
    int depth() const { return static_cast<int>(routes_.size()); }

signals:
    // After every push, replace and removal.
    void routesChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
    // While a modal route is on top, keys meant for a widget it covers go nowhere (the focus
    // moves into the modal route instead).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The index of the topmost modal route, -1 when none.
    int topModalIndex() const;
    void watchKeys();
    Route* adopt(QWidget* widget);
    void place(Route* route, int index);
    void restack();

    QList<Route*> routes_;
    bool watchingKeys_ = false;
};

}  // namespace kelmaro
