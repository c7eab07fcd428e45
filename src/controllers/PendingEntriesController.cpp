/*
 * Collects, for each live collar, the rows that still wait for upload, turns them into the JSON
 * the server takes, and tells which of them a wipe would lose. The listing crosses the live
 * collars with the registered tables and keeps the pairs that have rows. An upload reads its entry
 * with fnEntradaDe and writes it with arregloDatosSincro; the same entry, handed later to
 * fnPendientesNoEnviados, is compared with the rows as they then stand. Nothing is kept between
 * calls, so the caller must hold on to the entry it sent.
 */
#include "controllers/PendingEntriesController.h"

#include "models/CollarModel.h"
#include "models/LoggingTables.h"
#include "support/Log.h"

#include <stdexcept>

namespace kelmaro {

namespace {

using Json = nlohmann::ordered_json;

const QString kCollar = QString::fromLatin1(CollarModel::kTable);

// The rows of the table that belong to the collar and wait for upload; none when the query fails
// (the table is not local, or it lacks the collar column or status_sync).
Rows pendingRows(SqliteDb& db, const QString& table, const QString& column, const QVariant& collarValue) {
    // Catching per table lets one table that cannot be queried count as empty while the collar's
    // other tables are still read.
    try {
        // A table or column name cannot be bound as a parameter, so both are quoted into the text;
        // only the collar value is bound.
        return db.query(QStringLiteral("SELECT * FROM %1 WHERE \"status_sync\" IN (2, 3, 4, 5, 6) AND %2 = ?")
                            .arg(SqliteDb::quoteIdentifier(table), SqliteDb::quoteIdentifier(column)),
                        {collarValue});
    } catch (const DatabaseError&) {
        return {};
    }
}

// A name that LoggingTables does not know is no collar table, so its rows are sought by the
// collar's id.
bool isCollarTable(const QString& table) {
    const LoggingTable* known = LoggingTables::find(table);
    return known && known->kind == LoggingTable::Kind::Collar;
}

// The value that ties a table's rows to the collar: its HoleId for tb_collar, else its id.
QVariant collarValueFor(const QString& table, const QString& holeId, const QVariant& id) {
    return isCollarTable(table) ? QVariant(holeId) : id;
}

// Accepts text, integer and real values, since SQLite lets a column hold any of them, and gives
// them as text. A null or any other type throws, which ends the whole listing in
// fnObtenerListaBarrenosSincronizar.
QString holeIdOf(const Row& collar) {
    const QVariant value = collar.value(QStringLiteral("HoleId"));
    const int type = value.typeId();
    if (value.isNull() || (type != QMetaType::QString && type != QMetaType::LongLong && type != QMetaType::Double)) {
        throw std::runtime_error("a live collar has no HoleId");
    }
    return value.toString();
}

// The null test comes first because a null QVariant can still carry a type and would otherwise be
// written as 0 or an empty text. A bool becomes 1 or 0.
Json valueToJson(const QVariant& value) {
    if (value.isNull()) return nullptr;
    switch (value.typeId()) {
        case QMetaType::LongLong:
            return value.toLongLong();
        case QMetaType::Int:
            return value.toInt();
        case QMetaType::Double:
            return value.toDouble();
        case QMetaType::Bool:
            return value.toBool() ? 1 : 0;
        case QMetaType::QByteArray:
            // The bytes go in unchanged. If they are not valid UTF-8 nothing fails here; the later
            // dump() of the document throws.
            return value.toByteArray().toStdString();
        default:
            return value.toString().toStdString();
    }
}

// Json is the ordered kind, so members keep the order in which the row gives its columns.
Json rowToJson(const Row& row) {
    Json object = Json::object();
    for (const auto& [column, value] : row) object[column.toStdString()] = valueToJson(value);
    return object;
}

// A missing or non-numeric status_sync gives 0, which fnContar counts under none of its three
// totals.
qint64 codeOf(const Row& row) {
    bool ok = false;
    const qint64 code = row.value(QStringLiteral("status_sync")).toLongLong(&ok);
    return ok ? code : 0;
}

// The row's key for a message: its "Id" (or "id").
QString keyText(const Row& row) {
    for (const QString& key : {QStringLiteral("Id"), QStringLiteral("id")}) {
        if (row.contains(key)) return QStringLiteral("%1=%2").arg(key, row.value(key).toString());
    }
    // A row with neither spelling must still appear among the unsent rows, so it gets this fixed
    // text as its key.
    return QStringLiteral("rowid?");
}

// The whole row is compared, not just its key: a row sent with status_sync 4 and edited since
// differs from the sent copy and counts as unsent. Table names are trimmed and lower-cased because
// the sent entry carries the registry's spelling and the caller passes the one from LoggingTables.
// With nothing sent, no row was sent.
bool wasSent(const std::optional<BarrenoPendiente>& sent, const QString& table, const Row& row) {
    if (!sent) return false;
    const QString wanted = table.trimmed().toLower();
    for (const TablaPendiente& tabla : sent->tablas) {
        if (tabla.nombreTabla.trimmed().toLower() != wanted) continue;
        for (const Row& candidate : tabla.rows) {
            if (candidate == row) return true;
        }
    }
    return false;
}

}  // namespace

QString PendingEntriesController::collarColumn(const QString& nombreTabla) {
    const LoggingTable* known = LoggingTables::find(nombreTabla);
    // A table that LoggingTables knows but does not mark as uploaded gets the default column too,
    // not its own.
    return known && known->uploaded() ? known->column() : QStringLiteral("IdCollar");
}

std::vector<BarrenoPendiente> PendingEntriesController::fnObtenerListaBarrenosSincronizar() const {
    std::vector<BarrenoPendiente> list;
    // Any exception that leaves this block drops the collars gathered so far, so the caller gets
    // the full list or an empty one, not a part.
    try {
        auto db = database();
        Rows collars;
        try {
            // This failure is caught on its own, apart from the registry query below, whose
            // failure ends the listing.
            collars = db->query(
                QStringLiteral("SELECT * FROM %1 WHERE \"status\" = ?").arg(SqliteDb::quoteIdentifier(kCollar)), {1});
        } catch (const DatabaseError&) {
            collars.clear();  // no collar table: no collars
        }
        const Rows registry = db->query(
            QStringLiteral("SELECT * FROM \"tb_sincronizacion_local_app\" WHERE \"estatus_id\" = ? AND "
                           "\"tipo_tabla_id\" = ?"),
            {1, 2});
        QStringList tables;
        for (const Row& registered : registry) tables << registered.value(QStringLiteral("nombre_tabla")).toString();
        for (const Row& collar : collars) {
            // The HoleId is read before any table is searched, so a live collar without one stops
            // the listing even if it has no pending rows.
            BarrenoPendiente entry{holeIdOf(collar), {}};
            const QVariant id = collar.value(QStringLiteral("id"));
            for (const QString& table : tables) {
                Rows rows = pendingRows(*db, table, collarColumn(table), collarValueFor(table, entry.holeId, id));
                // Tables without pending rows are left out here, which lets the test below drop a
                // collar with nothing to upload.
                if (!rows.empty()) entry.tablas.push_back({table, std::move(rows)});
            }
            if (!entry.tablas.empty()) list.push_back(std::move(entry));
        }
    } catch (const std::exception& e) {
        errorLine(logSync(), "fnObtenerListaBarrenosSincronizar", e);
        return {};
    }
    return list;
}

std::optional<BarrenoPendiente> PendingEntriesController::fnEntradaDe(const QString& holeId) const {
    std::optional<BarrenoPendiente> found;
    for (BarrenoPendiente& entry : fnObtenerListaBarrenosSincronizar()) {
        // Two live collars with the same HoleId give two entries; the later one overwrites the
        // earlier, they are not merged.
        if (entry.holeId == holeId) found = std::move(entry);
    }
    return found;
}

ConteoSincro PendingEntriesController::fnContar(const TablaPendiente& tabla) {
    ConteoSincro counts;
    for (const Row& row : tabla.rows) {
        // Rows with codes 4, 5, 2, 3 and 6 give insert 2, update 1 and remove 1; the 6 falls to
        // the default, so the totals can add up to less than the number of rows.
        switch (codeOf(row)) {
            case 4:
            case 5:
                ++counts.insert;
                break;
            case 2:
                ++counts.update;
                break;
            case 3:
                ++counts.remove;
                break;
            default:
                break;
        }
    }
    return counts;
}

nlohmann::ordered_json PendingEntriesController::toJson(const BarrenoPendiente& entry) {
    Json tables = Json::array();
    for (const TablaPendiente& tabla : entry.tablas) {
        Json rows = Json::array();
        for (const Row& row : tabla.rows) rows.push_back(rowToJson(row));
        // Each table is an object of its own with a single member, so the list keeps the table
        // order and two entries with the same name would both survive.
        Json table = Json::object();
        table[tabla.nombreTabla.toStdString()] = std::move(rows);
        tables.push_back(std::move(table));
    }
    Json object = Json::object();
    object[entry.holeId.toStdString()] = std::move(tables);
    return object;
}

nlohmann::ordered_json PendingEntriesController::arregloDatosSincro(const std::optional<BarrenoPendiente>& entry) {
    // Without an entry the result is [null], still a list of one element and not an empty list.
    return Json::array({entry ? toJson(*entry) : Json(nullptr)});
}

// Here a failing collar query reaches the caller as an exception, unlike in
// fnObtenerListaBarrenosSincronizar, so it cannot be mistaken for "nothing to lose".
QStringList PendingEntriesController::fnPendientesNoEnviados(const QString& holeId,
                                                             const std::optional<BarrenoPendiente>& sent) const {
    QStringList unsent;
    auto db = database();
    if (!db->tableExists(kCollar)) return unsent;
    // Every collar of the HoleId, live or not: the wipe removes them all.
    const Rows collars = db->query(
        QStringLiteral("SELECT \"id\" FROM %1 WHERE \"HoleId\" = ?").arg(SqliteDb::quoteIdentifier(kCollar)), {holeId});
    const auto note = [&](const QString& table, const Rows& rows) {
        for (const Row& row : rows) {
            if (!wasSent(sent, table, row)) unsent << QStringLiteral("%1 %2").arg(table, keyText(row));
        }
    };
    // tb_collar by the HoleId, then each wiped table by every collar's id.
    for (const LoggingTable& entry : LoggingTables::all()) {
        const QString table = entry.tableName();
        if (entry.kind == LoggingTable::Kind::Collar) {
            // Searched once by HoleId, outside the loop over collars; repeating it per collar
            // would list the same row several times when collars share the HoleId.
            note(table, pendingRows(*db, table, entry.column(), holeId));
            continue;
        }
        // Tables that the wipe leaves alone lose no rows, so their pending rows are not reported.
        if (!entry.wiped() || !db->tableExists(table)) continue;
        // The id is the only column selected above, hence position 0.
        for (const Row& collar : collars) note(table, pendingRows(*db, table, entry.column(), collar.valueAt(0)));
    }
    return unsent;
}

}  // namespace kelmaro
