// The frame's parts that the lithology tab does not use, through a small tab described here on
// tb_loggedby of the demo collar DH-001 (dated 2024-03-05 to 2024-03-19): the viewing profile,
// the record-anyway Confirmation, date fields, the unchecked update and the failures.

#include "controllers/DBKelmaro.h"
#include "models/LoggedByModel.h"
#include "support/ConsoleCapture.h"
#include "support/DatabaseError.h"
#include "support/ExpectedErrors.h"
#include "support/StandInSchema.h"
#include "support/TabHost.h"
#include "support/Tasks.h"
#include "tabs/TabForm.h"
#include "tabs/TabView.h"
#include "widgets/DataTable.h"
#include "widgets/DateField.h"
#include "widgets/SearchableSelect.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace kelmaro::test {
namespace TabFrameCases {

// Opens one small tab over a real table and compares three things: what the widgets show, what the
// state holds and which rows end up stored. A test seeds its profile or rows first and then calls
// open(), because the tab shows what it read when it opened. It then types and presses through the
// widgets, answers the alerts and reads the table back. Where only the state's own answers matter,
// a bare DatedTabState is started without a window.
const QString kTable = QStringLiteral("tb_loggedby");
const QString kDate = QStringLiteral("DateLogged");
// The time the tab's clock is fixed to. The day lies inside the collar's range of 5 to 19 March,
// and the 250 milliseconds show whether the stored text keeps them.
const QDateTime kStarted(QDate(2024, 3, 10), QTime(9, 30, 15, 250));

// Builds a fresh description on each call, so a test can keep its own copy and look up fields in
// it.
TabDescription datedDescription() {
    TabDescription d;
    d.table = kTable;
    d.title = QStringLiteral("Dated Tab");
    d.objectName = QStringLiteral("datedTab");
    d.savedText = QStringLiteral("Dated data has been saved successfully");
    d.updatedText = QStringLiteral("Dated data has been updated successfully");
    d.records = RecordSource::of<LoggedByModel>();
    // A warning, such as a gap after the last row, becomes a question with OK and Cancel. A hard
    // failure, such as a date after the collar's, is still refused outright.
    d.confirmation = Confirmation::RecordAnyway;
    // An update tests only that the numbers are numbers. That is why a GeolFrom of 300 over a
    // GeolTo of 10 can be stored by an update here.
    d.updateCheck = UpdateCheck::NumericGuard;
    d.interval = IntervalSpec{};
    d.pickLists = {PickListSpec::catalogList(QStringLiteral("_itemsGeologist"), QStringLiteral("cat_geologist"))};
    // Geologist is the one field that depends on the profile, so it is hidden unless a test calls
    // profile(). GeolTo is emptied after a save and after an update, the date after a save.
    d.fields = {
        FieldSpec::geolFrom(),
        FieldSpec::geolTo().clearedAfterBoth(),
        FieldSpec::pickList(QStringLiteral("Geologist"), QStringLiteral("Geologist"), QStringLiteral("_itemsGeologist"))
            .filledOnEdit()
            .profileDriven(),
        FieldSpec::date(kDate, QStringLiteral("Date Logged"))
            .filledOnEdit()
            .callingTabChanged()
            .fillingDateTime()
            .clearedAfterSave(),
    };
    // Chk is a fixed value with no field behind it, and the failing insert relies on it being in
    // this map. The date is written as text down to the milliseconds, or as "" when the tab has no
    // date.
    d.rowMap = {
        MapEntry::collar(),
        MapEntry::text(QStringLiteral("GeolFrom")),
        MapEntry::fixed(QStringLiteral("Chk"), QVariant::fromValue<qint64>(0)),
        MapEntry::text(QStringLiteral("GeolTo")),
        MapEntry::text(QStringLiteral("Geologist")),
        MapEntry::converted(kDate, MapEntry::Conv::DateTime, MapEntry::Conv::DateTime),
        MapEntry::fixed(QStringLiteral("status"), QVariant::fromValue<qint64>(1)),
    };
    // The order counts: the alignment checks read GeolFrom as column 0 and GeolTo as column 1. The
    // Geologist column takes its text from geologistName, not from the number stored in the row.
    d.columns = {ColumnSpec::geolFrom(),
                 ColumnSpec::fixed3(QStringLiteral("GeolTo"), QStringLiteral("GeolTo"))
                     .aligned(Qt::AlignRight | Qt::AlignVCenter),
                 ColumnSpec::text(QStringLiteral("Geologist"), QStringLiteral("geologistName"))};
    return d;
}

// The standard checks and the record's date against the collar's.
class DatedTabState : public TabState {
public:
    using TabState::TabState;
    // Lets a test run code inside the frame's pick handling, for instance to throw from it. Empty
    // unless a test sets it.
    std::function<void(const QString&)> onPick;

protected:
    // The date is checked at the Last stage only. Without the condition the same checks would run
    // at whatever other stage the frame asks for.
    void ownChecks(CheckStage stage, CheckRun& run) override {
        if (stage == CheckStage::Last) run.dateChecks(kDate);
    }
    // The test for an empty function is needed because calling an empty std::function throws
    // std::bad_function_call.
    void afterPick(const QString& key) override {
        if (onPick) onPick(key);
    }
};

// Fixture with the collar loaded and tb_loggedby empty. The tab itself does not exist until open()
// is called, so a test can still change tables and rows before that.
class TabFrame : public TabHost {
protected:
    void SetUp() override {
        TabHost::SetUp();
        DBKelmaro().fnInitDataBaseLocal();
        loadCollar(kCollar, {QStringLiteral("cat_geologist")}, {kTable});
        // Comes after the load, so that a test starts with no rows whatever the load brought in.
        // With an empty table the last GeolTo counts as 0.
        db()->exec(QStringLiteral("DELETE FROM tb_loggedby"));
    }
    // The viewing profile 7 of the collar names these fields of the table.
    void profile(const QStringList& fields) {
        // Call this before open(), so that the fields are in place when the tab starts. It writes
        // an entry for the table, the link from the profile to the collar and then the field
        // names.
        StandInSchema::insert(
            QStringLiteral("tb_sincronizacion_local_app"),
            Row{{QStringLiteral("nombre_tabla"), kTable}, {QStringLiteral("order_table"), qint64(4)}});
        StandInSchema::insert(QStringLiteral("tb_rel_profile_collars"),
                              Row{{QStringLiteral("profileId"), qint64(7)}, {QStringLiteral("collarId"), kCollar}});
        // One row for each name, all with status 1. An empty list leaves a profile that names no
        // field.
        for (const QString& field : fields) {
            StandInSchema::insert(QStringLiteral("tb_rel_profile_tabs_fields"),
                                  Row{{QStringLiteral("profileId"), qint64(7)},
                                      {QStringLiteral("tabName"), kTable},
                                      {QStringLiteral("fieldName"), field},
                                      {QStringLiteral("status"), qint64(1)}});
        }
    }
    // Stores a complete row for the collar without going through the tab. Geologist 4 is the one
    // shown as "A. Pérez", and status_sync starts at 1 so that the 2 written by an update can be
    // told from it.
    void addRow(qint64 id, double from, double to, const QString& date = QStringLiteral("2024-03-12 00:00:00.000")) {
        StandInSchema::insert(kTable, Row{{QStringLiteral("Id"), id},
                                          {QStringLiteral("IdCollar"), kCollar},
                                          {QStringLiteral("GeolFrom"), from},
                                          {QStringLiteral("GeolTo"), to},
                                          {QStringLiteral("Geologist"), qint64(4)},
                                          {kDate, date},
                                          {QStringLiteral("status"), qint64(1)},
                                          {QStringLiteral("status_sync"), qint64(1)}});
    }
    // Shows the tab for a collar 250.5 deep, dated from 5 March to dateEnd. Each value the tab
    // calls back with is added to calls.
    DatedTabState* open(const QString& dateEnd = QStringLiteral("2024-03-19 00:00:00.000")) {
        state = new DatedTabState(datedDescription(),
                                  CollarContext{kCollar, 250.5, dateEnd, QStringLiteral("2024-03-05 00:00:00.000")},
                                  [this](bool value) { calls.push_back(value); });
        // Set before the view is shown, so that an untouched date is kStarted and not the
        // machine's own time.
        state->setClock([] { return kStarted; });
        show(new TabView(state));
        return state;
    }
    Rows stored() { return rows(kTable, QStringLiteral("Id")); }
    // Finds the widget by its object name, and gives null when there is no such child. It reads
    // view_, so it is for use after open().
    DateField* dateField() const { return view_->findChild<DateField*>(QStringLiteral("dateLoggedDateField")); }

