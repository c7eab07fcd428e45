#pragma once

#include "models/FieldReading.h"
#include "support/Row.h"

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
    }

    // Throws DatabaseError (Kind::Type) for a value that has no reading of its field's kind.
    void read(T& target, const Row& row) const {
        // A row of the list query has its columns in the fields' order: each key is looked for
        // from the column after the last one found.
        int next = 0;
        for (size_t i = 0; i < fields_.size(); ++i) {
            const FieldBinding<T>& field = fields_[i];
            const int at = indexFrom(row, field.key, next);
            const QVariant value = at >= 0 ? row.valueAt(at) : QVariant();
            if (at >= 0) next = at + 1;
            const QString& what = whats_[i];
            std::visit(
                [&](auto member) {
                    using V = std::remove_reference_t<decltype(target.*member)>;
                    if constexpr (std::is_same_v<V, qint64>) {
                        target.*member = FieldReading::integer(value, mode_, what);
                    } else if constexpr (std::is_same_v<V, double>) {
                        target.*member = FieldReading::decimal(value, mode_, what);
                    } else if constexpr (std::is_same_v<V, QString>) {
                        target.*member = FieldReading::text(value, mode_, what);
                    } else {
                        target.*member = FieldReading::stored(value, field.nullValue);
                    }
                },
                field.member);
        }
    }

    // Every field to what NULL reads as.
    void reset(T& target) const { read(target, Row{}); }

    // The field filled from `key`, or an invalid QVariant when no field is.
    QVariant value(const T& source, const QString& key) const {
        for (size_t i = 0; i < fields_.size(); ++i) {
            if (fields_[i].key == key) return valueAt(source, i);
        }
        return {};
    }
    // The value of the field at `index` of fields().
    QVariant valueAt(const T& source, size_t index) const {
        return std::visit([&](auto member) { return QVariant::fromValue(source.*member); }, fields_[index].member);
    }

    const std::vector<FieldBinding<T>>& fields() const { return fields_; }

    // The position of the key in the row, looked for from `from` on and then from the start
    // (a row's keys are unique); -1 when the row has none.
    static int indexFrom(const Row& row, const QString& key, int from) {
        const int size = row.size();
        for (int i = from; i < size; ++i) {
            if (row.keyAt(i) == key) return i;
        }
        for (int i = 0; i < from && i < size; ++i) {
            if (row.keyAt(i) == key) return i;
        }
        return -1;
    }

private:
    QString context_;
    FieldReading::Mode mode_ = FieldReading::Mode::Exact;
    std::vector<FieldBinding<T>> fields_;
    std::vector<QString> whats_;  // "table.key" of each field, for the messages of failed readings
};

}  // namespace kelmaro
