#pragma once

#include "support/Row.h"

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <vector>

namespace kelmaro {

// One choice of a catalog drop-down, the pick-list item {"value", "label", "icon"}: the catalog
// id as stored, the text shown, and the name of the icon the drop-down draws beside it.
struct PickListItem {
    // The icon every catalog choice carries, a freedesktop icon name the drop-down resolves.
    static QString listIcon();
    // The icon of the collar page's tab choices.
    static QString tabIcon();
    // The icon of a viewing profile offered to a collar, a filter of its tabs and fields.
    static QString filterIcon();

    QVariant value;
    QString label;
    QString icon = listIcon();

    // The value as a holder keeps it: 3 -> "3", 2.5 -> "2.5", a text as it is.
    QString valueText() const;

    bool operator==(const PickListItem& other) const;

    // From a row with the columns "value" and "label"; like every catalog choice it carries the
    // list icon, whatever the row's "icon" holds.
    static PickListItem fromRow(const Row& row);
    static std::vector<PickListItem> fromRows(const Rows& rows);
    // The items whose label holds `text`, ignoring case, in their order (all for an empty text).
    static std::vector<PickListItem> filter(const std::vector<PickListItem>& items, const QString& text);
};

using PickList = std::vector<PickListItem>;

}  // namespace kelmaro

// Carried in a QVariant: the choice dialog's result and the drop-down's picked() signal.
Q_DECLARE_METATYPE(kelmaro::PickListItem)
