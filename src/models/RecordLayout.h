#pragma once

#include "models/RecordTable.h"
#include "models/RowReader.h"
#include "support/StaticText.h"

#include <optional>
#include <utility>
#include <vector>

namespace kelmaro {

// One line of a model's layout: a field, and the catalog join that yields it when it is a name.
template <class T>
struct LayoutEntry {
    FieldBinding<T> field;
    std::optional<CatalogJoin> join;
};

// The single description of a logging table's model: the table, its list and delete, the joins
// and the fields they fill. The joins follow the fields' order in the list query.
template <class T>
class RecordLayout {
public:
    RecordLayout(QString table, QString collarColumn, QString orderColumn, RecordTable::Deletion deletion,
                 std::vector<LayoutEntry<T>> entries)
        : table_{std::move(table), std::move(collarColumn), std::move(orderColumn), deletion, {}} {
        std::vector<FieldBinding<T>> fields;
        for (LayoutEntry<T>& entry : entries) {
            if (entry.join) table_.joins.push_back(std::move(*entry.join));
            fields.push_back(std::move(entry.field));
        }
        reader_ = RowReader<T>(table_.name, FieldReading::Mode::Exact, std::move(fields));
    }

    const RecordTable& table() const { return table_; }
    const RowReader<T>& reader() const { return reader_; }

private:
    RecordTable table_;
    RowReader<T> reader_;
};

namespace layout {

inline QVariant zero() {
    return QVariant::fromValue<qint64>(0);
}
inline QVariant zeroDecimal() {
    return QVariant(0.0);
}
inline QVariant emptyText() {
    return QVariant(QStringLiteral(""));
}

// The key of a field: every row read by the layout holds a copy of it.
inline QString key(const char* name) {
    return StaticText::of(QLatin1String(name));
}

// A column read into a typed field (qint64, double or QString member).
template <class T, class V>
LayoutEntry<T> field(const char* key, V T::*member) {
    return {FieldBinding<T>{layout::key(key), member, QVariant()}, std::nullopt};
}

// A column kept as stored; NULL reads as `nullValue`.
template <class T>
LayoutEntry<T> stored(const char* key, QVariant T::*member, QVariant nullValue) {
    return {FieldBinding<T>{layout::key(key), member, std::move(nullValue)}, std::nullopt};
}

// A catalog's name, joined in under `key`, read as a text.
template <class T>
LayoutEntry<T> name(CatalogJoin::Kind kind, const char* column, const char* catalog, const char* nameColumn,
                    const char* key, QString T::*member) {
    const QString k = layout::key(key);
    return {FieldBinding<T>{k, member, QVariant()},
            CatalogJoin{QString::fromLatin1(column), QString::fromLatin1(catalog), QString::fromLatin1(nameColumn), k,
                        kind}};
}

// A catalog's name, joined in under `key`, kept as stored; NULL reads as `nullValue`.
template <class T>
LayoutEntry<T> storedName(CatalogJoin::Kind kind, const char* column, const char* catalog, const char* nameColumn,
                          const char* key, QVariant T::*member, QVariant nullValue) {
    const QString k = layout::key(key);
    return {FieldBinding<T>{k, member, std::move(nullValue)},
            CatalogJoin{QString::fromLatin1(column), QString::fromLatin1(catalog), QString::fromLatin1(nameColumn), k,
                        kind}};
}

}  // namespace layout

}  // namespace kelmaro

// Layout lines whose result key is the field's own name, so that the two cannot drift apart.
// They expect `using M = <the model>;` in scope.
#define KELMARO_FIELD(f) ::kelmaro::layout::field(#f, &M::f)
#define KELMARO_STORED(f, nullValue) ::kelmaro::layout::stored(#f, &M::f, nullValue)
#define KELMARO_LEFT(column, catalog, nameColumn, f) \
    ::kelmaro::layout::name(::kelmaro::CatalogJoin::Kind::Left, column, catalog, nameColumn, #f, &M::f)
#define KELMARO_INNER(column, catalog, nameColumn, f) \
    ::kelmaro::layout::name(::kelmaro::CatalogJoin::Kind::Inner, column, catalog, nameColumn, #f, &M::f)
#define KELMARO_LEFT_STORED(column, catalog, nameColumn, f, nullValue) \
    ::kelmaro::layout::storedName(::kelmaro::CatalogJoin::Kind::Left, column, catalog, nameColumn, #f, &M::f, nullValue)
