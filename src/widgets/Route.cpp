/*
 * Holds one entry of a navigator's stack together with the state its outcome travels through.
 * While onStack_ is false, navigator() answers null and close() does nothing. Otherwise close()
 * hands the route to Navigator::remove(), and leave() gives the focus back, emits removed() and
 * finishes the state that the RouteResult copies share. A modal route also paints the barrier,
 * places its card and keeps clicks, keys and Tab from the page below.
 */
#include "widgets/Route.h"

#include "widgets/FocusChain.h"
#include "widgets/Navigator.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace kelmaro {

namespace {

// The tint over the page below a modal route.
const QColor kBarrier = QColor(0, 0, 0, 138);

}  // namespace

Route::Route(Kind kind, QWidget* parent)
    : QWidget(parent), kind_(kind), result_(std::make_shared<RouteResult::State>()) {
    // The state points back through a QPointer, so a RouteResult kept longer than its route reads
    // null from route(), not a dangling address.
    result_->route = this;
    if (kind_ == Kind::Page) {
        setAutoFillBackground(true);
    } else {
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::StrongFocus);
    }
}

Route::~Route() {
    // A route destroyed with its navigator leaves without a result.
    RouteResult::finish(result_, QVariant());
}

Route* Route::wrap(QWidget* page) {
    auto* route = new Route(Kind::Page);
    route->setObjectName(page->objectName().isEmpty() ? QStringLiteral("pageRoute")
                                                      : page->objectName() + QStringLiteral("Route"));
    auto* layout = new QVBoxLayout(route);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(page);
    route->wrapped_ = page;
    return route;
}

QWidget* Route::content() const {
    return wrapped_ ? wrapped_ : const_cast<Route*>(this);
}

Navigator* Route::navigator() const {
    return onStack_ ? qobject_cast<Navigator*>(parentWidget()) : nullptr;
}

RouteResult Route::result() const {
    return RouteResult(result_);
}

void Route::close(const QVariant& result) {
    if (Navigator* nav = navigator()) nav->remove(this, result);
}

void Route::setCard(QWidget* card, Placement placement, int maxCardWidth) {
    card_ = card;
    placement_ = placement;
    maxCardWidth_ = maxCardWidth;
    card->setParent(this);
    layoutCard();
}

void Route::layoutCard() {
    if (!card_) return;
    if (placement_ == Placement::Cover) {
        card_->setGeometry(rect());
        return;
    }
    const int margin = placement_ == Placement::Center ? 24 : 0;
    // In a route 400 wide, a centred card gets min(420, 400 - 48) = 352 and starts at x = 24,
    // while a bottom card gets the full 400. The outer max keeps the width from going negative in
    // a very narrow route.
    const int width = std::max(0, std::min(maxCardWidth_, this->width() - 2 * margin));
    const int maxHeight = static_cast<int>(height() * (placement_ == Placement::Center ? 0.9 : 0.85));
    int cardHeight = card_->hasHeightForWidth() ? card_->heightForWidth(width) : card_->sizeHint().height();
    cardHeight = std::max(card_->minimumSizeHint().height(), cardHeight);
    // The upper limit comes last, so it wins over the card's minimum hint: in a route 1000 high, a
    // centred card asking for 950 gets 900.
    cardHeight = std::min(cardHeight, maxHeight);
    const int x = (this->width() - width) / 2;
    const int y = placement_ == Placement::Center ? (height() - cardHeight) / 2 : height() - cardHeight;
    card_->setGeometry(x, y, width, cardHeight);
}

void Route::deliverFirstShown() {
    if (firstShownDelivered_ || !onStack_) return;
    // Set before the calls, so a handler that leads back here can't deliver twice. A route that
    // left before its turn returns above, with the flag still false.
    firstShownDelivered_ = true;
    onFirstShown();
    emit firstShown();
}

void Route::leave(const QVariant& result) {
    // Cleared first, so that a removed() handler calling close() on this route finds no navigator
    // and does nothing.
    onStack_ = false;
    if (focusBefore_ && focusBefore_->isVisible()) focusBefore_->setFocus(Qt::OtherFocusReason);
    emit removed(result);
    RouteResult::finish(result_, result);
}

void Route::paintEvent(QPaintEvent* event) {
    if (kind_ == Kind::Modal) {
        QPainter painter(this);
        painter.fillRect(rect(), kBarrier);
        return;
    }
    QWidget::paintEvent(event);
}

void Route::mousePressEvent(QMouseEvent* event) {
    if (kind_ == Kind::Modal) {
        event->accept();  // the page below never sees it
        // Qt passes a click the card ignored up to this widget, so the position has to be checked.
        // Without a card, the whole route counts as barrier.
        const bool beside = !card_ || !card_->geometry().contains(event->position().toPoint());
        if (beside && barrierDismissible_) close();
        return;
    }
    QWidget::mousePressEvent(event);
}

void Route::keyPressEvent(QKeyEvent* event) {
    if (kind_ == Kind::Modal) {
        if (event->key() == Qt::Key_Escape && barrierDismissible_) close();
        event->accept();  // keys never reach the page below
        return;
    }
    QWidget::keyPressEvent(event);
}

void Route::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutCard();
}

bool Route::focusNextPrevChild(bool next) {
    if (kind_ != Kind::Modal) return QWidget::focusNextPrevChild(next);
    // Tab cycles inside the modal route and never reaches the page below.
    FocusChain::cycle(this, next);
    return true;
}

}  // namespace kelmaro
