/*
 * Stacks a search box over a set of views of which one shows at a time, with the count laid over
 * them. Typing goes to the page's filter callback; the page then picks the view and sets the count
 * itself, as nothing here derives one from the other.
 */
#include "pages/partials/CardListView.h"

#include "pages/partials/CountLabel.h"
#include "widgets/ErrorView.h"
#include "widgets/FocusClearer.h"
#include "widgets/LazyCardColumn.h"
#include "widgets/RefreshableList.h"
#include "widgets/SearchCtrlWidget.h"

#include <QStackedLayout>
#include <QVBoxLayout>

namespace kelmaro {

CardListView::CardListView(std::function<void(const QString&)> filter, const QString& countSuffix, const QString& name,
                           QWidget* parent)
    : QWidget(parent) {
    setObjectName(name + QStringLiteral("Widget"));
    FocusClearer::install(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 6, 12, 0);
    search_ = new SearchCtrlWidget(std::move(filter), QStringLiteral("Search..."));
    search_->setObjectName(name + QStringLiteral("SearchBox"));
    column->addWidget(search_);
    auto* stack = new QWidget;
    views_ = new QStackedLayout(stack);
    column->addWidget(stack, 1);

    empty_ = errorWidget(nullptr, QStringLiteral("No result found."));
    // The first view added becomes the current one, so the empty message shows until the page
    // calls showCards() or showView().
    views_->addWidget(empty_);
    list_ = new RefreshableList;
    list_->setObjectName(name);
    // Free space below the last card, so that the count does not cover it.
    column_ = new LazyCardColumn(6, CountLabel::reservedHeight);
    column_->setObjectName(name + QStringLiteral("CardsWidget"));
    column_->setSpacing(10);
    list_->setWidget(column_);
    views_->addWidget(list_);
    // Made a child of the whole widget and left out of the column layout, so it takes no room from
    // the cards.
    count_ = new CountLabel(countSuffix, name + QStringLiteral("CountLabel"), this);
}

void CardListView::addView(QWidget* view) {
    // Adding does not show the view; it must be added before showView() can select it.
    views_->addWidget(view);
}

void CardListView::showView(QWidget* view) {
    views_->setCurrentWidget(view);
}

void CardListView::showCards(bool any) {
    // The two views have different pointer types, so one is cast to the common base to let the
    // conditional compile.
    views_->setCurrentWidget(any ? static_cast<QWidget*>(list_) : empty_);
}

void CardListView::setCount(int count) {
    count_->setCount(count);
}

}  // namespace kelmaro
