#pragma once

#include <QList>
#include <QWidget>

class QVBoxLayout;

namespace kelmaro {

// The content of a scrolling list of cards: one column, top-aligned, with free space above the
// first card and below the last (so that the list's reload button or a floating button does not
// cover a card).
class CardColumn : public QWidget {
    Q_OBJECT
public:
    CardColumn(int topSpace, int bottomSpace, QWidget* parent = nullptr);

    // Puts the widgets in place of those shown, and shows them at once. The old ones are hidden
    // and deleted on the next turn of the event loop: the press that led here may still be
    // running in one of them.
    void setCards(const QList<QWidget*>& cards);

private:
    QVBoxLayout* column_ = nullptr;
};

}  // namespace kelmaro
