#pragma once

#include "support/Row.h"

#include <QIcon>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>

namespace kelmaro {

// One choice of a drop-down: the pick-list item {"value": catalog id, "label": shown text,
// "icon"}. Every catalog item carries the same list icon.
struct PickItem {
    QVariant value;
    QString label;
    QIcon icon;

    // The value as a holder keeps it: 3 -> "3", 2.5 -> "2.5", a text as it is.
    QString valueText() const;
    bool operator==(const PickItem& other) const { return value == other.value && label == other.label; }

    // From a row with the columns "value", "label" (and "icon", which the kit draws itself).
    static PickItem fromRow(const Row& row);
    static QList<PickItem> fromRows(const Rows& rows);
    // The list icon every catalog item shows.
    static QIcon listIcon();
    // The items whose label holds `text`, ignoring case, in their order (all for an empty text).
    static QList<PickItem> filter(const QList<PickItem>& items, const QString& text);
};

}  // namespace kelmaro

Q_DECLARE_METATYPE(kelmaro::PickItem)
