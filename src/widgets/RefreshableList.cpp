/*
 * Lets a drag, the wheel, F5 or a button reload a scrolling list, all through requestReload(). One
 * application-wide watch hands the left button's press, moves and release to the list that was
 * pressed, while wheelEvent() sums up wheel turn itself. requestReload() sets reloading_ and
 * starts the owner's coroutine detached; reloadEnded() resets the state however that coroutine
 * ends. While reloading_ is set, drag and wheel leave the indicator to the running reload.
 */
#include "widgets/RefreshableList.h"

#include "support/Tasks.h"
#include "themes/KelmaroTheme.h"
#include "widgets/Glyphs.h"
#include "widgets/IconButton.h"
#include "widgets/Navigator.h"
#include "widgets/Route.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

namespace kelmaro {

// Watches the left button for every list of the application. A card, or a button on it, takes
// the press it gets, and with it the moves and the release, so the list's viewport would see a
// pull only from the gaps between cards. The watch sees each event before its widget does and
// keeps nothing from it.
class RefreshableList::PointerWatch : public QObject {
public:
    using QObject::QObject;

    // One watch per application, made with its first list.
    static void ensureInstalled() {
        // The application owns the watch, and the QPointer turns null when it is deleted, so a
        // later application object gets a new one.
        static QPointer<PointerWatch> watch;
        if (watch || !qApp) return;
        watch = new PointerWatch(qApp);
        qApp->installEventFilter(watch);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress: {
                auto* mouse = static_cast<QMouseEvent*>(event);
                // The filter also sees the window object's copy of a press, which is no widget and
                // is passed over.
                if (mouse->button() != Qt::LeftButton || !watched->isWidgetType()) break;
                // An ignored press goes on to the parents: each sees the same press.
                if (RefreshableList* list = listUnder(static_cast<QWidget*>(watched))) {
                    pulled_ = list;
                    list->pullPressed(globalY(mouse));
                }
                break;
            }
            case QEvent::MouseMove:
                if (pulled_ && (static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton)) {
                    pulled_->pullMoved(globalY(static_cast<QMouseEvent*>(event)));
                }
                break;
            case QEvent::MouseButtonRelease:
                if (pulled_ && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                    const QPointer<RefreshableList> list = pulled_;
                    // Cleared before the list acts, so the same release passed on to a parent
                    // widget does not end the pull twice.
                    pulled_ = nullptr;
                    list->pullReleased(globalY(static_cast<QMouseEvent*>(event)));
                }
                break;
            default:
                break;
        }
        return false;
    }

private:
    static int globalY(const QMouseEvent* mouse) { return qRound(mouse->globalPosition().y()); }

    QPointer<RefreshableList> pulled_;
};

