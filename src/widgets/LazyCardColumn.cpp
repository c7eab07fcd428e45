/*
 * Gives the column the full height of its shown rows while creating cards just around the visible
 * part. Entry numbers index heights_ and cards_, row numbers index tops_, and shown_ and
 * rowOfEntry_ translate between the two. Scrolling, resizing and layout requests lead to
 * realize(), which builds, releases and places cards; a focus change builds the neighbouring cards
 * directly. Whenever heights, spacing or shown rows change, computeTops() has to run before cards
 * are placed, because placement and the search for visible rows read tops_.
 */
#include "widgets/LazyCardColumn.h"

#include <QApplication>
#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

namespace kelmaro {

namespace {

// The card's widgets that can take the focus, in the order of the focus chain (the card first).
// A card's widgets follow one another in the chain: the card was built whole before it came in.
QList<QWidget*> focusablesOf(QWidget* card) {
    QList<QWidget*> out;
    QWidget* w = card;
    do {
        if (w->focusPolicy() != Qt::NoFocus) out << w;
        w = w->nextInFocusChain();
    } while (w && w != card && card->isAncestorOf(w));
    return out;
}

}  // namespace

LazyCardColumn::LazyCardColumn(int topSpace, int bottomSpace, QWidget* parent)
    : QWidget(parent), top_(topSpace), bottom_(bottomSpace) {
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focusMoved(now); });
    // Gives tops_ its end element even with no entries, so that the size hints can call
    // tops_.back() at once.
    computeTops();
}

LazyCardColumn::~LazyCardColumn() {
    // The cards go after this part of the column: the focus they give up moves nothing here.
    disconnect(focusWatch_);
}

void LazyCardColumn::setSpacing(int spacing) {
    spacing_ = spacing;
    computeTops();
    realize();
}

void LazyCardColumn::setUniformHeights(bool uniform) {
    uniform_ = uniform;
    uniformHeight_ = -1;
    measureBuilt();
    computeTops();
    realize();
}

// The old focus is noted first, while key_ and rowOfEntry_ still describe the old entries. The old
// cards are discarded last, so that the focus can pass straight from an old card to a new one.
void LazyCardColumn::setEntries(int count, Build build, Key key) {
    // The focused card's key, to give the focus back to its successor.
    QWidget* focused = focusedCard();
    const int focusedEntry = focused ? entryOf(focused) : -1;
    const int focusedRow = focusedEntry >= 0 ? rowOfEntry_[static_cast<size_t>(focusedEntry)] : -1;
    const QString focusedKey = focusedEntry >= 0 && key_ ? key_(focusedEntry) : QString();

    std::map<int, QPointer<QWidget>> old;
    old.swap(cards_);
    count_ = std::max(0, count);
    build_ = std::move(build);
    key_ = std::move(key);
    heights_.assign(static_cast<size_t>(count_), -1);
    shown_.resize(static_cast<size_t>(count_));
    rowOfEntry_.resize(static_cast<size_t>(count_));
    for (int i = 0; i < count_; ++i) {
        shown_[static_cast<size_t>(i)] = i;
        rowOfEntry_[static_cast<size_t>(i)] = i;
    }
    computeTops();
    realize();

    if (focused && count_ > 0) {
        int row = -1;
        if (key_ && focusedEntry >= 0) {
            // The first entry with the same key wins. If none has it, the row number decides: with
            // focus on row 4 and only three new entries, min(4, 2) picks row 2.
            for (int i = 0; i < count_ && row < 0; ++i) {
                if (key_(i) == focusedKey) row = rowOfEntry_[static_cast<size_t>(i)];
            }
        }
        if (row < 0 && focusedRow >= 0) row = std::min(focusedRow, shownCount() - 1);
        if (QWidget* card = cardAt(row)) {
            card->setFocus(Qt::OtherFocusReason);
            ensureRowVisible(row);
        }
    }
    for (auto& [entry, card] : old) discard(card);
}

// With entries {0, 2, 5}, entry 2 gets row 1 and entry 1 gets -1. The numbers must ascend, because
// builtCards() and placeInFocusChain() take the order of entries for the order of rows.
void LazyCardColumn::setShown(std::vector<int> entries) {
    if (entries == shown_) return;
    shown_ = std::move(entries);
    std::fill(rowOfEntry_.begin(), rowOfEntry_.end(), -1);
    for (size_t row = 0; row < shown_.size(); ++row) {
        const int entry = shown_[row];
        if (entry >= 0 && entry < count_) rowOfEntry_[static_cast<size_t>(entry)] = static_cast<int>(row);
    }
    // The cards of entries the search hides go; the focus stays where it is (the search box).
    std::vector<int> hidden;
    for (const auto& [entry, card] : cards_) {
        if (rowOfEntry_[static_cast<size_t>(entry)] < 0) hidden.push_back(entry);
    }
    // The entries are gathered first because release() erases from cards_, which would invalidate
    // the iterator of the loop above.
    for (int entry : hidden) release(entry);
    computeTops();
    realize();
}

