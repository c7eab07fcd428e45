/*
 * Serves a flat list of choices to Qt views, with label, icon, whole item and bare value each
 * under a role.
 */
#include "widgets/PickListModel.h"

#include "support/OutsideText.h"
#include "themes/KelmaroTheme.h"
#include "widgets/Glyphs.h"

namespace kelmaro {

void PickListModel::setItems(const PickList& items) {
    // The reset brackets the swap, so views drop their old indexes and read the row count again.
    beginResetModel();
    items_ = items;
    endResetModel();
}

int PickListModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is an item, and items have no children.
    return parent.isValid() ? 0 : static_cast<int>(items_.size());
}

QVariant PickListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
    const PickListItem& item = items_.at(static_cast<size_t>(index.row()));
    switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole:
            return OutsideText::shown(item.label);
        case Qt::DecorationRole:
            return decoration(item.icon);
        case ItemRole:
            return QVariant::fromValue(item);
        case ValueRole:
            return item.value;
        default:
            return {};
    }
}

QIcon PickListModel::decoration(const QString& iconName) const {
    auto it = icons_.find(iconName);
    // Unknown names are cached under their own name too, and the cache outlives setItems(), as a
    // picture depends on the name alone.
    if (it == icons_.end()) {
        const Glyphs::Name glyph = Glyphs::forIconName(iconName).value_or(Glyphs::Name::List);
        it = icons_.insert(iconName, Glyphs::icon(glyph, KelmaroTheme::kmGrayDark(), 20));
    }
    return *it;
}

}  // namespace kelmaro
