// The collar tab on the demo collar DH-001 (id 500) in a real local database: the form filled
// from the collar row with its defaults, the values "SAVE COLLAR DATA" stores, the live Azimuth
// and Dip clears, the Date End picker, the lock and the failures (its checks and row map, which
// need no widget, are in CollarTabStateTest).

#include "controllers/DBKelmaro.h"
#include "support/ExpectedErrors.h"
#include "support/StandInData.h"
#include "support/TabHost.h"
#include "support/Tasks.h"
#include "tabs/LithologyTabState.h"
#include "tabs/TabForm.h"
#include "tabs/TabViews.h"
#include "widgets/DataTable.h"
#include "widgets/DateField.h"
#include "widgets/DatePickerDialog.h"
#include "widgets/SearchableSelect.h"

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace kelmaro::test {
namespace CollarTabCases {

// The time that the tab takes for now. Its seconds and milliseconds are not zero, so a stored
// default start shows whether they were kept.
const QDateTime kStarted(QDate(2024, 3, 10), QTime(9, 30, 15, 250));

// Shows the real tab widget over a state that the test can also question directly. Tests act
// through the widgets and then compare three places: what the inputs show, what the state holds
// and what the row in tb_collar contains. SetUp copies the collar with no rows of other tabs; a
// test that needs different data changes the database before it calls open().
class CollarTabTest : public TabHost {
protected:
    void SetUp() override {
        TabHost::SetUp();
        StandInData::copyTables(collarTabTables());
        StandInData::copyCollar(kCollar, {});
    }
    // Replaces the pointer in state, so after a second open() in the same test the checks concern
    // the newer tab. The clock is set before the tab is shown, because a missing start date takes
    // its default from it while the form loads.
    CollarTabState* open(qint64 collar = kCollar) {
        state = new CollarTabState(CollarContext{collar, 0.0, {}, {}}, [this](bool value) { calls.push_back(value); });
        state->setClock([] { return kStarted; });
        show(new CollarTab(state));
        return state;
    }
    // Reads the database afresh, so it shows what was stored and not what the form holds. The id
    // is fixed at 500 whichever collar is open, and the row must exist, since front() on an empty
    // result is undefined.
    Row collarRow() { return db()->query(QStringLiteral("SELECT * FROM tb_collar WHERE id = 500")).front(); }
    // Takes the widget's object name, such as "depthEdit", whereas the state's own text() takes
    // the column key, such as "Depth".
    QString text(const QString& edit) const { return lineEdit(edit)->text(); }
    DateField* dateField(const QString& name) const { return view_->findChild<DateField*>(name); }
    QPushButton* saveButton() const { return view_->findChild<QPushButton*>(QStringLiteral("saveCollarDataButton")); }
    // Opens the date field's picker and answers the dialog.
    DatePickerDialog* openPicker(const QString& field) {
        // The dialog may come up after the tap returns, hence the wait. If it never comes the
        // result is null, so callers assert on it before they use it.
        tap(dateField(field)->calendarButton());
        EXPECT_TRUE(waitUntil([&] { return qobject_cast<DatePickerDialog*>(navigator()->top()) != nullptr; }));
        return qobject_cast<DatePickerDialog*>(navigator()->top());
    }

    CollarTabState* state = nullptr;
    // The values passed to the page's callback, in order. Tests clear it just before the action
    // whose calls they want to see.
    std::vector<bool> calls;
};

TEST_F(CollarTabTest, FillsTheFormFromTheCollarRow) {
    open();
    EXPECT_TRUE(state->collarLoaded());
    EXPECT_FALSE(view_->findChild<QWidget*>(QStringLiteral("tabLoadingView"))->isVisible());
    EXPECT_EQ(view_->findChild<QLabel*>(QStringLiteral("tabTitleLabel"))->text(), QStringLiteral("Collar Tab"));
    for (const QString& key : collarTabKeys()) EXPECT_NE(view_->form()->input(key), nullptr) << key.toStdString();
    // The form shows numbers without filling up to the three decimals that are stored: 250.5 stays
    // "250.5", and a whole number such as -60 gets one decimal.
    EXPECT_EQ(text(QStringLiteral("depthEdit")), QStringLiteral("250.5"));
    EXPECT_EQ(text(QStringLiteral("eastEdit")), QStringLiteral("512345.678"));
    EXPECT_EQ(text(QStringLiteral("dipEdit")), QStringLiteral("-60.0"));
    EXPECT_EQ(text(QStringLiteral("depth_BedRockEdit")), QStringLiteral("12.5"));
    EXPECT_EQ(text(QStringLiteral("top_Od_SulphidesEdit")), QStringLiteral("42.5"));
    EXPECT_EQ(lineEdit(QStringLiteral("top_Od_SulphidesEdit"))->placeholderText(), QStringLiteral("Top of Sulphides"));
    EXPECT_EQ(view_->form()->caption(QStringLiteral("Top_Od_Sulphides"))->text(), QStringLiteral("Top of Sulplhides"));
    // The row holds ids for these fields; the selects turn them into the labels of their catalogs.
    EXPECT_EQ(select(QStringLiteral("campaignSelect"))->shownLabel(), QStringLiteral("2024-A"));
    EXPECT_EQ(select(QStringLiteral("geologistSelect"))->shownLabel(), QStringLiteral("A. Pérez"));
    EXPECT_EQ(select(QStringLiteral("dipMethodSelect"))->shownLabel(), QStringLiteral("Gyro"));
    EXPECT_EQ(select(QStringLiteral("waterPresentSelect"))->shownLabel(), QStringLiteral("Yes"));
    EXPECT_EQ(textEdit(QStringLiteral("collar_CommentEdit"))->toPlainText(),
              QStringLiteral("Collared in andesite porphyry; core oriented from 20 m."));
    EXPECT_EQ(dateField(QStringLiteral("dateStartDateField"))->text(), QStringLiteral("03/05/2024"));
    EXPECT_EQ(dateField(QStringLiteral("dateEndDateField"))->text(), QStringLiteral("03/19/2024"));
    // The field shows a day alone, while the state holds a date with a time, here midnight.
    EXPECT_EQ(state->dateTime(QStringLiteral("DateEnd")), QDateTime(QDate(2024, 3, 19), QTime(0, 0)));
    // The geologists are those of the collar's company: five of the seven.
    EXPECT_EQ(state->pickList(QStringLiteral("_itemsGeologist")).size(), 5u);
    EXPECT_EQ(state->pickList(QStringLiteral("_itemsAzimuthMethod")).size(), 6u);
    EXPECT_TRUE(saveButton()->isEnabled());
    // No data table and no edit buttons: the collar has one row.
    EXPECT_FALSE(table()->isVisibleTo(view_));
    // The button is not created at all, which is more than being hidden.
    EXPECT_EQ(view_->findChild<QPushButton*>(QStringLiteral("addRowButton")), nullptr);
}

// Follows missing values from the row into the form and back. NULL and an empty string take
// different defaults in some columns, so both kinds are prepared, and the closing SAVE writes the
// defaults into the row although nobody typed them.
TEST_F(CollarTabTest, ACollarWithEmptyFieldsShowsTheDefaultsAndStoresThem) {
    QStringList nulls;
    for (const QString& key : collarTabKeys()) nulls << SqliteDb::quoteIdentifier(key) + QStringLiteral(" = NULL");
    db()->exec(QStringLiteral("UPDATE tb_collar SET ") + nulls.join(QStringLiteral(", ")) +
               QStringLiteral(" WHERE id = 500"));
    // Must come after the update that sets the columns to NULL, or that one would undo it, and
    // before open(), which reads the row.
    db()->exec(
        QStringLiteral("UPDATE tb_collar SET Base_Of_Oxides = '', Depth_BedRock = '', WaterPresent = '' "
                       "WHERE id = 500"));
    open();
    // Among the NULL columns, ids become "0", numbers "0.0", and the comment and dates stay empty.
    // The last three rows are the columns holding an empty string: "No data" for two depths and
    // the code "5" for WaterPresent.
    const std::pair<const char*, const char*> shown[] = {
        {"Campaign", "0"},
        {"Geologist", "0"},
        {"RLEllipsoid", "0"},
        {"CasingSize", "0"},
        {"Depth", "0.0"},
        {"East", "0.0"},
        {"RLOrthometric", "0.0"},
        {"Dip", "0.0"},
        {"Top_Od_Sulphides", "0.0"},
        {"WaterTable", "0.0"},
        {"Collar_Comment", ""},
        {"DateStart", ""},
        {"DateEnd", ""},
        {"Base_Of_Oxides", "No data"},
        {"Depth_BedRock", "No data"},
        {"WaterPresent", "5"},
    };
    for (const auto& [key, expected] : shown) {
        EXPECT_EQ(state->text(QString::fromLatin1(key)), QString::fromLatin1(expected)) << key;
    }
    // A code that its catalog lacks shows as itself: the field holds it, and SAVE writes it.
    EXPECT_EQ(select(QStringLiteral("campaignSelect"))->shownLabel(), QStringLiteral("0"));
    // Unlike the campaign's "0", the default 5 does exist in its catalog, so its label is shown.
    EXPECT_EQ(select(QStringLiteral("waterPresentSelect"))->shownLabel(), QStringLiteral("Not recorded"));
    // The start has an empty text and yet a value: the default is held but not displayed. The end
    // has no default and stays invalid.
    EXPECT_EQ(state->dateTime(QStringLiteral("DateStart")), kStarted);
    EXPECT_FALSE(state->dateTime(QStringLiteral("DateEnd")).isValid());
    // Without a stored start the end offers no day before the one the tab started on.
    DatePickerDialog* end = openPicker(QStringLiteral("dateEndDateField"));
    ASSERT_NE(end, nullptr);
    // The bound comes from the start that the state holds, even though its field looks empty.
    EXPECT_EQ(end->firstOffered(), kStarted.date());
    end->close();
    // Closing may finish later than close() returns. The wait lets the dialog leave the navigator
    // before the SAVE button is pressed.
    ASSERT_TRUE(waitUntil([&] { return navigator()->depth() == 2; }));

    press(QStringLiteral("saveCollarDataButton"));
    EXPECT_EQ(alertTitle(), QStringLiteral("Success!"));
    const Row row = collarRow();
    // Numbers handed over as text come back from the table as numbers, so "0.0" in the form reads
    // as 0.0 here. A text that holds no number, such as "No data", stays text even in a depth
    // column.
    EXPECT_EQ(row.value(QStringLiteral("Depth")), QVariant(0.0));
    EXPECT_EQ(row.value(QStringLiteral("Campaign")), QVariant::fromValue<qint64>(0));
    EXPECT_EQ(row.value(QStringLiteral("Base_Of_Oxides")), QVariant(QStringLiteral("No data")));
    EXPECT_EQ(row.value(QStringLiteral("Depth_BedRock")), QVariant(QStringLiteral("No data")));
    EXPECT_EQ(row.value(QStringLiteral("WaterPresent")), QVariant::fromValue<qint64>(5));
    // The default start is written with its full time, down to the 250 milliseconds.
    EXPECT_EQ(row.value(QStringLiteral("DateStart")), QVariant(QStringLiteral("2024-03-10 09:30:15.250")));
    EXPECT_TRUE(row.value(QStringLiteral("DateEnd")).isNull());
    // An empty comment is stored as an empty string, while the unset end date above is stored as
    // NULL.
    EXPECT_EQ(row.value(QStringLiteral("Collar_Comment")), QVariant(QStringLiteral("")));
}

// Two sets of checks guard the same fields. The live one works on each typed text, raises an alert
// and empties the input; the one at SAVE leaves the input alone and stops the update. Their Dip
// messages differ, "0 to 90" against "0 to +- 90", which tells here which of them answered.
TEST_F(CollarTabTest, AzimuthAndDipAreClearedWhileTypedAndEveryChangeCallsThePageBack) {
    open();
    // Drops calls made while opening, so that the list can be non-empty later only because of the
    // typing.
    calls.clear();
    type(QStringLiteral("azimuthEdit"), QStringLiteral("360.5"));
    EXPECT_EQ(alertTitle(), QStringLiteral("Incorrect data"));
    EXPECT_EQ(alertText(), QStringLiteral("Azimuth out of range (0 to 360)."));
    EXPECT_EQ(text(QStringLiteral("azimuthEdit")), QString());
    // Closes the alert so that the next one read is the one about Dip.
    confirmAlert();
    type(QStringLiteral("dipEdit"), QStringLiteral("95"));
    EXPECT_EQ(alertText(), QStringLiteral("Dip out of range (0 to 90)."));
    EXPECT_EQ(text(QStringLiteral("dipEdit")), QString());
    confirmAlert();
    EXPECT_FALSE(calls.empty());
    // A negative dip raises nothing while typed (the lone "-" included) and is refused at SAVE.
    type(QStringLiteral("azimuthEdit"), QStringLiteral("135"));
    // The valid Azimuth typed just before is needed: the live check had emptied that input, and
    // SAVE tests Azimuth before Dip, so it would have stopped there with another message.
    type(QStringLiteral("dipEdit"), QStringLiteral("-95"));
    EXPECT_EQ(topAlert(), nullptr);
    EXPECT_EQ(text(QStringLiteral("dipEdit")), QStringLiteral("-95"));
    press(QStringLiteral("saveCollarDataButton"));
    EXPECT_EQ(alertTitle(), QStringLiteral("Incorrect data"));
    EXPECT_EQ(alertText(), QStringLiteral("Dip out of range (0 to +- 90)."));
    EXPECT_FALSE(overlayShown());
    confirmAlert();
    // The refused SAVE has not touched the row, which still has the demo dip.
    EXPECT_EQ(collarRow().value(QStringLiteral("Dip")), QVariant(-60.0));
    // An emptied required input says so at the input; SAVE has its own checks.
    type(QStringLiteral("depthEdit"), QString());
    QLabel* required = view_->form()->errorLabel(QStringLiteral("Depth"));
    ASSERT_NE(required, nullptr);
    EXPECT_TRUE(required->isVisible());
    EXPECT_EQ(required->text(), QStringLiteral("Field is required"));
    EXPECT_FALSE(view_->form()->errorLabel(QStringLiteral("East"))->isVisible());
    // An optional field has no error label at all, whereas the label of a filled required field
    // such as East exists and is hidden.
    EXPECT_EQ(view_->form()->errorLabel(QStringLiteral("RLOrthometric")), nullptr);
}

TEST_F(CollarTabTest, SaveUpdatesTheRowByIdAndCallsThePageBack) {
    open();
    type(QStringLiteral("depthEdit"), QStringLiteral("300"));
    type(QStringLiteral("eastEdit"), QStringLiteral("512345.6789"));
    ASSERT_TRUE(choose(QStringLiteral("rigIDSelect"), QStringLiteral("RIG-07")));
    // Typing calls the page back too. Clearing after the edits leaves exactly one call to expect,
    // the one made by the successful SAVE.
    calls.clear();
    press(QStringLiteral("saveCollarDataButton"));
    EXPECT_EQ(alertTitle(), QStringLiteral("Success!"));
    EXPECT_EQ(alertText(), QStringLiteral("Collar data has been saved successfully."));
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ(calls, std::vector<bool>{true});
    const Row row = collarRow();
    EXPECT_EQ(row.value(QStringLiteral("Depth")), QVariant(300.0));
    // 512345.6789 is rounded to three decimals on its way to the row, which gives 512345.679.
    EXPECT_EQ(row.value(QStringLiteral("East")), QVariant(512345.679));
    // The label "RIG-07" was chosen; its catalog id, 4, is what the row stores.
    EXPECT_EQ(row.value(QStringLiteral("RigID")), QVariant::fromValue<qint64>(4));
    EXPECT_EQ(row.value(QStringLiteral("DateStart")), QVariant(QStringLiteral("2024-03-05 00:00:00.000")));
    // HoleId and candado keep their values through the update, while status_sync reads 2
    // afterwards.
    EXPECT_EQ(row.value(QStringLiteral("HoleId")), QVariant(QStringLiteral("DH-001")));
    EXPECT_EQ(row.value(QStringLiteral("candado")), QVariant::fromValue<qint64>(0));
    EXPECT_EQ(row.value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(2));
    // Nothing in the form is cleared.
    EXPECT_EQ(text(QStringLiteral("depthEdit")), QStringLiteral("300"));
}

TEST_F(CollarTabTest, ASavedDepthReachesALiveLithologyTabsDepthWarning) {
    StandInData::copyTables(lithologyCatalogs());
    // SetUp has already stored the collar without its lithology. The row is removed so that the
    // next copy can bring it in again, this time together with its rows of tb_lithology.
    db()->exec(QStringLiteral("DELETE FROM tb_collar"));
    StandInData::copyCollar(kCollar, {QStringLiteral("tb_lithology")});
    LithologyTabState lithology(CollarContext{kCollar, 250.5, {}, {}}, [](bool) {});
    lithology.start();
    // The collar page's part: each call reads the collar row again and hands its depth and dates
    // to the live tabs.
    state =
        new CollarTabState(CollarContext{kCollar, 0.0, {}, {}}, [&lithology](bool) {
            // Reading the row here, instead of the form, is what keeps an unsaved depth from
            // spreading. The bool that the callback receives plays no part.
            const Row collar = DBKelmaro().fnObtenerRegistro(QStringLiteral("id"), QStringLiteral("tb_collar"), 500);
            // The end date goes before the start date in this call. Both are strings, so swapping
            // them would still compile.
            lithology.setCollarContext(collar.value(QStringLiteral("Depth")).toDouble(),
                                       collar.value(QStringLiteral("DateEnd")).toString(),
                                       collar.value(QStringLiteral("DateStart")).toString());
        });
    show(new CollarTab(state));
    // GeolFrom equals the collar's depth, and equal is not greater, so the warning concerns GeolTo
    // alone: 280 against 250.5.
    lithology.setText(QStringLiteral("GeolFrom"), QStringLiteral("250.5"));
    lithology.setText(QStringLiteral("GeolTo"), QStringLiteral("280"));
    const QString beyond =
        QStringLiteral("\u2022 The value of GeolTo cannot be greater than TotalDepth(250.5) of Collar.\n");
    EXPECT_EQ(lithology.runChecks(lithology.buildRowMap(MapMode::Save)).errorList, beyond);

    // Typed but not saved, the depth reaches no one.
    type(QStringLiteral("depthEdit"), QStringLiteral("300"));
    // The typing did call back, but the row read by the callback still said 250.5.
    EXPECT_EQ(lithology.runChecks(lithology.buildRowMap(MapMode::Save)).errorList, beyond);
    press(QStringLiteral("saveCollarDataButton"));
    EXPECT_EQ(alertTitle(), QStringLiteral("Success!"));
    EXPECT_EQ(lithology.collarDepth(), 300);
    // With 300 handed over, the same interval up to 280 now lies within the collar and raises
    // nothing.
    EXPECT_TRUE(lithology.runChecks(lithology.buildRowMap(MapMode::Save)).passed());
    QCoro::waitFor(lithology.save());
    // The highest Id is the row just added, so its GeolTo must be the 280 typed above.
    EXPECT_EQ(
        db()->query(QStringLiteral("SELECT GeolTo FROM tb_lithology ORDER BY Id DESC LIMIT 1")).front().valueAt(0),
        QVariant(280.0));
}

TEST_F(CollarTabTest, DateEndCannotBePickedBeforeDateStart) {
    open();
    DatePickerDialog* start = openPicker(QStringLiteral("dateStartDateField"));
    ASSERT_NE(start, nullptr);
    // A start date has no other field to respect, so its picker opens with the general lower
    // bound.
    EXPECT_EQ(start->firstOffered(), QDate(1900, 1, 1));
    start->choose(QDate(2024, 3, 8));
    ASSERT_TRUE(waitUntil([&] { return dateField(QStringLiteral("dateStartDateField"))->text() == "03/08/2024"; }));
    EXPECT_EQ(state->dateTime(QStringLiteral("DateStart")), QDateTime(QDate(2024, 3, 8), QTime(0, 0)));

    DatePickerDialog* end = openPicker(QStringLiteral("dateEndDateField"));
    ASSERT_NE(end, nullptr);
    // The bound follows the start just chosen, although it is not saved yet.
    EXPECT_EQ(end->firstOffered(), QDate(2024, 3, 8));
    EXPECT_EQ(end->calendar()->minimumDate(), QDate(2024, 3, 8));
    // March 1 lies before the minimum of March 8, and the dialog answers with the minimum instead
    // of the chosen day.
    end->choose(QDate(2024, 3, 1));
    EXPECT_TRUE(waitUntil([&] { return dateField(QStringLiteral("dateEndDateField"))->text() == "03/08/2024"; }));
    EXPECT_EQ(state->dateTime(QStringLiteral("DateEnd")), QDateTime(QDate(2024, 3, 8), QTime(0, 0)));

    // Cleared by its clear button, the end is unset and stored as NULL.
    tap(dateField(QStringLiteral("dateEndDateField"))->clearButton());
    EXPECT_FALSE(state->dateTime(QStringLiteral("DateEnd")).isValid());
    press(QStringLiteral("saveCollarDataButton"));
    EXPECT_EQ(alertTitle(), QStringLiteral("Success!"));
    EXPECT_TRUE(collarRow().value(QStringLiteral("DateEnd")).isNull());
    // The success alert has to go before the date fields can be used again.
    confirmAlert();

    // Without a start date the end offers nothing before the day the tab started.
    tap(dateField(QStringLiteral("dateStartDateField"))->clearButton());
    end = openPicker(QStringLiteral("dateEndDateField"));
    ASSERT_NE(end, nullptr);
    // A start cleared by hand is unset, so the end falls back to the general bound of 1900. This
    // differs from a start that was NULL in the row, which loading replaces with the clock's time
    // and which then limits the end to that day.
    EXPECT_EQ(end->firstOffered(), QDate(1900, 1, 1));
}

// The lock acts in two places: the button is disabled, and save() itself refuses. Inputs stay
// editable and keep calling the page back, so a maintainer must not take typing as a sign that the
// collar is open for changes.
TEST_F(CollarTabTest, ALockedCollarAcceptsTypingButStoresNothing) {
    ExpectedErrors expectedErrors(QStringLiteral("[error]: the collar is locked"));
    // Set before open(), so that the tab loads the collar as locked.
    db()->exec(QStringLiteral("UPDATE tb_collar SET candado = 1 WHERE id = 500"));
    open();
    const Row before = collarRow();
    EXPECT_TRUE(state->collarLocked());
    EXPECT_FALSE(saveButton()->isEnabled());
    calls.clear();
    type(QStringLiteral("depthEdit"), QStringLiteral("300"));
    EXPECT_FALSE(lineEdit(QStringLiteral("depthEdit"))->isReadOnly());
    EXPECT_FALSE(calls.empty());
    // Calls save() directly, since the disabled button cannot reach it, to prove that the state
    // refuses on its own.
    runDetached(state->save(), QStringLiteral("test"));
    EXPECT_EQ(alertText(), QStringLiteral("The record could not be saved."));
    EXPECT_FALSE(overlayShown());
    // Compares the whole row, so a change in any column would show, status_sync included.
    EXPECT_EQ(collarRow(), before);
}

// Takes the tab through three failures, each prepared by deleting or missing a row: no collar at
// loading, no project for the geologists, and no collar at SAVE. The order matters, because the
// later steps need a collar that loaded.
TEST_F(CollarTabTest, FailuresLeaveTheTabUsable) {
    ExpectedErrors expectedErrors({QStringLiteral("_itemsGeologist[error]"), QStringLiteral("candado[error]"),
                                   QStringLiteral("update[error]: nothing was stored")});
    // No such collar: the loading picture stays.
    open(999);
    // With no row there is nothing to edit, so the form's scroll area stays hidden behind the
    // loading view.
    EXPECT_FALSE(state->collarLoaded());
    EXPECT_TRUE(view_->findChild<QWidget*>(QStringLiteral("tabLoadingView"))->isVisible());
    EXPECT_FALSE(view_->findChild<QWidget*>(QStringLiteral("tabScrollArea"))->isVisible());

    // The collar's project is not stored: the geologists cannot be read, the form still loads.
    db()->exec(QStringLiteral("DELETE FROM tb_projects"));
    open();
    EXPECT_TRUE(state->collarLoaded());
    // The geologists depend on the collar's company, and the read fails without the project. The
    // other lists do not suffer from it, as the campaigns show.
    EXPECT_TRUE(state->pickList(QStringLiteral("_itemsGeologist")).empty());
    EXPECT_FALSE(state->pickList(QStringLiteral("_itemsCampaign")).empty());

    // The row went after the form loaded: the update changes nothing and says so.
    db()->exec(QStringLiteral("DELETE FROM tb_collar"));
    // Emptied so that the last check can prove that a failed SAVE does not call the page back.
    calls.clear();
    press(QStringLiteral("saveCollarDataButton"));
    EXPECT_EQ(alertText(), QStringLiteral("The record could not be saved."));
    EXPECT_NE(alertTitle(), QStringLiteral("Success!"));
    EXPECT_FALSE(overlayShown());
    EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace kelmaro::test
