// The alteration type tab through its real widgets, on the demo collar DH-001 (rows 12.5-60 and
// 60-140) in a real local database.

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

namespace kelmaro::test {
namespace AlterationTypeTabCases {

const QString kTable = QStringLiteral("tb_alterationtype");

// Fixture that shows the tab and works it as a user would, by typing, choosing and pressing
// widgets found by object name. What was stored is read back from the table itself.
class AlterationTypeTabTest : public TabHost {
protected:
    // Keeps the rows that come with the loaded collar, ids 1001 and 1002, instead of replacing
    // them. The depth reaches the tab through the context alone, so it can be set without changing
    // the collar's record.
    AlterationTypeTab* open(qint64 collar = kCollar, double depth = 250.5) {
        loadCollar(collar, GeologyRows::alterationTypeCatalogs(), {kTable});
        return show(new AlterationTypeTab(CollarContext{collar, depth, {}, {}},
                                          [this](bool value) { calls.push_back(value); }));
    }
    Row stored(qint64 id) { return GeologyRows::storedRow(kTable, id); }
    // Reads the text from the table's model, so a row does not have to be scrolled into view.
    // Columns count from 0, and slot n starts at column 3 * n.
    QString cell(int row, int column) const { return table()->model()->rowAt(row).cells.at(column).text; }
    QString text(const QString& edit) const { return lineEdit(edit)->text(); }
    // Asks for both halves of the switch: a form that showed the two buttons together would not
    // count as editing.
    bool editing() const { return view_->updateButton()->isVisible() && !view_->addRowButton()->isVisible(); }
    // Opens a row for editing by way of its row actions. A failed ASSERT leaves this helper and
    // not the test that called it, so the caller's next expectations may then fail as well.
    void editRow(int row) {
        tapRow(row);
        ASSERT_TRUE(waitUntil([&] { return view_->rowActions() != nullptr; }));
        press(QStringLiteral("editRecordButton"));
        // Waits until the row actions are gone and the navigator is back at depth 2. Typing
        // earlier could reach the form before it shows the chosen row.
        ASSERT_TRUE(waitUntil([&] { return view_->rowActions() == nullptr && navigator()->depth() == 2; }));
    }

