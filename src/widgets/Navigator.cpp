/*
 * Keeps the open routes in a list, last on top, with focus, visibility and key filtering in step
 * with it. push(), replace() and replaceRoute() all end in place(), which notes the focus, inserts
 * the route and restacks; pop() and maybePop() end in remove(). Both call watchKeys(), so the
 * application-wide key filter is installed just while a modal route is on the stack. Code woken by
 * a leaving route may change the stack, so a route is off the list before its leave() runs.
 */
#include "widgets/Navigator.h"

#include "support/Log.h"
#include "widgets/FocusChain.h"
#include "widgets/OverlayLoader.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

namespace kelmaro {

Navigator::Navigator(QWidget* parent) : QWidget(parent) {
    if (objectName().isEmpty()) setObjectName(QStringLiteral("navigator"));
}

Navigator::~Navigator() {
    // Routes leave (their results finish with no value) before the widgets go.
    const auto routes = routes_;
    // Emptied before the first leave(), so code woken by a result finds no routes here and
    // remove() answers false.
    routes_.clear();
    for (auto it = routes.rbegin(); it != routes.rend(); ++it) {
        (*it)->focusBefore_ = nullptr;
        (*it)->leave(QVariant());
    }
    if (watchingKeys_) qApp->removeEventFilter(this);
}

Navigator* Navigator::of(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* nav = qobject_cast<const Navigator*>(w)) return const_cast<Navigator*>(nav);
    }
    return nullptr;
}

Route* Navigator::adopt(QWidget* widget) {
    Route* route = qobject_cast<Route*>(widget);
    // A Route passes through unchanged, so replace() can hand an adopted route to push() without
    // its being wrapped twice.
    if (!route) route = Route::wrap(widget);
    return route;
}

void Navigator::place(Route* route, int index) {
    const bool modal = route->isModal();
    auto* overlay = window()->findChild<OverlayLoader*>(QStringLiteral("overlayLoader"), Qt::FindDirectChildrenOnly);
    const bool overlayShown = overlay && overlay->isLoaderShown();
    // Where the user was, to go back to when the route leaves: under a shown overlay, where the
    // overlay will hand the focus.
    QWidget* focused = overlayShown ? overlay->focusAfter() : QApplication::focusWidget();
    // A modal route remembers any focused widget, a page just one inside this navigator. The focus
    // is read before restack(), since hiding the page below takes the focus out of it.
    if (modal || (focused && isAncestorOf(focused))) route->focusBefore_ = focused;
    route->setParent(this);
    route->onStack_ = true;
    route->setGeometry(rect());
    routes_.insert(index, route);
    restack();
    // Under a shown overlay the keys stay with the overlay; it hands the focus on when it hides.
    if (modal) {
        if (!overlayShown) route->setFocus(Qt::OtherFocusReason);
    } else if (index == routes_.size() - 1) {
        QWidget* first = FocusChain::first(route);
        if (overlayShown) {
            if (first) overlay->setFocusAfter(first);
        } else if (first) {
            first->setFocus(Qt::OtherFocusReason);
        }
    }
    watchKeys();
    QPointer<Route> guard(route);
    // Runs once control is back in the event loop, so the caller can first take the route's
    // result.
    QTimer::singleShot(0, route, [guard] {
        if (guard) guard->deliverFirstShown();
    });
}

RouteResult Navigator::push(QWidget* widget) {
    Route* route = adopt(widget);
    place(route, static_cast<int>(routes_.size()));
    emit routesChanged();
    return route->result();
}

RouteResult Navigator::replace(QWidget* widget, const QVariant& replacedResult) {
    Route* route = adopt(widget);
    if (routes_.isEmpty()) return push(route);
    Route* old = routes_.takeLast();
    // The new route takes the old one's focus memory, so closing it returns where the user was.
    QPointer<QWidget> focusBefore = old->focusBefore_;
    old->focusBefore_ = nullptr;
    old->hide();
    old->leave(replacedResult);
    // Deferred, because the call may come from a handler of a widget inside the old route.
    old->deleteLater();
    place(route, static_cast<int>(routes_.size()));
    // Overrides what place() noted while the old route was already hidden.
    if (focusBefore) route->focusBefore_ = focusBefore;
    emit routesChanged();
    return route->result();
}

