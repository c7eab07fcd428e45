// The alteration minerals tab through its real widgets, on the demo collar DH-001 (rows 12.5-60
// and 60-140) in a real local database, with the slot items of the collar's viewing profile.

#include "support/ExpectedErrors.h"
#include "support/GeologyRows.h"
#include "support/StandInSchema.h"
#include "support/TabHost.h"
#include "support/Tasks.h"
#include "tabs/IntervalRules.h"
#include "tabs/TabForm.h"
#include "tabs/TabViews.h"
#include "widgets/DataTable.h"
#include "widgets/SearchableSelect.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kelmaro::test {
namespace AlterationMinsTabCases {

const QString kTable = QStringLiteral("tb_alterationmins");

// Works the tab as a user would, by typing, choosing and pressing, then compares the widgets with
// the rows in the database.
class AlterationMinsTabTest : public TabHost {
protected:
    // The profile is written before the tab is made, because the slot items come from it. The
    // default depth of 250.5 leaves room below the last row, which ends at 140.
    AlterationMinsTab* open(const QStringList& profileFields, qint64 collar = kCollar, double depth = 250.5) {
        loadCollar(collar, GeologyRows::alterationMinsCatalogs(), {kTable});
        GeologyRows::profile(collar, kTable, profileFields);
        return show(new AlterationMinsTab(CollarContext{collar, depth, {}, {}},
                                          [this](bool value) { calls.push_back(value); }));
    }
    Row stored(qint64 id) { return GeologyRows::storedRow(kTable, id); }
    QString cell(int row, int column) const { return table()->model()->rowAt(row).cells.at(column).text; }
    QString text(const QString& edit) const { return lineEdit(edit)->text(); }
    // Edit mode is read from the buttons: Update has taken the place of Add row.
    bool editing() const { return view_->updateButton()->isVisible() && !view_->addRowButton()->isVisible(); }
    // isVisible is true only while the tab itself is on screen, so a hidden tab would answer false
    // for every slot.
    bool blockShown(int slot) const { return view_->form()->slotBlock(slot)->isVisible(); }

