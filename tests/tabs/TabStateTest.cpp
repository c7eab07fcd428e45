// The frame's save and update without a window: the one check-and-confirm step they share, run
// through a screen port that records what the state asks of it, on tb_loggedby of the demo
// collar DH-001 (250.5 deep) in a real local database.

#include "models/LoggedByModel.h"
#include "support/RecordingTabUi.h"
#include "support/StandInSchema.h"
#include "support/TabCollarHome.h"
#include "tabs/IntervalRules.h"
#include "tabs/TabState.h"
#include "tabs/TabTexts.h"

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

namespace kelmaro::test {
namespace TabStateCases {

// Runs save() and update() to their end and checks four results: the questions asked, the alerts
// shown, the overlay and the stored rows. Each flow starts from one row of 0 to 10, so a save
// continues from 10 and an update edits that row. A table of cases varies the flow, the kind of
// confirmation and the answer. A last test looks at the exact texts and at the state's error list.
const QString kTable = QStringLiteral("tb_loggedby");

// Describes a tab with nothing but the interval, so that the interval's own rules decide the
// result. The kind of confirmation is left to the caller.
TabDescription intervalDescription(Confirmation confirmation) {
    TabDescription d;
    d.table = kTable;
    d.title = QStringLiteral("Interval Tab");
    d.savedText = QStringLiteral("Interval data has been saved successfully");
    d.updatedText = QStringLiteral("Interval data has been updated successfully");
    d.records = RecordSource::of<LoggedByModel>();
    d.confirmation = confirmation;
    // An update goes through the same kind of checks as a save, so a GeolTo of 300 in a collar
    // 250.5 deep raises a warning here as well.
    d.updateCheck = UpdateCheck::SaveChecks;
    d.usesProfile = false;
    d.interval = IntervalSpec{};
    d.fields = {FieldSpec::geolFrom(), FieldSpec::geolTo().clearedAfterBoth()};
    d.rowMap = {MapEntry::collar(), MapEntry::text(QStringLiteral("GeolFrom")),
                MapEntry::text(QStringLiteral("GeolTo")),
                MapEntry::fixed(QStringLiteral("status"), QVariant::fromValue<qint64>(1))};
    d.columns = {ColumnSpec::geolFrom()};
    return d;
}

enum class Flow { Save, Update };
// None and Cancel both make the port answer no. They differ in whether a question is expected at
// all.
enum class Answer { None, Ok, Cancel };

// One line of the case table. The texts are plain literals, which live as long as the program, and
// are turned into QString when used.
struct FlowCase {
    const char* name;
    Flow flow;
    Confirmation confirmation;
    const char* from;
    const char* to;
    Answer answer;      // None: the Confirmation must not be asked
    bool written;       // the row was stored or changed
    const char* alert;  // the title of the one alert shown; "" for none
};

// Serves the case table and one plain test. GetParam() has a value only in the TEST_P, so SetUp()
// and the plain test must not call it.
class CheckAndConfirm : public TabCollarHome, public ::testing::WithParamInterface<FlowCase> {
protected:
    void SetUp() override {
        TabCollarHome::SetUp();
        // The list joins the geologists.
        loadCollar(kCollar, {QStringLiteral("cat_geologist")}, {kTable});
        db()->exec(QStringLiteral("DELETE FROM tb_loggedby"));
        // This row gives the save its last GeolTo of 10 and gives the update its record 1.
        StandInSchema::insert(kTable, Row{{QStringLiteral("Id"), qint64(1)},
                                          {QStringLiteral("IdCollar"), kCollar},
                                          {QStringLiteral("GeolFrom"), 0.0},
                                          {QStringLiteral("GeolTo"), 10.0},
                                          {QStringLiteral("status"), qint64(1)},
                                          {QStringLiteral("status_sync"), qint64(1)}});
    }
    Rows stored() { return rows(kTable, QStringLiteral("Id")); }
};

TEST_P(CheckAndConfirm, OneStepForTheSaveAndTheUpdate) {
    const FlowCase& c = GetParam();
    TabState state(intervalDescription(c.confirmation), CollarContext{kCollar, 250.5, {}, {}}, {});
    RecordingTabUi ui;
    // Also false when no question is expected. If one were asked all the same, the count of
    // confirmations below would show it.
    ui.answer = c.answer == Answer::Ok;
    state.attachUi(&ui);
    state.start();
    // Stops here if the row was not loaded, because the gap cases mean nothing without a last
    // GeolTo of 10.
    ASSERT_EQ(state.lastGeolTo(), 10);
    if (c.flow == Flow::Update) {
        // The row has to be selected first, as chooseEdit() works on the selection.
        state._getSelectedRowInfo(1);
        state.chooseEdit();
        ASSERT_TRUE(state.editMode());
    }
    // Drops what was shown while preparing, so that the count below belongs to the save or update
    // alone.
    ui.alerts.clear();
    state.setText(QStringLiteral("GeolFrom"), QString::fromUtf8(c.from));
    state.setText(QStringLiteral("GeolTo"), QString::fromUtf8(c.to));

    // Both calls are coroutines. waitFor() runs the event loop until the chosen one has ended, so
    // the checks below see the final state.
    QCoro::waitFor(c.flow == Flow::Save ? state.save() : state.update());

    EXPECT_EQ(ui.confirmations.size(), c.answer == Answer::None ? 0 : 1);
    // A blocking tab shows its warnings as an alert titled "Confirmation", which counts here and
    // not among the questions. A cancelled question leaves no alert.
    ASSERT_EQ(ui.alerts.size(), std::strlen(c.alert) ? 1u : 0u);
    if (!ui.alerts.empty()) {
        EXPECT_EQ(ui.alerts.front().title, QString::fromUtf8(c.alert));
    }
    // Each time the overlay was shown it was also hidden again, on refusals as well as on writes.
    EXPECT_EQ(ui.overlayDepth, 0);
    EXPECT_GE(ui.overlayShows, 1);
    EXPECT_FALSE(state.isBusy());

    const Rows rows = stored();
    if (c.flow == Flow::Save) {
        EXPECT_EQ(rows.size(), c.written ? 2u : 1u);
    } else {
        ASSERT_EQ(rows.size(), 1u);
        const QVariant geolTo = rows.front().value(QStringLiteral("GeolTo"));
        // The update cases all enter a GeolTo other than 10, so a stored value that is still 10
        // means nothing was written.
        EXPECT_EQ(geolTo == QVariant(10.0), !c.written) << geolTo.toString().toStdString();
        // A write leaves edit mode; a refusal keeps it and the form.
        EXPECT_EQ(state.editMode(), !c.written);
    }
    // What was refused stays in the form.
    if (!c.written) {
        EXPECT_EQ(state.text(QStringLiteral("GeolTo")), QString::fromUtf8(c.to));
    }
}

// Save after a last GeolTo of 10: "12" leaves a gap. Update in edit mode raises no gap, but a
// GeolTo beyond 250.5 warns.
INSTANTIATE_TEST_SUITE_P(
    Flows, CheckAndConfirm,
    ::testing::Values(
        FlowCase{"SavePasses", Flow::Save, Confirmation::Blocking, "10", "20", Answer::None, true, "Success!"},
        FlowCase{"SaveHard", Flow::Save, Confirmation::RecordAnyway, "abc", "20", Answer::None, false,
                 "Incorrect data"},
        FlowCase{"SaveOrder", Flow::Save, Confirmation::Blocking, "30", "20", Answer::None, false, "Incorrect data"},
        FlowCase{"SaveBlocked", Flow::Save, Confirmation::Blocking, "12", "20", Answer::None, false, "Confirmation"},
        FlowCase{"SaveAnywayOk", Flow::Save, Confirmation::RecordAnyway, "12", "20", Answer::Ok, true, "Success!"},
        FlowCase{"SaveAnywayCancel", Flow::Save, Confirmation::RecordAnyway, "12", "20", Answer::Cancel, false, ""},
        FlowCase{"UpdatePasses", Flow::Update, Confirmation::Blocking, "0", "12", Answer::None, true, "Success!"},
        FlowCase{"UpdateNoGap", Flow::Update, Confirmation::Blocking, "3", "12", Answer::None, true, "Success!"},
        FlowCase{"UpdateHard", Flow::Update, Confirmation::RecordAnyway, "0", "x", Answer::None, false,
                 "Incorrect data"},
        FlowCase{"UpdateBlocked", Flow::Update, Confirmation::Blocking, "0", "300", Answer::None, false,
                 "Confirmation"},
        FlowCase{"UpdateAnywayOk", Flow::Update, Confirmation::RecordAnyway, "0", "300", Answer::Ok, true, "Success!"},
        FlowCase{"UpdateAnywayCancel", Flow::Update, Confirmation::RecordAnyway, "0", "300", Answer::Cancel, false,
                 ""}),
    [](const ::testing::TestParamInfo<FlowCase>& info) { return std::string(info.param.name); });

// Follows one state through three saves: one with warnings, one with a hard failure and one with
// no screen attached.
TEST_F(CheckAndConfirm, TheTextsOfTheAlertsAndTheErrorList) {
    TabState state(intervalDescription(Confirmation::RecordAnyway), CollarContext{kCollar, 250.5, {}, {}}, {});
    RecordingTabUi ui;
    state.attachUi(&ui);
    state.start();
    state.setText(QStringLiteral("GeolFrom"), QStringLiteral("12"));
    state.setText(QStringLiteral("GeolTo"), QStringLiteral("300"));
    QCoro::waitFor(state.save());
    // Both warnings are raised by one run: 300 is beyond 250.5, and 12 leaves a gap after 10. The
    // depth line comes before the gap line.
    const QString lines =
        IntervalRules::depthLine(QStringLiteral("GeolTo"), 250.5) + IntervalRules::gapLine(10, QStringLiteral("12"));
    ASSERT_EQ(ui.confirmations.size(), 1);
    EXPECT_EQ(ui.confirmations.front(), TabTexts::errorsDetected() + lines + TabTexts::proceedQuestion());
    EXPECT_EQ(state.errorList(), lines);

    // A hard failure: its own title and text, and the error list of that run (none).
    state.setText(QStringLiteral("GeolFrom"), QStringLiteral("abc"));
    QCoro::waitFor(state.save());
    // There is one alert in all. The first save was not confirmed and so left none, neither an
    // error nor a success.
    ASSERT_EQ(ui.alerts.size(), 1u);
    EXPECT_EQ(ui.alerts.front().kind, AlertKind::Error);
    EXPECT_EQ(ui.alerts.front().title, TabTexts::incorrectData());
    EXPECT_EQ(ui.alerts.front().text, TabTexts::geolFromNumeric());
    // GeolTo is still 300, yet no depth warning is listed: the hard failure ends with an empty
    // list, and the two lines of the earlier run are gone.
    EXPECT_EQ(state.errorList(), QString());

    // Warnings with no screen to ask: nothing is stored.
    state.detachUi(&ui);
    state.setText(QStringLiteral("GeolFrom"), QStringLiteral("12"));
    QCoro::waitFor(state.save());
    // Only the row from SetUp() is there, so none of the three saves wrote anything.
    EXPECT_EQ(stored().size(), 1u);
    // The checks themselves still ran without a screen and left their warnings in the list.
    EXPECT_EQ(state.errorList(), lines);
}

}  // namespace
}  // namespace kelmaro::test
