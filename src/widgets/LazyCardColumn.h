#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <vector>

class QScrollArea;

namespace kelmaro {

// The content of a scrolling list of many cards (put it in a QScrollArea, such as a
// RefreshableList). Only the cards in and near the view exist: the rest are built as they scroll
// into view and let go when far from it, so a list of thousands opens and scrolls as fast as one
// of ten. A search changes which entries show without building the cards that stay.
//
//     column->setEntries(int(collars.size()), [this](int i) { return cardOf(collars[i]); },
//                        [this](int i) { return collars[i].HoleId.toString(); });
//     column->setShown(indicesTheSearchKeeps);
//
// The keyboard walks every card: Tab and Shift+Tab go from a card to the next or previous shown
// one in order (building it when needed), a card that takes the focus is scrolled into view and
// is kept while it has it, and new entries (a reload) give the focus back to the card of the same
// key. Cards are the builder's own widgets, so they keep their names, texts and buttons.
class LazyCardColumn : public QWidget {
    Q_OBJECT
public:
    using Build = std::function<QWidget*(int entry)>;
    using Key = std::function<QString(int entry)>;

    LazyCardColumn(int topSpace, int bottomSpace, QWidget* parent = nullptr);
    ~LazyCardColumn() override;

    void setSpacing(int spacing);
    // Every card has the height of the first one built (cards of one-line texts): only that one
    // is measured, and the rows not built yet stand where they will be.
    void setUniformHeights(bool uniform);
    // New entries, all of them shown; the cards built so far go. When a card had the focus, the
    // card of the entry with the same key (or, without one, the card that takes its row) gets it.
    void setEntries(int count, Build build, Key key = {});
    // The entries that show, in order (ascending entry numbers). Cards of entries that stay are
    // kept as they are.
    void setShown(std::vector<int> entries);

    int entryCount() const { return count_; }
    const std::vector<int>& shown() const { return shown_; }
    int shownCount() const { return static_cast<int>(shown_.size()); }
    // The card of a shown row, built when needed; null outside the rows.
    QWidget* cardAt(int row);
    // The cards that exist, in the order shown.
    QList<QWidget*> builtCards() const;
    // The shown row of a card or of a widget inside one; -1 for none.
    int rowOf(const QWidget* widget) const;
    // Scrolls the list so that the row's card shows whole.
    void ensureRowVisible(int row);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void attach();
    void focusMoved(QWidget* now);
    int entryOf(const QWidget* widget) const;
    QWidget* buildEntry(int entry);
    void release(int entry);
    static void discard(QWidget* card);
    void placeInFocusChain(QWidget* card, int entry);
    // Heights of the built cards measured again at the current width.
    void measureBuilt();
    int measure(QWidget* card) const;
    int heightOf(int entry) const;
    void computeTops();
    // Builds the cards the view needs, lets far ones go and puts the built ones in place.
    void realize();
    void place();
    // The part of the column the list shows, in the column's coordinates (top, bottom).
    std::pair<int, int> viewSpan() const;
    int rowAtY(int y) const;
    QWidget* focusedCard() const;

    int top_;
    int bottom_;
    int spacing_ = 10;
    int count_ = 0;
    Build build_;
    Key key_;
    std::vector<int> shown_;
    std::vector<int> rowOfEntry_;  // -1: not shown
    std::vector<int> heights_;     // measured; -1: never built
    std::vector<int> tops_;        // per shown row, and the end after the last
    int estimate_ = 120;
    bool uniform_ = false;
    int uniformHeight_ = -1;
    std::map<int, QPointer<QWidget>> cards_;  // entry -> card
    QPointer<QScrollArea> area_;
    QPointer<QWidget> viewport_;
    QMetaObject::Connection focusWatch_;
    bool realizing_ = false;
    int measuredWidth_ = -1;
};

}  // namespace kelmaro
