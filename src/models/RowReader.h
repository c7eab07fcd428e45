#pragma once

#include "models/FieldReading.h"
#include "support/Row.h"
#include "support/SqliteDb.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <utility>
#include <variant>
#include <vector>

namespace kelmaro {

// One field of a model and the result column that fills it. The member's type gives the kind:
// qint64 an integer, double a decimal, QString a text, QVariant the value as stored.
template <class T>
struct FieldBinding {
    using Member = std::variant<qint64 T::*, double T::*, QString T::*, QVariant T::*>;

    QString key;
    Member member;
    QVariant nullValue;  // what NULL (or an absent key) reads as, for stored values
};

// Fills a model's fields from a result row by key, field by field.
template <class T>
class RowReader {
public:
    RowReader() = default;
    RowReader(QString context, FieldReading::Mode mode, std::vector<FieldBinding<T>> fields)
        : context_(std::move(context)), mode_(mode), fields_(std::move(fields)) {
        whats_.reserve(fields_.size());
        for (const FieldBinding<T>& field : fields_) whats_.push_back(context_ + QLatin1Char('.') + field.key);
        // The first field of a key, as read() takes it.
        for (size_t f = fields_.size(); f-- > 0;) fieldOf_.insert(fields_[f].key, f);
    }

    // Throws DatabaseError (Kind::Type) for a value that has no reading of its field's kind.
    void read(T& target, const Row& row) const {
        // A list query gives the fields in their own order: each search starts where the last
        // one ended.
        int next = 0;
        for (size_t f = 0; f < fields_.size(); ++f) {
            const int at = row.indexOf(fields_[f].key, next);
            if (at >= 0) next = at + 1;
            readField(target, f, at >= 0 ? row.valueAt(at) : QVariant());
        }
    }

    // Fills only the fields whose keys the row holds; the others keep their values. (From a model
    // that read() left with an empty row, the same as read().)
    void readPresent(T& target, const Row& row) const {
        for (const auto& [key, value] : row) {
            if (const auto f = fieldOf_.constFind(key); f != fieldOf_.cend()) readField(target, f.value(), value);
        }
    }

    // The result column that fills each field (-1: none), found once for the rows of one query.
    std::vector<int> placesIn(const SqliteDb::QueryRow& row) const {
        std::vector<int> places;
        places.reserve(fields_.size());
        for (const FieldBinding<T>& field : fields_) places.push_back(row.place(field.key));
        return places;
    }
    // The same reading as from a Row of that result, taking only the fields' own columns.
    void read(T& target, const SqliteDb::QueryRow& row, const std::vector<int>& places) const {
        for (size_t f = 0; f < fields_.size(); ++f) readField(target, f, places[f] >= 0 ? row.value(places[f]) : QVariant());
    }

    // What field f reads a value as, in a QVariant of the field's kind: the value read() stores.
    QVariant reading(size_t f, QVariant value) const {
        const QString& what = whats_[f];
        // A value of the field's own kind reads as itself: it is handed on as it is.
        const int type = value.isNull() ? QMetaType::UnknownType : value.typeId();
        return std::visit(
            [&](auto member) -> QVariant {
                using V = std::remove_reference_t<decltype(std::declval<T&>().*member)>;
                if constexpr (std::is_same_v<V, qint64>) {
                    if (type == QMetaType::LongLong) return std::move(value);
                    return QVariant::fromValue<qint64>(FieldReading::integer(value, mode_, what));
                } else if constexpr (std::is_same_v<V, double>) {
                    if (type == QMetaType::Double) return std::move(value);
                    return QVariant(FieldReading::decimal(value, mode_, what));
                } else if constexpr (std::is_same_v<V, QString>) {
                    if (type == QMetaType::QString) return std::move(value);
                    return QVariant(FieldReading::text(value, mode_, what));
                } else {
                    return FieldReading::stored(value, fields_[f].nullValue);
                }
            },
            fields_[f].member);
    }

    // Every field to what NULL reads as.
    void reset(T& target) const { read(target, Row{}); }

    // The field filled from `key`, or an invalid QVariant when no field is.
    QVariant value(const T& source, const QString& key) const {
        for (const FieldBinding<T>& field : fields_) {
            if (field.key == key) return value(source, field);
        }
        return {};
    }
    static QVariant value(const T& source, const FieldBinding<T>& field) {
        return std::visit([&](auto member) { return QVariant::fromValue(source.*member); }, field.member);
    }

    const std::vector<FieldBinding<T>>& fields() const { return fields_; }

private:
    void readField(T& target, size_t f, const QVariant& value) const {
        std::visit(
            [&](auto member) {
                using V = std::remove_reference_t<decltype(target.*member)>;
                QVariant read = reading(f, value);
                if constexpr (std::is_same_v<V, QVariant>) {
                    target.*member = std::move(read);
                } else {
                    target.*member = std::move(*static_cast<V*>(read.data()));
                }
            },
            fields_[f].member);
    }

    QString context_;
    FieldReading::Mode mode_ = FieldReading::Mode::Exact;
    std::vector<FieldBinding<T>> fields_;
    std::vector<QString> whats_;  // "table.key" of each field, for its error
    QHash<QString, size_t> fieldOf_;
};

}  // namespace kelmaro
