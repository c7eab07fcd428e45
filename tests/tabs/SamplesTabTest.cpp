// The samples tab through its real widgets, on the demo collar DH-001 (four samples from 38 to
// 85, none with a numeric id; the collar ran from 2024-03-05 to 2024-03-19) in a real local
// database.

#include "support/ExpectedErrors.h"
#include "support/GeologyRows.h"
#include "support/SamplingRows.h"
#include "support/StandInSchema.h"
#include "support/TabHost.h"
#include "support/Tasks.h"
#include "tabs/IntervalRules.h"
#include "tabs/TabForm.h"
#include "tabs/TabViews.h"
#include "widgets/Alert.h"
#include "widgets/DataTable.h"
#include "widgets/DateField.h"
#include "widgets/SearchableSelect.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace kelmaro::test {
namespace SamplesTabCases {

const QString kTable = QStringLiteral("tb_sample");
// The collar context takes the end date before the start date, both as stored text, so open() must
// keep passing them in that order.
const QString kDateEnd = QStringLiteral("2024-03-19 00:00:00.000");
const QString kDateStart = QStringLiteral("2024-03-05 00:00:00.000");
// The moment the tab opened, within the collar's dates.
const QDateTime kOpened(QDate(2024, 3, 12), QTime(10, 0));

// Drives the tab as a user would: each test opens it on a prepared collar, types into inputs found
// by name, presses buttons, and then compares the alert, the list, the form and the stored row.
class SamplesTabTest : public TabHost {
protected:
    // Names in the profile decide which optional fields the form shows, so a test that needs a
    // hidden field passes a shorter list. The returned tab is also reachable through view_.
    SamplesTab* open(qint64 collar = kCollar, const QStringList& profile = {"Lab", "Sampler", "Sample_Mass",
                                                                            "Conductivity_Field", "Samp_Comments"}) {
        // Collar, catalogs and profile are put in place before the state and the tab are built, so
        // the form opens on them.
        loadCollar(collar, SamplingRows::samplesCatalogs(), {kTable});
        GeologyRows::profile(collar, kTable, profile);
        // The depth of 250.5 comes back in the GeolTo warning further down. The callback captures
        // the fixture, so the state must not call it after the fixture is gone.
        auto* state = new SamplesTabState(CollarContext{collar, 250.5, kDateEnd, kDateStart},
                                          [this](bool value) { calls.push_back(value); });
        // A fixed clock keeps the results independent of the day the tests run. It is set before
        // the tab is shown, so the form already opens with it.
        state->setClock([] { return kOpened; });
        return show(new SamplesTab(state));
    }
    QString text(const QString& edit) const { return lineEdit(edit)->text(); }
    // The listed row of the sample (-1: none).
    int rowOf(const QString& idSample) const {
        // Column 2 of the list holds the sample id. Looking the row up by id keeps the tests valid
        // when an insert or an edit changes the order.
        for (int r = 0; r < table()->model()->rowCount(); ++r) {
            if (cell(r, 2) == idSample) return r;
        }
        return -1;
    }
    DateField* dateField(const QString& name) const { return view_->findChild<DateField*>(name); }
    // Reads the table directly, with no filter on status, so a deleted sample is still found.
    Row storedSample(const QString& idSample) const {
        const Rows found =
            DbHome::db()->query(QStringLiteral("SELECT * FROM tb_sample WHERE idSample = ?"), {idSample});
        // ASSERT cannot be used in a function that returns a value. The check therefore only
        // records the failure, and the empty Row below keeps front() from being called on an empty
        // result.
        EXPECT_EQ(found.size(), 1u) << idSample.toStdString();
        return found.empty() ? Row{} : found.front();
    }

