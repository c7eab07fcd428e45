/*
 * Stores the message as UTF-8 for what(), beside kind and code.
 */
#include "support/DatabaseError.h"

namespace kelmaro {

DatabaseError::DatabaseError(Kind kind, const QString& message, int sqliteCode)
    : std::runtime_error(message.toStdString()), kind_(kind), sqliteCode_(sqliteCode) {}

}  // namespace kelmaro
