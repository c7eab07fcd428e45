/*
 * Gives database tests short ways to look at the application's database through DBKelmaro, and one
 * way to make it impossible to open.
 */
#include "support/DbHome.h"

#include "controllers/DBKelmaro.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kelmaro::test {

std::shared_ptr<SqliteDb> DbHome::db() {
    return DBKelmaro().database();
}

QStringList DbHome::tableNames() {
    QStringList names;
    // The underscore is escaped because LIKE takes a bare one as any character, which would also
    // hide a table named "sqlitex".
    for (const Row& row : db()->query(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT "
                                                     "LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name"))) {
        names << row.valueAt(0).toString();
    }
    return names;
}

qint64 DbHome::count(const QString& table) {
    return db()
        ->query(QStringLiteral("SELECT COUNT(*) FROM ") + SqliteDb::quoteIdentifier(table))
        .front()
        .valueAt(0)
        .toLongLong();
}

Rows DbHome::rows(const QString& table, const QString& orderBy) {
    // The order goes into the statement as it is, so it may be an expression such as "id DESC";
    // only the table name is quoted.
    return db()->query(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(SqliteDb::quoteIdentifier(table), orderBy));
}

QStringList DbHome::schema() {
    QStringList out;
    for (const Row& row :
         db()->query(QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY type, name"))) {
        out << QStringLiteral("%1 %2: %3")
                   .arg(row.valueAt(0).toString(), row.valueAt(1).toString(), row.valueAt(2).toString());
    }
    return out;
}

// Connections are closed before their files are deleted. A plain file then takes the folder's
// name, so neither the folder nor a database inside it can be created.
void DbHome::blockDatabaseFolder() const {
    SqliteDb::closeAll();
    const QString folder = QFileInfo(DBKelmaro::databasePath()).absolutePath();
    QDir(folder).removeRecursively();
    QDir().mkpath(QFileInfo(folder).absolutePath());
    QFile file(folder);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << folder.toStdString();
}

}  // namespace kelmaro::test
