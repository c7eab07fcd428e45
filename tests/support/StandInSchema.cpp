/*
 * Creates, drops and fills tables in the local database that DBKelmaro opens, with CREATE texts
 * taken from DevServer. A table has to be created before rows are inserted.
 */
#include "support/StandInSchema.h"

#include "DevServer.h"
#include "controllers/DBKelmaro.h"

#include <gtest/gtest.h>

namespace kelmaro::test {

QString StandInSchema::createText(const QString& table) {
    return QString::fromStdString(DevServer::createText(table.toStdString()));
}

void StandInSchema::create(const QStringList& tables) {
    const DBKelmaro db;
    for (const QString& table : tables) {
        const QString sql = createText(table);
        // An empty text means an unknown table: the test is marked as failed, but the remaining
        // tables are still created.
        if (sql.isEmpty()) {
            ADD_FAILURE() << "the stand-in defines no table " << table.toStdString();
            continue;
        }
        db.fnCrearTabla(sql, table);
    }
}

void StandInSchema::drop(const QString& table) {
    DBKelmaro().database()->exec(QStringLiteral("DROP TABLE %1").arg(SqliteDb::quoteIdentifier(table)));
}

void StandInSchema::insert(const QString& table, const Row& row) {
    DBKelmaro().database()->insertRow(table, row);
}

}  // namespace kelmaro::test