// With routes A, B, C, D and B to replace, D and then C leave, B is found last at index 1 and
// replace() swaps it. Should B go meanwhile, the index turns -1 and the widget is pushed.
RouteResult Navigator::replaceRoute(Route* route, QWidget* widget, const QVariant& replacedResult) {
    // Looked up at every step: a route leaving may wake code that changes the stack.
    for (;;) {
        const int index = static_cast<int>(routes_.indexOf(route));
        if (index < 0) return push(widget);
        if (index == routes_.size() - 1) break;
        Route* above = routes_.takeLast();
        above->focusBefore_ = nullptr;
        above->hide();
        above->leave(QVariant());
        above->deleteLater();
    }
    return replace(widget, replacedResult);
}

bool Navigator::pop(const QVariant& result) {
    if (routes_.size() < 2) {
        failureLine(logUi(), QStringLiteral("Navigator: the last route stays"));
        return false;
    }
    return remove(routes_.last(), result);
}

bool Navigator::maybePop(const QVariant& result) {
    Route* route = top();
    if (!route || routes_.size() < 2 || !route->popAllowed()) return false;
    if (route->isModal() && !route->barrierDismissible()) return false;
    return remove(route, result);
}

bool Navigator::remove(Route* route, const QVariant& result) {
    const int index = static_cast<int>(routes_.indexOf(route));
    if (index < 0 || routes_.size() < 2) return false;
    routes_.removeAt(index);
    // Read before hide(), which takes the focus out of the route.
    const bool hadFocus = route->isAncestorOf(QApplication::focusWidget());
    route->hide();
    // The route below must show again before leave(), since a hidden widget cannot take the focus
    // back.
    restack();
    route->leave(result);
    // When the place the user came from is gone, the focus goes into the route now on top.
    QWidget* focused = QApplication::focusWidget();
    if (hadFocus && top() && (!focused || !focused->isVisible() || route->isAncestorOf(focused))) {
        if (top()->isModal()) {
            top()->setFocus(Qt::OtherFocusReason);
        } else if (QWidget* first = FocusChain::first(top())) {
            first->setFocus(Qt::OtherFocusReason);
        }
    }
    route->deleteLater();
    watchKeys();
    emit routesChanged();
    return true;
}

int Navigator::topModalIndex() const {
    for (int i = static_cast<int>(routes_.size()) - 1; i >= 0; --i) {
        if (routes_.at(i)->isModal()) return i;
    }
    return -1;
}

bool Navigator::isCovered(const QWidget* widget) {
    // `inner` trails one step behind `w`, so on reaching a navigator it is that navigator's direct
    // child. With a page at 0 and an alert at 1, a widget in the page is covered; one in the alert
    // is not, unless a navigator further out covers it.
    const QWidget* inner = widget;
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const auto* nav = qobject_cast<const Navigator*>(w);
        if (!nav || nav == inner) {
            inner = w;
            continue;
        }
        // `inner` is the route of this navigator that holds the widget.
        const int at = static_cast<int>(nav->routes_.indexOf(qobject_cast<Route*>(const_cast<QWidget*>(inner))));
        if (at >= 0 && nav->topModalIndex() > at) return true;
        inner = w;
    }
    return false;
}

void Navigator::watchKeys() {
    const bool want = topModalIndex() >= 0;
    if (want == watchingKeys_) return;
    watchingKeys_ = want;
    if (want) {
        qApp->installEventFilter(this);
    } else {
        qApp->removeEventFilter(this);
    }
}

bool Navigator::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && isAncestorOf(widget) && isCovered(widget)) {
            const int modal = topModalIndex();
            // The press moves the focus; the release is swallowed too, so the covered widget gets
            // neither half.
            if (event->type() == QEvent::KeyPress && modal >= 0) routes_.at(modal)->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

Route* Navigator::topPage() const {
    for (auto it = routes_.rbegin(); it != routes_.rend(); ++it) {
        if (!(*it)->isModal()) return *it;
    }
    return nullptr;
}

void Navigator::restack() {
    // The topmost page and every modal route above it show; pages below stay alive, hidden.
    int firstShown = 0;
    // With page, page, alert, alert, firstShown is 1: the lower page hides and the rest show.
    // Without a page it stays 0 and every route shows.
    for (int i = static_cast<int>(routes_.size()) - 1; i >= 0; --i) {
        if (!routes_.at(i)->isModal()) {
            firstShown = i;
            break;
        }
    }
    for (int i = 0; i < routes_.size(); ++i) {
        Route* route = routes_.at(i);
        route->setVisible(i >= firstShown);
        route->raise();
    }
}

void Navigator::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Hidden routes are resized too, so a page that shows again already fits.
    for (Route* route : routes_) route->setGeometry(rect());
}

}  // namespace kelmaro
