#include "models/PickListItem.h"

namespace kelmaro {

QString PickListItem::listIcon() {
    return QStringLiteral("view-list");
}

bool PickListItem::operator==(const PickListItem& other) const {
    return value == other.value && label == other.label && icon == other.icon;
}

}  // namespace kelmaro
