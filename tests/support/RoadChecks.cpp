/*
 * Follows one recipe's row through three places: the local database, the upload payload and the
 * server's store. The local check reports through GoogleTest and answers null, whereas the payload
 * and server checks return a text that is empty on success, leaving the caller to assert on it.
 * Both mismatch overloads walk the recipe's values in order and stop at the first difference, so
 * columns that the recipe does not name are ignored.
 */
#include "support/RoadChecks.h"

#include "support/DbHome.h"

#include <gtest/gtest.h>
#include <cmath>

namespace kelmaro::test {

Rows RoadChecks::localRows(const RoadRecipe& recipe, qint64 collarId) {
    // A recipe without a collar column is the collar itself, so its row is found by its own id.
    // The other tables are searched by the column that refers to the collar.
    if (recipe.collarColumn.isEmpty())
        return DbHome::db()->query(QStringLiteral("SELECT * FROM tb_collar WHERE id = ?"), {collarId});
    return DbHome::db()->query(
        QStringLiteral("SELECT * FROM \"%1\" WHERE \"%2\" = ? ORDER BY Id").arg(recipe.table, recipe.collarColumn),
        {collarId});
}

std::optional<Row> RoadChecks::loggedRow(const RoadRecipe& recipe, qint64 collarId) {
    const Rows rows = localRows(recipe, collarId);
    // The count is checked first because the lines below read rows[0], and because a second row
    // would mean that the logging stored a duplicate.
    if (rows.size() != 1) {
        ADD_FAILURE() << recipe.name << ": " << rows.size() << " rows stored";
        return std::nullopt;
    }
    const QString differs = mismatch(recipe, rows[0]);
    const QVariant code = rows[0].value(QStringLiteral("status_sync"));
    // The collar's row exists before its form is saved, so it is expected as edited (5), while a
    // row newly logged in another tab is expected as new (4).
    const qint64 pending = recipe.collarColumn.isEmpty() ? 5 : 4;
    if (!differs.isEmpty() || code != QVariant::fromValue<qint64>(pending)) {
        ADD_FAILURE() << recipe.name << ": " << differs.toStdString() << " status_sync " << code.toString().toStdString();
        return std::nullopt;
    }
    return rows[0];
}

bool RoadChecks::sameValue(const QVariant& expected, const Json& actual) {
    switch (expected.typeId()) {
        case QMetaType::Double:
        case QMetaType::LongLong:
        case QMetaType::Int:
            // JSON may carry 200.0 as 200, so both sides are compared as doubles within 1e-9. A
            // number sent as text does not match.
            return actual.is_number() && std::abs(actual.get<double>() - expected.toDouble()) < 1e-9;
        case QMetaType::QString:
            return actual.is_string() && actual.get<std::string>() == expected.toString().toStdString();
        default:
            // An expected value of another type, a null or a boolean for instance, matches
            // nothing, so a recipe that holds one reports a mismatch here.
            return false;
    }
}

QString RoadChecks::mismatch(const RoadRecipe& recipe, const Json& row) {
    for (const auto& [column, value] : recipe.values) {
        const std::string key = column.toStdString();
        // The presence test has to come first: operator[] on a const JSON object requires the key
        // to exist.
        if (!row.contains(key) || !sameValue(value, row[key]))
            return column + QStringLiteral(": ") + value.toString() + QStringLiteral(" != ") +
                   QString::fromStdString(row.contains(key) ? row[key].dump() : std::string("<absent>"));
    }
    return QString();
}

QString RoadChecks::mismatch(const RoadRecipe& recipe, const Row& row) {
    for (const auto& [column, value] : recipe.values) {
        // An absent column differs from an expected value too, and the type name in the message
        // helps when both sides print alike.
        if (row.value(column) != value)
            return column + QStringLiteral(": ") + value.toString() + QStringLiteral(" != ") +
                   row.value(column).toString() + QStringLiteral(" (") +
                   QString::fromLatin1(row.value(column).typeName()) + QStringLiteral(")");
    }
    return QString();
}

std::vector<RoadChecks::Json> RoadChecks::uploaded(const Json& payload, const QString& holeId, const QString& table) {
    std::vector<Json> found;
    if (!payload.is_array()) return found;
    const std::string hole = holeId.toStdString();
    for (const Json& entry : payload) {
        if (!entry.is_object() || !entry.contains(hole)) continue;
        // The payload nests as [{hole: [{table: [row, ...]}, ...]}, ...]. Rows are gathered from
        // every matching entry, so a table sent twice shows up as a count above one in
        // sentAndStored.
        for (const Json& tables : entry[hole]) {
            if (tables.is_object() && tables.contains(table.toStdString()))
                for (const Json& row : tables[table.toStdString()]) found.push_back(row);
        }
    }
    return found;
}

QString RoadChecks::sentAndStored(const RoadRecipe& recipe, const Json& payload, const QString& holeId,
                                  const DevServer& server, qint64 serverCollar) {
    // The upload is examined before the store, so the text returned names the earliest stage that
    // went wrong. A row missing from the payload is reported as "0 rows sent", not as missing on
    // the server.
    const std::vector<Json> sent = uploaded(payload, holeId, recipe.table);
    if (sent.size() != 1) return QStringLiteral("%1 rows sent").arg(sent.size());
    if (const QString differs = mismatch(recipe, sent[0]); !differs.isEmpty())
        return QStringLiteral("sent ") + differs;
    const std::vector<Json> stored =
        storedOnServer(server.serverRows(recipe.table.toStdString()), recipe, serverCollar);
    if (stored.size() != 1) return QStringLiteral("%1 rows stored on the server").arg(stored.size());
    if (const QString differs = mismatch(recipe, stored[0]); !differs.isEmpty())
        return QStringLiteral("stored ") + differs;
    return QString();
}

qint64 RoadChecks::serverCollarId(const std::vector<Json>& serverCollars, const QString& holeId) {
    for (const Json& row : serverCollars) {
        // The first row that has both the HoleId and a numeric id wins; a match without such an id
        // is passed over.
        if (row.value("HoleId", std::string()) == holeId.toStdString() && row.contains("id") && row["id"].is_number())
            return row["id"].get<qint64>();
    }
    return 0;
}

std::vector<RoadChecks::Json> RoadChecks::storedOnServer(const std::vector<Json>& serverRows,
                                                         const RoadRecipe& recipe, qint64 serverCollar) {
    std::vector<Json> stored;
    // As in localRows, the collar's own row is matched by its id and other rows by their reference
    // to the collar, here using the server's id for it.
    const std::string key = recipe.collarColumn.isEmpty() ? "id" : recipe.collarColumn.toStdString();
    for (const Json& row : serverRows) {
        if (row.contains(key) && row[key].is_number() && row[key].get<qint64>() == serverCollar) stored.push_back(row);
    }
    return stored;
}

}  // namespace kelmaro::test
