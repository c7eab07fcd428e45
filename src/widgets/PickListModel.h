#pragma once

#include "widgets/PickItem.h"

#include <QAbstractListModel>
#include <QList>

namespace kelmaro {

// The items of a choice dialog as a list model: the label for display, the icon as decoration
// and the item itself under ItemRole.
class PickListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Roles { ItemRole = Qt::UserRole + 1, ValueRole };

    explicit PickListModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    void setItems(const QList<PickItem>& items);
    const QList<PickItem>& items() const { return items_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QList<PickItem> items_;
};

}  // namespace kelmaro
