/*
 * Shows a searchable list in a modal dialog and closes it with the chosen item. Items go from a
 * PickListModel through a filter proxy to the list view, so the row numbers used here are proxy
 * rows and items are read back through the proxy too. Typing sets the filter and marks the first
 * match; clicks, activation and Enter all end in pick, which hands the item to close. An event
 * filter on the search box turns the up, down and page keys into moves of the mark.
 */
#include "widgets/ChoiceDialog.h"

#include "themes/KelmaroTheme.h"
#include "widgets/Glyphs.h"
#include "widgets/PickListModel.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QSortFilterProxyModel>
#include <QVBoxLayout>
#include <algorithm>

namespace kelmaro {

ChoiceDialog::ChoiceDialog(const QString& title, const QString& searchHint, const PickList& items,
                           const QString& cancelText)
    : DialogRoute(title, 460) {
    setObjectName(QStringLiteral("choiceDialog"));
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    search_ = new QLineEdit;
    search_->setObjectName(QStringLiteral("choiceSearchEdit"));
    search_->setPlaceholderText(searchHint);
    search_->setAccessibleName(searchHint);
    search_->addAction(Glyphs::icon(Glyphs::Name::Search, KelmaroTheme::kmGrayDark(), 20), QLineEdit::LeadingPosition);
    search_->setStyleSheet(
        QStringLiteral("QLineEdit { padding: 6px; border: 1px solid #CCCCCC; border-radius: 4px; }"));
    column->addWidget(search_);

    model_ = new PickListModel(this);
    model_->setItems(items);
    proxy_ = new QSortFilterProxyModel(this);
    proxy_->setSourceModel(model_);
    proxy_->setFilterCaseSensitivity(Qt::CaseInsensitive);
    proxy_->setFilterRole(Qt::DisplayRole);

    list_ = new QListView;
    list_->setObjectName(QStringLiteral("choiceListView"));
    list_->setModel(proxy_);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setIconSize(QSize(20, 20));
    list_->setUniformItemSizes(true);
    list_->setMinimumHeight(220);
    list_->setAccessibleName(title.isEmpty() ? searchHint : title);
    QColor tint = KelmaroTheme::kmOrangeLight();
    tint.setAlpha(46);
    // HexArgb keeps the tint's alpha (46 of 255, about 18 percent); the plain name() would drop it
    // and the marked row would be opaque.
    list_->setStyleSheet(
        QStringLiteral("QListView { border: none; } QListView::item { padding: 8px 4px; }"
                       " QListView::item:hover { background: #14000000; }"
                       " QListView::item:selected { background: %1; color: %2; border-left: 3px solid %3; }")
            .arg(tint.name(QColor::HexArgb), KelmaroTheme::kmBlack().name(), KelmaroTheme::kmOrangeDark().name()));
    column->addWidget(list_, 1);
    setContent(content);

    addCloseButton(cancelText, QStringLiteral("choiceCancelButton"));

    // The filter must change before the mark moves, since moveCurrent counts the rows that are
    // left.
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
        proxy_->setFilterFixedString(text);
        moveCurrent(0, false);
    });
    connect(list_, &QListView::clicked, this, [this](const QModelIndex& index) { pick(index.row()); });
    connect(list_, &QListView::activated, this, [this](const QModelIndex& index) { pick(index.row()); });
    // Enter in the search box takes the marked item: the first match until the arrows move it.
    connect(search_, &QLineEdit::returnPressed, this, [this] {
        const QModelIndex current = list_->currentIndex();
        // When nothing matches there is no current row, and pick refuses row 0 of an empty list,
        // so Enter leaves the dialog open.
        pick(current.isValid() ? current.row() : 0);
    });
    search_->installEventFilter(this);
    setFocusProxy(search_);
    moveCurrent(0, false);
}

int ChoiceDialog::currentRow() const {
    const QModelIndex current = list_->currentIndex();
    return current.isValid() ? current.row() : -1;
}

// The target is clamped to the rows shown: with 5 rows, row 3 marked and by = 4, 3 + 4 = 7 becomes
// 4. A relative move with no mark counts from row 0, and an empty list is left alone.
void ChoiceDialog::moveCurrent(int by, bool relative) {
    const int count = proxy_->rowCount();
    if (count == 0) return;
    const int from = relative ? std::max(0, currentRow()) : 0;
    const int row = std::clamp(from + by, 0, count - 1);
    list_->setCurrentIndex(proxy_->index(row, 0));
}

bool ChoiceDialog::eventFilter(QObject* watched, QEvent* event) {
    // A page is the number of whole rows that fit: a 220 pixel viewport with 36 pixel rows gives
    // 6. An empty list has a row hint of -1, so the inner max keeps the divisor positive and the
    // outer one keeps the step at least 1.
    if (watched == search_ && event->type() == QEvent::KeyPress) {
        // The arrows move the marked item while the typing stays in the search box.
        const int page = std::max(1, list_->viewport()->height() / std::max(1, list_->sizeHintForRow(0)));
        switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Down:
                moveCurrent(1, true);
                return true;
            case Qt::Key_Up:
                moveCurrent(-1, true);
                return true;
            case Qt::Key_PageDown:
                moveCurrent(page, true);
                return true;
            case Qt::Key_PageUp:
                moveCurrent(-page, true);
                return true;
            default:
                break;
        }
    }
    return DialogRoute::eventFilter(watched, event);
}

PickList ChoiceDialog::shownItems() const {
    PickList shown;
    for (int row = 0; row < proxy_->rowCount(); ++row) {
        shown.push_back(proxy_->index(row, 0).data(PickListModel::ItemRole).value<PickListItem>());
    }
    return shown;
}

// The row counts filtered rows, so the same number can mean another item after the text changes.
// Rows out of range are ignored.
void ChoiceDialog::pick(int row) {
    if (row < 0 || row >= proxy_->rowCount()) return;
    close(proxy_->index(row, 0).data(PickListModel::ItemRole));
}

}  // namespace kelmaro
