#pragma once

#include "support/SqliteDb.h"
#include "support/TempHome.h"

#include <QStringList>

namespace kelmaro::test {

// A TempHome with helpers to look into the local database file. The look-ups are public, so that
// tests on another home (ServerHome) can use them too: DbHome::tableNames().
class DbHome : public TempHome {
public:
    // The application's database (DBKelmaro::database).
    static std::shared_ptr<SqliteDb> db();
    // The file's tables, by name, without SQLite's own sqlite_% tables.
    static QStringList tableNames();
    static qint64 count(const QString& table);
    static Rows rows(const QString& table, const QString& orderBy = QStringLiteral("rowid"));
    // Every schema entry as "type name: sql", to tell whether anything changed.
    static QStringList schema();

protected:
    // Closes the database and puts a plain file where its folder belongs: it can no longer be opened.
    void blockDatabaseFolder() const;
};

}  // namespace kelmaro::test
