#pragma once

#include "models/PickListItem.h"

#include <QAbstractListModel>
#include <QHash>
#include <QIcon>

namespace kelmaro {

// The items of a choice dialog as a list model: the label for display, the item's icon as
// decoration and the item itself under ItemRole.
class PickListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Roles { ItemRole = Qt::UserRole + 1, ValueRole };

    explicit PickListModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    void setItems(const PickList& items);
    const PickList& items() const { return items_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    // The picture of an item's icon name: its glyph, or the list glyph for a name the kit has no
    // glyph for, since every choice of a drop-down shows one.
    QIcon decoration(const QString& iconName) const;

    PickList items_;
    // Drawn once per icon name, shared by every item that names it.
    mutable QHash<QString, QIcon> icons_;
};

}  // namespace kelmaro