RefreshableList::RefreshableList(QWidget* parent) : QScrollArea(parent) {
    setObjectName(QStringLiteral("refreshableList"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    PointerWatch::ensureInstalled();

    // Button and indicator are children of the scroll area, not of its viewport, so they stay put
    // while the content scrolls.
    button_ = new QToolButton(this);
    button_->setObjectName(QStringLiteral("reloadButton"));
    button_->setIcon(Glyphs::icon(Glyphs::Name::Reload, KelmaroTheme::kmGrayDark(), 20));
    nameIconButton(button_, QStringLiteral("Reload"));
    button_->setToolTip(QStringLiteral("Reload (F5)"));
    button_->setCursor(Qt::PointingHandCursor);
    button_->setStyleSheet(
        QStringLiteral("QToolButton { background: #E6FFFFFF; border: 1px solid #D0D0D0; border-radius: 15px; }"));
    button_->setFixedSize(30, 30);
    connect(button_, &QToolButton::clicked, this, [this] { requestReload(); });

    indicator_ = new QLabel(this);
    indicator_->setObjectName(QStringLiteral("reloadIndicatorLabel"));
    indicator_->setAlignment(Qt::AlignCenter);
    indicator_->setStyleSheet(
        QStringLiteral("QLabel { background: %1; color: %2; border-radius: 12px; padding: 4px 14px; }")
            .arg(KelmaroTheme::kmGrayDark().name(), KelmaroTheme::kmWhite().name()));
    indicator_->hide();

    // F5 reloads the list of the page the user is on, not one under an alert or another page.
    f5_ = new QShortcut(QKeySequence(Qt::Key_F5), this, nullptr, nullptr, Qt::WindowShortcut);
    f5_->setObjectName(QStringLiteral("reloadShortcut"));
    connect(f5_, &QShortcut::activated, this, [this] {
        if (isOnTopRoute()) requestReload();
    });

    wheelReset_ = new QTimer(this);
    wheelReset_->setSingleShot(true);
    wheelReset_->setInterval(500);
    connect(wheelReset_, &QTimer::timeout, this, [this] {
        wheelPull_ = 0;
        // A reload may have begun since the last wheel turn, and the indicator then shows its
        // text.
        if (!reloading_) indicator_->hide();
    });
}

bool RefreshableList::requestReload() {
    if (reloading_ || !reload_ || (busy_ && busy_())) {
        emit reloadRefused();
        return false;
    }
    // Set before the coroutine starts, since that may run to its end inside runDetached() and
    // reloadEnded() must have the last word.
    reloading_ = true;
    showIndicator(QStringLiteral("Reloading..."));
    button_->setEnabled(false);
    emit reloadStarted();
    runDetached(runReload(QPointer<RefreshableList>(this), reload_), QStringLiteral("RefreshableList"));
    return true;
}

// Static, with its arguments by value: the coroutine's frame keeps the handler alive even when the
// list is deleted during the reload, and `self` is then null.
QCoro::Task<> RefreshableList::runReload(QPointer<RefreshableList> self, Reload reload) {
    // Ends the reload however the owner's coroutine ends, a throw included.
    struct End {
        QPointer<RefreshableList> list;
        ~End() {
            if (list) list->reloadEnded();
        }
    } end{self};
    co_await reload();
}

void RefreshableList::reloadEnded() {
    reloading_ = false;
    indicator_->hide();
    button_->setEnabled(true);
    emit reloadFinished();
}

bool RefreshableList::atTop() const {
    // Content shorter than the viewport has nothing to scroll and counts as at the top.
    return verticalScrollBar()->value() <= verticalScrollBar()->minimum();
}

// The nearest enclosing route decides: an alert above it makes this false. A list outside any
// route, or in a route without a navigator, needs only to be visible.
bool RefreshableList::isOnTopRoute() const {
    if (!isVisible()) return false;
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (auto* route = qobject_cast<Route*>(w)) {
            Navigator* nav = route->navigator();
            return !nav || nav->top() == route;
        }
    }
    return true;
}

void RefreshableList::showIndicator(const QString& text) {
    indicator_->setText(text);
    // Sized to its new text first, because placeOverlays() centres it by its width.
    indicator_->adjustSize();
    placeOverlays();
    indicator_->show();
    indicator_->raise();
}

void RefreshableList::placeOverlays() {
    button_->move(width() - button_->width() - 10, 8);
    button_->raise();
    indicator_->move((width() - indicator_->width()) / 2, 8);
}

void RefreshableList::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    placeOverlays();
}

// `below` is the child the walk came up through. The scroll bar and the reload button hang on the
// list beside the viewport, so a press on them starts no pull. The walk stops at a window, so a
// popup opened from a card does not pull the list behind it.
RefreshableList* RefreshableList::listUnder(QWidget* widget) {
    QWidget* below = nullptr;
    for (QWidget* w = widget; w; below = w, w = w->parentWidget()) {
        if (auto* list = qobject_cast<RefreshableList*>(w)) return below && below == list->viewport() ? list : nullptr;
        if (w->isWindow()) break;
    }
    return nullptr;
}

void RefreshableList::pullPressed(int globalY) {
    // Decided at the press: a drag that begins further down and scrolls up to the top does not
    // become a pull.
    dragging_ = atTop();
    dragStartY_ = globalY;
}

void RefreshableList::pullMoved(int globalY) {
    if (!dragging_ || reloading_) return;
    const int pulled = globalY - dragStartY_;
    // Pressed at 300, a move to 312 shows nothing, 313 shows "Pull to reload" and 380 "Release to
    // reload"; a release at 380 asks for the reload.
    if (pulled > 12) {
        showIndicator(pulled >= pullThreshold ? QStringLiteral("Release to reload") : QStringLiteral("Pull to reload"));
    }
}

void RefreshableList::pullReleased(int globalY) {
    if (!dragging_) return;
    dragging_ = false;
    if (globalY - dragStartY_ >= pullThreshold) {
        requestReload();
    } else if (!reloading_) {
        indicator_->hide();
    }
}

void RefreshableList::wheelEvent(QWheelEvent* event) {
    const int turn = event->angleDelta().y();
    if (turn > 0 && atTop()) {
        // Turning up at the top pulls; enough turn in a row reloads.
        wheelPull_ += turn;
        // Each turn restarts the half second after which the sum is forgotten. With the usual 120
        // per wheel notch, the first notch shows the hint and the second reaches 240 and asks for
        // the reload.
        wheelReset_->start();
        if (wheelPull_ >= wheelThreshold) {
            wheelPull_ = 0;
            requestReload();
        } else if (!reloading_) {
            showIndicator(QStringLiteral("Pull to reload"));
        }
        event->accept();
        return;
    }
    // Turning down, or turning while away from the top, discards the pull and scrolls as usual.
    wheelPull_ = 0;
    QScrollArea::wheelEvent(event);
}

}  // namespace kelmaro
