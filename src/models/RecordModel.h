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
    void fromMap(const Row& row) { Derived::layout().reader().read(static_cast<Derived&>(*this), row); }

    // One instance per live row of the collar, in the table's list order. Empty when the table
    // does not exist; a failing query or a value without a reading throws DatabaseError.
    std::vector<Derived> fnObtenerRegistrosPorCollarId(qint64 collarId) const {
        std::vector<Derived> items;
        const RowReader<Derived>& reader = Derived::layout().reader();
        // Each instance reads its own fields straight from the result: the columns it does not
        // keep (the catalog ids, the status) are never turned into values.
        std::vector<int> places;
        listRows(Derived::layout().table(), collarId, [&](const SqliteDb::QueryRow& row) {
            if (places.empty()) places = reader.placesIn(row);
            reader.read(items.emplace_back(), row, places);
        });
        return items;
    }

    // The same list, each instance given as its fields' values by key, in the fields' order (the
    // value each field holds, as a QVariant of its kind): what a tab's list shows, without an
    // instance per row.
    Rows fnListarCampos(qint64 collarId) const {
        Rows listed;
        const RowReader<Derived>& reader = Derived::layout().reader();
        const auto& fields = reader.fields();
        std::vector<int> places;
        listRows(Derived::layout().table(), collarId, [&](const SqliteDb::QueryRow& row) {
            if (places.empty()) places = reader.placesIn(row);
            Row& item = listed.emplace_back();
            item.reserve(static_cast<int>(fields.size()));
            // A model's fields have distinct keys.
            for (size_t f = 0; f < fields.size(); ++f) {
                item.append(fields[f].key, reader.reading(f, places[f] >= 0 ? row.value(places[f]) : QVariant()));
            }
        });
        return listed;
    }

    // The number of rows deleted (softly or outright, as the table is deleted): 1 or 0.
    int fnEliminarRegistro(qint64 id) const { return deleteRow(Derived::layout().table(), id); }

    // The field that the result column `key` fills, as a QVariant; invalid for another key.
    QVariant fieldValue(const QString& key) const {
        return Derived::layout().reader().value(static_cast<const Derived&>(*this), key);
    }

protected:
    // Every field to its value for NULL; the constructors of the models call it.
    void resetFields() { Derived::layout().reader().reset(static_cast<Derived&>(*this)); }
};

}  // namespace kelmaro
