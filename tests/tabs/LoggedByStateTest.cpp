// The logged-by tab's state without a window, on the demo collar DH-001 (dated 2024-03-05 to
// 2024-03-19) in a real local database: its checks in order, the blocking Confirmation, the
// logged date and its fill, the three-decimal update and the list.

#include "controllers/DBKelmaro.h"
#include "support/StandInData.h"
#include "support/StandInSchema.h"
#include "support/TabCollarHome.h"
#include "tabs/IntervalRules.h"
#include "tabs/LoggedByTabState.h"

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

namespace kelmaro::test {
namespace LoggedByStateCases {

const QString kTable = QStringLiteral("tb_loggedby");
const QString kDate = QStringLiteral("DateLogged");
const QString kStart = QStringLiteral("2024-03-05 00:00:00.000");
// The end is midnight at the start of the last day, so any later moment on 19 March already counts
// as after it.
const QString kEnd = QStringLiteral("2024-03-19 00:00:00.000");
// The fixed "now" of the tests, which is also the date the field starts with. It has a time of day
// on purpose: with no end date, 03/10/2024 means midnight and lies before 09:30:15, so it passes,
// while 03/11/2024 does not.
const QDateTime kStarted(QDate(2024, 3, 10), QTime(9, 30, 15, 250));

// Builds a complete row for collar 500. The default date is at 08:30 rather than midnight, so a
// test can see whether an edit keeps the time of day.
Row loggedRow(qint64 id, double from, double to, const QVariant& date = QStringLiteral("2024-03-12 08:30:00.000"),
              qint64 statusSync = 1) {
    return Row{{QStringLiteral("Id"), id},
               {QStringLiteral("IdCollar"), qint64(500)},
               {QStringLiteral("GeolFrom"), from},
               {QStringLiteral("GeolTo"), to},
               {QStringLiteral("Chk"), qint64(0)},
               {QStringLiteral("Geologist"), qint64(4)},
               {kDate, date},
               {QStringLiteral("status"), qint64(1)},
               {QStringLiteral("status_sync"), statusSync}};
}

// Works on the state object alone: open() replaces the table's rows and builds a new state,
// interval() and setText() stand in for typing, and save() and update() are coroutines that the
// tests run to their end with QCoro::waitFor before reading the table.
class LoggedByState : public TabCollarHome {
protected:
    void SetUp() override {
        TabCollarHome::SetUp();
        StandInData::copyTables(
            {QStringLiteral("cat_geologist"), QStringLiteral("tb_projects"), QStringLiteral("tb_company_geologist")});
        StandInData::copyCollar(kCollar, {kTable});
    }
    // The collar with the demo rows replaced by the given ones.
    LoggedByTabState& open(double depth, const Rows& rows, const QString& dateEnd = kEnd) {
        // The copied demo rows go first, so the last GeolTo depends only on the rows a test passes
        // in.
        db()->exec(QStringLiteral("DELETE FROM tb_loggedby"));
        for (const Row& row : rows) StandInSchema::insert(kTable, row);
        // In the context the collar's end date comes before its start date. Both are strings, so
        // swapping them would compile.
        state = std::make_unique<LoggedByTabState>(CollarContext{kCollar, depth, dateEnd, kStart},
                                                   [this](bool value) { calls.push_back(value); });
        // The clock has to be set before start(), because an untouched date field holds the moment
        // the tab started.
        state->setClock([] { return kStarted; });
        state->start();
        // The reference is valid until the next open(), which replaces the object.
        return *state;
    }
    void interval(const QString& from, const QString& to) {
        state->setText(QStringLiteral("GeolFrom"), from);
        state->setText(QStringLiteral("GeolTo"), to);
    }
    // Ordered by Id, so front() is the row with the lowest Id.
    Rows stored() { return rows(kTable, QStringLiteral("Id")); }

