#pragma once

#include "support/CollarPageTabHost.h"
#include "support/DrillingRecipes.h"
#include "support/Row.h"

#include <gtest/gtest.h>
#include <optional>

namespace kelmaro::test {

// The steps a geologist takes in a drilling tab that lists rows, driven by its recipe through the
// real widgets: wherever the tab is hosted (alone, or on the collar page), the same steps must
// show the same things. A test names the host by its open().
class DrillingTabSteps : public CollarPageTabHost, public ::testing::WithParamInterface<DrillingRecipe> {
protected:
    void SetUp() override;

    // Shows the recipe's tab on the collar DH-001; answers it once it has loaded.
    virtual TabView* open() = 0;

    // Refuses a hard check with "Incorrect data", adds a row ("Success!", the list reloads),
    // edits and updates a row, deletes one.
    void addRefuseEditAndDelete();
    // On a locked collar: no button or row action writes, and the flows refuse at the write.
    void lockedCollarStoresNothing();

    Rows stored();
    std::optional<Row> storedRow(qint64 id);
    int listed() const;
    bool anyCell(int column, const QString& text) const;
    void openRowActions(int row);

    std::vector<bool> calls;
};

// Names each case after its recipe.
std::string drillingRecipeName(const ::testing::TestParamInfo<DrillingRecipe>& info);

}  // namespace kelmaro::test
