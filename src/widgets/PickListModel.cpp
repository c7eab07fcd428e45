#include "widgets/PickListModel.h"

namespace kelmaro {

void PickListModel::setItems(const QList<PickItem>& items) {
    beginResetModel();
    items_ = items;
    endResetModel();
}

int PickListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(items_.size());
}

QVariant PickListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
    const PickItem& item = items_.at(index.row());
    switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole:
            return item.label;
        case Qt::DecorationRole:
            return item.icon;
        case ItemRole:
            return QVariant::fromValue(item);
        case ValueRole:
            return item.value;
        default:
            return {};
    }
}

}  // namespace kelmaro
