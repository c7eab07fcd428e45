#pragma once

#include "support/DataRow.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <functional>
#include <unordered_map>

namespace kelmaro {

// The rows of a data table with their column captions. Cells beyond a row's own are empty.
class DataTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Roles { KeyRole = Qt::UserRole + 1, TappableRole };

    explicit DataTableModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    void setColumns(const QStringList& captions);
    void setRows(const QList<DataRow>& rows);
    // `count` rows, each made by rowOf when first shown or asked for, and kept: a list of ten
    // thousand rows shows a screenful.
    void setRows(int count, std::function<DataRow(int)> rowOf);
    const QStringList& columns() const { return columns_; }
    const QList<DataRow>& rows() const;
    const DataRow& rowAt(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QStringList columns_;
    mutable QList<DataRow> rows_;
    // Rows made as they are asked for (setRows with a count), by place; every row once rows()
    // is asked for.
    int count_ = 0;
    std::function<DataRow(int)> rowOf_;
    mutable std::unordered_map<int, DataRow> made_;
};

}  // namespace kelmaro
