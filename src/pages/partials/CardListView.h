#pragma once

#include <QWidget>
#include <functional>

class QStackedLayout;

namespace kelmaro {

class CountLabel;
class ErrorView;
class LazyCardColumn;
class RefreshableList;
class SearchCtrlWidget;

// The body of the list pages: the search box "Search...", then one view filling the rest (the
// scrolling cards, which reload when pulled down, "No result found.", or a view the page adds),
// and the count floating at the bottom centre. A tap outside the controls takes the focus away
// from the search box. The cards are the column's: built as they scroll into view.
class CardListView : public QWidget {
    Q_OBJECT
public:
    CardListView(std::function<void(const QString&)> filter, const QString& countSuffix, const QString& name,
                 QWidget* parent = nullptr);

    SearchCtrlWidget* searchBox() const { return search_; }
    RefreshableList* list() const { return list_; }
    ErrorView* emptyView() const { return empty_; }
    CountLabel* countLabel() const { return count_; }
    LazyCardColumn* column() const { return column_; }

    // Another view the page shows in place of the cards (the project list's waiting view).
    void addView(QWidget* view);
    void showView(QWidget* view);
    // The cards, or "No result found." when there are none.
    void showCards(bool any);
    void setCount(int count);

private:
    SearchCtrlWidget* search_ = nullptr;
    QStackedLayout* views_ = nullptr;
    ErrorView* empty_ = nullptr;
    RefreshableList* list_ = nullptr;
    LazyCardColumn* column_ = nullptr;
    CountLabel* count_ = nullptr;
};

}  // namespace kelmaro
