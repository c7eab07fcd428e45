/*
 * Turns the whole database into text, so that two snapshots taken around an action can be compared
 * as lists. Schema entries are sorted by type and name and rows by rowid, which keeps the lines in
 * the same order while nothing changes.
 */
#include "support/DatabaseSnapshot.h"

#include "controllers/DBKelmaro.h"

namespace kelmaro::test {

QStringList databaseSnapshot() {
    auto db = DBKelmaro().database();
    QStringList out;
    for (const Row& entry :
         db->query(QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY type, name"))) {
        out << entry.valueAt(0).toString() + QLatin1Char(' ') + entry.valueAt(1).toString() + QStringLiteral(": ") +
                   entry.valueAt(2).toString();
        // Indexes, views and triggers are listed by their definition alone; only tables have rows
        // read.
        if (entry.valueAt(0).toString() != QLatin1String("table")) continue;
        for (const Row& row : db->query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid")
                                            .arg(SqliteDb::quoteIdentifier(entry.valueAt(1).toString())))) {
            QStringList values;
            for (const auto& [key, value] : row) values << key + QLatin1Char('=') + value.toString();
            out << QStringLiteral("  ") + values.join(QLatin1Char(','));
        }
    }
    return out;
}

}  // namespace kelmaro::test
