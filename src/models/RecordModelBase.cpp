#include "models/RecordModelBase.h"

#include "support/DatabaseError.h"
#include "support/Log.h"

#include <QStringList>
#include <set>

namespace kelmaro {

namespace {

// The catalogs a list joins that the local database does not hold (yet).
std::set<QString> missingCatalogs(SqliteDb& db, const RecordTable& table) {
    std::set<QString> present;
    // Table names are matched without letter case, as SQLite resolves them.
    for (const Row& row : db.query(QStringLiteral("SELECT lower(name) FROM sqlite_master WHERE type='table'"))) {
        present.insert(row.valueAt(0).toString());
    }
    std::set<QString> missing;
    for (const CatalogJoin& join : table.joins) {
        if (!present.count(join.catalog.toLower())) missing.insert(join.catalog);
    }
    return missing;
}

}  // namespace

void RecordModelBase::listRows(const RecordTable& table, qint64 collarId,
                               const std::function<void(const SqliteDb::QueryRow&)>& onRow) const {
    if (!fnExiste(table.name)) return;
    const std::shared_ptr<SqliteDb> db = database();
    bool reached = false;
    std::set<QString> missing;
    try {
        db->each(table.listSql(), {collarId, 1}, [&](const SqliteDb::QueryRow& row) {
            reached = true;
            onRow(row);
        });
        return;
    } catch (const DatabaseError&) {
        // A catalog that is not here yet fails the statement before its first row. The rows are
        // listed all the same, with that catalog's names left empty: one missing catalog must
        // not empty the list (and the interval rules that run on it). Any other failure reaches
        // the caller as it came.
        if (reached) throw;
        missing = missingCatalogs(*db, table);
        if (missing.empty()) throw;
    }
    const QStringList names(missing.begin(), missing.end());
    consoleLine(logDb(), QStringLiteral("%1 list: no local %2; its names are left empty")
                             .arg(table.name, names.join(QStringLiteral(", "))));
    db->each(table.listSql(missing), {collarId, 1}, onRow);
}

int RecordModelBase::deleteRow(const RecordTable& table, qint64 id) const {
    auto db = openOrNull(QStringLiteral("fnEliminarRegistro"));
    if (!db) return 0;
    const QString& key = RecordTable::idColumn();
    if (table.deletion == RecordTable::Deletion::Hard) {
        db->exec(QStringLiteral("DELETE FROM %1 WHERE %2=?")
                     .arg(SqliteDb::quoteIdentifier(table.name), SqliteDb::quoteIdentifier(key)),
                 {id});
        return db->changes();
    }
    const StatusSincro code = fnObtenerStatusSincro(key, id, table.name, Enum_Acciones::eliminado);
    Row change;
    // Without a decided code the row keeps the one it has, but it is hidden all the same.
    if (code.respuesta) change.set(QStringLiteral("status_sync"), code.status_sync);
    change.set(QStringLiteral("status"), 0);
    return db->updateRows(table.name, change, key, id);
}

bool RecordModelBase::hasRow(const QString& context, const QString& table, const Row& equals) const {
    auto db = openOrNull(context);
    if (!db) return false;
    QStringList conditions;
    QVariantList params;
    for (const auto& [column, value] : equals) {
        conditions << SqliteDb::quoteIdentifier(column) + QStringLiteral("=?");
        params << value;
    }
    const QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1")
                            .arg(SqliteDb::quoteIdentifier(table), conditions.join(QStringLiteral(" AND ")));
    return !db->query(sql, params).empty();
}

}  // namespace kelmaro
