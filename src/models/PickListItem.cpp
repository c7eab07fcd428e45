/*
 * Builds drop-down choices from catalog rows and narrows them by a text. fromRows converts row by
 * row through fromRow, keeping the order, and filter returns a new list and leaves the given one
 * unchanged.
 */
#include "models/PickListItem.h"

#include "support/NumberText.h"

namespace kelmaro {

QString PickListItem::listIcon() {
    return QStringLiteral("view-list");
}

QString PickListItem::tabIcon() {
    return QStringLiteral("tab");
}

QString PickListItem::filterIcon() {
    return QStringLiteral("view-filter");
}

QString PickListItem::valueText() const {
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        return NumberText::shortest(value.toDouble());
    }
    return value.toString();
}

bool PickListItem::operator==(const PickListItem& other) const {
    // QVariant compares numbers across types, so an Int 3 and a LongLong 3 count as the same
    // value.
    return value == other.value && label == other.label && icon == other.icon;
}

PickListItem PickListItem::fromRow(const Row& row) {
    PickListItem item;
    item.value = row.value(QStringLiteral("value"));
    item.label = row.value(QStringLiteral("label")).toString();
    return item;
}

PickList PickListItem::fromRows(const Rows& rows) {
    PickList items;
    items.reserve(rows.size());
    for (const Row& row : rows) items.push_back(fromRow(row));
    return items;
}

PickList PickListItem::filter(const PickList& items, const QString& text) {
    if (text.isEmpty()) return items;
    PickList kept;
    for (const PickListItem& item : items) {
        // The text may match anywhere in the label, not just at its start: "art" keeps "Quartz".
        if (item.label.contains(text, Qt::CaseInsensitive)) kept.push_back(item);
    }
    return kept;
}

}  // namespace kelmaro
