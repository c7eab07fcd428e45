// The lithology tab through its real widgets, on the demo collar DH-001 (rows 0-12.5, 12.5-140
// and 140-250.5) in a real local database.

#include "support/ExpectedErrors.h"
#include "support/StandInSchema.h"
#include "support/TabHost.h"
#include "support/Tasks.h"
#include "tabs/IntervalRules.h"
#include "tabs/TabForm.h"
#include "tabs/TabViews.h"
#include "widgets/DataTable.h"
#include "widgets/SearchableSelect.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace kelmaro::test {
namespace LithologyTabCases {

const QString kTable = QStringLiteral("tb_lithology");

// Each test shows the tab through open() or show(), drives its widgets by object name with the
// inherited helpers, and then compares two views of the result: what the list and form display,
// and what the table holds when it is read back through db(). The helpers below wrap steps that
// need waiting, since the sheet and the dialog are awaited rather than expected at once.
class LithologyTabTest : public TabHost {
protected:
    // The demo collar; `keepLastRow` false drops the 140-250.5 row, so that the list ends at 140.
    LithologyTab* open(bool keepLastRow = true, qint64 collar = kCollar, double depth = 250.5) {
        // The rows must be loaded before the tab is built and before the DELETE below, so that the
        // tab's first listing already sees the data the test wants.
        loadCollar(collar, lithologyCatalogs(), {kTable});
        // The row 140-250.5 ends exactly at the default depth, so nothing deeper can follow it
        // without a depth warning. Tests that add a row therefore drop it and continue from 140.
        if (!keepLastRow) db()->exec(QStringLiteral("DELETE FROM tb_lithology WHERE Id=1003"));
        // The callback captures the fixture and records each value it gets, so a test can check
        // how often the tab called back and with what.
        return show(
            new LithologyTab(CollarContext{collar, depth, {}, {}}, [this](bool value) { calls.push_back(value); }));
    }
    // Reads by Id without filtering on status, so a deleted row, which stays in the table with
    // status 0, is still found. When nothing matches, the failure is recorded and an empty Row
    // returned, because front() on an empty result would be undefined.
    Row stored(qint64 id) {
        const Rows found = db()->query(QStringLiteral("SELECT * FROM tb_lithology WHERE Id=?"), {id});
        EXPECT_EQ(found.size(), 1u) << id;
        return found.empty() ? Row{} : found.front();
    }
    // Takes the highest Id as the latest insert, over all collars. The table must hold at least
    // one row, since front() is called unchecked.
    Row newest() { return db()->query(QStringLiteral("SELECT * FROM tb_lithology ORDER BY Id DESC LIMIT 1")).front(); }
    // Counts only rows with status 1, so a delete lowers the number although the row remains. The
    // collar Id is fixed at 500 and does not follow the collar given to open().
    qint64 liveRows() {
        return db()
            ->query(QStringLiteral("SELECT COUNT(*) FROM tb_lithology WHERE IdCollar=500 AND status=1"))
            .front()
            .valueAt(0)
            .toLongLong();
    }
    // Returns the displayed text, not the stored value: 12.5 reads "12.500" and an abundance reads
    // as a percentage. Row and column count from 0.
    QString cell(int row, int column) const { return table()->model()->rowAt(row).cells.at(column).text; }
    QString text(const QString& edit) const { return lineEdit(edit)->text(); }
    // Taps the row and picks "Edit record" in the sheet.
    void editRow(int row) {
        // The tap only starts the opening of the sheet, so its button cannot be pressed before
        // rowActions() is set. A failed ASSERT leaves this helper but not the calling test, which
        // runs on.
        tapRow(row);
        ASSERT_TRUE(waitUntil([&] { return view_->rowActions() != nullptr; }));
        press(QStringLiteral("editRecordButton"));
        // Depth 2 is the tab with nothing above it. Waiting for it as well as for the sheet's end
        // matters because a button that is still covered takes no press.
        ASSERT_TRUE(waitUntil([&] { return view_->rowActions() == nullptr && navigator()->depth() == 2; }));
    }
    // Goes through both layers, the sheet and then the dialog, and returns once confirming has
    // closed the two of them. The row is a position in the current list, so later rows move up by
    // one after each delete.
    void deleteRow(int row) {
        tapRow(row);
        ASSERT_TRUE(waitUntil([&] { return view_->rowActions() != nullptr; }));
        press(QStringLiteral("deleteRecordButton"));
        ASSERT_TRUE(waitUntil([&] { return routes().last() == QStringLiteral("deleteDialog"); }));
        press(QStringLiteral("deleteConfirmButton"));
        ASSERT_TRUE(waitUntil([&] { return navigator()->depth() == 2; }));
    }
    // Edit mode is read from the buttons the user sees. Both conditions are needed: Update must be
    // shown and Add Row hidden, so a half-switched view does not count as editing.
    bool editing() const { return view_->updateButton()->isVisible() && !view_->addRowButton()->isVisible(); }

