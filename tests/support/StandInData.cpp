#include "support/StandInData.h"

#include "DevServer.h"
#include "controllers/DBKelmaro.h"
#include "support/StandInSchema.h"

#include <gtest/gtest.h>
#include <map>
#include <mutex>

namespace kelmaro::test {

namespace {

// Booleans become 0 or 1, as SQLite has no boolean type. Arrays and objects are kept as their JSON
// text.
QVariant valueOf(const nlohmann::ordered_json& value) {
    if (value.is_null()) return {};
    if (value.is_boolean()) return QVariant::fromValue<qint64>(value.get<bool>() ? 1 : 0);
    if (value.is_number_integer()) return QVariant::fromValue<qint64>(value.get<qint64>());
    if (value.is_number_float()) return QVariant(value.get<double>());
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    return QString::fromStdString(value.dump());
}

// A downloaded row carries the code of a download (1).
Row downloaded(Row row) {
    // Only a NULL status is replaced. A row without the column is left alone, since adding it
    // would name a column its table may not have.
    if (row.contains(QStringLiteral("status_sync")) && row.value(QStringLiteral("status_sync")).isNull()) {
        row.set(QStringLiteral("status_sync"), QVariant::fromValue<qint64>(1));
    }
    return row;
}

// A std::map keeps its entries in place when others are added, so references returned by rows()
// stay valid. The map is reached only under the lock there.
std::map<QString, Rows>& cache() {
    static std::map<QString, Rows> rows;
    return rows;
}

}  // namespace

const Rows& StandInData::rows(const QString& table) {
    static std::mutex mutex;
    // Held while the server runs too, so two threads asking for one table do not both start a
    // server.
    std::lock_guard lock(mutex);
    auto it = cache().find(table);
    if (it != cache().end()) return it->second;
    DevServer server;
    Rows out;
    if (!server.start()) {
        // Marks the test as failed without stopping it; the table then counts as empty.
        ADD_FAILURE() << "the stand-in did not start";
    } else {
        for (const auto& json : server.serverRows(table.toStdString())) {
            Row row;
            for (const auto& [key, value] : json.items()) row.set(QString::fromStdString(key), valueOf(value));
            out.push_back(std::move(row));
        }
        server.stop();
    }
    return cache().emplace(table, std::move(out)).first->second;
}

void StandInData::copyTables(const QStringList& tables) {
    StandInSchema::create(tables);
    for (const QString& table : tables) {
        for (const Row& row : rows(table)) StandInSchema::insert(table, downloaded(row));
    }
}

void StandInData::copyCollar(qint64 collarId, const QStringList& loggingTables) {
    StandInSchema::create(QStringList{QStringLiteral("tb_collar")} + loggingTables);
    for (const Row& row : rows(QStringLiteral("tb_collar"))) {
        if (row.value(QStringLiteral("id")).toLongLong() == collarId) {
            StandInSchema::insert(QStringLiteral("tb_collar"), downloaded(row));
        }
    }
    for (const QString& table : loggingTables) {
        for (const Row& row : rows(table)) {
            // The logging tables name their collar column in two ways, so the row itself decides
            // which is read.
            const QVariant owner = row.contains(QStringLiteral("IdCollar")) ? row.value(QStringLiteral("IdCollar"))
                                                                            : row.value(QStringLiteral("Id_Collar"));
            if (owner.toLongLong() == collarId) StandInSchema::insert(table, downloaded(row));
        }
    }
}

}  // namespace kelmaro::test
