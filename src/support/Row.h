#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <initializer_list>
#include <utility>
#include <vector>

namespace kelmaro {

// A record as column name -> value. Keeps the order in which columns were added (rows read from
// SQLite keep the table's column order, which positional readers and the upload rely on), matches
// keys with case, and lets a later value for an existing key replace the earlier one in place.
class Row {
public:
    using Entry = std::pair<QString, QVariant>;

    Row() = default;
    Row(std::initializer_list<Entry> entries);

    bool contains(const QString& key) const { return indexOf(key) >= 0; }
    int indexOf(const QString& key) const;
    // The same answer as indexOf, searched from `hint` on first: readers that take a row's keys
    // in its own order find each one at once.
    int indexOf(const QString& key, int hint) const;
    // The value of the key, or a null QVariant when the row has no such key.
    QVariant value(const QString& key) const;
    QVariant value(const QString& key, const QVariant& fallback) const;
    // Where a layout's column stands in this row: under its name when the row has it, else at
    // `position` (-1: no position), so that a table whose columns come in another order shifts no
    // value. The name is taken with case first, then in any case: a table's column names ignore
    // case, and a field may spell its column otherwise ("Recovery" for RECOVERY). -1 when neither.
    int columnIndex(const QString& name, int position) const;
    // The value there, or a null QVariant when there is none.
    QVariant column(const QString& name, int position) const;
    // Replaces the value of an existing key in place, else appends the key at the end.
    void set(const QString& key, QVariant value);
    // Appends a key the row does not hold yet, unchecked: for builders whose keys are known to
    // be distinct (a statement's columns, a model's fields), which set() would search for each.
    void append(const QString& key, QVariant value) { entries_.emplace_back(key, std::move(value)); }
    void setValueAt(int i, QVariant value) { entries_.at(static_cast<size_t>(i)).second = std::move(value); }
    void reserve(int n) { entries_.reserve(static_cast<size_t>(n)); }
    bool remove(const QString& key);
    void clear() { entries_.clear(); }

    int size() const { return static_cast<int>(entries_.size()); }
    bool isEmpty() const { return entries_.empty(); }
    const QString& keyAt(int i) const { return entries_.at(static_cast<size_t>(i)).first; }
    const QVariant& valueAt(int i) const { return entries_.at(static_cast<size_t>(i)).second; }
    QStringList keys() const;

    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    bool operator==(const Row& other) const;
    bool operator!=(const Row& other) const { return !(*this == other); }

private:
    std::vector<Entry> entries_;
};

using Rows = std::vector<Row>;

}  // namespace kelmaro
