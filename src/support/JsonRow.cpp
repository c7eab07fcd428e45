/*
 * Turns parsed JSON into database rows. toRow passes each member to toValue, which picks the
 * column type from the JSON type; one unusable value throws and abandons the whole row. text reads
 * a single member on its own and answers a wrong type with an empty string instead of throwing.
 */
#include "support/JsonRow.h"

#include "support/NumberText.h"

#include <limits>
#include <stdexcept>

namespace kelmaro::JsonRow {

QVariant toValue(const nlohmann::ordered_json& value, const QString& column) {
    switch (value.type()) {
        case nlohmann::ordered_json::value_t::null:
            return QVariant();
        case nlohmann::ordered_json::value_t::boolean:
            return QVariant(qint64(value.get<bool>() ? 1 : 0));
        case nlohmann::ordered_json::value_t::number_integer:
            return QVariant(qint64(value.get<std::int64_t>()));
        case nlohmann::ordered_json::value_t::number_unsigned: {
            const auto number = value.get<std::uint64_t>();
            // The parser keeps whole numbers from 0 up as unsigned, so a plain 5 comes here too
            // and becomes qint64 5. 9223372036854775808, one past the qint64 maximum, becomes a
            // double, which may round but does not wrap to a negative number.
            if (number <= static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()))
                return QVariant(qint64(number));
            return QVariant(static_cast<double>(number));
        }
        case nlohmann::ordered_json::value_t::number_float:
            return QVariant(value.get<double>());
        case nlohmann::ordered_json::value_t::string:
            return QVariant(QString::fromStdString(value.get<std::string>()));
        default:
            break;
    }
    throw std::invalid_argument(QStringLiteral("the value of \"%1\" is %2, not a column value")
                                    .arg(column, QString::fromLatin1(value.type_name()))
                                    .toStdString());
}

Row toRow(const nlohmann::ordered_json& object) {
    if (!object.is_object()) {
        throw std::invalid_argument(
            QStringLiteral("a row is %1, not an object").arg(QString::fromLatin1(object.type_name())).toStdString());
    }
    Row row;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString column = QString::fromStdString(it.key());
        row.set(column, toValue(it.value(), column));
    }
    return row;
}

QString text(const nlohmann::ordered_json& object, const char* member) {
    if (!object.is_object()) return {};
    const auto found = object.find(member);
    // An explicit null reads the same as an absent member.
    if (found == object.end() || found->is_null()) return {};
    if (found->is_string()) return QString::fromStdString(found->get<std::string>());
    if (found->is_number_integer()) return QString::number(found->get<qint64>());
    if (found->is_number_unsigned()) return QString::number(found->get<quint64>());
    if (found->is_number_float()) return NumberText::shortest(found->get<double>());
    // Booleans, lists and objects end here as empty text, though toValue takes a boolean.
    return {};
}

}  // namespace kelmaro::JsonRow
