// The mineralisation tab through its real widgets, on the demo collar DH-001 (rows 38-60 and
// 60-140) in a real local database, with the slot items of the collar's viewing profile.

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
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace kelmaro::test {
namespace MineralisationTabCases {

// Drives the mineralisation tab by typing, choosing and pressing, then compares its widgets, its
// alerts and the rows stored in tb_mineralisation. The fixture's open() prepares collar and
// profile before it builds the tab; the input and alert helpers come from TabHost. The steps of a
// test build on each other, so a value changed early alters the expectations after it. Column
// numbers follow one pattern: four leading columns, then three for each mineral slot.
const QString kTable = QStringLiteral("tb_mineralisation");
const QStringList kProfile{QStringLiteral("Mineral1"), QStringLiteral("Mineral4"), QStringLiteral("Mineral12")};

class MineralisationTabTest : public TabHost {
protected:
    // Collar, rows and profile must be in the database before the tab is built, because it is
    // shown at once. The default depth of 250.5 lies below the intervals entered with it; the
    // deepest of them ends at 170.
    MineralisationTab* open(const QStringList& profileFields = kProfile, double depth = 250.5) {
        loadCollar(kCollar, GeologyRows::mineralisationCatalogs(), {kTable});
        GeologyRows::profile(kCollar, kTable, profileFields);
        return show(new MineralisationTab(CollarContext{kCollar, depth, {}, {}},
                                          [this](bool value) { calls.push_back(value); }));
    }
    // Reads from the database and not from the table, so it proves what was written. A deleted row
    // is still found.
    Row stored(qint64 id) { return GeologyRows::storedRow(kTable, id); }
    QString cell(int row, int column) const { return table()->model()->rowAt(row).cells.at(column).text; }
    QString text(const QString& edit) const { return lineEdit(edit)->text(); }
    // Edit mode swaps two buttons, so both are tested. isVisible() is also false while a parent is
    // hidden, so the tab must be on screen.
    bool editing() const { return view_->updateButton()->isVisible() && !view_->addRowButton()->isVisible(); }
    void enter(const QString& edit) { QTest::keyClick(lineEdit(edit), Qt::Key_Return); }

    // What the tab passes to its page callback, in order; GoogleTest's new fixture per test starts
    // it empty.
    std::vector<bool> calls;
};

TEST_F(MineralisationTabTest, ListsTheRowsAndTheProfilesMinerals) {
    open();
    ASSERT_EQ(table()->model()->rowCount(), 2);
    // 4 leading columns plus mineral, style and percentage for 12 slots: 4 + 12 * 3 = 40.
    EXPECT_EQ(table()->model()->columns().size(), 40);
    EXPECT_EQ(table()->minimumTableWidth(), 5000);
    EXPECT_EQ(cell(0, 0), QStringLiteral("38.000"));
    EXPECT_EQ(cell(0, 3), QStringLiteral("3"));
    EXPECT_EQ(cell(0, 4), QStringLiteral("Chalcocite"));
    EXPECT_EQ(cell(0, 5), QStringLiteral("Fracture fill"));
    EXPECT_EQ(cell(0, 6), QStringLiteral("2"));
    // Rule C: the first row is black although it starts at 38.
    EXPECT_EQ(table()->model()->rowAt(0).cells.at(0).color, IntervalRules::black());
    // A new row is proposed to start where the last one ends: after 38-60 and 60-140 that is 140.
    EXPECT_EQ(text(QStringLiteral("geolFromEdit")), QStringLiteral("140.0"));
    SearchableSelect* picker = select(QStringLiteral("slotPickerSelect"));
    EXPECT_EQ(picker->captionLabel()->text(), QStringLiteral("Choose a mineral"));
    EXPECT_EQ(picker->shownLabel(), QStringLiteral("Mineral1"));
    ASSERT_EQ(picker->items().size(), 3u);
    QStringList labels;
    for (const PickListItem& item : picker->items()) labels << item.label;
    // Frees the comparison from the picker's order. As text, Mineral12 sorts before Mineral4,
    // because '1' is less than '4'.
    labels.sort();
    EXPECT_EQ(labels, (QStringList{QStringLiteral("Mineral1"), QStringLiteral("Mineral12"), QStringLiteral("Mineral4")}));
    EXPECT_EQ(view_->form()->caption(QStringLiteral("No_Qtz_Veins"))->text(), QStringLiteral("No_Qtz_veins"));
    EXPECT_EQ(lineEdit(QStringLiteral("no_Qtz_VeinsEdit"))->placeholderText(), QStringLiteral("No_Qtz_Veins"));
    EXPECT_EQ(view_->form()->caption(QStringLiteral("Mineral1_Percent"))->text(), QStringLiteral("Mineral1 %"));
    EXPECT_TRUE(view_->form()->slotBlock(1)->isVisible());
    ASSERT_TRUE(choose(QStringLiteral("slotPickerSelect"), QStringLiteral("Mineral12")));
    EXPECT_TRUE(view_->form()->slotBlock(12)->isVisible());
    EXPECT_FALSE(view_->form()->slotBlock(1)->isVisible());
    EXPECT_EQ(view_->form()->caption(QStringLiteral("MineralStyle12"))->text(), QStringLiteral("Mineral12_Style"));
    // Neither opening the tab nor switching slots calls the page back.
    EXPECT_TRUE(calls.empty());
}

// One script over the row count: 2 at the start, 3 after the save, still 3 after the refused
// overlap, 4 after the gap and 3 after the deletion.
TEST_F(MineralisationTabTest, AddsRowsInTwoSlotsEditsAndDeletes) {
    open();
    type(QStringLiteral("geolToEdit"), QStringLiteral("160"));
    typeText(QStringLiteral("mineral_CommentEdit"), QStringLiteral("Stockwork"));
    type(QStringLiteral("no_Qtz_VeinsEdit"), QStringLiteral("9"));
    ASSERT_TRUE(choose(QStringLiteral("mineral1Select"), QStringLiteral("Pyrite")));
    type(QStringLiteral("mineral1_PercentEdit"), QStringLiteral("60"));
    ASSERT_TRUE(choose(QStringLiteral("slotPickerSelect"), QStringLiteral("Mineral4")));
    ASSERT_TRUE(choose(QStringLiteral("mineral4Select"), QStringLiteral("Molybdenite")));
    ASSERT_TRUE(choose(QStringLiteral("mineralStyle4Select"), QStringLiteral("Veinlets")));
    // 60 for mineral 1 and 50 here give 110.
    type(QStringLiteral("mineral4_PercentEdit"), QStringLiteral("50"));
    // The sum counts the hidden mineral 1 too.
    press(QStringLiteral("addRowButton"));
    EXPECT_EQ(alertTitle(), QStringLiteral("Incorrect data"));
    EXPECT_EQ(alertText(), QStringLiteral("The Mineral % sum must not exceed 100."));
    confirmAlert();
    // 60 + 40 is exactly 100 and passes, so the limit is inclusive. The refusal has kept the form,
    // which is why one field is enough to correct it.
    type(QStringLiteral("mineral4_PercentEdit"), QStringLiteral("40"));
    press(QStringLiteral("addRowButton"));
    EXPECT_EQ(alertTitle(), QStringLiteral("Success!"));
    EXPECT_EQ(alertText(), QStringLiteral("Mineralisation data has been saved successfully"));
    confirmAlert();
    // Pyrite, Molybdenite and Veinlets are three catalog choices, and the count matches them:
    // typing, the slot picker and the two presses add no call.
    EXPECT_EQ(calls, std::vector<bool>(3, true));
    // The seeded rows are 1001 and 1002, so the insert gets 1003.
    const Row added = stored(1003);
    EXPECT_EQ(added.value(QStringLiteral("GeolFrom")), QVariant(140.0));
    EXPECT_EQ(added.value(QStringLiteral("Mineral_Comment")), QVariant(QStringLiteral("Stockwork")));
    EXPECT_EQ(added.value(QStringLiteral("No_Qtz_Veins")), QVariant::fromValue<qint64>(9));
    // Catalog choices are stored by id; the table turns them back into names.
    EXPECT_EQ(added.value(QStringLiteral("Mineral1")), QVariant::fromValue<qint64>(2));
    EXPECT_EQ(added.value(QStringLiteral("Mineral1_Percent")), QVariant::fromValue<qint64>(60));
    EXPECT_EQ(added.value(QStringLiteral("Mineral4")), QVariant::fromValue<qint64>(6));
    EXPECT_EQ(added.value(QStringLiteral("MineralStyle4")), QVariant::fromValue<qint64>(2));
    EXPECT_EQ(added.value(QStringLiteral("Mineral4_Percent")), QVariant::fromValue<qint64>(40));
    ASSERT_EQ(table()->model()->rowCount(), 3);
    EXPECT_EQ(cell(2, 4), QStringLiteral("Pyrite"));
    // Slot n starts at column 4 + 3 * (n - 1), which is 13 for mineral 4; its style follows at 14
    // and its percentage at 15.
    EXPECT_EQ(cell(2, 13), QStringLiteral("Molybdenite"));
    EXPECT_EQ(cell(2, 14), QStringLiteral("Veinlets"));
    EXPECT_EQ(cell(2, 15), QStringLiteral("40"));
    // GeolFrom is the GeolTo as typed; the rest is empty; block 1 shows again.
    EXPECT_EQ(text(QStringLiteral("geolFromEdit")), QStringLiteral("160"));
    EXPECT_EQ(text(QStringLiteral("geolToEdit")), QString());
    EXPECT_EQ(text(QStringLiteral("no_Qtz_VeinsEdit")), QString());
    EXPECT_EQ(text(QStringLiteral("mineral4_PercentEdit")), QString());
    EXPECT_TRUE(view_->form()->slotBlock(1)->isVisible());
    EXPECT_EQ(select(QStringLiteral("slotPickerSelect"))->shownLabel(), QStringLiteral("Mineral1"));

    // An overlap blocks the save with the Confirmation alert.
    type(QStringLiteral("geolFromEdit"), QStringLiteral("150"));
    type(QStringLiteral("geolToEdit"), QStringLiteral("170"));
    press(QStringLiteral("addRowButton"));
    EXPECT_EQ(alertTitle(), QStringLiteral("Confirmation"));
    // The stored depth is printed with a decimal, the typed one just as entered.
    EXPECT_EQ(alertText(), QStringLiteral("The following errors have been detected:\n\n\u2022 Your last GeolTo was "
                                          "\"160.0\" and your GeolFrom is \"150\", therefore you are overlapping "
                                          "values.\n"));
    confirmAlert();
    EXPECT_EQ(count(kTable), 3);
    // A gap is stored without a word; its cell is red.
    type(QStringLiteral("geolFromEdit"), QStringLiteral("165"));
    // GeolTo still holds 170 from the refused row, so this one covers 165-170 and leaves 160-165
    // open.
    ASSERT_TRUE(choose(QStringLiteral("slotPickerSelect"), QStringLiteral("Mineral12")));
    type(QStringLiteral("mineral12_PercentEdit"), QStringLiteral("100"));
    press(QStringLiteral("addRowButton"));
    EXPECT_EQ(alertTitle(), QStringLiteral("Success!"));
    confirmAlert();
    ASSERT_EQ(table()->model()->rowCount(), 4);
    EXPECT_EQ(table()->model()->rowAt(3).cells.at(0).color, IntervalRules::red());
    // Mineral 12 starts at 4 + 3 * 11 = 37, so its percentage is in the last column, 39.
    EXPECT_EQ(cell(3, 39), QStringLiteral("100"));

    // Edit the first row, update it.
    tapRow(0);
    // The button pressed next belongs to the row actions, so they must be open first.
    ASSERT_TRUE(waitUntil([&] { return view_->rowActions() != nullptr; }));
    press(QStringLiteral("editRecordButton"));
    // Waits for the row actions to go and for the navigator to return to depth 2, so that the form
    // is read after the edit fill.
    ASSERT_TRUE(waitUntil([&] { return view_->rowActions() == nullptr && navigator()->depth() == 2; }));
    EXPECT_EQ(text(QStringLiteral("geolFromEdit")), QStringLiteral("38.0"));
    EXPECT_EQ(textEdit(QStringLiteral("mineral_CommentEdit"))->toPlainText(),
              QStringLiteral("Supergene chalcocite blanket"));
    EXPECT_EQ(text(QStringLiteral("mineral1_PercentEdit")), QStringLiteral("2"));
    EXPECT_EQ(select(QStringLiteral("mineral1Select"))->shownLabel(), QStringLiteral("Chalcocite"));
    type(QStringLiteral("mineral1_PercentEdit"), QStringLiteral("5"));
    press(QStringLiteral("updateButton"));
    EXPECT_EQ(alertText(), QStringLiteral("Mineralisation data has been updated successfully"));
    confirmAlert();
    EXPECT_FALSE(editing());
    EXPECT_EQ(stored(1001).value(QStringLiteral("Mineral1_Percent")), QVariant::fromValue<qint64>(5));
    EXPECT_EQ(stored(1001).value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(2));
    EXPECT_EQ(cell(0, 6), QStringLiteral("5"));
    // Unlike a save, an update leaves its values in the form.
    EXPECT_EQ(text(QStringLiteral("mineral1_PercentEdit")), QStringLiteral("5"));

    // Delete the second row.
    tapRow(1);
    ASSERT_TRUE(waitUntil([&] { return view_->rowActions() != nullptr; }));
    press(QStringLiteral("deleteRecordButton"));
    ASSERT_TRUE(waitUntil([&] { return routes().last() == QStringLiteral("deleteDialog"); }));
    press(QStringLiteral("deleteConfirmButton"));
    ASSERT_TRUE(waitUntil([&] { return navigator()->depth() == 2; }));
    // A deletion keeps the row and sets its status to 0; the table then leaves it out.
    EXPECT_EQ(stored(1002).value(QStringLiteral("status")), QVariant::fromValue<qint64>(0));
    EXPECT_EQ(table()->model()->rowCount(), 3);
}

// Return tests mineral 1 alone and at once; mineral 4 takes 150 without an alert until ADD ROW.
TEST_F(MineralisationTabTest, TheFirstPercentageIsCheckedOnEnterWithItsOwnAlert) {
    open();
    // One value for each way to fail: above the range, empty, below it, not a number.
    const char* refused[] = {"150", "", "-1", "abc"};
    for (const char* typed : refused) {
        type(QStringLiteral("mineral1_PercentEdit"), QString::fromUtf8(typed));
        enter(QStringLiteral("mineral1_PercentEdit"));
        EXPECT_EQ(alertTitle(), QStringLiteral("Mineral1 %.")) << typed;
        EXPECT_EQ(alertText(), QStringLiteral("The field 'Mineral1 %' must be between 0-100."));
        EXPECT_EQ(text(QStringLiteral("mineral1_PercentEdit")), QString());
        confirmAlert();
    }
    type(QStringLiteral("mineral1_PercentEdit"), QStringLiteral("100"));
    enter(QStringLiteral("mineral1_PercentEdit"));
    EXPECT_EQ(alertTitle(), QString());
    EXPECT_EQ(text(QStringLiteral("mineral1_PercentEdit")), QStringLiteral("100"));
    // Leaving the input tests nothing; the other minerals wait for ADD ROW.
    type(QStringLiteral("mineral1_PercentEdit"), QStringLiteral("150"));
    lineEdit(QStringLiteral("geolToEdit"))->setFocus();
    EXPECT_EQ(alertTitle(), QString());
    // Removes the 150 from mineral 1, which could otherwise be the reason for the refusal below.
    type(QStringLiteral("mineral1_PercentEdit"), QString());
    ASSERT_TRUE(choose(QStringLiteral("slotPickerSelect"), QStringLiteral("Mineral4")));
    type(QStringLiteral("mineral4_PercentEdit"), QStringLiteral("150"));
    enter(QStringLiteral("mineral4_PercentEdit"));
    EXPECT_EQ(alertTitle(), QString());
    type(QStringLiteral("geolToEdit"), QStringLiteral("150"));
    press(QStringLiteral("addRowButton"));
    // 150 would break the limit on the sum too, but the test of the single field speaks first. It
    // names the column, not the caption.
    EXPECT_EQ(alertText(), QStringLiteral("The Mineral4_Percent data cannot be greater than 100."));
}

// Neither entry yields a slot: mineral2 differs in case from the slot names, and Mineral_Comment
// has no slot number.
TEST_F(MineralisationTabTest, AProfileWithoutMineralsLeavesBlockOneAlone) {
    open({QStringLiteral("mineral2"), QStringLiteral("Mineral_Comment")});
    SearchableSelect* picker = select(QStringLiteral("slotPickerSelect"));
    EXPECT_TRUE(picker->items().empty());
    EXPECT_EQ(picker->shownLabel(), QString());
    EXPECT_TRUE(view_->form()->slotBlock(1)->isVisible());
    EXPECT_FALSE(view_->form()->slotBlock(2)->isVisible());
    // Every field of the form shows.
    EXPECT_TRUE(lineEdit(QStringLiteral("no_Qtz_VeinsEdit"))->isVisible());
    EXPECT_TRUE(textEdit(QStringLiteral("mineral_CommentEdit"))->isVisible());
}

// The lock is checked at the widgets and again in the save itself, called without its button.
TEST_F(MineralisationTabTest, OnALockedCollarNothingIsStored) {
    ExpectedErrors expectedErrors(QStringLiteral("[error]: the collar is locked"));
    loadCollar(kLockedCollar, GeologyRows::mineralisationCatalogs(), {kTable});
    // open() does not serve here, as this row has to be stored before the tab is shown.
    Row locked = GeologyRows::intervalRow(1201, 0, 10);
    locked.set(QStringLiteral("IdCollar"), kLockedCollar);
    StandInSchema::insert(kTable, locked);
    GeologyRows::profile(kLockedCollar, kTable, kProfile);
    show(new MineralisationTab(CollarContext{kLockedCollar, 310, {}, {}}, [](bool) {}));
    // Taken once the tab is shown, so the comparison at the end covers the steps from here on.
    const Rows before = rows(kTable);
    EXPECT_FALSE(view_->addRowButton()->isEnabled());
    tapRow(0);
    EXPECT_EQ(view_->rowActions(), nullptr);
    // The pick-lists, the picker and the "Mineral1 %" test still work.
    ASSERT_TRUE(choose(QStringLiteral("mineral1Select"), QStringLiteral("Galena")));
    type(QStringLiteral("mineral1_PercentEdit"), QStringLiteral("101"));
    enter(QStringLiteral("mineral1_PercentEdit"));
    EXPECT_EQ(alertTitle(), QStringLiteral("Mineral1 %."));
    confirmAlert();
    ASSERT_TRUE(choose(QStringLiteral("slotPickerSelect"), QStringLiteral("Mineral4")));
    // The stored row is 0-10, so 20 is a valid end and the refusal comes from the lock. The
    // refused 101 no longer counts, because its alert empties the field.
    type(QStringLiteral("geolToEdit"), QStringLiteral("20"));
    // Add Row is disabled; calling the state directly reaches the refusal behind it.
    runDetached(view_->state()->save(), QStringLiteral("test"));
    EXPECT_EQ(alertText(), QStringLiteral("The record could not be saved."));
    EXPECT_EQ(rows(kTable), before);
}

}  // namespace
}  // namespace kelmaro::test
