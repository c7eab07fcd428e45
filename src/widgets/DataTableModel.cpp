#include "widgets/DataTableModel.h"
#include "support/OutsideText.h"

namespace kelmaro {

void DataTableModel::setColumns(const QStringList& captions) {
    beginResetModel();
    columns_ = captions;
    endResetModel();
}

void DataTableModel::setRows(const QList<DataRow>& rows) {
    beginResetModel();
    rows_ = rows;
    endResetModel();
}

int DataTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int DataTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant DataTableModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
    const DataRow& row = rows_.at(index.row());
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
    return rows_.at(index.row()).tappable ? (Qt::ItemIsEnabled | Qt::ItemIsSelectable) : Qt::ItemIsEnabled;
}

}  // namespace kelmaro
