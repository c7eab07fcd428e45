#include "widgets/DataTable.h"

#include "themes/KelmaroTheme.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

namespace kelmaro {

DataTable::DataTable(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("dataTable"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    model_ = new DataTableModel(this);
    view_ = new QTableView;
    view_->setObjectName(QStringLiteral("dataTableView"));
    view_->setModel(model_);
    view_->setSelectionMode(QAbstractItemView::NoSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setFocusPolicy(Qt::NoFocus);
    view_->setWordWrap(false);
    view_->verticalHeader()->hide();
    view_->verticalHeader()->setDefaultSectionSize(40);
    view_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    view_->horizontalHeader()->setHighlightSections(false);
    view_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view_->setShowGrid(false);
    view_->setAlternatingRowColors(true);
    view_->setStyleSheet(
        QStringLiteral("QTableView { background: %1; alternate-background-color: #F6F6F6; border: 1px solid #E0E0E0; }"
                       " QHeaderView::section { background: #EEEEEE; color: %2; font-weight: bold;"
                       " padding: 8px 4px; border: none; border-bottom: 1px solid #D6D6D6; }")
            .arg(KelmaroTheme::kmWhite().name(), KelmaroTheme::kmBlack().name()));
    view_->setMinimumHeight(220);
    layout->addWidget(view_);
    connect(view_, &QTableView::clicked, this, [this](const QModelIndex& index) { tapRow(index.row()); });
}

void DataTable::setColumns(const QStringList& captions) {
    model_->setColumns(captions);
    fitColumns();
}

void DataTable::setRows(const QList<DataRow>& rows) {
    model_->setRows(rows);
}

void DataTable::setRows(int count, std::function<DataRow(int)> rowOf) {
    model_->setRows(count, std::move(rowOf));
}

void DataTable::setMinimumTableWidth(int width) {
    minimumWidth_ = width;
    fitColumns();
}

void DataTable::tapRow(int row) {
    if (row < 0 || row >= model_->rowCount()) return;
    const DataRow& data = model_->rowAt(row);
    if (!data.tappable) return;
    emit rowTapped(row, data.key);
}

void DataTable::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitColumns();
}

void DataTable::fitColumns() {
    const int columns = model_->columnCount();
    if (columns == 0) return;
    // The columns share the wider of the view and the minimum width; when the view is narrower
    // than the minimum, the table scrolls sideways.
    const int available = view_->viewport()->width() > 0 ? view_->viewport()->width() : width();
    const int total = std::max(available, minimumWidth_);
    const int each = std::max(40, total / columns);
    for (int c = 0; c < columns; ++c) view_->setColumnWidth(c, each);
}

}  // namespace kelmaro
