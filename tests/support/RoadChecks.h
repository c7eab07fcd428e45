#pragma once

#include "support/RoadRecipes.h"
#include "support/Row.h"

#include <nlohmann/json.hpp>

#include <QString>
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
    // Whether the JSON value is the one a row of ours holds (numbers by value, whatever their
    // JSON kind; texts exactly).
    static bool sameValue(const QVariant& expected, const Json& actual);
    // The first of the recipe's values that the row does not hold, as "column: expected !=
    // actual"; empty when it holds them all.
    static QString mismatch(const RoadRecipe& recipe, const Json& row);
    static QString mismatch(const RoadRecipe& recipe, const Row& row);
    // The rows of the table that the upload's entry for the HoleId carries.
    static std::vector<Json> uploaded(const Json& payload, const QString& holeId, const QString& table);
    // The id under which the stand-in stores the collar of that HoleId (0: none).
    static qint64 serverCollarId(const std::vector<Json>& serverCollars, const QString& holeId);
    // The stand-in's rows of the recipe's table that belong to its collar of that id.
    static std::vector<Json> storedOnServer(const std::vector<Json>& serverRows, const RoadRecipe& recipe,
                                            qint64 serverCollar);
};

}  // namespace kelmaro::test
