#pragma once

#include "models/PickListItem.h"
#include "widgets/DialogRoute.h"

class QLineEdit;
class QListView;
class QSortFilterProxyModel;

namespace kelmaro {

class PickListModel;

// The modal choice dialog of a drop-down: a title, a search box that narrows the items to those
// whose label holds the typed text (case ignored), the items, and a cancel button. A tap on an
// item closes the dialog with that PickListItem as its result (QVariant::fromValue); cancel, Escape
// or a tap beside it closes it with a null result. It opens with the search box focused and the
// first item marked; the arrow keys move the mark while the typing stays in the box, and Enter
// picks the marked item.
class ChoiceDialog : public DialogRoute {
    Q_OBJECT
public:
    ChoiceDialog(const QString& title, const QString& searchHint, const PickList& items,
                 const QString& cancelText = QStringLiteral("CANCEL"));

    QLineEdit* searchEdit() const { return search_; }
    QListView* listView() const { return list_; }
    // The items the list shows now, in order.
    PickList shownItems() const;
    // Closes the dialog with the shown item at `row` (as a tap on it does).
    void pick(int row);
    // The marked item's row among those shown, -1 when none is.
    int currentRow() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Marks the row `by` after the marked one (relative) or the row `by` itself.
    void moveCurrent(int by, bool relative);

    QLineEdit* search_ = nullptr;
    QListView* list_ = nullptr;
    PickListModel* model_ = nullptr;
    QSortFilterProxyModel* proxy_ = nullptr;
};

}  // namespace kelmaro
