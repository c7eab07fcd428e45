#pragma once

#include "support/Row.h"

#include <QString>
#include <QVariant>
#include <nlohmann/json.hpp>

namespace kelmaro {

// Server JSON as the database takes it.
namespace JsonRow {

// A column value: null stays null, a boolean becomes 0 or 1, whole numbers stay whole, other
// numbers become doubles and texts stay texts. A list or an object is no column value and
// throws std::invalid_argument naming the column.
QVariant toValue(const nlohmann::ordered_json& value, const QString& column);
// A row object, its members in order. Anything but an object throws std::invalid_argument.
Row toRow(const nlohmann::ordered_json& object);
// The text of a member that the server sends as text (or as a number); empty when absent.
QString text(const nlohmann::ordered_json& object, const char* member);

}  // namespace JsonRow

}  // namespace kelmaro
