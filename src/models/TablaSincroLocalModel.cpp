/*
 * Reads and writes the local registry of tables, one row per registered table. Rows come in
 * through fromMap, which accepts no missing, NULL or wrongly typed column, and the list queries
 * share modelsOf for that. Registration goes one of two ways: a plain insert for a new entry, or a
 * check of who holds the id, then a delete and an insert.
 */
#include "models/TablaSincroLocalModel.h"

#include "support/DatabaseError.h"

#include <QDateTime>

namespace kelmaro {

namespace {

// Validity is tested before NULL because an invalid QVariant also counts as null. An id stored as
// the text "7" is reported as: tb_sincronizacion_local_app.id holds a value of type QString, not
// an integer.
[[noreturn]] void rejected(const QString& key, const QVariant& value, const char* kind) {
    const QString found = !value.isValid() ? QStringLiteral("no value")
                          : value.isNull()
                              ? QStringLiteral("NULL")
                              : QStringLiteral("a value of type %1").arg(QString::fromLatin1(value.typeName()));
    throw DatabaseError(
        DatabaseError::Kind::Type,
        QStringLiteral("tb_sincronizacion_local_app.%1 holds %2, not %3").arg(key, found, QLatin1String(kind)));
}

// Nothing is converted: the text "7" and the decimal 7.0 are both refused.
qint64 integerAt(const Row& row, const QString& key) {
    const QVariant value = row.value(key);
    if (!value.isNull() && (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int)) {
        return value.toLongLong();
    }
    // A column the row lacks is passed on as an invalid value, so the message can tell "no value"
    // from "NULL".
    rejected(key, row.contains(key) ? value : QVariant(), "an integer");
}

// An empty text is accepted; a number is not turned into one.
QString textAt(const Row& row, const QString& key) {
    const QVariant value = row.value(key);
    if (!value.isNull() && value.typeId() == QMetaType::QString) return value.toString();
    rejected(key, row.contains(key) ? value : QVariant(), "a text");
}

// Whether two registered names are one table: SQLite folds only ASCII letters in names, so no
// other letter is folded here either (two tables it tells apart are never taken for one).
bool sameTable(const QString& a, const QString& b) {
    // Outer blanks do not count, so " TB_Sample " and "tb_sample" are one table.
    const QString x = a.trimmed();
    const QString y = b.trimmed();
    // Equal lengths also keep y.at(i) within range in the loop.
    if (x.size() != y.size()) return false;
    for (qsizetype i = 0; i < x.size(); ++i) {
        const char16_t c = x.at(i).unicode();
        const char16_t d = y.at(i).unicode();
        // 'S' becomes 's', while 'Ñ' and 'ñ' stay different.
        const auto fold = [](char16_t ch) { return ch >= u'A' && ch <= u'Z' ? char16_t(ch - u'A' + u'a') : ch; };
        if (fold(c) != fold(d)) return false;
    }
    return true;
}

}  // namespace

const QString& TablaSincroLocalModel::tableName() {
    static const QString name = QStringLiteral("tb_sincronizacion_local_app");
    return name;
}

// The keys are the column names that insertRow writes and fromMap reads back, so the two must
// change together. The id is included, so a row is stored under the id its caller chose.
Row TablaSincroLocalModel::toMap() const {
    return Row{
        {QStringLiteral("id"), id},
        {QStringLiteral("tb_sincronizacion_app_id"), tb_sincronizacion_app_id},
        {QStringLiteral("tipo_tabla_id"), tipo_tabla_id},
        {QStringLiteral("nombre_tabla"), nombre_tabla},
        {QStringLiteral("estatus_id"), estatus_id},
        {QStringLiteral("order_table"), order_table},
        {QStringLiteral("created_at"), created_at},
        {QStringLiteral("updated_at"), updated_at},
    };
}

void TablaSincroLocalModel::fromMap(const Row& row) {
    // Everything is read into a separate model first: if a column throws, this object keeps all
    // its earlier values.
    TablaSincroLocalModel read;
    read.id = integerAt(row, QStringLiteral("id"));
    read.tb_sincronizacion_app_id = integerAt(row, QStringLiteral("tb_sincronizacion_app_id"));
    read.tipo_tabla_id = integerAt(row, QStringLiteral("tipo_tabla_id"));
    read.nombre_tabla = textAt(row, QStringLiteral("nombre_tabla"));
    read.estatus_id = integerAt(row, QStringLiteral("estatus_id"));
    read.order_table = integerAt(row, QStringLiteral("order_table"));
    read.created_at = textAt(row, QStringLiteral("created_at"));
    read.updated_at = textAt(row, QStringLiteral("updated_at"));
    id = read.id;
    tb_sincronizacion_app_id = read.tb_sincronizacion_app_id;
    tipo_tabla_id = read.tipo_tabla_id;
    nombre_tabla = read.nombre_tabla;
    estatus_id = read.estatus_id;
    order_table = read.order_table;
    created_at = read.created_at;
    updated_at = read.updated_at;
}

// Asks for replacement on conflict, so an existing row with the same key gives way.
qint64 TablaSincroLocalModel::insert() const {
    return db_.database()->insertRow(tableName(), toMap(), SqliteDb::Conflict::Replace);
}

qint64 TablaSincroLocalModel::fnRegistrarTabla(qint64 id, qint64 serverTableId, qint64 tipo, const QString& nombre,
                                               qint64 orden, Registro how) {
    TablaSincroLocalModel registry;
    registry.id = id;
    registry.tb_sincronizacion_app_id = serverTableId;
    registry.tipo_tabla_id = tipo;
    registry.nombre_tabla = nombre;
    registry.estatus_id = 1;
    registry.order_table = orden;
    // One time for both columns: local date and time, ISO 8601 without a zone.
    registry.created_at = QDateTime::currentDateTime().toString(Qt::ISODateWithMs);
    registry.updated_at = registry.created_at;
    // A new entry skips the holder check and the delete, and does not ask for replacement.
    if (how == Registro::nuevo) return registry.db_.database()->insertRow(tableName(), registry.toMap());
    // This must come before the delete, which goes by id alone and would remove another table's
    // entry. With id 5 held by "tb_sample", registering "TB_SAMPLE" under 5 replaces the row,
    // while "tb_structure" throws and leaves it in place.
    if (const std::optional<QString> holder = holderOtherThan(id, nombre)) {
        // The two names are filled in by a single arg call, so a "%3" inside the first name is not
        // taken for a placeholder.
        throw DatabaseError(DatabaseError::Kind::Statement,
                            QStringLiteral("the registry id %1 is held by %2, not by %3").arg(id).arg(*holder, nombre));
    }
    registry.fnEliminarRegistro(id);
    return registry.insert();
}

// No result means either that the id is free or that the same table holds it; the caller may go
// ahead in both cases. Otherwise the name is returned as stored, untrimmed. A NULL name reads as
// the empty text and so differs from any nonblank name.
std::optional<QString> TablaSincroLocalModel::holderOtherThan(qint64 id, const QString& nombre) {
    const Rows held = DBKelmaro().database()->query(
        QStringLiteral("SELECT \"nombre_tabla\" FROM %1 WHERE \"id\" = ?").arg(SqliteDb::quoteIdentifier(tableName())),
        {id});
    for (const Row& row : held) {
        const QString name = row.valueAt(0).toString();
        if (!sameTable(name, nombre)) return name;
    }
    return std::nullopt;
}

int TablaSincroLocalModel::fnEliminarRegistro(qint64 registroId) const {
    // One handle serves both calls, because SQLite counts changes per connection. The count is 0
    // when the id is not registered.
    auto db = db_.database();
    db->exec(QStringLiteral("DELETE FROM %1 WHERE \"id\" = ?").arg(SqliteDb::quoteIdentifier(tableName())),
             {registroId});
    return db->changes();
}

// One row that fromMap refuses makes the whole list throw, with no partial result.
std::vector<TablaSincroLocalModel> TablaSincroLocalModel::getAll() const {
    return modelsOf(
        db_.database()->query(QStringLiteral("SELECT * FROM %1").arg(SqliteDb::quoteIdentifier(tableName()))));
}

std::vector<TablaSincroLocalModel> TablaSincroLocalModel::fnObtenerTablasTipoPestanas() const {
    return modelsOf(db_.database()->query(
        QStringLiteral("SELECT * FROM %1 WHERE \"tipo_tabla_id\" = ?").arg(SqliteDb::quoteIdentifier(tableName())),
        {kTipoPestana}));
}

// Gives raw rows, one per column of the table; SQLite yields none for a table it does not know.
Rows TablaSincroLocalModel::fnObtenerCamposPorTabla(const QString& table) const {
    // The table-valued form takes the name as a bound value, so no name can change the statement.
    return db_.database()->query(QStringLiteral("SELECT * FROM pragma_table_info(?)"), {table});
}

std::vector<TablaSincroLocalModel> TablaSincroLocalModel::modelsOf(const Rows& rows) const {
    std::vector<TablaSincroLocalModel> models;
    models.reserve(rows.size());
    for (const Row& row : rows) {
        TablaSincroLocalModel model;
        model.fromMap(row);
        models.push_back(std::move(model));
    }
    return models;
}

}  // namespace kelmaro