    std::unique_ptr<LoggedByTabState> state;
    std::vector<bool> calls;
};

// One run of the checks. The two expected results are independent: a hard text ends the run, while
// warnings collected before it are still in the verdict.
struct CheckCase {
    const char* from;
    const char* to;
    const char* date;     // shown in the date field; nullptr: untouched (the moment the tab started)
    const char* dateEnd;  // the collar's
    const char* hard;
    const char* warnings;
};

TEST_F(LoggedByState, ChecksInOrderOnACollar150DeepAfterALastGeolToOf10) {
    const char* depthTo = "\u2022 The value of GeolTo cannot be greater than TotalDepth(150.0) of Collar.\n";
    // The cases fix the order of the checks: numbers, order of the interval, depth, date, gap. The
    // last two show in 155-160 dated 03/20/2024: both depth warnings are there, but the gap that
    // the same interval otherwise reports is missing, because the date ended the run first.
    const CheckCase cases[] = {
        {"10", "12", nullptr, "2024-03-19 00:00:00.000", "", ""},
        {"", "12", nullptr, "2024-03-19 00:00:00.000", "Please enter the GeolFrom (numeric)", ""},
        {"10", "x", nullptr, "2024-03-19 00:00:00.000", "Please enter the GeolTo (numeric)", ""},
        {"12", "10", nullptr, "2024-03-19 00:00:00.000", "The value of GeolFrom cannot be greater than GeolTo.", ""},
        {"10", "10", nullptr, "2024-03-19 00:00:00.000", "", ""},
        // No overlap warning in this tab.
        {"8", "12", nullptr, "2024-03-19 00:00:00.000", "", ""},
        {"12", "14", nullptr, "2024-03-19 00:00:00.000", "",
         "\u2022 Your last GeolTo was \"10.0\" and your GeolFrom is \"12\", so there is a difference.\n"},
        {"10", "160", nullptr, "2024-03-19 00:00:00.000", "", depthTo},
        {"155", "160", nullptr, "2024-03-19 00:00:00.000", "",
         "\u2022 The value of GeolFrom cannot be greater than TotalDepth(150.0) of Collar.\n"
         "\u2022 The value of GeolTo cannot be greater than TotalDepth(150.0) of Collar.\n"
         "\u2022 Your last GeolTo was \"10.0\" and your GeolFrom is \"155\", so there is a difference.\n"},
        {"10", "12", "03/04/2024", "2024-03-19 00:00:00.000", "The date Logged is before the Date of the collar", ""},
        {"10", "12", "03/05/2024", "2024-03-19 00:00:00.000", "", ""},
        {"10", "12", "03/19/2024", "2024-03-19 00:00:00.000", "", ""},
        {"10", "12", "03/20/2024", "2024-03-19 00:00:00.000", "The date Logged is After the Date of the collar", ""},
        // A date after depth warnings ends the run: its alert is the only one.
        {"155", "160", "03/20/2024", "2024-03-19 00:00:00.000", "The date Logged is After the Date of the collar",
         "\u2022 The value of GeolFrom cannot be greater than TotalDepth(150.0) of Collar.\n"
         "\u2022 The value of GeolTo cannot be greater than TotalDepth(150.0) of Collar.\n"},
        // A date left untouched during the collar's last day is after its midnight.
        {"10", "12", nullptr, "2024-03-10 00:00:00.000", "The date Logged is After the Date of the collar", ""},
        // Without an end, the present moment bounds the date.
        {"10", "12", "03/10/2024", "", "", ""},
        {"10", "12", "03/11/2024", "", "The date Logged is After the Date of the collar", ""},
        // A cleared date skips the date checks.
        {"10", "12", "", "2024-03-19 00:00:00.000", "", ""},
    };
    for (const CheckCase& c : cases) {
        // Each case gets a new state with one row 0-10, so nothing typed for one case reaches the
        // next.
        open(150, {loggedRow(1, 0, 10)}, QString::fromLatin1(c.dateEnd));
        interval(QString::fromLatin1(c.from), QString::fromLatin1(c.to));
        if (c.date) {
            // The field already shows 03/10/2024 from the fixed clock. Another day is entered
            // first, so that the case's own text is a real change even when it names that same
            // day.
            state->setText(kDate, QStringLiteral("01/01/2024"));
            state->setText(kDate, QString::fromLatin1(c.date));
        }
        const Verdict verdict = state->runChecks(state->buildRowMap(MapMode::Save));
        // Both parts are compared in every case, since a hard text does not mean that the warnings
        // are empty.
        EXPECT_EQ(verdict.hardText, QString::fromUtf8(c.hard))
            << c.from << "-" << c.to << " " << (c.date ? c.date : "-");
        EXPECT_EQ(verdict.errorList, QString::fromUtf8(c.warnings)) << c.from << "-" << c.to;
    }
}

TEST_F(LoggedByState, AGapBlocksTheSaveAndAStoredRowEmptiesOnlyGeolTo) {
    open(150, {});
    // With no rows the field stays empty, although the gap check counts the last GeolTo as 0.
    EXPECT_EQ(state->text(QStringLiteral("GeolFrom")), QString());
    interval(QStringLiteral("5"), QStringLiteral("10"));
    state->setText(QStringLiteral("Geologist"), QStringLiteral("2"));
    QCoro::waitFor(state->save());
    // A start of 5 against a last GeolTo of 0 is a gap, and it stops the insert.
    EXPECT_TRUE(stored().empty());
    EXPECT_EQ(
        state->errorList(),
        QStringLiteral("\u2022 Your last GeolTo was \"0.0\" and your GeolFrom is \"5\", so there is a difference.\n"));

    // 0 equals the last GeolTo of an empty list, which removes the gap.
    state->setText(QStringLiteral("GeolFrom"), QStringLiteral("0"));
    state->setText(kDate, QStringLiteral("03/15/2024"));
    QCoro::waitFor(state->save());
    ASSERT_EQ(stored().size(), 1u);
    const Row added = stored().front();
    // The key list is compared as a whole, names and order, so a new column in the table has to be
    // added here too.
    EXPECT_EQ(added.keys(), (QStringList{"Id", "IdCollar", "GeolFrom", "GeolTo", "Chk", "Geologist", "DateLogged",
                                         "status", "status_sync"}));
    EXPECT_EQ(added.value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(4));
    // A date entered as a day is stored as midnight of that day.
    EXPECT_EQ(added.value(kDate), QVariant(QStringLiteral("2024-03-15 00:00:00.000")));
    EXPECT_EQ(added.value(QStringLiteral("Geologist")), QVariant::fromValue<qint64>(2));
    // GeolFrom holds the prefill, the geologist and the date stay.
    EXPECT_EQ(state->text(QStringLiteral("GeolFrom")), QStringLiteral("10.0"));
    // Only GeolTo is emptied, so a series of intervals by the same geologist on the same date
    // needs just the next end.
    EXPECT_EQ(state->text(QStringLiteral("GeolTo")), QString());
    EXPECT_EQ(state->text(QStringLiteral("Geologist")), QStringLiteral("2"));
    EXPECT_EQ(state->dateTime(kDate), QDateTime(QDate(2024, 3, 15), QTime(0, 0)));

    // After every row is deleted, the last GeolTo is 0 again.
    EXPECT_TRUE(state->fnEliminarLoggedBy(1));
    EXPECT_EQ(state->lastGeolTo(), 0);
    // The deleted row is still in the table, and its status_sync went from 4 to 6.
    EXPECT_EQ(stored().front().value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(6));
}

TEST_F(LoggedByState, TheUpdateIsCheckedWithoutTheGapAndStoresThreeDecimals) {
    open(150, {loggedRow(1, 0, 10), loggedRow(2, 10, 20)});
    // The argument is the row's Id, not its place in the list: GeolTo then reads 10.0, which
    // belongs to Id 1. The row has to be selected before chooseEdit() can load it.
    state->_getSelectedRowInfo(1);
    state->chooseEdit();
    ASSERT_TRUE(state->editMode());
    EXPECT_EQ(state->text(QStringLiteral("GeolTo")), QStringLiteral("10.0"));
    // The stored date shows as a day, and its time of day is kept.
    EXPECT_EQ(state->text(kDate), QStringLiteral("03/12/2024"));
    EXPECT_EQ(state->dateTime(kDate), QDateTime(QDate(2024, 3, 12), QTime(8, 30)));
    // 12.5 differs from the last GeolTo of 20, but an update reports no gap. Only 160 against the
    // depth of 150 is left to refuse it.
    interval(QStringLiteral("12.5"), QStringLiteral("160"));
    QCoro::waitFor(state->update());
    EXPECT_EQ(state->errorList(),
              QStringLiteral("\u2022 The value of GeolTo cannot be greater than TotalDepth(150.0) of Collar.\n"));
    EXPECT_EQ(stored().front().value(QStringLiteral("GeolTo")), QVariant(10.0));
    EXPECT_TRUE(state->editMode());

    interval(QStringLiteral("12.5"), QStringLiteral("14"));
    const Row map = state->buildRowMap(MapMode::Update);
    // The update map holds the depths as text with three decimals, "12.500", while reading the
    // column back gives the number 12.5.
    EXPECT_EQ(map.value(QStringLiteral("GeolFrom")), QVariant(QStringLiteral("12.500")));
    EXPECT_EQ(map.value(QStringLiteral("GeolTo")), QVariant(QStringLiteral("14.000")));
    QCoro::waitFor(state->update());
    const Row edited = stored().front();
    EXPECT_EQ(edited.value(QStringLiteral("GeolFrom")), QVariant(12.5));
    EXPECT_EQ(edited.value(QStringLiteral("GeolTo")), QVariant(14.0));
    // The date was not touched during the edit, so the stored time of 08:30 comes back unchanged,
    // although the field showed only the day.
    EXPECT_EQ(edited.value(kDate), QVariant(QStringLiteral("2024-03-12 08:30:00.000")));
    EXPECT_EQ(edited.value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(2));
    EXPECT_FALSE(state->editMode());
    EXPECT_EQ(state->text(QStringLiteral("GeolTo")), QString());
}

TEST_F(LoggedByState, AStoredDateThatIsNoDateEmptiesTheFieldAndTheListShowsItAsStored) {
    open(150,
         {loggedRow(1, 0, 10), loggedRow(2, 10, 20, QStringLiteral("last week")), loggedRow(3, 20, 30, QVariant())});
    ASSERT_EQ(state->rows().size(), 3);
    EXPECT_EQ(state->rows()[0].cells[3].text, QStringLiteral("03/12/2024"));
    EXPECT_EQ(state->rows()[0].cells[2].text, QStringLiteral("A. Pérez"));
    // Text that cannot be read as a date is listed as it stands, so the user can see what is
    // stored; a NULL gives an empty cell.
    EXPECT_EQ(state->rows()[1].cells[3].text, QStringLiteral("last week"));
    EXPECT_EQ(state->rows()[2].cells[3].text, QString());
    // The row starts at 10, where the one before it ends, so it stays black; the odd date has no
    // influence on the colour.
    EXPECT_EQ(state->rows()[1].cells[0].color, IntervalRules::black());
    // Row 1's date is not kept for Update to write into these rows: a text that is no date goes
    // back as an empty date, a NULL as NULL.
    const std::pair<qint64, QVariant> odd[] = {{2, QStringLiteral("")}, {3, QVariant()}};
    for (const auto& [id, written] : odd) {
        // Row 1 is loaded first to put a valid date into the form. Only then could a date left
        // over from it show up when the odd row is loaded.
        ASSERT_TRUE(state->editFill(1));
        ASSERT_TRUE(state->editFill(id));
        EXPECT_EQ(state->text(kDate), QString()) << id;
        EXPECT_FALSE(state->dateTime(kDate).isValid()) << id;
        // The empty text and the NULL look the same in the field, but the map has to keep them
        // apart.
        EXPECT_EQ(state->buildRowMap(MapMode::Update).value(kDate), written) << id;
    }
}

}  // namespace
}  // namespace kelmaro::test