QWidget* LazyCardColumn::cardAt(int row) {
    if (row < 0 || row >= shownCount()) return nullptr;
    QWidget* card = buildEntry(shown_[static_cast<size_t>(row)]);
    // Building may replace an estimated height by a measured one, which shifts the cards below, so
    // all built cards are placed again.
    place();
    return card;
}

QList<QWidget*> LazyCardColumn::builtCards() const {
    QList<QWidget*> out;
    for (const auto& [entry, card] : cards_) {
        if (card && rowOfEntry_[static_cast<size_t>(entry)] >= 0) out << card;
    }
    return out;  // entries ascend, and so do their rows
}

int LazyCardColumn::rowOf(const QWidget* widget) const {
    const int entry = entryOf(widget);
    return entry >= 0 ? rowOfEntry_[static_cast<size_t>(entry)] : -1;
}

void LazyCardColumn::ensureRowVisible(int row) {
    if (row < 0 || row >= shownCount()) return;
    attach();
    if (!area_ || !viewport_) return;
    const int top = tops_[static_cast<size_t>(row)];
    const int height = heightOf(shown_[static_cast<size_t>(row)]);
    QScrollBar* bar = area_->verticalScrollBar();
    const int viewHeight = viewport_->height();
    int value = bar->value();
    // The bottom edge is handled before the top, so a card taller than the view ends up showing
    // its top. In a view 400 high at 0, a card at 500 with height 100 scrolls to 200; with height
    // 600 the first step gives 700 and the second brings it back to 500.
    if (top + height > value + viewHeight) value = top + height - viewHeight;
    if (top < value) value = top;
    bar->setValue(value);
}

QSize LazyCardColumn::sizeHint() const {
    return {width(), tops_.back() + bottom_};
}

QSize LazyCardColumn::minimumSizeHint() const {
    return {0, tops_.back() + bottom_};
}

bool LazyCardColumn::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::LayoutRequest:
            // A card's content changed its size (a line shown, a text changed).
            measureBuilt();
            computeTops();
            realize();
            return true;
        case QEvent::ParentChange:
        case QEvent::Show:
            attach();
            realize();
            break;
        default:
            break;
    }
    return QWidget::event(event);
}

void LazyCardColumn::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Card heights are measured for a width, so a change of the column's height alone, such as
    // computeTops() causes, needs no new measuring.
    if (width() != measuredWidth_) {
        measureBuilt();
        computeTops();
    }
    realize();
}

bool LazyCardColumn::eventFilter(QObject* watched, QEvent* event) {
    if (watched == viewport_ && event->type() == QEvent::Resize) realize();
    return QWidget::eventFilter(watched, event);
}

void LazyCardColumn::attach() {
    // Cheap to call repeatedly: while the known area still holds the column, nothing is done.
    // After a move to another parent, the old filter and connection go before the new area is
    // sought, so the old list no longer drives this column.
    if (area_ && area_->isAncestorOf(this)) return;
    if (area_) {
        if (viewport_) viewport_->removeEventFilter(this);
        disconnect(area_->verticalScrollBar(), nullptr, this, nullptr);
    }
    area_ = nullptr;
    viewport_ = nullptr;
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(w)) {
            area_ = area;
            break;
        }
    }
    if (!area_) return;
    viewport_ = area_->viewport();
    viewport_->installEventFilter(this);
    connect(area_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { realize(); });
}

void LazyCardColumn::focusMoved(QWidget* now) {
    const int row = now ? rowOf(now) : -1;
    if (row < 0) return;
    // The cards either side exist, so Tab and Shift+Tab reach them through the focus chain.
    if (row > 0) buildEntry(shown_[static_cast<size_t>(row - 1)]);
    if (row + 1 < shownCount()) buildEntry(shown_[static_cast<size_t>(row + 1)]);
    place();
    // A press scrolls nothing: the card would move away from under the pointer before the release.
    if (QGuiApplication::mouseButtons() == Qt::NoButton) ensureRowVisible(row);
}

int LazyCardColumn::entryOf(const QWidget* widget) const {
    // The ancestor test also guarantees that the climb to a direct child ends. A child missing
    // from cards_, such as an old card during setEntries(), yields -1.
    if (!widget || !isAncestorOf(widget)) return -1;
    while (widget->parentWidget() != this) widget = widget->parentWidget();
    for (const auto& [entry, card] : cards_) {
        if (card == widget) return entry;
    }
    return -1;
}

