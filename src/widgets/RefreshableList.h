#pragma once

#include <qcoro/qcorotask.h>
#include <QPointer>
#include <QScrollArea>
#include <functional>

class QLabel;
class QShortcut;
class QTimer;
class QToolButton;

namespace kelmaro {

// A vertically scrolling list that reloads when it is pulled down past its top (a mouse drag
// down that starts anywhere in it, on a card or a card's button too, or the wheel turned up,
// while it shows its top), by F5, or by its reload button. It refuses while a reload runs or while
// its owner says it is busy; the reload indicator shows until the owner's reload has ended.
//
//     list_ = new RefreshableList;
//     list_->setWidget(cards);
//     list_->setReloadHandler([this] { return fnCargarBarrenos(); });  // a plain lambda that
//     list_->setBusyCheck([this] { return syncing_; });               // returns the coroutine
//
// The handler must not itself be a capturing lambda coroutine: it returns the owner's coroutine.
class RefreshableList : public QScrollArea {
    Q_OBJECT
public:
    using Reload = std::function<QCoro::Task<>()>;

    // How far (px) a drag must pull past the top, and how much wheel turn (1/8 degree) counts.
    static constexpr int pullThreshold = 80;
    static constexpr int wheelThreshold = 240;
    // The height at the top of the content that the reload button covers.
    static constexpr int reloadButtonClearance = 44;

    explicit RefreshableList(QWidget* parent = nullptr);

    void setReloadHandler(Reload reload) { reload_ = std::move(reload); }
    void setBusyCheck(std::function<bool()> busy) { busy_ = std::move(busy); }

    // Starts a reload unless the owner is busy, one runs already or there is no handler.
    // Answers whether it started; a refusal emits reloadRefused().
    bool requestReload();
    bool isReloading() const { return reloading_; }
    QToolButton* reloadButton() const { return button_; }
    QLabel* indicator() const { return indicator_; }

signals:
    void reloadStarted();
    void reloadFinished();
    void reloadRefused();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    class PointerWatch;

    // The list whose viewport holds the widget (the nearest one), or null.
    static RefreshableList* listUnder(QWidget* widget);
    // The left button's press, moves and release anywhere in the list, in global coordinates.
    void pullPressed(int globalY);
    void pullMoved(int globalY);
    void pullReleased(int globalY);
    static QCoro::Task<> runReload(QPointer<RefreshableList> self, Reload reload);
    void reloadEnded();
    bool atTop() const;
    bool isOnTopRoute() const;
    void showIndicator(const QString& text);
    void placeOverlays();

    Reload reload_;
    std::function<bool()> busy_;
    bool reloading_ = false;
    QToolButton* button_ = nullptr;
    QLabel* indicator_ = nullptr;
    QShortcut* f5_ = nullptr;
    QTimer* wheelReset_ = nullptr;
    int wheelPull_ = 0;
    bool dragging_ = false;
    int dragStartY_ = 0;
};

}  // namespace kelmaro
