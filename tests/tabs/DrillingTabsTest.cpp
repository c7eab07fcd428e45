// The four drilling tabs that list rows, through their real widgets on the demo collar DH-001
// (250.5 deep, dated 2024-03-05 to 2024-03-19) in a real local database, each hosted alone: each
// adds a row and reloads its list, refuses a hard check with "Incorrect data", edits and updates
// a row and deletes one; on a locked collar none of them stores, updates or deletes anything.

#include "support/DrillingTabSteps.h"
#include "support/ExpectedErrors.h"

#include <gtest/gtest.h>

namespace kelmaro::test {
namespace DrillingTabsCases {

class DrillingTabs : public DrillingTabSteps {
protected:
    TabView* open() override {
        return show(GetParam().make([this](bool value) { calls.push_back(value); }));
    }
};

TEST_P(DrillingTabs, AddRefuseEditAndDeleteThroughTheWidgets) {
    addRefuseEditAndDelete();
}

TEST_P(DrillingTabs, OnALockedCollarNothingIsStoredUpdatedOrDeleted) {
    ExpectedErrors expectedErrors(QStringLiteral("[error]: the collar is locked"));
    lockedCollarStoresNothing();
}

INSTANTIATE_TEST_SUITE_P(Tabs, DrillingTabs, ::testing::ValuesIn(DrillingRecipes::all()), drillingRecipeName);

}  // namespace
}  // namespace kelmaro::test
