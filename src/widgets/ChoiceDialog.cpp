#include "widgets/ChoiceDialog.h"

#include "themes/KelmaroTheme.h"
#include "widgets/Glyphs.h"
#include "widgets/PickListModel.h"

#include <QLineEdit>
#include <QListView>
#include <QSortFilterProxyModel>
#include <QVBoxLayout>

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
    list_->setStyleSheet(
        QStringLiteral("QListView { border: none; } QListView::item { padding: 8px 4px; }"
                       " QListView::item:hover { background: #14000000; }"));
    column->addWidget(list_, 1);
    setContent(content);

    addCloseButton(cancelText, QStringLiteral("choiceCancelButton"));

    connect(search_, &QLineEdit::textChanged, proxy_, &QSortFilterProxyModel::setFilterFixedString);
    connect(list_, &QListView::clicked, this, [this](const QModelIndex& index) { pick(index.row()); });
    connect(list_, &QListView::activated, this, [this](const QModelIndex& index) { pick(index.row()); });
    // Enter in the search box takes the first match.
    connect(search_, &QLineEdit::returnPressed, this, [this] {
        if (proxy_->rowCount() > 0) pick(0);
    });
    setFocusProxy(search_);
}

PickList ChoiceDialog::shownItems() const {
    PickList shown;
    for (int row = 0; row < proxy_->rowCount(); ++row) {
        shown.push_back(proxy_->index(row, 0).data(PickListModel::ItemRole).value<PickListItem>());
    }
    return shown;
}

void ChoiceDialog::pick(int row) {
    if (row < 0 || row >= proxy_->rowCount()) return;
    close(proxy_->index(row, 0).data(PickListModel::ItemRole));
}

}  // namespace kelmaro
