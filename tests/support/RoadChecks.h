#pragma once

#include "DevServer.h"
#include "support/RoadRecipes.h"
#include "support/Row.h"

#include <nlohmann/json.hpp>

#include <QString>
#include <optional>
#include <vector>

namespace kelmaro::test {

// What the roads check of a recipe's row wherever it went: our database, the upload the stand-in
// received, the stand-in's store.
class RoadChecks {
public:
    RoadChecks() = delete;
    using Json = nlohmann::ordered_json;

    // The collar's rows of the recipe's table in our database (the collar's own row for the
    // collar tab).
    static Rows localRows(const RoadRecipe& recipe, qint64 collarId);
    // The recipe's row of the collar as logging it leaves it: the one row of its table, holding
    // the recipe's values and pending as new (the collar's own row: edited before its first
    // upload). Null, with the test failed, when it is not so.
    static std::optional<Row> loggedRow(const RoadRecipe& recipe, qint64 collarId);
    // Whether the JSON value is the one a row of ours holds (numbers by value, whatever their
    // JSON kind; texts exactly).
    static bool sameValue(const QVariant& expected, const Json& actual);
    // The first of the recipe's values that the row does not hold, as "column: expected !=
    // actual"; empty when it holds them all.
    static QString mismatch(const RoadRecipe& recipe, const Json& row);
    static QString mismatch(const RoadRecipe& recipe, const Row& row);
    // The rows of the table that the upload's entry for the HoleId carries.
    static std::vector<Json> uploaded(const Json& payload, const QString& holeId, const QString& table);
    // What went wrong with the recipe's row on its way to the stand-in: the upload's entry for
    // the HoleId must carry one row of its table with its values, and the stand-in must store
    // one under its collar of that id; empty when both hold.
    static QString sentAndStored(const RoadRecipe& recipe, const Json& payload, const QString& holeId,
                                 const DevServer& server, qint64 serverCollar);
    // The id under which the stand-in stores the collar of that HoleId (0: none).
    static qint64 serverCollarId(const std::vector<Json>& serverCollars, const QString& holeId);
    // The stand-in's rows of the recipe's table that belong to its collar of that id.
    static std::vector<Json> storedOnServer(const std::vector<Json>& serverRows, const RoadRecipe& recipe,
                                            qint64 serverCollar);
};

}  // namespace kelmaro::test