QWidget* LazyCardColumn::buildEntry(int entry) {
    if (entry < 0 || entry >= count_) return nullptr;
    // A card that was deleted elsewhere leaves a null pointer in the map and is built again here.
    if (auto found = cards_.find(entry); found != cards_.end() && found->second) return found->second;
    QWidget* card = build_ ? build_(entry) : nullptr;
    // A builder that returns null still gets an empty widget, so the code below has a card to
    // measure and place.
    if (!card) card = new QWidget;
    card->setParent(this);
    cards_[entry] = card;
    // The card must already have its parent, since the focus chain is joined only between widgets
    // of one window. Polishing comes before measuring, so that the style counts in the height.
    placeInFocusChain(card, entry);
    card->ensurePolished();
    if (uniform_ && uniformHeight_ < 0) uniformHeight_ = measure(card);
    const int measured = uniform_ ? uniformHeight_ : measure(card);
    // Rebuilding a card at its known height leaves the rows where they are; a first or changed
    // measurement moves those below.
    if (heights_[static_cast<size_t>(entry)] != measured) {
        heights_[static_cast<size_t>(entry)] = measured;
        computeTops();
    }
    card->setGeometry(0, tops_[static_cast<size_t>(std::max(0, rowOfEntry_[static_cast<size_t>(entry)]))], width(),
                      measured);
    card->show();
    return card;
}

void LazyCardColumn::release(int entry) {
    const auto found = cards_.find(entry);
    if (found == cards_.end()) return;
    // Copied before the erase, which destroys the map's own pointer.
    QPointer<QWidget> card = found->second;
    cards_.erase(found);
    discard(card);
}

void LazyCardColumn::discard(QWidget* card) {
    if (!card) return;
    // Out of the list at once, so that no one finds it among the cards; deleted later, since the
    // press that led here may still run in it.
    card->hide();
    card->setParent(nullptr);
    card->deleteLater();
}

void LazyCardColumn::placeInFocusChain(QWidget* card, int entry) {
    // After the last widget of the nearest built card above, else after the last widget before
    // the column, so that the chain walks the cards in the order shown.
    QWidget* after = nullptr;
    // The new card is already in the map, so the search starts at it and steps down. With cards 3,
    // 7 and 9 and entry 9, it tries 7 first and goes on to 3 only if 7 has nothing that takes the
    // focus.
    for (auto above = cards_.lower_bound(entry); above != cards_.begin() && !after;) {
        --above;
        if (!above->second || above->second == card) continue;
        const QList<QWidget*> focusables = focusablesOf(above->second);
        if (!focusables.isEmpty()) after = focusables.last();
    }
    if (!after) {
        for (QWidget* w = previousInFocusChain(); w && w != this; w = w->previousInFocusChain()) {
            if (!isAncestorOf(w) && w->focusPolicy() != Qt::NoFocus) {
                after = w;
                break;
            }
        }
    }
    if (!after || after->window() != card->window()) return;
    for (QWidget* w : focusablesOf(card)) {
        // Each widget is linked behind the previous one, which keeps the order inside the card.
        QWidget::setTabOrder(after, w);
        after = w;
    }
}

void LazyCardColumn::measureBuilt() {
    measuredWidth_ = width();
    if (uniform_) {
        // The built card with the lowest entry number sets the common height. With no card built
        // it stays -1, and heightOf() falls back to a stored height or the estimate.
        uniformHeight_ = -1;
        for (const auto& [entry, card] : cards_) {
            if (card && uniformHeight_ < 0) uniformHeight_ = measure(card);
        }
    }
    for (const auto& [entry, card] : cards_) {
        if (card) heights_[static_cast<size_t>(entry)] = uniform_ ? uniformHeight_ : measure(card);
    }
}

int LazyCardColumn::measure(QWidget* card) const {
    const int w = std::max(1, width());
    // A card whose height depends on its width is asked first, with a width of at least 1.
    // Otherwise the larger hint counts, and the card's own limits apply last: a result of 80 with
    // a minimum of 96 gives 96.
    int h = card->hasHeightForWidth() ? card->heightForWidth(w) : -1;
    if (h < 0) h = std::max(card->sizeHint().height(), card->minimumSizeHint().height());
    return std::clamp(h, card->minimumHeight(), card->maximumHeight());
}

int LazyCardColumn::heightOf(int entry) const {
    if (uniform_ && uniformHeight_ >= 0) return uniformHeight_;
    const int h = heights_[static_cast<size_t>(entry)];
    return h >= 0 ? h : estimate_;
}

