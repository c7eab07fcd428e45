#include "models/RecordModelBase.h"

#include <QStringList>

namespace kelmaro {

void RecordModelBase::listRows(const RecordTable& table, qint64 collarId,
                               const std::function<void(const SqliteDb::QueryRow&)>& onRow) const {
    if (!fnExiste(table.name)) return;
    database()->each(table.listSql(), {collarId, 1}, onRow);
}

int RecordModelBase::deleteRow(const RecordTable& table, qint64 id) const {
    auto db = openOrNull(QStringLiteral("fnEliminarRegistro"));
    if (!db) return 0;
    const QString key = QStringLiteral("Id");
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
