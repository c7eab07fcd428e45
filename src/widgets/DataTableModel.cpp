/*
 * Serves table rows from one of two sources: a list given whole, or a count with a function that
 * makes a row on demand. A set rowOf_ marks the second mode, and count_ is the row count in both.
 * Cell data, flags and rows() in the second mode go through rowAt, which keeps each row it makes
 * in made_ until the next setRows.
 */
#include "widgets/DataTableModel.h"
#include "support/OutsideText.h"

#include <algorithm>

namespace kelmaro {

void DataTableModel::setColumns(const QStringList& captions) {
    beginResetModel();
    columns_ = captions;
    endResetModel();
}

void DataTableModel::setRows(const QList<DataRow>& rows) {
    // The reset must begin before the rows change: DataTable reads the current row's key from the
    // old rows on modelAboutToBeReset.
    beginResetModel();
    rows_ = rows;
    count_ = static_cast<int>(rows_.size());
    rowOf_ = nullptr;
    made_.clear();
    endResetModel();
}

void DataTableModel::setRows(int count, std::function<DataRow(int)> rowOf) {
    beginResetModel();
    rows_.clear();
    count_ = std::max(count, 0);
    rowOf_ = std::move(rowOf);
    made_.clear();
    endResetModel();
}

// The caller keeps the row in range. The reference holds until the next setRows, because an
// unordered_map does not move its elements when it grows.
const DataRow& DataTableModel::rowAt(int row) const {
    if (!rowOf_) return rows_.at(row);
    Q_ASSERT(row >= 0 && row < count_);
    auto it = made_.find(row);
    if (it == made_.end()) it = made_.emplace(row, rowOf_(row)).first;
    return it->second;
}

const QList<DataRow>& DataTableModel::rows() const {
    // A size that differs from count_ means the full list has not been gathered yet; this makes
    // every missing row once, and later calls return the kept list.
    if (rowOf_ && rows_.size() != count_) {
        QList<DataRow> all;
        all.reserve(count_);
        for (int i = 0; i < count_; ++i) all.append(rowAt(i));
        rows_ = std::move(all);
    }
    return rows_;
}

int DataTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count_;
}

int DataTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant DataTableModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
    const DataRow& row = rowAt(index.row());
    // A row may have fewer cells than there are columns: with 2 cells, column 3 gives empty,
    // centred text.
    const bool hasCell = index.column() < row.cells.size();
    switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole:
            return hasCell ? OutsideText::shown(row.cells.at(index.column()).text) : QString();
        case Qt::ForegroundRole:
            if (hasCell && row.cells.at(index.column()).color.isValid()) return row.cells.at(index.column()).color;
            return {};
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(hasCell ? row.cells.at(index.column()).alignment
                                               : Qt::Alignment(Qt::AlignCenter));
        case KeyRole:
            return row.key;
        case TappableRole:
            return row.tappable;
        default:
            return {};
    }
}

QVariant DataTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columns_.size()) return {};
    if (role == Qt::DisplayRole) return columns_.at(section);
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    return {};
}

Qt::ItemFlags DataTableModel::flags(const QModelIndex& index) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return Qt::NoItemFlags;
    // A row that is not tappable stays enabled, so the arrow keys can still make it current.
    return rowAt(index.row()).tappable ? (Qt::ItemIsEnabled | Qt::ItemIsSelectable) : Qt::ItemIsEnabled;
}

}  // namespace kelmaro
