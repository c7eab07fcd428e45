#pragma once

#include <QString>
#include <QVariant>
#include <vector>

namespace kelmaro {

// One choice of a catalog drop-down: the catalog id as stored, the text shown, and the list icon.
struct PickListItem {
    // The icon every catalog choice carries, a freedesktop icon name the drop-down resolves.
    static QString listIcon();

    QVariant value;
    QString label;
    QString icon = listIcon();

    bool operator==(const PickListItem& other) const;
};

using PickList = std::vector<PickListItem>;

}  // namespace kelmaro
