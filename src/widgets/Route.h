#pragma once

#include "widgets/RouteResult.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <memory>

namespace kelmaro {

class Navigator;

// One entry of a Navigator's stack. A page route fills the navigator and hides the pages below
// it; a modal route (alert, dialog, bottom sheet) lies above the page that opened it, which stays
// painted under a tinted barrier. A screen that is only ever shown as a page may derive from
// Route; any other widget is wrapped in a page route when it is pushed.
class Route : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Page, Modal };
    // Where a modal route puts its card: centred with space around it, at the bottom, or over
    // the whole window with no space around it.
    enum class Placement { Center, Bottom, Cover };

    explicit Route(Kind kind, QWidget* parent = nullptr);
    ~Route() override;

    Kind kind() const { return kind_; }
    bool isModal() const { return kind_ == Kind::Modal; }
    // The widget the route shows: the wrapped page, or the route itself.
    QWidget* content() const;
    // The navigator that holds the route, or null once it was removed.
    Navigator* navigator() const;
    bool isOnStack() const { return onStack_; }
    RouteResult result() const;

    // Modal routes: whether a tap beside the card (or Escape) closes the route with a null
    // result. True unless the caller says otherwise.
    bool barrierDismissible() const { return barrierDismissible_; }
    void setBarrierDismissible(bool dismissible) { barrierDismissible_ = dismissible; }
    // Whether the back action (Navigator::maybePop) may remove this route. The home shell refuses.
    bool popAllowed() const { return popAllowed_; }
    void setPopAllowed(bool allowed) { popAllowed_ = allowed; }

    // Takes this route off its navigator with the result, wherever it lies on the stack.
    void close(const QVariant& result = {});

    // Modal routes: the card, laid out by the route at its placement (at most maxCardWidth wide).
    void setCard(QWidget* card, Placement placement = Placement::Center, int maxCardWidth = 420);
    QWidget* card() const { return card_; }

signals:
    // Once, on the event-loop turn after the route was first pushed.
    void firstShown();
    // When the route leaves its navigator, with its result.
    void removed(const QVariant& result);

protected:
    // Called once, right before firstShown(), on the turn after the first push.
    virtual void onFirstShown() {}
    // Places the card again, after its content changed.
    void layoutCard();

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    friend class Navigator;
    // A page route around a widget that is not a route itself.
    static Route* wrap(QWidget* page);
    void deliverFirstShown();
    // Called by the navigator when the route leaves it: restores focus, emits removed().
    void leave(const QVariant& result);

    Kind kind_;
    QWidget* wrapped_ = nullptr;
    QPointer<QWidget> card_;
    Placement placement_ = Placement::Center;
    int maxCardWidth_ = 420;
    bool barrierDismissible_ = true;
    bool popAllowed_ = true;
    bool onStack_ = false;
    bool firstShownDelivered_ = false;
    QPointer<QWidget> focusBefore_;
    std::shared_ptr<RouteResult::State> result_;
};

}  // namespace kelmaro