    // Null until open() sets it. The probes that some tests build are separate states and do not
    // touch it.
    DatedTabState* state = nullptr;
    // The callback's values in the order they came. A test clears it after open() to see only what
    // its own step causes.
    std::vector<bool> calls;
};

TEST_F(TabFrame, AProfileFieldShowsOnlyWhileTheProfileNamesIt) {
    profile({QStringLiteral("Geologist")});
    open();
    // GeolFrom, GeolTo and the date are not driven by the profile, so the single name stored is
    // the only active field.
    EXPECT_EQ(state->activeFields().size(), 1u);
    // The label is the upper-case form of the stored name "Geologist".
    EXPECT_EQ(state->activeFields().front().label, QStringLiteral("GEOLOGIST"));
    EXPECT_TRUE(select(QStringLiteral("geologistSelect"))->isVisible());
    EXPECT_TRUE(view_->form()->caption(QStringLiteral("Geologist"))->isVisible());
}

TEST_F(TabFrame, AProfileWithoutTheFieldHidesItAndItsTextIsStillStored) {
    struct Case {
        QStringList names;
        bool shown;
    };
    // A name matches as spelt or through its upper-case form only.
    const Case cases[] = {{{}, false}, {{QStringLiteral("geologist")}, false}, {{QStringLiteral("GeolFrom")}, false}};
    // "geologist" fails because neither it nor its upper-case form "GEOLOGIST" equals the key
    // "Geologist". "GeolFrom" is a name of another field, and the empty list names none.
    for (const Case& c : cases) {
        TabDescription d = datedDescription();
        DatedTabState probe(d, CollarContext{kCollar, 250.5, {}, {}}, {});
        // Replaces the profile tables, so no rows are needed, and has to be set before start().
        // The lambda refers to c, which is fine because the probe ends with the same turn of the
        // loop.
        probe.setProfileReader([&c](qint64, const QString&) { return c.names; });
        probe.start();
        EXPECT_EQ(probe.isFieldShown(*d.field(QStringLiteral("Geologist"))), c.shown)
            << c.names.join(',').toStdString();
    }
    // No profile rows were stored for this tab, so Geologist is hidden in the real window too.
    open();
    EXPECT_FALSE(select(QStringLiteral("geologistSelect"))->isVisible());
    EXPECT_FALSE(view_->form()->caption(QStringLiteral("Geologist"))->isVisible());
    // GeolFrom, GeolTo and the date always show.
    EXPECT_TRUE(lineEdit(QStringLiteral("geolFromEdit"))->isVisible());
    EXPECT_TRUE(dateField()->isVisible());
    // Sets the text in the state, past the hidden widget. Being hidden changes only what is shown:
    // the map still carries "3", as text.
    state->setText(QStringLiteral("Geologist"), QStringLiteral("3"));
    EXPECT_EQ(state->buildRowMap(MapMode::Save).value(QStringLiteral("Geologist")), QVariant(QStringLiteral("3")));
    // An upper-case key matches a name in any case: the QC type's "QCTYPE" and "qctype".
    DatedTabState upper(datedDescription(), CollarContext{kCollar, 0, {}, {}}, {});
    upper.setProfileReader([](qint64, const QString&) { return QStringList{QStringLiteral("qctype")}; });
    upper.start();
    // The name "qctype" becomes "QCTYPE", which equals this key. The key "QCType" on the next line
    // equals neither form.
    EXPECT_TRUE(upper.isActive(QStringLiteral("QCTYPE")));
    EXPECT_FALSE(upper.isActive(QStringLiteral("QCType")));
}

TEST_F(TabFrame, RecordAnywayAsksAndStoresOnOkOnly) {
    open();
    type(QStringLiteral("geolFromEdit"), QStringLiteral("5"));
    type(QStringLiteral("geolToEdit"), QStringLiteral("10"));
    press(QStringLiteral("addRowButton"));
    // The table is empty, so the last GeolTo is 0 and a GeolFrom of 5 leaves a gap. The 0 is
    // printed as a double, "0.0", while GeolFrom is quoted as it was typed.
    const QString asked = QStringLiteral(
        "The following errors have been detected:\n\n\u2022 Your last GeolTo was "
        "\"0.0\" and your GeolFrom is \"5\", so there is a difference.\n\n\nDo you "
        "want to proceed to record the data?");
    EXPECT_EQ(alertTitle(), QStringLiteral("Confirmation"));
    EXPECT_EQ(alertText(), asked);
    ASSERT_TRUE(topAlert()->showsCancel());
    EXPECT_EQ(topAlert()->cancelButton()->text(), QStringLiteral("Cancel"));
    // The overlay is down while the question waits for its answer.
    EXPECT_FALSE(overlayShown());
    press(QStringLiteral("alertCancelButton"));
    // Waits for the save to finish as well as for the alert to go. A look at the table before that
    // would find it empty even if a write were still on its way.
    ASSERT_TRUE(waitUntil([&] { return topAlert() == nullptr && !state->isBusy(); }));
    EXPECT_TRUE(stored().empty());

    // Cancel left the form filled, so the same press asks the same question again.
    press(QStringLiteral("addRowButton"));
    EXPECT_EQ(alertText(), asked);
    confirmAlert();
    ASSERT_TRUE(waitUntil([&] { return alertTitle() == QStringLiteral("Success!"); }));
    EXPECT_EQ(alertText(), QStringLiteral("Dated data has been saved successfully"));
    ASSERT_EQ(stored().size(), 1u);
    // The save writes 4 and an update writes 2. Neither comes from the row map, which has no
    // status_sync entry.
    EXPECT_EQ(stored().front().value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(4));
    EXPECT_EQ(stored().front().value(QStringLiteral("Chk")), QVariant::fromValue<qint64>(0));
    EXPECT_FALSE(overlayShown());
    // The prefill after the last row, printed as a double.
    EXPECT_EQ(lineEdit(QStringLiteral("geolFromEdit"))->text(), QStringLiteral("10.0"));
}

TEST_F(TabFrame, AnUntouchedDateIsTheMomentTheStateStartedAndAProgramClearLeavesNoDate) {
    open();
    EXPECT_EQ(dateField()->text(), QString());
    // The field looks empty, yet the state already holds a date-time, and that is what a save
    // would store.
    EXPECT_EQ(state->dateTime(kDate), kStarted);
    // 0 follows the empty table's last GeolTo of 0, so there is no gap question and the date alone
    // decides the presses below.
    type(QStringLiteral("geolFromEdit"), QStringLiteral("0"));
    type(QStringLiteral("geolToEdit"), QStringLiteral("10"));
    EXPECT_EQ(state->buildRowMap(MapMode::Save).value(kDate), QVariant(QStringLiteral("2024-03-10 09:30:15.250")));

    // A date typed by the user is that day at midnight and calls the collar page back.
    dateField()->lineEdit()->setFocus();
    // The text is read month first. 25 March lies after the collar's end on 19 March, so the save
    // below is refused.
    QTest::keyClicks(dateField()->lineEdit(), QStringLiteral("03/25/2024"));
    EXPECT_EQ(state->dateTime(kDate), QDateTime(QDate(2024, 3, 25), QTime(0, 0)));
    EXPECT_FALSE(calls.empty());
    press(QStringLiteral("addRowButton"));
    EXPECT_EQ(alertTitle(), QStringLiteral("Incorrect data"));
    EXPECT_EQ(alertText(), QStringLiteral("The date is After the Date of the collar"));
    confirmAlert();

    // Selects the refused date so that the keys replace it.
    dateField()->lineEdit()->selectAll();
    // The last day that passes: midnight on 19 March equals the collar's end of 2024-03-19 00:00,
    // so the limit itself is allowed.
    QTest::keyClicks(dateField()->lineEdit(), QStringLiteral("03/19/2024"));
    press(QStringLiteral("addRowButton"));
    EXPECT_EQ(alertTitle(), QStringLiteral("Success!"));
    confirmAlert();
    EXPECT_EQ(stored().front().value(kDate), QVariant(QStringLiteral("2024-03-19 00:00:00.000")));
    // The clear after the save is a change of the field: the tab has no date now, so the next
    // record carries "" and skips the date checks.
    EXPECT_EQ(dateField()->text(), QString());
    EXPECT_FALSE(state->dateTime(kDate).isValid());
    // GeolTo was cleared by the save and GeolFrom already holds the end of the stored row, so this
    // one entry completes the next interval.
    type(QStringLiteral("geolToEdit"), QStringLiteral("20"));
    EXPECT_EQ(state->buildRowMap(MapMode::Save).value(kDate), QVariant(QStringLiteral("")));
}

TEST_F(TabFrame, TheEditFillShowsTheDateAndKeepsItsTimeOfDay) {
    addRow(1, 0, 10, QStringLiteral("2024-03-12 08:30:00.000"));
    // This is the word "null" stored as text, not an SQL NULL.
    addRow(2, 10, 20, QStringLiteral("null"));
    open();
    // Drops whatever opening the tab caused, so that the count below belongs to the fill.
    calls.clear();
    ASSERT_TRUE(state->editFill(1));
    EXPECT_EQ(dateField()->text(), QStringLiteral("03/12/2024"));
    // The field shows only the day, but 08:30 stays in the state. A date typed by hand would have
    // been set to midnight.
    EXPECT_EQ(state->dateTime(kDate), QDateTime(QDate(2024, 3, 12), QTime(8, 30)));
    EXPECT_EQ(select(QStringLiteral("geologistSelect"))->shownLabel(), QStringLiteral("A. Pérez"));
    // The fill sets both the geologist and the date, and still calls back just once.
    EXPECT_EQ(calls, std::vector<bool>{true});
    // A stored text that is no date leaves the field and its date-time.
    ASSERT_TRUE(state->editFill(2));
    EXPECT_EQ(dateField()->text(), QStringLiteral("03/12/2024"));
    // GeolFrom comes from the second row, which shows that the fill ran and passed over the date
    // alone.
    EXPECT_EQ(lineEdit(QStringLiteral("geolFromEdit"))->text(), QStringLiteral("10.0"));
}

TEST_F(TabFrame, AnUncheckedUpdateStillRefusesWhatIsNoNumber) {
    addRow(1, 0, 10);
    open();
    tapRow(0);
    // The row's actions do not appear at once after the tap, and the edit button is reached
    // through them.
    ASSERT_TRUE(waitUntil([&] { return view_->rowActions() != nullptr; }));
    press(QStringLiteral("editRecordButton"));
    // The word for "not a number" has to be refused like any other text that gives no usable
    // number.
    type(QStringLiteral("geolFromEdit"), QStringLiteral("NaN"));
    press(QStringLiteral("updateButton"));
    EXPECT_EQ(alertTitle(), QStringLiteral("Incorrect data"));
    EXPECT_EQ(alertText(), QStringLiteral("Please enter the GeolFrom (numeric)"));
    confirmAlert();
    // The refusal happened before any write, so the row still starts at 0.
    EXPECT_EQ(stored().front().value(QStringLiteral("GeolFrom")), QVariant(0.0));
    // Otherwise it stores the form as it stands: GeolFrom above GeolTo, beyond the depth.
    type(QStringLiteral("geolFromEdit"), QStringLiteral("300"));
    press(QStringLiteral("updateButton"));
    EXPECT_EQ(alertTitle(), QStringLiteral("Success!"));
    EXPECT_EQ(alertText(), QStringLiteral("Dated data has been updated successfully"));
    EXPECT_EQ(stored().front().value(QStringLiteral("GeolFrom")), QVariant(300.0));
    // The row was seeded with 1, so the 2 comes from the update.
    EXPECT_EQ(stored().front().value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(2));
    // The form does not keep the edited row's GeolTo of 10, because the field is cleared after an
    // update too.
    EXPECT_EQ(lineEdit(QStringLiteral("geolToEdit"))->text(), QString());
}

TEST_F(TabFrame, AFailingListLeavesTheListAndTheFormAsTheyWere) {
    addRow(1, 0, 10);
    open();
    ASSERT_EQ(state->rows().size(), 1);
    const QAbstractItemModel* model = table()->model();
    // Column 1 has the alignment given in the description. Column 0 was given none there and is
    // centred.
    EXPECT_EQ(model->index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(model->index(0, 0).data(Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::Alignment(Qt::AlignCenter));
    // After a row ending at 10 the prefill would read "10.0". Typing 12 makes it visible if the
    // failed reload were to fill the form again.
    type(QStringLiteral("geolFromEdit"), QStringLiteral("12"));
    // A value the list cannot read as its number fails the whole list.
    db()->exec(QStringLiteral("UPDATE tb_loggedby SET GeolTo = 'ten' WHERE Id = 1"));
    // Both helpers have to exist before the reload, which is when the error is logged. The update
    // of the row itself goes through, and the failure comes from reading it.
    ConsoleCapture console;
    ExpectedErrors expectedErrors(QStringLiteral("tb_loggedby list[error]"));
    // The failure is reported by the return value, and no exception reaches the caller.
    EXPECT_FALSE(state->reload());
    EXPECT_TRUE(console.contains(QStringLiteral("tb_loggedby list[error]")));
    EXPECT_EQ(state->rows().size(), 1);
    // The last GeolTo also stays at its earlier value, so the gap check goes on working from the
    // list still shown.
    EXPECT_EQ(state->lastGeolTo(), 10);
    EXPECT_EQ(lineEdit(QStringLiteral("geolFromEdit"))->text(), QStringLiteral("12"));
}

TEST_F(TabFrame, ADeleteThatRemovesNothingLeavesTheSheetOpen) {
    addRow(1, 0, 10);
    open();
    tapRow(0);
    ASSERT_TRUE(waitUntil([&] { return view_->rowActions() != nullptr; }));
    // Removes the row behind the tab's back, so that the tab's own delete finds nothing to remove.
    db()->exec(QStringLiteral("DELETE FROM tb_loggedby"));
    press(QStringLiteral("deleteRecordButton"));
    ASSERT_TRUE(waitUntil([&] { return routes().last() == QStringLiteral("deleteDialog"); }));
    press(QStringLiteral("deleteConfirmButton"));
    // The dialog closes and the sheet beneath it is on top again, where a user can see that the
    // row was not removed by this press.
    ASSERT_TRUE(waitUntil([&] { return routes().last() == QStringLiteral("rowActionsSheet"); }));
    EXPECT_EQ(topAlert(), nullptr);
    // The list was not reloaded: it still shows the row although the table is empty.
    EXPECT_EQ(state->rows().size(), 1);
}

TEST_F(TabFrame, AFailingInsertHidesTheOverlayAndSaysNothingWasSaved) {
    // A table without the Chk column the map carries: the insert fails with an error.
    StandInSchema::drop(kTable);
    // All the other columns the map fills are present, so the absent Chk is the one cause of the
    // failure.
    db()->exec(
        QStringLiteral("CREATE TABLE tb_loggedby (Id INTEGER PRIMARY KEY, IdCollar INTEGER, GeolFrom REAL, "
                       "GeolTo REAL, Geologist INTEGER, DateLogged TEXT, status INTEGER, status_sync INTEGER)"));
    open();
    type(QStringLiteral("geolFromEdit"), QStringLiteral("0"));
    type(QStringLiteral("geolToEdit"), QStringLiteral("10"));
    ConsoleCapture console;
    // Declared after open(), so it covers the save and not the opening of the tab.
    ExpectedErrors expectedErrors(QStringLiteral("tb_loggedby register[error]"));
    press(QStringLiteral("addRowButton"));
    EXPECT_EQ(alertText(), QStringLiteral("The record could not be saved."));
    EXPECT_FALSE(overlayShown());
    EXPECT_TRUE(console.contains(QStringLiteral("tb_loggedby register[error]")));
    // A successful save would have cleared GeolTo, so the 10 shows that the user's entry was kept.
    EXPECT_EQ(lineEdit(QStringLiteral("geolToEdit"))->text(), QStringLiteral("10"));
    // The next press works again: nothing was left busy.
    confirmAlert();
    press(QStringLiteral("addRowButton"));
    // The same message a second time proves that the press got as far as the insert. A state left
    // busy would not have tried again.
    EXPECT_EQ(alertText(), QStringLiteral("The record could not be saved."));
}

TEST_F(TabFrame, AnyCandadoEqualToOneLocks) {
    ExpectedErrors expectedErrors(QStringLiteral("candado[error]"));
    // A collar table whose candado the server declared as text.
    StandInSchema::drop(QStringLiteral("tb_collar"));
    db()->exec(QStringLiteral("CREATE TABLE tb_collar (id INTEGER PRIMARY KEY, HoleId TEXT, candado TEXT)"));
    // The value is compared as a number: "1.0" and " 1" both read as 1 and lock. Being other than
    // zero is not enough, as "2" shows, and text that is no number or a null does not lock.
    const std::pair<QVariant, bool> cases[] = {
        {QVariant(QStringLiteral("1")), true},
        {QVariant(QStringLiteral("1.0")), true},
        {QVariant(QStringLiteral(" 1")), true},
        {QVariant::fromValue<qint64>(1), true},
        {QVariant(1.0), true},
        {QVariant(QStringLiteral("0")), false},
        {QVariant(QStringLiteral("2")), false},
        {QVariant(QStringLiteral("yes")), false},
        {QVariant(), false},
    };
    for (const auto& [candado, locked] : cases) {
        // Leaves just one row for the collar in each turn, since the id is the primary key and
        // cannot be inserted twice.
        db()->exec(QStringLiteral("DELETE FROM tb_collar"));
        StandInSchema::insert(QStringLiteral("tb_collar"),
                              Row{{QStringLiteral("id"), kCollar}, {QStringLiteral("candado"), candado}});
        // A new state for each value, because this checks the lock as found at the start.
        DatedTabState probe(datedDescription(), CollarContext{kCollar, 0, {}, {}}, {});
        probe.start();
        EXPECT_EQ(probe.collarLocked(), locked) << candado.toString().toStdString();
        // Asking again while the state runs has to agree with what the start found.
        EXPECT_EQ(probe.lockedNow(), locked);
    }
    // A collar that is not stored locally locks nothing.
    db()->exec(QStringLiteral("DELETE FROM tb_collar"));
    DatedTabState missing(datedDescription(), CollarContext{kCollar, 0, {}, {}}, {});
    missing.start();
    EXPECT_FALSE(missing.collarLocked());
}

TEST_F(TabFrame, AHookThatFailsDoesNotEndTheProgram) {
    ExpectedErrors expectedErrors(QStringLiteral("tb_loggedby[error]: gone"));
    // The profile shows the field: a user picks only from a field that shows.
    profile({QStringLiteral("Geologist")});
    open();
    // Thrown from afterPick(), which the frame calls while it handles the pick.
    state->onPick = [](const QString&) { throw DatabaseError(DatabaseError::Kind::NoRow, QStringLiteral("gone")); };
    ConsoleCapture console;
    ASSERT_TRUE(choose(QStringLiteral("geologistSelect"), QStringLiteral("J. Silva")));
    EXPECT_TRUE(console.contains(QStringLiteral("gone")));
    // The choice survives the exception: the text is the id of the chosen geologist, and the
    // callback below still came once.
    EXPECT_EQ(state->text(QStringLiteral("Geologist")), QStringLiteral("2"));
    EXPECT_EQ(calls, std::vector<bool>{true});
}

}  // namespace
}  // namespace kelmaro::test
