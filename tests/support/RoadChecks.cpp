#include "support/RoadChecks.h"

#include "support/DbHome.h"

#include <cmath>

namespace kelmaro::test {

Rows RoadChecks::localRows(const RoadRecipe& recipe, qint64 collarId) {
    if (recipe.collarColumn.isEmpty())
        return DbHome::db()->query(QStringLiteral("SELECT * FROM tb_collar WHERE id = ?"), {collarId});
    return DbHome::db()->query(
        QStringLiteral("SELECT * FROM \"%1\" WHERE \"%2\" = ? ORDER BY Id").arg(recipe.table, recipe.collarColumn),
        {collarId});
}

bool RoadChecks::sameValue(const QVariant& expected, const Json& actual) {
    switch (expected.typeId()) {
        case QMetaType::Double:
        case QMetaType::LongLong:
        case QMetaType::Int:
            return actual.is_number() && std::abs(actual.get<double>() - expected.toDouble()) < 1e-9;
        case QMetaType::QString:
            return actual.is_string() && actual.get<std::string>() == expected.toString().toStdString();
        default:
            return false;
    }
}

QString RoadChecks::mismatch(const RoadRecipe& recipe, const Json& row) {
    for (const auto& [column, value] : recipe.values) {
        const std::string key = column.toStdString();
        if (!row.contains(key) || !sameValue(value, row[key]))
            return column + QStringLiteral(": ") + value.toString() + QStringLiteral(" != ") +
                   QString::fromStdString(row.contains(key) ? row[key].dump() : std::string("<absent>"));
    }
    return QString();
}

QString RoadChecks::mismatch(const RoadRecipe& recipe, const Row& row) {
    for (const auto& [column, value] : recipe.values) {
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
        for (const Json& tables : entry[hole]) {
            if (tables.is_object() && tables.contains(table.toStdString()))
                for (const Json& row : tables[table.toStdString()]) found.push_back(row);
        }
    }
    return found;
}

qint64 RoadChecks::serverCollarId(const std::vector<Json>& serverCollars, const QString& holeId) {
    for (const Json& row : serverCollars) {
        if (row.value("HoleId", std::string()) == holeId.toStdString() && row.contains("id") && row["id"].is_number())
            return row["id"].get<qint64>();
    }
    return 0;
}

std::vector<RoadChecks::Json> RoadChecks::storedOnServer(const std::vector<Json>& serverRows,
                                                         const RoadRecipe& recipe, qint64 serverCollar) {
    std::vector<Json> stored;
    const std::string key = recipe.collarColumn.isEmpty() ? "id" : recipe.collarColumn.toStdString();
    for (const Json& row : serverRows) {
        if (row.contains(key) && row[key].is_number() && row[key].get<qint64>() == serverCollar) stored.push_back(row);
    }
    return stored;
}

}  // namespace kelmaro::test