    std::vector<bool> calls;
};

const QStringList kAllThree{QStringLiteral("AltMineral1"), QStringLiteral("AltMineral2"),
                            QStringLiteral("AltMineral3")};

TEST_F(AlterationMinsTabTest, NoBlockShowsUntilAMineralIsPicked) {
    open(kAllThree);
    SearchableSelect* picker = select(QStringLiteral("slotPickerSelect"));
    EXPECT_EQ(picker->captionLabel()->text(), QStringLiteral("Choose a alteration mineral"));
    // The label already reads AltMineral1 while no block is open. Choosing that same item below
    // must still count as a choice and open block 1.
    EXPECT_EQ(picker->shownLabel(), QStringLiteral("AltMineral1"));
    for (int slot = 1; slot <= 3; ++slot) EXPECT_FALSE(blockShown(slot)) << slot;
    ASSERT_TRUE(choose(QStringLiteral("slotPickerSelect"), QStringLiteral("AltMineral1")));
    EXPECT_TRUE(blockShown(1));
    // One field has three spellings: AltMin1_Intensity in the data, AltMineral1_Intensity as the
    // caption and AltMinera1_Intensity as the list's heading.
    EXPECT_EQ(view_->form()->caption(QStringLiteral("AltMin1_Intensity"))->text(),
              QStringLiteral("AltMineral1_Intensity"));
    // The list prints the depths as doubles.
    ASSERT_EQ(table()->model()->rowCount(), 2);
    EXPECT_EQ(cell(0, 0), QStringLiteral("12.5"));
    EXPECT_EQ(cell(1, 1), QStringLiteral("140.0"));
    EXPECT_EQ(cell(1, 6), QStringLiteral("Magnetite"));
    EXPECT_EQ(table()->model()->columns().at(3), QStringLiteral("AltMinera1_Intensity"));
    EXPECT_EQ(table()->minimumTableWidth(), 1500);
    // The form starts where the last row ends, at 140.
    EXPECT_EQ(text(QStringLiteral("geolFromEdit")), QStringLiteral("140.0"));
}

TEST_F(AlterationMinsTabTest, AddsRowsInTwoSlotsEditsAndDeletes) {
    open(kAllThree);
    // GeolFrom keeps its prefill of 140.0, so the new row is 140-150.
    type(QStringLiteral("geolToEdit"), QStringLiteral("150"));
    ASSERT_TRUE(choose(QStringLiteral("slotPickerSelect"), QStringLiteral("AltMineral2")));
    ASSERT_TRUE(choose(QStringLiteral("altMineral2Select"), QStringLiteral("Chlorite")));
    // Moving to another slot must not lose the choice made in the first: the save below stores
    // Chlorite from slot 2 together with Strong from slot 3.
    ASSERT_TRUE(choose(QStringLiteral("slotPickerSelect"), QStringLiteral("AltMineral3")));
    ASSERT_TRUE(choose(QStringLiteral("altMin3_IntensitySelect"), QStringLiteral("Strong")));
    // Four choices were made but only two count: the slot picker does not call the page back, the
    // two catalog pick-lists do.
    EXPECT_EQ(calls, std::vector<bool>(2, true));
    press(QStringLiteral("addRowButton"));
    EXPECT_EQ(alertTitle(), QStringLiteral("Success!"));
    EXPECT_EQ(alertText(), QStringLiteral("The 'AlterationMins' data was saved correctly."));
    confirmAlert();
    // The new row takes the id after 1002. It holds catalog codes and not labels, 2 for Chlorite
    // and 4 for Strong, and an empty string where nothing was chosen.
    const Row added = stored(1003);
    EXPECT_EQ(added.value(QStringLiteral("AltMineral2")), QVariant::fromValue<qint64>(2));
    EXPECT_EQ(added.value(QStringLiteral("AltMin3_Intensity")), QVariant::fromValue<qint64>(4));
    EXPECT_EQ(added.value(QStringLiteral("AltMineral1")), QVariant(QStringLiteral("")));
    ASSERT_EQ(table()->model()->rowCount(), 3);
    EXPECT_EQ(cell(2, 4), QStringLiteral("Chlorite"));
    EXPECT_EQ(cell(2, 7), QStringLiteral("Strong"));
    // Block 1 shows after the save; GeolTo and the pick-lists are empty.
    EXPECT_TRUE(blockShown(1));
    EXPECT_EQ(text(QStringLiteral("geolFromEdit")), QStringLiteral("150.0"));
    EXPECT_EQ(text(QStringLiteral("geolToEdit")), QString());
    EXPECT_EQ(select(QStringLiteral("altMineral2Select"))->shownLabel(), QString());

    // A gap passes without a warning; its cell is red.
    type(QStringLiteral("geolFromEdit"), QStringLiteral("155"));
    type(QStringLiteral("geolToEdit"), QStringLiteral("160"));
    // No slot is picked first: the save has already opened block 1.
    ASSERT_TRUE(choose(QStringLiteral("altMineral1Select"), QStringLiteral("Quartz")));
    press(QStringLiteral("addRowButton"));
    EXPECT_EQ(alertTitle(), QStringLiteral("Success!"));
    confirmAlert();
    ASSERT_EQ(table()->model()->rowCount(), 4);
    EXPECT_EQ(table()->model()->rowAt(3).cells.at(0).color, IntervalRules::red());
    EXPECT_EQ(cell(3, 2), QStringLiteral("Quartz"));

    // Edit the second row; a successful Update clears GeolTo only.
    tapRow(1);
    ASSERT_TRUE(waitUntil([&] { return view_->rowActions() != nullptr; }));
    press(QStringLiteral("editRecordButton"));
    // Both conditions are needed before the form is read: the row's actions are gone and the
    // navigator is back at depth 2.
    ASSERT_TRUE(waitUntil([&] { return view_->rowActions() == nullptr && navigator()->depth() == 2; }));
    EXPECT_EQ(text(QStringLiteral("geolFromEdit")), QStringLiteral("60.0"));
    ASSERT_TRUE(choose(QStringLiteral("altMineral1Select"), QStringLiteral("Illite")));
    // 141 reaches into the added row, which starts at 140. The update passes all the same, since
    // an overlap is not refused.
    type(QStringLiteral("geolToEdit"), QStringLiteral("141"));
    press(QStringLiteral("updateButton"));
    EXPECT_EQ(alertText(), QStringLiteral("AlterationMins data has been updated successfully"));
    confirmAlert();
    EXPECT_FALSE(editing());
    EXPECT_EQ(stored(1002).value(QStringLiteral("AltMineral1")), QVariant::fromValue<qint64>(11));
    EXPECT_EQ(stored(1002).value(QStringLiteral("GeolTo")), QVariant(141.0));
    // This row was there before the test and gets 2 on update, whereas the row added above gets 6
    // when it is deleted.
    EXPECT_EQ(stored(1002).value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(2));
    EXPECT_EQ(text(QStringLiteral("geolToEdit")), QString());
    EXPECT_EQ(select(QStringLiteral("altMineral1Select"))->shownLabel(), QStringLiteral("Illite"));
    EXPECT_EQ(cell(1, 2), QStringLiteral("Illite"));

    // Delete the new row.
    tapRow(2);
    ASSERT_TRUE(waitUntil([&] { return view_->rowActions() != nullptr; }));
    press(QStringLiteral("deleteRecordButton"));
    ASSERT_TRUE(waitUntil([&] { return routes().last() == QStringLiteral("deleteDialog"); }));
    press(QStringLiteral("deleteConfirmButton"));
    ASSERT_TRUE(waitUntil([&] { return navigator()->depth() == 2; }));
    EXPECT_EQ(stored(1003).value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(6));
    EXPECT_EQ(table()->model()->rowCount(), 3);
}

TEST_F(AlterationMinsTabTest, AProfileWithOneMineralOffersItAlone) {
    // The lower-case altmineral3 is not taken as a mineral, which leaves a single item.
    open({QStringLiteral("AltMineral2"), QStringLiteral("altmineral3")});
    SearchableSelect* picker = select(QStringLiteral("slotPickerSelect"));
    ASSERT_EQ(picker->items().size(), 1u);
    EXPECT_EQ(picker->items().front().label, QStringLiteral("AltMineral2"));
    // Nothing has the picker's value "1": it shows no label.
    EXPECT_EQ(picker->shownLabel(), QString());
    // The helper answers false because the list has no such item; the picker stays usable for the
    // choice that follows.
    EXPECT_FALSE(choose(QStringLiteral("slotPickerSelect"), QStringLiteral("AltMineral3")));
    ASSERT_TRUE(choose(QStringLiteral("slotPickerSelect"), QStringLiteral("AltMineral2")));
    EXPECT_TRUE(blockShown(2));
    EXPECT_EQ(picker->shownLabel(), QStringLiteral("AltMineral2"));
}

TEST_F(AlterationMinsTabTest, ADepthBeyondTheCollarIsRefused) {
    // A depth of 150 leaves only 140-150 free. 140-151 is in order and touches the last row, so
    // the depth alone is the reason to refuse it.
    open(kAllThree, kCollar, 150);
    type(QStringLiteral("geolToEdit"), QStringLiteral("151"));
    press(QStringLiteral("addRowButton"));
    EXPECT_EQ(alertTitle(), QStringLiteral("Incorrect data"));
    EXPECT_EQ(alertText(), QStringLiteral("The value of GeolTo cannot be greater than TotalDepth of Collar."));
    confirmAlert();
    // The two rows from the start are still the only ones: the refused row did not reach the
    // table.
    EXPECT_EQ(count(kTable), 2);
}

TEST_F(AlterationMinsTabTest, OnALockedCollarNothingIsStored) {
    ExpectedErrors expectedErrors(QStringLiteral("[error]: the collar is locked"));
    // The steps of open are written out here because the locked collar's own row has to be stored
    // before the tab is shown.
    loadCollar(kLockedCollar, GeologyRows::alterationMinsCatalogs(), {kTable});
    Row locked = GeologyRows::intervalRow(1201, 0, 10);
    locked.set(QStringLiteral("IdCollar"), kLockedCollar);
    StandInSchema::insert(kTable, locked);
    GeologyRows::profile(kLockedCollar, kTable, kAllThree);
    show(new AlterationMinsTab(CollarContext{kLockedCollar, 310, {}, {}}, [](bool) {}));
    // Taken after the tab has opened, so the comparison at the end covers only what the attempts
    // below do.
    const Rows before = rows(kTable);
    EXPECT_FALSE(view_->addRowButton()->isEnabled());
    tapRow(0);
    EXPECT_EQ(view_->rowActions(), nullptr);
    // The pick-lists still respond on a locked collar; the lock shows in the Add button, the row's
    // actions and the save.
    ASSERT_TRUE(choose(QStringLiteral("slotPickerSelect"), QStringLiteral("AltMineral3")));
    ASSERT_TRUE(choose(QStringLiteral("altMineral3Select"), QStringLiteral("Alunite")));
    type(QStringLiteral("geolToEdit"), QStringLiteral("20"));
    // The button is disabled, so the save is started on the state itself. This proves that the
    // save refuses a locked collar on its own and does not depend on the button.
    runDetached(view_->state()->save(), QStringLiteral("test"));
    EXPECT_EQ(alertText(), QStringLiteral("The record could not be saved."));
    // Whole rows are compared and not just their number, so a changed value would fail the test as
    // well.
    EXPECT_EQ(rows(kTable), before);
}

}  // namespace
}  // namespace kelmaro::test