void LazyCardColumn::computeTops() {
    // Cards not built yet count at the mean height of those measured.
    if (!uniform_) {
        qint64 sum = 0;
        int measured = 0;
        for (const int h : heights_) {
            if (h >= 0) {
                sum += h;
                ++measured;
            }
        }
        // With nothing measured, the estimate of the previous entries stays in use.
        if (measured > 0) estimate_ = static_cast<int>(sum / measured);
    }
    // With top 8, spacing 10, bottom 20 and heights 100, 140 and unknown, the estimate is 120, the
    // rows start at 8, 118 and 268, the end is 388 and the minimum height becomes 408. The spacing
    // after the last card is taken off again.
    tops_.resize(shown_.size() + 1);
    int y = top_;
    for (size_t row = 0; row < shown_.size(); ++row) {
        tops_[row] = y;
        y += heightOf(shown_[row]) + spacing_;
    }
    tops_.back() = shown_.empty() ? top_ : y - spacing_;
    const int wanted = tops_.back() + bottom_;
    // An unchanged height must not trigger another layout round.
    if (minimumHeight() != wanted) {
        setMinimumHeight(wanted);
        updateGeometry();
    }
}

std::pair<int, int> LazyCardColumn::viewSpan() const {
    if (area_ && viewport_ && viewport_->isVisible()) {
        // The column's origin lies above the viewport once scrolled: at -300 in the viewport, the
        // view starts at 300 in the column.
        const int top = -mapTo(viewport_, QPoint(0, 0)).y();
        return {top, top + viewport_->height()};
    }
    // Not shown yet: as much as the window could show.
    return {0, std::max(height(), window()->height())};
}

int LazyCardColumn::rowAtY(int y) const {
    // The first row whose card ends below y.
    const auto end = tops_.begin() + static_cast<std::ptrdiff_t>(shown_.size());
    // Finds the last row that starts at or above y. With tops 8, 118 and 268, y = 130 gives row 1;
    // a y above the first card is raised to row 0.
    const auto after = std::upper_bound(tops_.begin(), end, y);
    return std::max(0, static_cast<int>(after - tops_.begin()) - 1);
}

void LazyCardColumn::realize() {
    // Building a card can change the column's height and so cause a resize or scroll that calls
    // back in here; the flag makes such nested calls return.
    if (realizing_ || shown_.empty()) {
        if (!realizing_ && shown_.empty()) place();
        return;
    }
    realizing_ = true;
    attach();
    const auto [viewTop, viewBottom] = viewSpan();
    const int viewHeight = std::max(1, viewBottom - viewTop);
    // Built: the view and half a view either side. Let go: what lies two views away.
    for (int pass = 0; pass < 4; ++pass) {
        const int first = rowAtY(viewTop - viewHeight / 2);
        const int last = rowAtY(viewBottom + viewHeight / 2);
        bool measuredNew = false;
        for (int row = first; row <= last && row < shownCount(); ++row) {
            const int entry = shown_[static_cast<size_t>(row)];
            if (cards_.count(entry)) continue;
            const int before = heights_[static_cast<size_t>(entry)];
            buildEntry(entry);
            measuredNew = measuredNew || before != heights_[static_cast<size_t>(entry)];
        }
        if (!measuredNew) break;
    }
    QWidget* focused = focusedCard();
    std::vector<int> far;
    for (const auto& [entry, card] : cards_) {
        const int row = rowOfEntry_[static_cast<size_t>(entry)];
        // Releasing the focused card would lose the focus, so it stays however far it is scrolled
        // away.
        if (row < 0 || card == focused) continue;
        const int top = tops_[static_cast<size_t>(row)];
        if (top + heightOf(entry) < viewTop - 2 * viewHeight || top > viewBottom + 2 * viewHeight) far.push_back(entry);
    }
    // The focused card's neighbours stay, for the next Tab.
    const int focusedRow = focused ? rowOf(focused) : -1;
    for (int entry : far) {
        const int row = rowOfEntry_[static_cast<size_t>(entry)];
        if (focusedRow >= 0 && std::abs(row - focusedRow) <= 1) continue;
        release(entry);
    }
    place();
    realizing_ = false;
}

void LazyCardColumn::place() {
    const int w = width();
    for (const auto& [entry, card] : cards_) {
        if (!card) continue;
        const int row = rowOfEntry_[static_cast<size_t>(entry)];
        if (row < 0) {
            card->hide();
            continue;
        }
        const QRect wanted(0, tops_[static_cast<size_t>(row)], w, heightOf(entry));
        if (card->geometry() != wanted) card->setGeometry(wanted);
    }
}

QWidget* LazyCardColumn::focusedCard() const {
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !isAncestorOf(focus)) return nullptr;
    while (focus->parentWidget() != this) focus = focus->parentWidget();
    return focus;
}

}  // namespace kelmaro