    // Records what the tab passes to the page callback, so that a test can count the calls a
    // single action makes.
    std::vector<bool> calls;
};

TEST_F(AlterationTypeTabTest, ListsTheRowsAndShowsTheFormInItsOrder) {
    open();
    ASSERT_EQ(table()->model()->rowCount(), 2);
    EXPECT_EQ(table()->model()->columns().size(), 19);
    EXPECT_EQ(table()->minimumTableWidth(), 3000);
    EXPECT_EQ(cell(0, 0), QStringLiteral("12.500"));
    EXPECT_EQ(cell(0, 2), QStringLiteral("Sericite overprint on potassic"));
    EXPECT_EQ(cell(0, 3), QStringLiteral("Phyllic"));
    EXPECT_EQ(cell(1, 3), QStringLiteral("Potassic"));
    // Rule A: a first row away from 0 is red; 60 after 60 is black.
    EXPECT_EQ(table()->model()->rowAt(0).cells.at(0).color, IntervalRules::red());
    EXPECT_EQ(table()->model()->rowAt(1).cells.at(0).color, IntervalRules::black());
    // The prefill is the end of the last row, 60-140, so the next interval continues where the
    // list stops.
    EXPECT_EQ(text(QStringLiteral("geolFromEdit")), QStringLiteral("140.0"));
    // The picker's caption stands inside it, over the shown slot's label.
    SearchableSelect* picker = select(QStringLiteral("slotPickerSelect"));
    // An ASSERT, since the next line dereferences the label.
    ASSERT_NE(picker->captionLabel(), nullptr);
    EXPECT_EQ(picker->captionLabel()->text(), QStringLiteral("Choose a Alteration Type"));
    EXPECT_EQ(picker->shownLabel(), QStringLiteral("Alteration 1"));
    EXPECT_EQ(view_->form()->caption(QStringLiteral("Metallurgical_Type"))->text(),
              QStringLiteral("Metallurgical Type"));
    EXPECT_EQ(view_->form()->caption(QStringLiteral("Alteration_Comment"))->text(), QStringLiteral("Comments"));
    // Top to bottom: GeolFrom, the picker, slot 1, the metallurgical type, the comment.
    const auto y = [this](QWidget* w) { return w->mapTo(view_, QPoint(0, 0)).y(); };
    EXPECT_LT(y(lineEdit(QStringLiteral("geolFromEdit"))), y(picker));
    EXPECT_LT(y(picker), y(select(QStringLiteral("alteration_Type1Select"))));
    EXPECT_LT(y(select(QStringLiteral("altType1_StyleSelect"))), y(select(QStringLiteral("metallurgical_TypeSelect"))));
    EXPECT_LT(y(select(QStringLiteral("metallurgical_TypeSelect"))),
              y(textEdit(QStringLiteral("alteration_CommentEdit"))));
    // The fields of slot 2 already exist but are hidden, which is why the select can be looked up
    // here without choosing its slot.
    EXPECT_FALSE(select(QStringLiteral("alteration_Type2Select"))->isVisible());
}

TEST_F(AlterationTypeTabTest, AddsRowsInTwoSlotsEditsAndDeletes) {
    open();
    // GeolFrom is already prefilled with 140, so typing the end is enough: 140-180 lies within the
    // depth of 250.5.
    type(QStringLiteral("geolToEdit"), QStringLiteral("180"));
    ASSERT_TRUE(choose(QStringLiteral("alteration_Type1Select"), QStringLiteral("Argillic")));
    // Switching to slot 3 hides the choice made in slot 1 but must not lose it. The stored row is
    // expected to hold both.
    ASSERT_TRUE(choose(QStringLiteral("slotPickerSelect"), QStringLiteral("Alteration 3")));
    EXPECT_TRUE(select(QStringLiteral("alteration_Type3Select"))->isVisible());
    EXPECT_FALSE(select(QStringLiteral("alteration_Type1Select"))->isVisible());
    ASSERT_TRUE(choose(QStringLiteral("alteration_Type3Select"), QStringLiteral("Propylitic")));
    ASSERT_TRUE(choose(QStringLiteral("metallurgical_TypeSelect"), QStringLiteral("Oxide")));
    // Each of the three pick-list choices calls the page back once; the slot picker and GeolTo
    // do not.
    EXPECT_EQ(calls.size(), 3u);
    // Typed letter by letter, so the four letters of "Clay" bring the count from 3 to 7.
    typeText(QStringLiteral("alteration_CommentEdit"), QStringLiteral("Clay"));
    // And so does each of the four changes of the comment, once.
    EXPECT_EQ(calls.size(), 7u);
    EXPECT_EQ(calls, std::vector<bool>(7, true));
    press(QStringLiteral("addRowButton"));
    EXPECT_EQ(alertTitle(), QStringLiteral("Success!"));
    EXPECT_EQ(alertText(), QStringLiteral("The Alteration Type data was saved correctly."));
    confirmAlert();
    // The demo rows use 1001 and 1002, so the added one gets 1003.
    Row row = GeologyRows::storedRow(kTable, 1003);
    EXPECT_EQ(row.value(QStringLiteral("GeolFrom")), QVariant(140.0));
    // The table stores the catalog's id and not the name on screen: Argillic is 3 and Propylitic
    // is 5.
    EXPECT_EQ(row.value(QStringLiteral("Alteration_Type1")), QVariant::fromValue<qint64>(3));
    EXPECT_EQ(row.value(QStringLiteral("Alteration_Type3")), QVariant::fromValue<qint64>(5));
    EXPECT_EQ(row.value(QStringLiteral("Alteration_Comment")), QVariant(QStringLiteral("Clay")));
    EXPECT_EQ(row.value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(4));
    ASSERT_EQ(table()->model()->rowCount(), 3);
    EXPECT_EQ(cell(2, 3), QStringLiteral("Argillic"));
    // The type of slot 3 is at column 3 * 3 = 9.
    EXPECT_EQ(cell(2, 9), QStringLiteral("Propylitic"));
    EXPECT_EQ(cell(2, 18), QStringLiteral("Oxide"));
    // GeolFrom holds the reload's prefill; the rest is empty; slot 1 shows again.
    EXPECT_EQ(text(QStringLiteral("geolFromEdit")), QStringLiteral("180.0"));
    EXPECT_EQ(text(QStringLiteral("geolToEdit")), QString());
    EXPECT_EQ(textEdit(QStringLiteral("alteration_CommentEdit"))->toPlainText(), QString());
    EXPECT_EQ(select(QStringLiteral("alteration_Type3Select"))->shownLabel(), QString());
    EXPECT_EQ(select(QStringLiteral("slotPickerSelect"))->shownLabel(), QStringLiteral("Alteration 1"));
    EXPECT_TRUE(select(QStringLiteral("alteration_Type1Select"))->isVisible());

    // A second row in slot 2 only.
    type(QStringLiteral("geolToEdit"), QStringLiteral("200"));
    ASSERT_TRUE(choose(QStringLiteral("slotPickerSelect"), QStringLiteral("Alteration 2")));
    ASSERT_TRUE(choose(QStringLiteral("altType2_IntensitySelect"), QStringLiteral("Strong")));
    press(QStringLiteral("addRowButton"));
    EXPECT_EQ(alertTitle(), QStringLiteral("Success!"));
    confirmAlert();
    ASSERT_EQ(table()->model()->rowCount(), 4);
    // The intensity is the second column of its slot: 3 * 2 + 1 = 7.
    EXPECT_EQ(cell(3, 7), QStringLiteral("Strong"));

    // Edit the first row: the form shows it, Update refuses what ADD ROW refuses.
    editRow(0);
    EXPECT_EQ(text(QStringLiteral("geolFromEdit")), QStringLiteral("12.5"));
    EXPECT_EQ(select(QStringLiteral("metallurgical_TypeSelect"))->shownLabel(), QStringLiteral("Oxide"));
    // 260 exceeds the depth of 250.5. The refusal must leave the tab in edit mode, so that the
    // value can be corrected and sent again.
    type(QStringLiteral("geolToEdit"), QStringLiteral("260"));
    press(QStringLiteral("updateButton"));
    EXPECT_EQ(alertTitle(), QStringLiteral("Incorrect data"));
    EXPECT_EQ(alertText(), QStringLiteral("The value of GeolTo cannot be greater than TotalDepth of Collar."));
    confirmAlert();
    EXPECT_TRUE(editing());
    // 61 runs past the start of the next row at 60. The update still goes through, because this
    // tab raises no overlap warning; the overlap shows as a red GeolFrom in that next row.
    type(QStringLiteral("geolToEdit"), QStringLiteral("61"));
    press(QStringLiteral("updateButton"));
    EXPECT_EQ(alertText(), QStringLiteral("Alteration Type data has been updated successfully"));
    confirmAlert();
    EXPECT_FALSE(editing());
    EXPECT_EQ(stored(1001).value(QStringLiteral("GeolTo")), QVariant(61.0));
    EXPECT_EQ(stored(1001).value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(2));
    EXPECT_EQ(cell(0, 1), QStringLiteral("61.000"));
    EXPECT_EQ(table()->model()->rowAt(1).cells.at(0).color, IntervalRules::red());

    // Delete the second row.
    tapRow(1);
    ASSERT_TRUE(waitUntil([&] { return view_->rowActions() != nullptr; }));
    press(QStringLiteral("deleteRecordButton"));
    ASSERT_TRUE(waitUntil([&] { return routes().last() == QStringLiteral("deleteDialog"); }));
    press(QStringLiteral("deleteConfirmButton"));
    ASSERT_TRUE(waitUntil([&] { return navigator()->depth() == 2; }));
    EXPECT_EQ(stored(1002).value(QStringLiteral("status")), QVariant::fromValue<qint64>(0));
    EXPECT_EQ(stored(1002).value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(3));
    // Two demo rows and two added ones, less the deleted row.
    EXPECT_EQ(table()->model()->rowCount(), 3);
}

// Goes through the refusals of ADD ROW one at a time, then through a failure of the storage
// itself. The two must differ in their message, and both must keep what the user typed.
TEST_F(AlterationTypeTabTest, RefusalsAreErrorsAloneAndStoreNothing) {
    ExpectedErrors expectedErrors(QStringLiteral("register[error]: nothing was stored"));
    open();
    // A copy of the whole table, compared after the loop, so that a stray insert or a changed
    // column would both be noticed.
    const Rows before = rows(kTable);
    struct Case {
        const char* from;
        const char* to;
        const char* text;
    };
    // One case for each rule, in the order in which the checks run. 251 is just past the depth of
    // 250.5.
    const Case cases[] = {
        {"", "150", "Please enter the GeolFrom (numeric)"},
        {"140", "x", "Please enter the GeolTo (numeric)"},
        {"150", "140", "The value of GeolFrom cannot be greater than GeolTo."},
        {"140", "251", "The value of GeolTo cannot be greater than TotalDepth of Collar."},
    };
    for (const Case& c : cases) {
        // Both fields are typed in every round, because the round before leaves its refused texts
        // in the form.
        type(QStringLiteral("geolFromEdit"), QString::fromUtf8(c.from));
        type(QStringLiteral("geolToEdit"), QString::fromUtf8(c.to));
        press(QStringLiteral("addRowButton"));
        EXPECT_EQ(alertTitle(), QStringLiteral("Incorrect data")) << c.text;
        EXPECT_EQ(alertText(), QString::fromUtf8(c.text));
        EXPECT_FALSE(overlayShown());
        confirmAlert();
        // A refusal clears nothing: the text is still there after the alert has been confirmed.
        EXPECT_EQ(text(QStringLiteral("geolToEdit")), QString::fromUtf8(c.to));
    }
    EXPECT_EQ(rows(kTable), before);
    // An insert that stores nothing says so instead of "Success!".
    type(QStringLiteral("geolFromEdit"), QStringLiteral("140"));
    type(QStringLiteral("geolToEdit"), QStringLiteral("150"));
    // The table goes away after the form has been filled. 140-150 passes every check, so the press
    // gets as far as the insert and fails there.
    StandInSchema::drop(kTable);
    press(QStringLiteral("addRowButton"));
    EXPECT_EQ(alertText(), QStringLiteral("The record could not be saved."));
    EXPECT_EQ(text(QStringLiteral("geolToEdit")), QStringLiteral("150"));
}

// Covers the lock at two levels: the widgets offer no way to change a row, and a save started
// without them is refused as well.
TEST_F(AlterationTypeTabTest, OnALockedCollarNothingIsStored) {
    ExpectedErrors expectedErrors(QStringLiteral("[error]: the collar is locked"));
    // Does not use open(), because the locked collar's row has to be inserted between loading the
    // collar and showing the tab.
    loadCollar(kLockedCollar, GeologyRows::alterationTypeCatalogs(), {kTable});
    Row locked = GeologyRows::intervalRow(1201, 0, 10);
    // The row must carry the locked collar's id, or it would not be the one listed below.
    locked.set(QStringLiteral("IdCollar"), kLockedCollar);
    StandInSchema::insert(kTable, locked);
    show(new AlterationTypeTab(CollarContext{kLockedCollar, 310, {}, {}}, [](bool) {}));
    const Rows before = rows(kTable);
    ASSERT_EQ(table()->model()->rowCount(), 1);
    EXPECT_FALSE(view_->addRowButton()->isEnabled());
    // The attempt has to report failure, since a disabled button takes no press.
    EXPECT_FALSE(tryPress(QStringLiteral("addRowButton")));
    tapRow(0);
    // Tapping a row opens no actions here, so neither edit nor delete can be reached.
    EXPECT_EQ(view_->rowActions(), nullptr);
    // The picker and the pick-lists still work.
    ASSERT_TRUE(choose(QStringLiteral("slotPickerSelect"), QStringLiteral("Alteration 5")));
    ASSERT_TRUE(choose(QStringLiteral("altType5_StyleSelect"), QStringLiteral("Pervasive")));
    type(QStringLiteral("geolToEdit"), QStringLiteral("20"));
    // Calls save() directly, as the button is disabled. The interval 10-20 is valid at depth 310,
    // so the refusal comes from the lock and not from the checks.
    runDetached(view_->state()->save(), QStringLiteral("test"));
    EXPECT_EQ(alertText(), QStringLiteral("The record could not be saved."));
    EXPECT_EQ(rows(kTable), before);
}

}  // namespace
}  // namespace kelmaro::test