    // One entry for each call from a tab built by open(), in order, holding the argument passed.
    std::vector<bool> calls;
};

TEST_F(LithologyTabTest, ListsTheCollarsRowsWithTheirNamesAndPrefills) {
    LithologyTab* tab = open();
    // Asserted rather than expected, because the cell reads below index into these rows. Index 1
    // is the row 12.5-140.
    ASSERT_EQ(table()->model()->rowCount(), 3);
    EXPECT_EQ(table()->model()->columns().size(), 31);
    EXPECT_EQ(table()->minimumTableWidth(), 5000);
    EXPECT_EQ(cell(1, 0), QStringLiteral("12.500"));
    EXPECT_EQ(cell(1, 1), QStringLiteral("140.000"));
    EXPECT_EQ(cell(1, 2), QStringLiteral("Andesite porphyry with plagioclase phenocrysts"));
    EXPECT_EQ(cell(1, 3), QStringLiteral("Andesite porphyry"));
    EXPECT_EQ(cell(1, 4), QStringLiteral("Sharp"));
    EXPECT_EQ(cell(1, 5), QStringLiteral("80%"));   // code 82
    EXPECT_EQ(cell(1, 10), QStringLiteral("20%"));  // Lith2Abund, code 22
    EXPECT_EQ(cell(1, 15), QString());              // Lith3Abund, code 0 names nothing
    EXPECT_EQ(cell(1, 30), QStringLiteral("Volcanic"));
    // GeolFrom is prefilled with the end of the last row, 250.5 here, so that the next interval
    // starts where the list stops.
    EXPECT_EQ(text(QStringLiteral("geolFromEdit")), QStringLiteral("250.5"));
    EXPECT_EQ(tab->state()->lastGeolTo(), 250.5);
    // No field depends on the viewing profile; slot 1 shows under "Lithology 1".
    EXPECT_TRUE(lineEdit(QStringLiteral("lith1AbundEdit"))->isVisible());
    EXPECT_FALSE(lineEdit(QStringLiteral("lith2AbundEdit"))->isVisible());
    EXPECT_EQ(select(QStringLiteral("slotPickerSelect"))->shownLabel(), QStringLiteral("Lithology 1"));
    EXPECT_TRUE(view_->addRowButton()->isEnabled());
}

TEST_F(LithologyTabTest, AddsARowAndReloadsTheListWithTheNames) {
    open(false);
    // The prefill is written with one decimal, while the list shows the same depth as "140.000".
    // The field is compared as text, so the format counts.
    EXPECT_EQ(text(QStringLiteral("geolFromEdit")), QStringLiteral("140.0"));
    type(QStringLiteral("geolToEdit"), QStringLiteral("200"));
    typeText(QStringLiteral("geology_CommentEdit"), QStringLiteral("Granodiorite"));
    ASSERT_TRUE(choose(QStringLiteral("lithology_LocalSelect"), QStringLiteral("Granodiorite")));
    ASSERT_TRUE(choose(QStringLiteral("lithContactSelect"), QStringLiteral("Intrusive")));
    // The field takes the bare percentage; the code for it is looked at after saving, and the list
    // shows it with a percent sign.
    type(QStringLiteral("lith1AbundEdit"), QStringLiteral("70"));
    ASSERT_TRUE(choose(QStringLiteral("lith1ColorSelect"), QStringLiteral("White")));
    // A hidden slot keeps what it holds and is stored too.
    ASSERT_TRUE(choose(QStringLiteral("slotPickerSelect"), QStringLiteral("Lithology 3")));
    EXPECT_TRUE(lineEdit(QStringLiteral("lith3AbundEdit"))->isVisible());
    EXPECT_FALSE(lineEdit(QStringLiteral("lith1AbundEdit"))->isVisible());
    type(QStringLiteral("lith3AbundEdit"), QStringLiteral("30"));
    // This is the fourth choice that counts, after the local lithology, the contact and the
    // colour. The slot picker was also used above, but it adds no entry, so the expected total is
    // 4 and not 5.
    ASSERT_TRUE(choose(QStringLiteral("lithology_CategorySelect"), QStringLiteral("Intrusive")));
    // Every pick-list choice calls the collar page back; the slot picker and typing do not.
    EXPECT_EQ(calls, std::vector<bool>(4, true));

    press(QStringLiteral("addRowButton"));
    EXPECT_EQ(alertTitle(), QStringLiteral("Success!"));
    EXPECT_EQ(alertText(), QStringLiteral("Lithology data has been saved successfully"));
    EXPECT_FALSE(overlayShown());
    const Row row = newest();
    // An added row carries status_sync 4. The other tests in this file see 2 after an update and 3
    // after a delete, so the value tells the kinds of write apart.
    EXPECT_EQ(row.value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(4));
    EXPECT_EQ(row.value(QStringLiteral("GeolFrom")), QVariant(140.0));
    EXPECT_EQ(row.value(QStringLiteral("GeolTo")), QVariant(200.0));
    // The column stores a code, not the typed number: 70 becomes 72 and 30 becomes 32. Slot 2 was
    // never filled and is stored as 0, which the list and the form show as empty.
    EXPECT_EQ(row.value(QStringLiteral("Lith1Abund")), QVariant::fromValue<qint64>(72));
    EXPECT_EQ(row.value(QStringLiteral("Lith3Abund")), QVariant::fromValue<qint64>(32));
    EXPECT_EQ(row.value(QStringLiteral("Lith2Abund")), QVariant::fromValue<qint64>(0));
    confirmAlert();

    // Two rows were left after the DELETE, so the new one makes three and stands last, at index 2.
    ASSERT_EQ(table()->model()->rowCount(), 3);
    EXPECT_EQ(cell(2, 0), QStringLiteral("140.000"));
    EXPECT_EQ(cell(2, 1), QStringLiteral("200.000"));
    EXPECT_EQ(cell(2, 3), QStringLiteral("Granodiorite"));
    EXPECT_EQ(cell(2, 4), QStringLiteral("Intrusive"));
    EXPECT_EQ(cell(2, 5), QStringLiteral("70%"));
    EXPECT_EQ(cell(2, 9), QStringLiteral("White"));
    EXPECT_EQ(cell(2, 15), QStringLiteral("30%"));
    // GeolFrom takes the GeolTo as typed; everything else is empty; slot 1 shows again.
    EXPECT_EQ(text(QStringLiteral("geolFromEdit")), QStringLiteral("200"));
    EXPECT_EQ(text(QStringLiteral("geolToEdit")), QString());
    EXPECT_EQ(textEdit(QStringLiteral("geology_CommentEdit"))->toPlainText(), QString());
    EXPECT_EQ(select(QStringLiteral("lithology_LocalSelect"))->shownLabel(), QString());
    EXPECT_EQ(text(QStringLiteral("lith1AbundEdit")), QString());
    EXPECT_EQ(text(QStringLiteral("lith3AbundEdit")), QString());
    EXPECT_TRUE(lineEdit(QStringLiteral("lith1AbundEdit"))->isVisible());
    EXPECT_EQ(select(QStringLiteral("slotPickerSelect"))->shownLabel(), QStringLiteral("Lithology 1"));
}

TEST_F(LithologyTabTest, AGapWarnsAndStoresNothing) {
    open(false);
    // The list ends at 140, so a start of 150 leaves a gap of 10.
    type(QStringLiteral("geolFromEdit"), QStringLiteral("150"));
    // The live flag: GeolFrom differs from the last GeolTo.
    EXPECT_TRUE(view_->state()->geolFromMismatch());
    // 160 lies above 150 and below the depth of 250.5, so the gap is the only thing there is to
    // report.
    type(QStringLiteral("geolToEdit"), QStringLiteral("160"));
    press(QStringLiteral("addRowButton"));
    EXPECT_EQ(alertTitle(), QStringLiteral("Confirmation"));
    // The two numbers are formatted differently: the last GeolTo comes from the list as "140.0",
    // while GeolFrom is quoted as it was typed, "150".
    EXPECT_EQ(alertText(), QStringLiteral("The following errors have been detected:\n\n\u2022 Your last GeolTo was "
                                          "\"140.0\" and your GeolFrom is \"150\", so there is a difference.\n"));
    // Without a Cancel button the alert offers no choice between saving and going back. Despite
    // its title it can only be acknowledged, and the row is refused.
    EXPECT_FALSE(topAlert()->showsCancel());
    // The overlay has to be gone on the refused path too, since it would take the clicks meant for
    // the form.
    EXPECT_FALSE(overlayShown());
    confirmAlert();
    // Still the two rows from before, and the typed values stay in the form so that they can be
    // corrected.
    EXPECT_EQ(liveRows(), 2);
    EXPECT_EQ(text(QStringLiteral("geolFromEdit")), QStringLiteral("150"));
    EXPECT_EQ(text(QStringLiteral("geolToEdit")), QStringLiteral("160"));

    // Corrected to the last GeolTo, the next ADD ROW validates afresh and stores.
    type(QStringLiteral("geolFromEdit"), QStringLiteral("140"));
    // The flag follows the typing and is cleared before any press. "140" matches the last GeolTo
    // although the prefill had been written "140.0".
    EXPECT_FALSE(view_->state()->geolFromMismatch());
    press(QStringLiteral("addRowButton"));
    EXPECT_EQ(alertTitle(), QStringLiteral("Success!"));
    EXPECT_EQ(liveRows(), 3);
}

TEST_F(LithologyTabTest, AnInvalidIntervalShowsIncorrectDataAndADepthBeyondTheCollarWarns) {
    open(false);
    // "1a" begins with a digit but is not a number as a whole, so it is refused. GeolTo is valid
    // here, which leaves GeolFrom as the only cause.
    type(QStringLiteral("geolFromEdit"), QStringLiteral("1a"));
    type(QStringLiteral("geolToEdit"), QStringLiteral("160"));
    press(QStringLiteral("addRowButton"));
    EXPECT_EQ(alertTitle(), QStringLiteral("Incorrect data"));
    EXPECT_EQ(alertText(), QStringLiteral("Please enter the GeolFrom (numeric)"));
    EXPECT_FALSE(overlayShown());
    confirmAlert();

    type(QStringLiteral("geolFromEdit"), QStringLiteral("140"));
    // 130 lies before the start at 140, which raises the live flag while typing and the hard error
    // on the press.
    type(QStringLiteral("geolToEdit"), QStringLiteral("130"));
    EXPECT_TRUE(view_->state()->geolToInvalid());
    press(QStringLiteral("addRowButton"));
    EXPECT_EQ(alertText(), QStringLiteral("The value of GeolFrom cannot be greater than GeolTo."));
    confirmAlert();

    // 260 is greater than 140, so the order is right again, but it exceeds the depth of 250.5.
    // GeolFrom equals the last GeolTo, so no gap joins the list of warnings.
    type(QStringLiteral("geolToEdit"), QStringLiteral("260"));
    // The live flag stays down although 260 is too deep: it covers the order of the two values,
    // and the depth is reported on the press.
    EXPECT_FALSE(view_->state()->geolToInvalid());
    press(QStringLiteral("addRowButton"));
    EXPECT_EQ(alertTitle(), QStringLiteral("Confirmation"));
    EXPECT_EQ(alertText(), QStringLiteral("The following errors have been detected:\n\n\u2022 The value of GeolTo "
                                          "cannot be greater than TotalDepth(250.5) of Collar.\n"));
    confirmAlert();
    // None of the three refused presses stored a row.
    EXPECT_EQ(liveRows(), 2);
}

TEST_F(LithologyTabTest, EditsARowByTappingItAndUpdatesIt) {
    open();
    // Index 1 is the row with Id 1002, which is read back after the update.
    editRow(1);
    EXPECT_TRUE(editing());
    EXPECT_EQ(text(QStringLiteral("geolFromEdit")), QStringLiteral("12.5"));
    EXPECT_EQ(text(QStringLiteral("geolToEdit")), QStringLiteral("140.0"));
    EXPECT_EQ(textEdit(QStringLiteral("geology_CommentEdit"))->toPlainText(),
              QStringLiteral("Andesite porphyry with plagioclase phenocrysts"));
    EXPECT_EQ(select(QStringLiteral("lithology_LocalSelect"))->shownLabel(), QStringLiteral("Andesite porphyry"));
    // The form shows the percentage without its sign, so code 82 appears as "80" here and as "80%"
    // in the list. Code 0 leaves the field of slot 3 empty.
    EXPECT_EQ(text(QStringLiteral("lith1AbundEdit")), QStringLiteral("80"));
    EXPECT_EQ(text(QStringLiteral("lith2AbundEdit")), QStringLiteral("20"));
    EXPECT_EQ(text(QStringLiteral("lith3AbundEdit")), QString());
    EXPECT_EQ(select(QStringLiteral("lithology_CategorySelect"))->shownLabel(), QStringLiteral("Volcanic"));
    // The edit fill runs no live reaction and calls nobody.
    EXPECT_TRUE(calls.empty());

    typeText(QStringLiteral("geology_CommentEdit"), QStringLiteral("Andesite, altered"));
    type(QStringLiteral("lith1AbundEdit"), QStringLiteral("75"));
    // The next row starts at 140, so 141 overlaps it by 1. The update is stored all the same, and
    // the overlap shows afterwards as a colour in the list.
    type(QStringLiteral("geolToEdit"), QStringLiteral("141"));
    press(QStringLiteral("updateButton"));
    EXPECT_EQ(alertTitle(), QStringLiteral("Success!"));
    EXPECT_EQ(alertText(), QStringLiteral("Lithology data has been updated successfully"));
    confirmAlert();
    const Row row = stored(1002);
    EXPECT_EQ(row.value(QStringLiteral("Geology_Comment")), QVariant(QStringLiteral("Andesite, altered")));
    // The typed 75 is stored as code 77, the same step of 2 as on an insert.
    EXPECT_EQ(row.value(QStringLiteral("Lith1Abund")), QVariant::fromValue<qint64>(77));
    EXPECT_EQ(row.value(QStringLiteral("GeolTo")), QVariant(141.0));
    EXPECT_EQ(row.value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(2));
    EXPECT_FALSE(editing());
    EXPECT_EQ(cell(1, 1), QStringLiteral("141.000"));
    EXPECT_EQ(cell(1, 5), QStringLiteral("75%"));
    // The next row now starts away from 141: red.
    EXPECT_EQ(table()->model()->rowAt(2).cells.at(0).color, IntervalRules::red());
    // Nothing is cleared; the reload prefills GeolFrom.
    EXPECT_EQ(text(QStringLiteral("geolFromEdit")), QStringLiteral("250.5"));
    // This differs from adding a row, where the abundance fields are emptied after the save.
    EXPECT_EQ(text(QStringLiteral("lith1AbundEdit")), QStringLiteral("75"));
}

TEST_F(LithologyTabTest, AnUpdateIsCheckedWithoutTheGapButWithTheDepth) {
    open();
    // Index 0 is Id 1001, the row 0-12.5.
    editRow(0);
    type(QStringLiteral("geolToEdit"), QStringLiteral("260"));
    press(QStringLiteral("updateButton"));
    EXPECT_EQ(alertTitle(), QStringLiteral("Confirmation"));
    EXPECT_EQ(alertText(), QStringLiteral("The following errors have been detected:\n\n\u2022 The value of GeolTo "
                                          "cannot be greater than TotalDepth(250.5) of Collar.\n"));
    confirmAlert();
    // A refused update keeps edit mode, so the user can correct the values and press Update again
    // for the same row.
    EXPECT_TRUE(editing());
    EXPECT_EQ(stored(1001).value(QStringLiteral("GeolTo")), QVariant(12.5));

    // GeolTo still reads 260 at this point. That only the text about GeolFrom appears shows that a
    // missing number takes precedence over the depth warning.
    type(QStringLiteral("geolFromEdit"), QString());
    press(QStringLiteral("updateButton"));
    EXPECT_EQ(alertText(), QStringLiteral("Please enter the GeolFrom (numeric)"));
    confirmAlert();
    EXPECT_TRUE(editing());

    // A GeolFrom far from the last GeolTo raises no gap in edit mode.
    type(QStringLiteral("geolFromEdit"), QStringLiteral("1"));
    type(QStringLiteral("geolToEdit"), QStringLiteral("12.5"));
    press(QStringLiteral("updateButton"));
    EXPECT_EQ(alertTitle(), QStringLiteral("Success!"));
    EXPECT_EQ(stored(1001).value(QStringLiteral("GeolFrom")), QVariant(1.0));
}

TEST_F(LithologyTabTest, DeletesARowAfterTheConfirmation) {
    open();
    // The steps are written out instead of using deleteRow(), because this test has to stop at the
    // dialog and cancel it once.
    tapRow(2);
    ASSERT_TRUE(waitUntil([&] { return view_->rowActions() != nullptr; }));
    press(QStringLiteral("deleteRecordButton"));
    ASSERT_TRUE(waitUntil([&] { return routes().last() == QStringLiteral("deleteDialog"); }));
    // Cancel closes the dialog; the sheet stays open.
    press(QStringLiteral("deleteCancelButton"));
    ASSERT_TRUE(waitUntil([&] { return routes().last() == QStringLiteral("rowActionsSheet"); }));
    // Cancelling has written nothing; all three rows still count.
    EXPECT_EQ(liveRows(), 3);
    press(QStringLiteral("deleteRecordButton"));
    ASSERT_TRUE(waitUntil([&] { return routes().last() == QStringLiteral("deleteDialog"); }));
    press(QStringLiteral("deleteConfirmButton"));
    // One confirmation closes the dialog and the sheet beneath it, which brings the depth back to
    // 2.
    ASSERT_TRUE(waitUntil([&] { return navigator()->depth() == 2; }));
    EXPECT_EQ(liveRows(), 2);
    // The delete only marks the row: it stays in the table with status 0, and status_sync becomes
    // 3.
    EXPECT_EQ(stored(1003).value(QStringLiteral("status")), QVariant::fromValue<qint64>(0));
    EXPECT_EQ(stored(1003).value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(3));
    EXPECT_EQ(table()->model()->rowCount(), 2);
    // The last GeolTo is taken from the rows that remain. With 140-250.5 gone it falls back from
    // 250.5 to 140.
    EXPECT_EQ(view_->state()->lastGeolTo(), 140);
}

TEST_F(LithologyTabTest, OnALockedCollarNothingIsStoredAndNoRowActionsOpen) {
    loadCollar(kLockedCollar, lithologyCatalogs(), {kTable});
    show(new LithologyTab(CollarContext{kLockedCollar, 310, {}, {}}, [](bool) {}));
    // There must be a row to tap; with an empty list the missing sheet below would prove nothing.
    ASSERT_GT(table()->model()->rowCount(), 0);
    EXPECT_TRUE(view_->state()->collarLocked());
    EXPECT_FALSE(view_->addRowButton()->isEnabled());
    // A disabled button takes no press, and the absence of an alert shows that no save was
    // attempted.
    EXPECT_FALSE(tryPress(QStringLiteral("addRowButton")));
    EXPECT_EQ(alertTitle(), QString());
    tapRow(0);
    EXPECT_EQ(view_->rowActions(), nullptr);
    EXPECT_EQ(navigator()->depth(), 2);
    // The pick-lists and the slot picker still work.
    ASSERT_TRUE(choose(QStringLiteral("slotPickerSelect"), QStringLiteral("Lithology 2")));
    ASSERT_TRUE(choose(QStringLiteral("lith2ColorSelect"), QStringLiteral("Green")));
}

TEST_F(LithologyTabTest, ALockThatArrivesLaterIsCheckedAtEveryWrite) {
    ExpectedErrors expectedErrors(QStringLiteral("[error]: the collar is locked"));
    open(false);
    // The whole table is kept for comparison at the end, so that an insert, an update or a delete
    // that slips through would each show up.
    const Rows before = rows(kTable);
    // Edit mode entered, and the sheet of another row left open, before the collar is locked.
    editRow(0);
    tapRow(1);
    ASSERT_TRUE(waitUntil([&] { return view_->rowActions() != nullptr; }));
    // The lock is written straight to the database, without telling the tab. The open sheet and
    // the edit mode still date from the time before it.
    db()->exec(QStringLiteral("UPDATE tb_collar SET candado = '1' WHERE id = 500"));

    press(QStringLiteral("deleteRecordButton"));
    ASSERT_TRUE(waitUntil([&] { return routes().last() == QStringLiteral("deleteDialog"); }));
    press(QStringLiteral("deleteConfirmButton"));
    ASSERT_TRUE(waitUntil([&] { return navigator()->depth() == 2; }));
    // The refused delete is where the state learns of the lock; only then does Update become
    // disabled.
    EXPECT_TRUE(view_->state()->collarLocked());
    EXPECT_FALSE(view_->updateButton()->isEnabled());
    // Update cannot be pressed now; should it run anyway, it writes nothing.
    EXPECT_FALSE(tryPress(QStringLiteral("updateButton")));
    EXPECT_EQ(alertTitle(), QString());
    // The state is called directly to get past the disabled button, so this exercises the check
    // inside the write itself. save() is tried in the same way below.
    runDetached(view_->state()->update(), QStringLiteral("test"));
    EXPECT_EQ(alertText(), QStringLiteral("The record could not be saved."));
    confirmAlert();
    runDetached(view_->state()->save(), QStringLiteral("test"));
    EXPECT_EQ(alertText(), QStringLiteral("The record could not be saved."));
    confirmAlert();
    EXPECT_EQ(rows(kTable), before);
    tapRow(0);
    EXPECT_EQ(view_->rowActions(), nullptr);
    EXPECT_FALSE(overlayShown());
}

TEST_F(LithologyTabTest, UpdateWritesTheRowThatWasLoadedIntoTheForm) {
    open();
    // Kept whole, so that a change to any column of the row that was merely tapped would be
    // noticed.
    const Row untouched = stored(1003);
    editRow(0);  // row A: 0 - 12.5
    // Row B tapped, its sheet dismissed with a tap beside it.
    tapRow(2);
    ASSERT_TRUE(waitUntil([&] { return view_->rowActions() != nullptr; }));
    // Tapping row B moves the selection to 1003 while the form still holds row A, 1001. Update has
    // to go by the row being edited; going by the selection would overwrite row B with row A's
    // values.
    EXPECT_EQ(view_->state()->selectedRecordId(), 1003);
    tapBeside();
    ASSERT_TRUE(waitUntil([&] { return view_->rowActions() == nullptr; }));
    typeText(QStringLiteral("geology_CommentEdit"), QStringLiteral("Gravels, reworked"));
    press(QStringLiteral("updateButton"));
    EXPECT_EQ(alertTitle(), QStringLiteral("Success!"));
    EXPECT_EQ(stored(1001).value(QStringLiteral("Geology_Comment")), QVariant(QStringLiteral("Gravels, reworked")));
    EXPECT_EQ(stored(1003), untouched);
}

TEST_F(LithologyTabTest, DeletingTheRowBeingEditedLeavesEditMode) {
    ExpectedErrors expectedErrors(QStringLiteral("update[error]: the edited row is no longer there"));
    open();
    // The edited row is Id 1003, last in the list.
    editRow(2);
    EXPECT_TRUE(editing());
    // Another row's delete keeps edit mode.
    deleteRow(0);
    EXPECT_TRUE(editing());
    deleteRow(1);  // the edited row, now second
    EXPECT_FALSE(editing());
    // The state uses 0 for "no row is being edited".
    EXPECT_EQ(view_->state()->editRecordId(), 0);
    EXPECT_EQ(stored(1003).value(QStringLiteral("status")), QVariant::fromValue<qint64>(0));
    // A deleted row is never written back.
    runDetached(view_->state()->update(), QStringLiteral("test"));
    EXPECT_EQ(alertText(), QStringLiteral("The record could not be saved."));
    EXPECT_EQ(stored(1003).value(QStringLiteral("status")), QVariant::fromValue<qint64>(0));
}

TEST_F(LithologyTabTest, CancelLeavesEditModeAndKeepsTheForm) {
    open();
    editRow(1);
    press(QStringLiteral("cancelEditButton"));
    EXPECT_FALSE(editing());
    // Cancelling drops the selection as well, with 0 again standing for no row. The values loaded
    // into the form remain.
    EXPECT_EQ(view_->state()->selectedRecordId(), 0);
    EXPECT_EQ(text(QStringLiteral("geolToEdit")), QStringLiteral("140.0"));
}

TEST_F(LithologyTabTest, ANewDepthReachesTheLiveViewWithoutRebuildingIt) {
    open(false);
    // The pointer is kept to prove identity: the same form object must still be there after the
    // context changes.
    QWidget* form = view_->form();
    type(QStringLiteral("geolToEdit"), QStringLiteral("260"));
    // 260 exceeds the depth of 250.5 that the tab was opened with but not 300. The later success
    // therefore shows that the checks use the new depth.
    view_->setCollarContext(300, QString(), QString());
    EXPECT_EQ(view_->form(), form);
    EXPECT_EQ(text(QStringLiteral("geolToEdit")), QStringLiteral("260"));
    press(QStringLiteral("addRowButton"));
    EXPECT_EQ(alertTitle(), QStringLiteral("Success!"));
}

TEST_F(LithologyTabTest, AStateThatLivesOnKeepsItsFormListAndModeInANewView) {
    loadCollar(kCollar, lithologyCatalogs(), {kTable});
    QObject page;  // the collar page keeps its tabs' states
    // The state is created apart from the view and has the page as its QObject parent, so
    // replacing the view does not destroy it.
    auto* state = new LithologyTabState(
        CollarContext{kCollar, 250.5, {}, {}}, [](bool) {}, &page);
    show(new LithologyTab(state));
    // Three things are set up to survive the change of view: edit mode on Id 1002, an unsaved
    // comment, and slot 2 as the visible slot.
    editRow(1);
    typeText(QStringLiteral("geology_CommentEdit"), QStringLiteral("typed, not saved"));
    ASSERT_TRUE(choose(QStringLiteral("slotPickerSelect"), QStringLiteral("Lithology 2")));

    // The page creates the view again (after onTabChanged); the state is the same.
    show(new LithologyTab(state));
    // view_ is now the second view, working on the same state object.
    EXPECT_EQ(view_->state(), state);
    EXPECT_TRUE(editing());
    EXPECT_EQ(textEdit(QStringLiteral("geology_CommentEdit"))->toPlainText(), QStringLiteral("typed, not saved"));
    EXPECT_EQ(text(QStringLiteral("lith2AbundEdit")), QStringLiteral("20"));
    EXPECT_TRUE(lineEdit(QStringLiteral("lith2AbundEdit"))->isVisible());
    EXPECT_EQ(select(QStringLiteral("slotPickerSelect"))->shownLabel(), QStringLiteral("Lithology 2"));
    EXPECT_EQ(table()->model()->rowCount(), 3);
    // The update is pressed in the new view, yet it writes to the row chosen in the old one,
    // because the edited Id belongs to the state.
    press(QStringLiteral("updateButton"));
    EXPECT_EQ(alertTitle(), QStringLiteral("Success!"));
    EXPECT_EQ(stored(1002).value(QStringLiteral("Geology_Comment")), QVariant(QStringLiteral("typed, not saved")));
}

// A press is a click at the button's place: what covers it takes the click, and a disabled
// button takes none.
TEST_F(LithologyTabTest, ACoveredOrDisabledButtonCannotBePressed) {
    open(false);
    // 140-150 is a valid interval, so a press that got through would store a row. Without that, an
    // unchanged table would say nothing about the covers.
    type(QStringLiteral("geolToEdit"), QStringLiteral("150"));
    const Rows before = rows(kTable);
    // Each cover is paired with a name, which is printed with a failure to tell the rounds apart.
    const std::vector<std::pair<const char*, std::function<void()>>> covers{
        {"the overlay", [this] { view_->showOverlay(); }},
        {"an alert", [this] { view_->message(AlertKind::Info, QStringLiteral("Info!"), QStringLiteral("over it")); }},
        {"the row-actions sheet",
         [this] {
             tapRow(0);
             ASSERT_TRUE(waitUntil([&] { return view_->rowActions() != nullptr; }));
         }},
    };
    for (const auto& [cover, put] : covers) {
        put();
        EXPECT_FALSE(tryPress(QStringLiteral("addRowButton"))) << cover;
        EXPECT_EQ(rows(kTable), before) << cover;
        // The clean-up is the same for every cover: the overlay is hidden and whatever lies above
        // depth 2 is dismissed. Events are processed after each tap so that the dismissal can take
        // effect before the depth is read again.
        view_->hideOverlay();
        while (navigator()->depth() > 2) {
            tapBeside();
            QCoreApplication::processEvents();
        }
    }
    // Uncovered it takes the press; disabled it takes none.
    view_->addRowButton()->setEnabled(false);
    EXPECT_FALSE(tryPress(QStringLiteral("addRowButton")));
    EXPECT_EQ(rows(kTable), before);
    view_->addRowButton()->setEnabled(true);
    // The counter-check: the same button and the same form values now store one row, so the
    // earlier refusals came from the covers and the disabled state.
    EXPECT_TRUE(tryPress(QStringLiteral("addRowButton")));
    EXPECT_EQ(alertTitle(), QStringLiteral("Success!"));
    EXPECT_EQ(rows(kTable).size(), before.size() + 1);
}

TEST_F(LithologyTabTest, AnInsertThatStoresNothingSaysSo) {
    ExpectedErrors expectedErrors(QStringLiteral("register[error]: nothing was stored"));
    open(false);
    type(QStringLiteral("geolToEdit"), QStringLiteral("150"));
    // The table is dropped only after the tab has listed its rows and the form is filled, so the
    // insert is the step that fails.
    StandInSchema::drop(kTable);
    press(QStringLiteral("addRowButton"));
    EXPECT_EQ(alertText(), QStringLiteral("The record could not be saved."));
    EXPECT_NE(alertTitle(), QStringLiteral("Success!"));
    EXPECT_FALSE(overlayShown());
    // The form keeps its values, and the list stays as it was.
    EXPECT_EQ(text(QStringLiteral("geolToEdit")), QStringLiteral("150"));
    EXPECT_EQ(table()->model()->rowCount(), 2);
}

}  // namespace
}  // namespace kelmaro::test
