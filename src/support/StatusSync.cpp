#include "support/StatusSync.h"

#include "support/SqliteDb.h"

#include <QRegularExpression>
#include <cmath>

namespace kelmaro {

std::optional<qint64> StatusSync::code(const QVariant& stored) {
    switch (stored.typeId()) {
        case QMetaType::LongLong:
            return stored.toLongLong();
        case QMetaType::Double: {
            const double value = stored.toDouble();
            // Within +-2^53, where every whole double is exact.
            if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) <= 9007199254740992.0) {
                return static_cast<qint64>(value);
            }
            return std::nullopt;
        }
        case QMetaType::QString: {
            static const QRegularExpression decimal(QStringLiteral("^[+-]?[0-9]{1,18}$"));
            const QString text = stored.toString();
            if (!decimal.match(text).hasMatch()) return std::nullopt;
            return text.toLongLong();
        }
        default:
            return std::nullopt;
    }
}

bool StatusSync::pendingRowsIn(SqliteDb& db, const QString& table) {
    // pragma_table_info finds the table in any letter case, and nothing for a missing one.
    if (!db.hasRow(QStringLiteral("SELECT 1 FROM pragma_table_info(?) WHERE lower(name)='status_sync'"), {table})) {
        return false;
    }
    // The column's affinity turns the bounds into its own type: text codes compare as texts.
    return db.hasRow(QStringLiteral("SELECT 1 FROM %1 WHERE status_sync BETWEEN 2 AND 6 LIMIT 1")
                         .arg(SqliteDb::quoteIdentifier(table)));
}

}  // namespace kelmaro
