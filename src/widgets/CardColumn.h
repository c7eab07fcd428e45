#pragma once

#include <QList>
#include <QWidget>

class QVBoxLayout;

namespace kelmaro {

// The content of a scrolling list of cards: one column, top-aligned, with free space below the
// last card (so that a floating button does not cover it).
class CardColumn : public QWidget {
    Q_OBJECT
public:
    explicit CardColumn(int bottomSpace = 0, QWidget* parent = nullptr);

    // Puts the widgets in place of those shown, and shows them at once. The old ones are hidden
    // and deleted on the next turn of the event loop: the press that led here may still be
    // running in one of them.
    void setCards(const QList<QWidget*>& cards);

private:
    QVBoxLayout* column_ = nullptr;
};

}  // namespace kelmaro
