#pragma once

#include "support/TabActs.h"

#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

namespace kelmaro::test {

// What a geologist logs in each of the fifteen tabs of a new collar on the collar page: the
// collar tab's own form, then one valid row in each listed tab, and the values that row must hold
// wherever it goes (our database, the upload, the server's store, the collar downloaded again).
// The collar is 200 deep and logged from 03/01/2024 to 03/31/2024 by its own form, the first
// recipe; every other row lies within it.
struct RoadRecipe {
    const char* name;
    QString label;         // the collar page's chooser item
    QString table;
    QString collarColumn;  // the column holding the collar's id (empty for the collar itself)
    std::vector<TabAct> acts;
    QString button;  // the form's save button
    QString savedText;
    std::vector<std::pair<QString, QVariant>> values;
};

class RoadRecipes {
public:
    RoadRecipes() = delete;
    // The collar tab first, then the other fourteen in the stand-in's tab order.
    static const std::vector<RoadRecipe>& newCollar();
    static constexpr double kCollarDepth = 200.0;
};

}  // namespace kelmaro::test
