#pragma once

#include "models/RecordLayout.h"
#include "models/RecordModelBase.h"

#include <vector>

namespace kelmaro {

// A logging table's record model: Derived holds the fields and gives its RecordLayout through a
// static layout(); this base answers the list, the delete, fromMap and the table name from it.
template <class Derived>
class RecordModel : public RecordModelBase {
public:
    const QString& tableName() const { return Derived::layout().table().name; }

    // Fills this instance from one row of its own list query. Throws DatabaseError (Kind::Type)
    // for a value that has no reading of its field's kind.
    void fromMap(const Row& row) {
        Derived::layout().reader().read(static_cast<Derived&>(*this), row);
        row_ = row;
    }
    void fromMap(Row&& row) {
        Derived::layout().reader().read(static_cast<Derived&>(*this), row);
        row_ = std::move(row);
    }

    // One instance per live row of the collar, in the table's list order. Empty when the table
    // does not exist; a failing query or a value without a reading throws DatabaseError.
    std::vector<Derived> fnObtenerRegistrosPorCollarId(qint64 collarId) const {
        std::vector<Derived> items;
        Rows rows = listRows(Derived::layout().table(), collarId);
        items.reserve(rows.size());
        for (Row& row : rows) {
            Derived item;
            item.fromMap(std::move(row));
            items.push_back(std::move(item));
        }
        return items;
    }

    // The number of rows deleted (softly or outright, as the table is deleted): 1 or 0.
    int fnEliminarRegistro(qint64 id) const { return deleteRow(Derived::layout().table(), id); }

    // The row this instance was filled from, in the list query's column order (empty for a bare
    // instance): the table's own columns by position, then the joined names.
    const Row& row() const { return row_; }

    // The field that the result column `key` fills, as a QVariant; invalid for another key.
    QVariant fieldValue(const QString& key) const {
        return Derived::layout().reader().value(static_cast<const Derived&>(*this), key);
    }

protected:
    // Every field to its value for NULL; the constructors of the models call it.
    void resetFields() { Derived::layout().reader().reset(static_cast<Derived&>(*this)); }

private:
    Row row_;
};

}  // namespace kelmaro
