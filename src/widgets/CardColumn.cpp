/*
 * Keeps card widgets in one vertical layout and replaces the whole set on each call.
 */
#include "widgets/CardColumn.h"

#include <QVBoxLayout>

namespace kelmaro {

CardColumn::CardColumn(int topSpace, int bottomSpace, QWidget* parent) : QWidget(parent) {
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, topSpace, 0, bottomSpace);
    column_->setSpacing(8);
}

void CardColumn::setCards(const QList<QWidget*>& cards) {
    while (QLayoutItem* item = column_->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    for (QWidget* card : cards) {
        column_->addWidget(card);
        card->show();
    }
    // Takes the spare height so that the cards stay at the top; the loop above removes it next
    // time.
    column_->addStretch(1);
}

}  // namespace kelmaro
