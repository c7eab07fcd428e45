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
        : context_(std::move(context)), mode_(mode), fields_(std::move(fields)) {}

    // Throws DatabaseError (Kind::Type) for a value that has no reading of its field's kind.
    void read(T& target, const Row& row) const {
        for (const FieldBinding<T>& field : fields_) {
            const QVariant value = row.value(field.key);
            const QString what = context_ + QLatin1Char('.') + field.key;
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
        for (const FieldBinding<T>& field : fields_) {
            if (field.key != key) continue;
            return std::visit([&](auto member) { return QVariant::fromValue(source.*member); }, field.member);
        }
        return {};
    }

    const std::vector<FieldBinding<T>>& fields() const { return fields_; }

private:
    QString context_;
    FieldReading::Mode mode_ = FieldReading::Mode::Exact;
    std::vector<FieldBinding<T>> fields_;
};

}  // namespace kelmaro
