// Renders the lithology tab on the demo collar DH-001 to PNG under <build>/screenshots for a
// person to look at: with its rows, in edit mode, with each of its alerts, the row actions and
// the delete confirmation. Nothing here is asserted beyond reaching each screen.

#include "support/ExpectedErrors.h"
#include "support/StandInSchema.h"
#include "support/TabHost.h"
#include "tabs/TabViews.h"
#include "widgets/ChoiceDialog.h"
#include "widgets/SearchableSelect.h"

#include <gtest/gtest.h>
#include <QTest>

namespace kelmaro::test {
namespace LithologyScreenshotsCases {

// Walks one LithologyTab through a single long session, so each picture depends on what the steps
// before it left in the form, the table and the route stack. SetUp loads the collar, its catalogs
// and tb_lithology before the tab is built on them. The test then types, presses and waits, and
// calls shot() once the wanted screen is up. A failed ASSERT ends the session, since the later
// steps would act on the wrong screen.
class LithologyScreenshots : public TabHost {
protected:
    void SetUp() override {
        TabHost::SetUp();
        loadCollar(kCollar, lithologyCatalogs(), {QStringLiteral("tb_lithology")});
        show(new LithologyTab(CollarContext{kCollar, 250.5, {}, {}}, [](bool) {}));
    }
    void shot(const QString& name) { saveScreenshot(window().window(), QStringLiteral("lithology-") + name); }
};

TEST_F(LithologyScreenshots, RowsEditModeAndAlerts) {
    // The alert shots come from an update whose table is gone.
    ExpectedErrors expectedErrors(QStringLiteral("tb_lithology update[error]"));
    shot(QStringLiteral("rows"));

    // From 260 is greater than To 255, a reversed interval, and the picture is taken without
    // pressing the add button.
    type(QStringLiteral("geolFromEdit"), QStringLiteral("260"));
    type(QStringLiteral("geolToEdit"), QStringLiteral("255"));
    shot(QStringLiteral("flags"));

    type(QStringLiteral("geolFromEdit"), QStringLiteral("x"));
    press(QStringLiteral("addRowButton"));
    ASSERT_NE(topAlert(), nullptr);
    shot(QStringLiteral("alert-incorrect-data"));
    confirmAlert();

    type(QStringLiteral("geolFromEdit"), QStringLiteral("252"));
    type(QStringLiteral("geolToEdit"), QStringLiteral("260"));
    press(QStringLiteral("addRowButton"));
    ASSERT_NE(topAlert(), nullptr);
    shot(QStringLiteral("alert-confirmation"));
    confirmAlert();

    // From and To both equal the 250.5 given to the CollarContext, and the abundances of the two
    // slots, 60 and 40, add up to 100.
    type(QStringLiteral("geolFromEdit"), QStringLiteral("250.5"));
    type(QStringLiteral("geolToEdit"), QStringLiteral("250.5"));
    type(QStringLiteral("lith1AbundEdit"), QStringLiteral("60"));
    ASSERT_TRUE(choose(QStringLiteral("lithology_LocalSelect"), QStringLiteral("Granodiorite")));
    ASSERT_TRUE(choose(QStringLiteral("slotPickerSelect"), QStringLiteral("Lithology 2")));
    type(QStringLiteral("lith2AbundEdit"), QStringLiteral("40"));
    shot(QStringLiteral("slot-2"));
    press(QStringLiteral("addRowButton"));
    ASSERT_NE(topAlert(), nullptr);
    shot(QStringLiteral("alert-success"));
    confirmAlert();
    shot(QStringLiteral("after-save"));

    tapRow(1);
    ASSERT_TRUE(waitUntil([&] { return view_->rowActions() != nullptr; }));
    shot(QStringLiteral("row-actions"));
    press(QStringLiteral("deleteRecordButton"));
    ASSERT_TRUE(waitUntil([&] { return routes().last() == QStringLiteral("deleteDialog"); }));
    shot(QStringLiteral("delete-confirmation"));
    // Cancelling must lead back to the row actions sheet, because the edit button pressed next is
    // on it.
    press(QStringLiteral("deleteCancelButton"));
    ASSERT_TRUE(waitUntil([&] { return routes().last() == QStringLiteral("rowActionsSheet"); }));
    press(QStringLiteral("editRecordButton"));
    ASSERT_TRUE(waitUntil([&] { return view_->rowActions() == nullptr; }));
    shot(QStringLiteral("edit-mode"));

    tap(select(QStringLiteral("lithology_LocalSelect")));
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<ChoiceDialog*>(navigator()->top()) != nullptr; }));
    shot(QStringLiteral("choice-dialog"));
    qobject_cast<ChoiceDialog*>(navigator()->top())->close();
    // Lets the closing of the dialog finish before the update button is pressed.
    QCoreApplication::processEvents();

    // Dropped only now, because the save and the row actions above need the table. The update
    // relies on the edit mode entered earlier.
    StandInSchema::drop(QStringLiteral("tb_lithology"));
    press(QStringLiteral("updateButton"));
    ASSERT_NE(topAlert(), nullptr);
    shot(QStringLiteral("alert-not-saved"));
}

}  // namespace
}  // namespace kelmaro::test