    // One entry for each time the state calls the page back.
    std::vector<bool> calls;
};

TEST_F(SamplesTabTest, AddsASampleEditsItAndDeletesIt) {
    open();
    ASSERT_EQ(table()->model()->rowCount(), 4);
    EXPECT_EQ(table()->model()->columns().size(), 26);
    EXPECT_EQ(table()->minimumTableWidth(), 4000);
    EXPECT_EQ(cell(0, 2), QStringLiteral("S-100001"));
    EXPECT_EQ(cell(0, 5), QStringLiteral("Coastal Assay Laboratory"));
    EXPECT_EQ(cell(0, 7), QStringLiteral("03/21/2024"));
    EXPECT_EQ(cell(0, 10), QStringLiteral("A. P\u00e9rez"));
    // The last id is no number: no suggestion. GeolFrom starts where the last sample ended.
    EXPECT_EQ(text(QStringLiteral("idSampleEdit")), QString());
    EXPECT_EQ(text(QStringLiteral("geolFromEdit")), QStringLiteral("85.0"));

    type(QStringLiteral("geolToEdit"), QStringLiteral("86.5"));
    // A numeric id matters here: after the save the form can suggest 1041 + 1 = 1042, which it
    // could not do from S-100001.
    type(QStringLiteral("idSampleEdit"), QStringLiteral("1041"));
    ASSERT_TRUE(choose(QStringLiteral("labSelect"), QStringLiteral("Andes Analytical")));
    ASSERT_TRUE(choose(QStringLiteral("samplerSelect"), QStringLiteral("J. Silva")));
    type(QStringLiteral("disparchIDEdit"), QStringLiteral("DSP-77"));
    type(QStringLiteral("sample_MassEdit"), QStringLiteral("3.9"));
    type(QStringLiteral("conductivity_FieldEdit"), QStringLiteral("410"));
    // Cleared here so that the count below covers just the two dates and the comment.
    calls.clear();
    dateField(QStringLiteral("dispatchDateDateField"))->setText(QStringLiteral("03/20/2024"));
    dateField(QStringLiteral("samp_DateDateField"))->setText(QStringLiteral("03/18/2024"));
    typeText(QStringLiteral("samp_CommentsEdit"), QStringLiteral("ok"));
    // Two dates give one call each and the two letters of "ok" one each: 2 + 2 = 4.
    EXPECT_EQ(calls.size(), 4u);
    press(QStringLiteral("addRowButton"));
    expectAlert(QStringLiteral("Success!"), QStringLiteral("Samples data has been saved successfully"));
    Row row = storedSample(QStringLiteral("1041"));
    EXPECT_EQ(row.value(QStringLiteral("GeolFrom")), QVariant(85.0));
    EXPECT_EQ(row.value(QStringLiteral("GeolTo")), QVariant(86.5));
    // The form and the list show the catalog's label, while the row stores its id as a 64-bit
    // integer.
    EXPECT_EQ(row.value(QStringLiteral("Lab")), QVariant::fromValue<qint64>(2));
    EXPECT_EQ(row.value(QStringLiteral("Sampler")), QVariant::fromValue<qint64>(2));
    // Dates are typed month first and stored year first with a midnight time.
    EXPECT_EQ(row.value(QStringLiteral("DispatchDate")), QVariant(QStringLiteral("2024-03-20 00:00:00.000")));
    EXPECT_EQ(row.value(QStringLiteral("Samp_Date")), QVariant(QStringLiteral("2024-03-18 00:00:00.000")));
    EXPECT_EQ(row.value(QStringLiteral("Samp_Comments")), QVariant(QStringLiteral("ok")));
    // A newly added row carries 4 here; the edited row further down carries 2.
    EXPECT_EQ(row.value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(4));
    // The list shows it last; the next id and GeolFrom are suggested; five inputs are empty.
    ASSERT_EQ(table()->model()->rowCount(), 5);
    // Stops the test if the row is missing, before -1 could be used as a row index below.
    ASSERT_GE(rowOf(QStringLiteral("1041")), 3);
    EXPECT_EQ(cell(rowOf(QStringLiteral("1041")), 0), QStringLiteral("85.000"));
    EXPECT_EQ(cell(rowOf(QStringLiteral("1041")), 11), QStringLiteral("03/18/2024"));
    EXPECT_EQ(text(QStringLiteral("idSampleEdit")), QStringLiteral("1042"));
    EXPECT_EQ(rowOf(QStringLiteral("1041")), 4);
    EXPECT_EQ(text(QStringLiteral("geolFromEdit")), QStringLiteral("86.5"));
    EXPECT_EQ(text(QStringLiteral("geolToEdit")), QString());
    EXPECT_EQ(text(QStringLiteral("sample_MassEdit")), QString());
    EXPECT_EQ(text(QStringLiteral("conductivity_FieldEdit")), QString());
    EXPECT_EQ(textEdit(QStringLiteral("samp_CommentsEdit"))->toPlainText(), QString());
    // The dispatch id and the sample date stay for the next sample, unlike the inputs checked
    // above.
    EXPECT_EQ(text(QStringLiteral("disparchIDEdit")), QStringLiteral("DSP-77"));
    EXPECT_EQ(dateField(QStringLiteral("samp_DateDateField"))->text(), QStringLiteral("03/18/2024"));

    // Edit the first sample: its dates show; Update stores the form unchecked.
    editRow(rowOf(QStringLiteral("S-100001")));
    ASSERT_TRUE(editing());
    EXPECT_EQ(text(QStringLiteral("idSampleEdit")), QStringLiteral("S-100001"));
    EXPECT_EQ(dateField(QStringLiteral("dispatchDateDateField"))->text(), QStringLiteral("03/21/2024"));
    EXPECT_EQ(dateField(QStringLiteral("samp_DateDateField"))->text(), QStringLiteral("03/15/2024"));
    EXPECT_EQ(select(QStringLiteral("labSelect"))->shownLabel(), QStringLiteral("Coastal Assay Laboratory"));
    type(QStringLiteral("idSampleEdit"), QStringLiteral("S-1"));
    // Clearing through the widget's own button covers the path from a shown date to no date.
    QTest::mouseClick(dateField(QStringLiteral("dispatchDateDateField"))->clearButton(), Qt::LeftButton);
    press(QStringLiteral("updateButton"));
    expectAlert(QStringLiteral("Success!"), QStringLiteral("Samples data has been updated successfully"));
    EXPECT_FALSE(editing());
    // Read by row id, because the sample id has just been changed and a search for S-100001 would
    // find nothing.
    row = GeologyRows::storedRow(kTable, 1001);
    EXPECT_EQ(row.value(QStringLiteral("idSample")), QVariant(QStringLiteral("S-1")));
    // The cleared date is stored as the text "null", which the list then shows as 0000-00-00. The
    // sample date was not touched and keeps its value.
    EXPECT_EQ(row.value(QStringLiteral("DispatchDate")), QVariant(QStringLiteral("null")));
    EXPECT_EQ(row.value(QStringLiteral("Samp_Date")), QVariant(QStringLiteral("2024-03-15 00:00:00.000")));
    EXPECT_EQ(row.value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(2));
    EXPECT_EQ(cell(rowOf(QStringLiteral("S-1")), 7), QStringLiteral("0000-00-00"));
    EXPECT_EQ(text(QStringLiteral("geolToEdit")), QString());

    // Delete the new sample: the list loses it, the suggestion stays.
    deleteRow(rowOf(QStringLiteral("1041")));
    // Deleting sets status to 0 and keeps the row, so the lookup still finds exactly one while the
    // list goes back to four.
    EXPECT_EQ(storedSample(QStringLiteral("1041")).value(QStringLiteral("status")), QVariant::fromValue<qint64>(0));
    EXPECT_EQ(table()->model()->rowCount(), 4);
}

// Follows the order of the checks on ADD ROW: a duplicate id stops everything else, a date outside
// the collar stops the warnings, and warnings alone leave the choice to the user.
TEST_F(SamplesTabTest, TheDuplicateComesFirstTheDateAloneAndWarningsMayBeRecorded) {
    open();
    // Each refused or cancelled attempt is compared with this snapshot of the whole table.
    const Rows before = rows(kTable);
    // A sample id of the collar, even with the interval empty.
    type(QStringLiteral("geolFromEdit"), QString());
    type(QStringLiteral("idSampleEdit"), QStringLiteral("S-100003"));
    press(QStringLiteral("addRowButton"));
    expectAlert(QStringLiteral("Incorrect Data"), QStringLiteral("Sample ID is duplicate."));
    // A refusal leaves the form as typed, so the user can correct it.
    EXPECT_EQ(text(QStringLiteral("idSampleEdit")), QStringLiteral("S-100003"));

    // Warnings, then a sample date after the collar's end: the date's error alone.
    type(QStringLiteral("idSampleEdit"), QStringLiteral("S-200"));
    // 90 leaves a gap after the last sample's 85, and 300 lies below the collar's 250.5, so both
    // warnings are due as well as the date error.
    type(QStringLiteral("geolFromEdit"), QStringLiteral("90"));
    type(QStringLiteral("geolToEdit"), QStringLiteral("300"));
    dateField(QStringLiteral("samp_DateDateField"))->setText(QStringLiteral("03/20/2024"));
    press(QStringLiteral("addRowButton"));
    expectAlert(QStringLiteral("Incorrect data"), QStringLiteral("The date is After the Date of the collar"));
    EXPECT_EQ(rows(kTable), before);

    // Within the dates: the Confirmation lists both warnings; Cancel stores nothing, Ok the row.
    dateField(QStringLiteral("samp_DateDateField"))->setText(QStringLiteral("03/19/2024"));
    press(QStringLiteral("addRowButton"));
    ASSERT_NE(topAlert(), nullptr);
    EXPECT_EQ(alertTitle(), QStringLiteral("Confirmation"));
    EXPECT_EQ(alertText(),
              QStringLiteral("The following errors have been detected:\n\n"
                             "\u2022 The value of GeolTo cannot be greater than TotalDepth(250.5) of Collar.\n"
                             "\u2022 Your last GeolTo was \"85.0\" and your GeolFrom is \"90\", so there is a "
                             "difference.\n\n\nDo you want to proceed to record the data?"));
    QTest::mouseClick(topAlert()->cancelButton(), Qt::LeftButton);
    // The save goes on after the click, so the test waits until the alert is gone and the state is
    // idle. Comparing earlier could pass merely because nothing had been written yet.
    ASSERT_TRUE(waitUntil([&] { return topAlert() == nullptr && !view_->state()->isBusy(); }));
    EXPECT_EQ(rows(kTable), before);
    // Cancel kept the form, so the same values can be sent again without typing.
    press(QStringLiteral("addRowButton"));
    confirmAlert();
    ASSERT_TRUE(waitUntil([&] { return alertTitle() == QStringLiteral("Success!"); }));
    EXPECT_EQ(storedSample(QStringLiteral("S-200")).value(QStringLiteral("GeolTo")), QVariant(300.0));
}

TEST_F(SamplesTabTest, TheProfileHidesFieldsAndTheGeolToFlagTurnsTenInputsRed) {
    // Just one optional field is named, so the others should be hidden.
    open(kCollar, {QStringLiteral("Conductivity_Field")});
    TabForm* form = view_->form();
    EXPECT_TRUE(lineEdit(QStringLiteral("conductivity_FieldEdit"))->isVisible());
    EXPECT_EQ(form->caption(QStringLiteral("Conductivity_Field"))->text(), QStringLiteral("Conductivity"));
    // A hidden reading leaves an empty caption line; a hidden comment leaves nothing.
    EXPECT_FALSE(lineEdit(QStringLiteral("tDS_FieldEdit"))->isVisible());
    EXPECT_TRUE(form->caption(QStringLiteral("TDS_Field"))->isVisible());
    EXPECT_EQ(form->caption(QStringLiteral("TDS_Field"))->text(), QString());
    EXPECT_FALSE(select(QStringLiteral("labSelect"))->isVisible());
    EXPECT_FALSE(textEdit(QStringLiteral("samp_CommentsEdit"))->isVisible());
    EXPECT_FALSE(form->caption(QStringLiteral("Samp_Comments"))->isVisible());
    // The dispatch date is shown although the profile does not name it.
    EXPECT_TRUE(dateField(QStringLiteral("dispatchDateDateField"))->isVisible());

    const QString red = QStringLiteral("rgba(244, 67, 54, 255)");
    // These inputs share the flag raised by GeolTo, although most have nothing to do with depth.
    // Some are not in the profile, and their style is set all the same.
    const QStringList flagged{"geolToEdit", "disparchIDEdit", "sample_MassEdit", "conductivity_FieldEdit",
                              "naCl_FieldEdit"};
    // GeolFrom was filled with 85.0 on opening, so 80 ends above the start and raises the flag,
    // while 90 below clears it.
    type(QStringLiteral("geolToEdit"), QStringLiteral("80"));
    for (const QString& name : flagged) EXPECT_TRUE(lineEdit(name)->styleSheet().contains(red)) << name.toStdString();
    EXPECT_FALSE(lineEdit(QStringLiteral("idSampleEdit"))->styleSheet().contains(red));
    EXPECT_FALSE(lineEdit(QStringLiteral("geolFromEdit"))->styleSheet().contains(red));
    type(QStringLiteral("geolToEdit"), QStringLiteral("90"));
    for (const QString& name : flagged) EXPECT_FALSE(lineEdit(name)->styleSheet().contains(red)) << name.toStdString();
}

TEST_F(SamplesTabTest, OnALockedCollarNothingIsStored) {
    ExpectedErrors expectedErrors(QStringLiteral("[error]: the collar is locked"));
    loadCollar(kLockedCollar, SamplingRows::samplesCatalogs(), {kTable});
    // Inserted straight into the table, before the tab is built, so that the list has a row to
    // tap. Its numeric id 7 leads to the suggestion 8.
    StandInSchema::insert(kTable, SamplingRows::sample(1201, 0, 10, QStringLiteral("7"), {}, kLockedCollar));
    show(new SamplesTab(CollarContext{kLockedCollar, 310, {}, {}}, [](bool) {}));
    const Rows before = rows(kTable);
    ASSERT_EQ(table()->model()->rowCount(), 1);
    EXPECT_EQ(text(QStringLiteral("idSampleEdit")), QStringLiteral("8"));
    EXPECT_FALSE(view_->addRowButton()->isEnabled());
    EXPECT_FALSE(tryPress(QStringLiteral("addRowButton")));
    tapRow(0);
    // Tapping a row offers no actions on a locked collar, which closes the way to edit and delete.
    EXPECT_EQ(view_->rowActions(), nullptr);
    type(QStringLiteral("geolToEdit"), QStringLiteral("20"));
    // Calls save on the state itself, past the disabled button, to show that the refusal does not
    // depend on the button.
    runDetached(view_->state()->save(), QStringLiteral("test"));
    EXPECT_EQ(alertText(), QStringLiteral("The record could not be saved."));
    EXPECT_EQ(rows(kTable), before);
}

}  // namespace
}  // namespace kelmaro::test
