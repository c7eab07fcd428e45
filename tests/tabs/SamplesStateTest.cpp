// The samples tab's rules without a window: the next sample id, the duplicate test over both
// states of a sample, the order of its checks and the date checks, the row maps with their two
// dates, the list, the edit fill and the values its flows store, on the demo collar DH-001 in a
// real local database.

#include "support/DbHome.h"
#include "support/ExpectedErrors.h"
#include "support/GeologyRows.h"
#include "support/SamplingRows.h"
#include "support/TabCollarHome.h"
#include "tabs/IntervalRules.h"
#include "tabs/SamplesTabState.h"

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

namespace kelmaro::test {
namespace SamplesStateCases {

// The one table these tests clear and refill; the samples' catalogs and the collar are loaded
// beside it. The key for the sample id gets a constant as well, because nearly every test sets or
// reads that field.
const QString kTable = QStringLiteral("tb_sample");
const QString kId = QStringLiteral("idSample");
// The moment the state's clock returns. It lies between the default collar dates, 2024-01-15 and
// 2024-06-30, so an untouched sample date passes the date checks, and its 250 milliseconds show
// whether a stored date keeps its full precision.
const QDateTime kOpened(QDate(2024, 5, 10), QTime(9, 30, 15, 250));

// Fixture that builds a samples state over real rows of the demo collar. A test calls open()
// first, which creates the state, and then drives it through the state member. The database
// outlives each state, so one test can reopen with other collar dates or another profile.
class SamplesState : public TabCollarHome {
protected:
    // Replaces the table's rows and the profile before it builds the state, so that start()
    // already finds them. The collar dates and the depth are fixed at construction, so changing
    // them takes another open(). That destroys the previous state, and with it any reference taken
    // from it, while calls keeps counting across opens.
    SamplesTabState& open(double depth, const Rows& rows, const QString& dateEnd = QStringLiteral("2024-06-30"),
                          const QString& dateStart = QStringLiteral("2024-01-15"), const QStringList& profile = {}) {
        // The catalogs and the collar once; each open starts a new state on them.
        if (!loaded_) loadCollar(kCollar, SamplingRows::samplesCatalogs(), {kTable});
        loaded_ = true;
        GeologyRows::replaceRows(kTable, rows);
        GeologyRows::profile(kCollar, kTable, profile);
        state = std::make_unique<SamplesTabState>(CollarContext{kCollar, depth, dateEnd, dateStart},
                                                  [this](bool value) { calls.push_back(value); });
        // Set before start(), because the two date fields take their first value from the clock
        // when the state starts. In the other order they would hold the real time and the exact
        // date texts expected below would fail.
        state->setClock([] { return kOpened; });
        state->start();
        return *state;
    }
    // Sets the fields in the order given through setText. Tests about what a user's action
    // triggers, such as the call back to the page or the red GeolTo flag, go through userEdited,
    // userPicked or userChoseDate instead.
    void fill(const std::vector<std::pair<QString, QString>>& texts) {
        for (const auto& [key, text] : texts) state->setText(key, text);
    }
    Row stored(qint64 id) { return GeologyRows::storedRow(kTable, id); }
    // The stored sample with this id text (the frame numbers new rows itself).
    Row storedSample(const QString& idSample) {
        // Looks the row up by its id text over the whole table, without a collar or status
        // condition, so a test must keep that text unique among its rows.
        const Rows found =
            DbHome::db()->query(QStringLiteral("SELECT * FROM tb_sample WHERE idSample = ?"), {idSample});
        // EXPECT rather than ASSERT, since gtest's ASSERT macros need a function that returns
        // void. With no match an empty Row goes back, so the caller's value checks fail instead of
        // front() reading an empty list.
        EXPECT_EQ(found.size(), 1u) << idSample.toStdString();
        return found.empty() ? Row{} : found.front();
    }

    std::unique_ptr<SamplesTabState> state;
    // One entry for each time the state calls the page back. The tests compare the number of
    // entries, not the values.
    std::vector<bool> calls;
    bool loaded_ = false;
};

// getNextSample is static and needs neither collar nor database, hence a plain TEST without the
// fixture.
TEST(SamplesNextId, FollowsAWholeNumberWithin64Bits) {
    struct Case {
        const char* last;
        // nullopt stands for no suggestion at all, which the reload treats differently from a
        // text: it leaves the field as it is.
        std::optional<const char*> next;
    };
    // The successor is always written in plain decimal, whatever form the id had: 0x1F is 31 and
    // gives "32", and "007" loses its zeros and gives "8". At the upper limit 9223372036854775806
    // still has a successor, while 9223372036854775807 can be read but its successor no longer
    // fits. 0x8000000000000000 is one past the largest signed value, so it is refused rather than
    // wrapped to a negative number.
    const Case cases[] = {
        {"41", "42"},
        {"007", "8"},
        {"-1", "0"},
        {"-12", "-11"},
        {"+5", "6"},
        {" 9 ", "10"},
        {"\t99\n", "100"},
        {"0x1F", "32"},
        {"0X1f", "32"},
        {"9223372036854775806", "9223372036854775807"},
        {"-9223372036854775808", "-9223372036854775807"},
        // No whole number, or none whose successor fits: no suggestion.
        {"9223372036854775807", std::nullopt},
        {"9223372036854775808", std::nullopt},
        {"0x8000000000000000", std::nullopt},
        {"S-12", std::nullopt},
        {"12.5", std::nullopt},
        {"1e3", std::nullopt},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"0x", std::nullopt},
        {"--1", std::nullopt},
        {"4 2", std::nullopt},
        {"٤٢", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last);
        // fromUtf8 because one case holds digits outside ASCII, which must reach the parser as
        // real characters to show that they are not taken for a number.
        const auto next = SamplesTabState::getNextSample(QString::fromUtf8(c.last));
        // ASSERT, so that the expected text is not dereferenced when the case has none. A mismatch
        // here ends the whole test, and the cases after it do not run.
        ASSERT_EQ(next.has_value(), c.next.has_value());
        if (next) {
            EXPECT_EQ(*next, QString::fromUtf8(*c.next));
        }
    }
}

// The three rows tell the possible meanings of "last" apart: the highest id is 50 and would
// suggest 51, but the row with the greatest GeolFrom is 8 to 12 with id 41, so the field gets 42
// and GeolFrom gets that row's GeolTo.
TEST_F(SamplesState, EachReloadSuggestsTheIdAfterTheLastSampleListed) {
    // Listed by GeolFrom: the last one is 41, whatever the order of the ids.
    open(150, {SamplingRows::sample(1, 4, 8, QStringLiteral("50")), SamplingRows::sample(2, 0, 4, QStringLiteral("7")),
               SamplingRows::sample(3, 8, 12, QStringLiteral("41"))});
    EXPECT_EQ(state->lastSampleId(), QStringLiteral("41"));
    EXPECT_EQ(state->text(kId), QStringLiteral("42"));
    EXPECT_EQ(state->text(QStringLiteral("GeolFrom")), QStringLiteral("12.0"));
    // Whatever the field held, the reload puts the suggestion back.
    state->setText(kId, QStringLiteral("typed"));
    state->reload();
    EXPECT_EQ(state->text(kId), QStringLiteral("42"));

    struct Case {
        const char* lastId;
        const char* shown;  // the field held "kept" before the reload
    };
    const Case cases[] = {{"007", "8"}, {"S-12", "kept"}, {"12.5", "kept"}, {"", "kept"}, {" 9 ", "10"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastId);
        GeologyRows::replaceRows(kTable, {SamplingRows::sample(1, 0, 4, QStringLiteral("30")),
                                          SamplingRows::sample(2, 4, 8, QString::fromUtf8(c.lastId))});
        // A marker no suggestion could produce, so the check can tell a field that was left alone
        // from one that was filled again. After "S-12" there is no successor and "kept" stays;
        // after "007" it becomes "8".
        state->setText(kId, QStringLiteral("kept"));
        state->reload();
        // The last id is kept as stored, spaces included; trimming and parsing happen only when
        // the suggestion is worked out.
        EXPECT_EQ(state->lastSampleId(), QString::fromUtf8(c.lastId));
        EXPECT_EQ(state->text(kId), QString::fromUtf8(c.shown));
        // GeolFrom moves on to the last GeolTo even when no id could be suggested, so the two
        // fields are refreshed independently.
        EXPECT_EQ(state->text(QStringLiteral("GeolFrom")), QStringLiteral("8.0"));
    }
}

TEST_F(SamplesState, AReloadThatListsNoRowKeepsTheLastIdAndStartsFromZero) {
    open(150,
         {SamplingRows::sample(1, 0, 4, QStringLiteral("40")), SamplingRows::sample(2, 4, 8, QStringLiteral("41"))});
    // The order matters. With sample 1 gone the last row listed is still 41; deleting sample 2
    // first would leave 40 as the last one, and the suggestion would then be 41. Each delete
    // refreshes the list itself, as the test never calls reload().
    EXPECT_TRUE(state->fnEliminarSamples(1));
    EXPECT_TRUE(state->fnEliminarSamples(2));
    EXPECT_TRUE(state->rows().isEmpty());
    // The two remembered values part here: the last GeolTo falls back to 0 with the empty list,
    // while the last id stays, so numbering goes on from 42.
    EXPECT_EQ(state->lastGeolTo(), 0);
    EXPECT_EQ(state->lastSampleId(), QStringLiteral("41"));
    EXPECT_EQ(state->text(kId), QStringLiteral("42"));
    // The next sample from 0 raises nothing; from 5, the gap against 0.0.
    fill({{QStringLiteral("GeolFrom"), QStringLiteral("0")}, {QStringLiteral("GeolTo"), QStringLiteral("2")}});
    EXPECT_TRUE(state->runChecks(state->buildRowMap(MapMode::Save)).passed());
    state->setText(QStringLiteral("GeolFrom"), QStringLiteral("5"));
    state->setText(QStringLiteral("GeolTo"), QStringLiteral("6"));
    // The message gives the remembered end with one decimal and the typed start exactly as
    // entered, hence "0.0" beside "5".
    EXPECT_EQ(
        state->runChecks(state->buildRowMap(MapMode::Save)).errorList,
        QStringLiteral("\u2022 Your last GeolTo was \"0.0\" and your GeolFrom is \"5\", so there is a difference.\n"));
}

// The duplicate test compares the id text exactly, within one collar, and counts deleted samples
// too, so a deleted sample's id cannot be used again there.
TEST_F(SamplesState, ASampleIdTheCollarHasIsRefusedFirstInEitherState) {
    struct Case {
        const char* name;
        Rows rows;
        const char* typed;
        const char* from;
        bool duplicate;
    };
    // Laid over a default sample row to turn it into a deleted one: status 0 is the deleted state,
    // as opposed to 1 for a live sample.
    const Row deleted{{QStringLiteral("status"), qint64(0)}, {QStringLiteral("status_sync"), qint64(3)}};
    // In the cases that must pass, GeolFrom follows on from what this collar lists, so that no gap
    // warning blurs the result: "4" after the sample that ends at 4, but "0" when the only row
    // belongs to collar 501 and this collar's list is empty. "042" against "42" shows that ids are
    // compared as text, not as numbers.
    const Case cases[] = {
        {"live", {SamplingRows::sample(1, 0, 4, QStringLiteral("42"))}, "42", "4", true},
        {"deleted here", {SamplingRows::sample(1, 0, 4, QStringLiteral("42"), deleted)}, "42", "4", true},
        {"other collar", {SamplingRows::sample(1, 0, 4, QStringLiteral("42"), {}, 501)}, "42", "0", false},
        {"exact text", {SamplingRows::sample(1, 0, 4, QStringLiteral("42"))}, "042", "4", false},
        {"both empty", {SamplingRows::sample(1, 0, 4, QString())}, "", "4", true},
        // First, before GeolFrom's own check.
        {"before the numbers", {SamplingRows::sample(1, 0, 4, QStringLiteral("42"))}, "42", "", true},
    };
    open(150, {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GeologyRows::replaceRows(kTable, c.rows);
        // Reload before filling: it writes its own suggestion into the id field and the last
        // GeolTo into GeolFrom, and would overwrite the typed values if it came afterwards.
        state->reload();
        fill({{kId, QString::fromUtf8(c.typed)},
              {QStringLiteral("GeolFrom"), QString::fromUtf8(c.from)},
              {QStringLiteral("GeolTo"), QStringLiteral("8")}});
        const Verdict v = state->runChecks(state->buildRowMap(MapMode::Save));
        if (c.duplicate) {
            // The duplicate alert's title has a capital D in "Data", while the number and date
            // checks use "Incorrect data". The texts are compared exactly, so the two must not be
            // merged.
            EXPECT_EQ(v.hardTitle, QStringLiteral("Incorrect Data"));
            EXPECT_EQ(v.hardText, QStringLiteral("Sample ID is duplicate."));
        } else {
            EXPECT_TRUE(v.passed()) << v.hardText.toStdString() << v.errorList.toStdString();
        }
    }
}

// A hard failure of the interval stops the checks before any warning is gathered, whereas a
// failing date comes after the warnings, so its verdict carries both the alert and the list.
TEST_F(SamplesState, TheChecksRunInOrderAndTheDatesComeAfterTheWarnings) {
    struct Case {
        const char* from;
        const char* to;
        std::optional<QDateTime> sampDate;  // nothing: untouched (the moment the state started)
        const char* dateEnd;
        const char* dateStart;
        const char* hard;
        const char* warnings;
    };
    // What 5 to 10 raises on a collar 8 deep without samples: 10 exceeds the depth of 8.0, and 5
    // does not follow on from 0.0. The depth warning comes first.
    const char* kBoth =
        "\u2022 The value of GeolTo cannot be greater than TotalDepth(8.0) of Collar.\n"
        "\u2022 Your last GeolTo was \"0.0\" and your GeolFrom is \"5\", so there is a difference.\n";
    // One day past the default collar end of 2024-06-30; the January date below lies before the
    // default start of 2024-01-15.
    const QDateTime july(QDate(2024, 7, 1), QTime(0, 0));
    const QDateTime january(QDate(2024, 1, 2), QTime(0, 0));
    // The rows are built so that a wrong order shows. The 6 to 4 interval would also raise the gap
    // warning and carries a July date, yet only its own message may appear. The cleared date is
    // paired with a collar end of 2024-02-01: had the clock's 10 May still counted, it would have
    // been refused as too late.
    const Case cases[] = {
        {"5", "10", std::nullopt, "2024-06-30", "2024-01-15", "", kBoth},
        // The warnings were gathered, but the failing date is the one alert.
        {"5", "10", july, "2024-06-30", "2024-01-15", "The date is After the Date of the collar", kBoth},
        {"5", "10", january, "2024-06-30", "2024-01-15", "The date is before the Date of the collar", kBoth},
        // No collar end: the present moment bounds the date; a start that is no date bounds nothing.
        {"0", "4", QDateTime(QDate(2024, 5, 11), QTime(0, 0)), "", "", "The date is After the Date of the collar", ""},
        {"0", "4", january, "", "null", "", ""},
        // A cleared sample date is not checked.
        {"0", "4", QDateTime(), "2024-02-01", "2024-01-15", "", ""},
        {"", "4", july, "2024-06-30", "2024-01-15", "Please enter the GeolFrom (numeric)", ""},
        {"0", "NaN", july, "2024-06-30", "2024-01-15", "Please enter the GeolTo (numeric)", ""},
        {"6", "4", july, "2024-06-30", "2024-01-15", "The value of GeolFrom cannot be greater than GeolTo.", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + "-" + c.to + " " + c.dateEnd);
        // A fresh state for each case, because the collar dates enter through its context. It also
        // puts the sample date back to the clock's moment after a case that changed it.
        open(8, {}, QString::fromUtf8(c.dateEnd), QString::fromUtf8(c.dateStart));
        fill({{kId, QStringLiteral("S1")},
              {QStringLiteral("GeolFrom"), QString::fromUtf8(c.from)},
              {QStringLiteral("GeolTo"), QString::fromUtf8(c.to)}});
        // An empty optional leaves the clock's date in place, while an invalid QDateTime is a
        // value of its own and clears the field. The two cases must not be folded together.
        if (c.sampDate) state->setDateTime(QStringLiteral("Samp_Date"), *c.sampDate);
        const Verdict v = state->runChecks(state->buildRowMap(MapMode::Save));
        EXPECT_EQ(v.hardText, QString::fromUtf8(c.hard));
        EXPECT_EQ(v.errorList, QString::fromUtf8(c.warnings));
        if (!v.hardText.isEmpty()) {
            EXPECT_EQ(v.hardTitle, QStringLiteral("Incorrect data"));
        }
    }
}

// The map holds the form's content as it stands. Texts are not converted or validated here, so
// "abc" for a numeric reading passes through, an unpicked list gives "", and the collar id, Chk
// and status are integers the state adds itself.
TEST_F(SamplesState, RowMapsCarryEveryKeyInOrderWithBothDates) {
    open(150, {});
    fill({{QStringLiteral("GeolFrom"), QStringLiteral("12")},
          {QStringLiteral("GeolTo"), QStringLiteral("14.5")},
          {kId, QStringLiteral("42")},
          {QStringLiteral("Lab"), QStringLiteral("2")},
          {QStringLiteral("DisparchID"), QStringLiteral("DSP-7")},
          {QStringLiteral("Sample_Mass"), QStringLiteral("4.25")},
          {QStringLiteral("WaterSmell"), QStringLiteral("3")},
          {QStringLiteral("NaCl_Field"), QStringLiteral("abc")}});
    // Compared as a list, so a key that moves fails the test just like one that is missing.
    const QStringList keys{QStringLiteral("IdCollar"),
                           QStringLiteral("GeolFrom"),
                           QStringLiteral("GeolTo"),
                           QStringLiteral("Chk"),
                           QStringLiteral("idSample"),
                           QStringLiteral("Aquifer"),
                           QStringLiteral("Samp_Comments"),
                           QStringLiteral("Lab"),
                           QStringLiteral("DisparchID"),
                           QStringLiteral("DispatchDate"),
                           QStringLiteral("Drill_SampleType"),
                           QStringLiteral("Sample_Mass"),
                           QStringLiteral("Sampler"),
                           QStringLiteral("Samp_Date"),
                           QStringLiteral("WaterSampType"),
                           QStringLiteral("WaterContainer"),
                           QStringLiteral("WaterWellType"),
                           QStringLiteral("WaterSampEquip"),
                           QStringLiteral("WaterVolume"),
                           QStringLiteral("WaterColor"),
                           QStringLiteral("WaterSmell"),
                           QStringLiteral("Conductivity_Field"),
                           QStringLiteral("TDS_Field"),
                           QStringLiteral("Temp_Field"),
                           QStringLiteral("pH_Field"),
                           QStringLiteral("Eh_Field"),
                           QStringLiteral("Density_Field"),
                           QStringLiteral("NaCl_Field"),
                           QStringLiteral("status")};
    // Without a row loaded for editing both modes give the same map. They differ once an edit fill
    // has met a NULL, as the edit fill test shows.
    for (MapMode mode : {MapMode::Save, MapMode::Update}) {
        const Row map = state->buildRowMap(mode);
        EXPECT_EQ(map.keys(), keys);
        EXPECT_EQ(map.value(QStringLiteral("IdCollar")), QVariant::fromValue<qint64>(500));
        EXPECT_EQ(map.value(QStringLiteral("GeolFrom")), QVariant(QStringLiteral("12")));
        EXPECT_EQ(map.value(QStringLiteral("Chk")), QVariant::fromValue<qint64>(0));
        EXPECT_EQ(map.value(QStringLiteral("Aquifer")), QVariant(QStringLiteral("")));
        EXPECT_EQ(map.value(QStringLiteral("Sample_Mass")), QVariant(QStringLiteral("4.25")));
        EXPECT_EQ(map.value(QStringLiteral("NaCl_Field")), QVariant(QStringLiteral("abc")));
        EXPECT_EQ(map.value(QStringLiteral("status")), QVariant::fromValue<qint64>(1));
        // Untouched dates are the moment the state started.
        EXPECT_EQ(map.value(QStringLiteral("DispatchDate")), QVariant(QStringLiteral("2024-05-10 09:30:15.250")));
        EXPECT_EQ(map.value(QStringLiteral("Samp_Date")), QVariant(QStringLiteral("2024-05-10 09:30:15.250")));
    }
    // A chosen day is that day at midnight; a cleared field gives "null" for the dispatch and ""
    // for the sample date. Each change calls the page back.
    calls.clear();
    // The field's text is month/day/year, so 05/01/2024 is 1 May and becomes 2024-05-01 in the
    // map.
    state->userChoseDate(QStringLiteral("DispatchDate"), QStringLiteral("05/01/2024"));
    state->userChoseDate(QStringLiteral("Samp_Date"), QString());
    EXPECT_EQ(state->buildRowMap(MapMode::Save).value(QStringLiteral("DispatchDate")),
              QVariant(QStringLiteral("2024-05-01 00:00:00.000")));
    EXPECT_EQ(state->buildRowMap(MapMode::Save).value(QStringLiteral("Samp_Date")), QVariant(QStringLiteral("")));
    state->userChoseDate(QStringLiteral("DispatchDate"), QString());
    EXPECT_EQ(state->buildRowMap(MapMode::Update).value(QStringLiteral("DispatchDate")),
              QVariant(QStringLiteral("null")));
    // Three date changes so far: the dispatch date chosen, the sample date cleared and the
    // dispatch date cleared. Clearing counts as a change as much as choosing does.
    EXPECT_EQ(calls.size(), 3u);
    // Pick-lists and the comment call back; the other inputs do not.
    state->userEdited(QStringLiteral("Sample_Mass"), QStringLiteral("5"));
    state->userEdited(kId, QStringLiteral("43"));
    EXPECT_EQ(calls.size(), 3u);
    state->userPicked(QStringLiteral("Aquifer"), QStringLiteral("1"));
    state->userEdited(QStringLiteral("Samp_Comments"), QStringLiteral("w"));
    EXPECT_EQ(calls.size(), 5u);
}

// Three rows cover the display: one with known values, one whose values match nothing, and one
// that leaves the optional columns at their defaults.
TEST_F(SamplesState, ListsTwentySixColumnsWithDatesLabsAndReadings) {
    // The two dates are stored in different forms, one with a space and milliseconds and one with
    // the ISO "T", and both must come out as month/day/year.
    const Row full{{QStringLiteral("Aquifer"), qint64(2)},
                   {QStringLiteral("Samp_Comments"), QStringLiteral("Wet")},
                   {QStringLiteral("Lab"), qint64(3)},
                   {QStringLiteral("DisparchID"), QStringLiteral("DSP-1")},
                   {QStringLiteral("DispatchDate"), QStringLiteral("2024-03-21 14:05:00.000")},
                   {QStringLiteral("Drill_SampleType"), qint64(1)},
                   {QStringLiteral("Sample_Mass"), 4.1},
                   {QStringLiteral("Sampler"), qint64(4)},
                   {QStringLiteral("Samp_Date"), QStringLiteral("2024-03-05T08:00:00")},
                   {QStringLiteral("WaterSmell"), qint64(2)},
                   {QStringLiteral("pH_Field"), 7.25}};
    const Row odd{{QStringLiteral("Lab"), qint64(99)},
                  {QStringLiteral("DispatchDate"), QStringLiteral("null")},
                  {QStringLiteral("Samp_Date"), QStringLiteral("soon")},
                  {QStringLiteral("WaterSmell"), qint64(99)}};
    open(150, {SamplingRows::sample(1, 0, 2, QStringLiteral("S-1"), full),
               SamplingRows::sample(2, 2.5, 4, QStringLiteral("S-2"), odd),
               SamplingRows::sample(3, 4, 6, QStringLiteral("S-3"))});
    const QStringList headers = state->columnHeaders();
    // The row map's 29 keys without IdCollar, Chk and status leave these 26 columns. ASSERT,
    // because the fixed positions read below would lie outside a shorter list.
    ASSERT_EQ(headers.size(), 26);
    // The headers are not the field keys: idSample is headed SampleId, DisparchID DispatchID and
    // Samp_Date SampDate. Code that looks a column up by its header cannot use the key.
    EXPECT_EQ(headers.mid(0, 12),
              (QStringList{"GeolFrom", "GeolTo", "SampleId", "Aquifer", "SampComments", "Lab", "DispatchID",
                           "DispatchDate", "DrillSampType", "SampMass", "Sampler", "SampDate"}));
    EXPECT_EQ(headers.at(18), QStringLiteral("WaterSmell"));
    EXPECT_EQ(headers.last(), QStringLiteral("NaCl_Field"));
    EXPECT_EQ(state->description().minimumTableWidth, 4000);
    const auto cells = [this](int row) {
        QStringList out;
        for (const DataCell& cell : state->rows().at(row).cells) out << cell.text;
        return out;
    };
    // The list writes depths with three decimals, "2.000", while the form's fields show one,
    // "2.0". Lab, sampler and the other pick-lists are stored as ids and appear here as the
    // catalog's names.
    EXPECT_EQ(cells(0).mid(0, 12),
              (QStringList{"0.000", "2.000", "S-1", "Confined", "Wet", "Northern Geochemistry", "DSP-1", "03/21/2024",
                           "Half core", "4.1", "A. P\u00e9rez", "03/05/2024"}));
    EXPECT_EQ(cells(0).at(18), QStringLiteral("Sulphurous"));
    EXPECT_EQ(cells(0).at(22), QStringLiteral("7.25"));
    // A lab the catalog lacks shows "0", any other name ""; dates that are no date-time show
    // "0000-00-00"; readings that are NULL "0.0".
    EXPECT_EQ(cells(1).mid(3, 9), (QStringList{"", "", "0", "", "0000-00-00", "", "0.0", "", "0000-00-00"}));
    EXPECT_EQ(cells(1).at(18), QString());
    EXPECT_EQ(cells(2).at(5), QStringLiteral("0"));
    EXPECT_EQ(cells(2).at(7), QStringLiteral("0000-00-00"));
    EXPECT_EQ(cells(2).at(25), QStringLiteral("0.0"));
    // Rule A colours GeolFrom only: 0 first is black, 2.5 after 2 red, 4 after 4 black.
    EXPECT_EQ(state->rows().at(0).cells.at(0).color, IntervalRules::black());
    EXPECT_EQ(state->rows().at(1).cells.at(0).color, IntervalRules::red());
    EXPECT_EQ(state->rows().at(2).cells.at(0).color, IntervalRules::black());
    // An invalid QColor means that no colour was chosen for the cell, which is not the same as
    // black.
    EXPECT_FALSE(state->rows().at(0).cells.at(1).color.isValid());
}

// The profile names the optional fields to show; a second open() with other names checks that the
// match is exact. The colour part then follows the flag raised by GeolTo.
TEST_F(SamplesState, TheProfileAndTheGeolToFlagDecideWhatShowsAndWhatTurnsRed) {
    open(150, {}, QStringLiteral("2024-06-30"), QStringLiteral("2024-01-15"),
         {QStringLiteral("Conductivity_Field"), QStringLiteral("Lab"), QStringLiteral("Samp_Comments")});
    // The description's lookup gives a pointer that is dereferenced without a check, so the key
    // must be one that the tab defines.
    const auto shown = [this](const char* key) {
        return state->isFieldShown(*state->description().field(QString::fromLatin1(key)));
    };
    // The first six are absent from the profile and show all the same; the last three show because
    // the profile names them.
    for (const char* key : {"GeolFrom", "GeolTo", "idSample", "DisparchID", "DispatchDate", "Samp_Date",
                            "Conductivity_Field", "Lab", "Samp_Comments"}) {
        EXPECT_TRUE(shown(key)) << key;
    }
    for (const char* key : {"Aquifer", "Sample_Mass", "Sampler", "TDS_Field", "WaterSmell"}) {
        EXPECT_FALSE(shown(key)) << key;
    }
    // Names in another case match none of the mixed-case keys.
    open(150, {}, QStringLiteral("2024-06-30"), QStringLiteral("2024-01-15"),
         {QStringLiteral("aquifer"), QStringLiteral("sample_mass"), QStringLiteral("LAB")});
    for (const char* key : {"Aquifer", "Sample_Mass", "Lab"}) EXPECT_FALSE(shown(key)) << key;
    // Without the field the row map still carries its text.
    state->setText(QStringLiteral("Sample_Mass"), QStringLiteral("3.5"));
    EXPECT_EQ(state->buildRowMap(MapMode::Save).value(QStringLiteral("Sample_Mass")), QVariant(QStringLiteral("3.5")));

    // The fields that share GeolTo's colour. Besides GeolTo itself they are the dispatch id, the
    // mass and the field readings, so the flag reaches well beyond the interval.
    const QStringList red{QStringLiteral("GeolTo"),        QStringLiteral("DisparchID"),
                          QStringLiteral("Sample_Mass"),   QStringLiteral("Conductivity_Field"),
                          QStringLiteral("TDS_Field"),     QStringLiteral("Temp_Field"),
                          QStringLiteral("pH_Field"),      QStringLiteral("Eh_Field"),
                          QStringLiteral("Density_Field"), QStringLiteral("NaCl_Field")};
    state->userEdited(QStringLiteral("GeolFrom"), QStringLiteral("10"));
    // Equal ends are enough to raise the flag: 10 to 10 counts as invalid, and 12 further down
    // clears it again.
    state->userEdited(QStringLiteral("GeolTo"), QStringLiteral("10"));
    ASSERT_TRUE(state->geolToInvalid());
    const TabDescription& d = state->description();
    for (const FieldSpec& field : d.fields) {
        if (!field.hasHolder()) continue;
        SCOPED_TRACE(field.key.toStdString());
        // GeolFrom is left out of both branches, so its colour is not tested here; the remaining
        // fields must have no colour of their own while the flag is up.
        if (red.contains(field.key)) {
            EXPECT_EQ(state->fieldColor(field), IntervalRules::red());
        } else if (field.key != QStringLiteral("GeolFrom")) {
            EXPECT_FALSE(state->fieldColor(field).isValid());
        }
    }
    state->userEdited(QStringLiteral("GeolTo"), QStringLiteral("12"));
    for (const QString& key : red) EXPECT_EQ(state->fieldColor(*d.field(key)), IntervalRules::white70());
}

TEST_F(SamplesState, SavesClearsSomeFieldsAndSuggestsTheNextId) {
    open(150, {SamplingRows::sample(1, 10, 12, QStringLiteral("41"))});
    ASSERT_EQ(state->text(kId), QStringLiteral("42"));
    // GeolFrom and the id are not filled in, since opening has already set them to 12.0 and 42
    // from the stored sample. The save must take those suggested values as if they had been typed.
    fill({{QStringLiteral("GeolTo"), QStringLiteral("14")},
          {QStringLiteral("Samp_Comments"), QStringLiteral("Split")},
          {QStringLiteral("Lab"), QStringLiteral("1")},
          {QStringLiteral("DisparchID"), QStringLiteral("DSP-9")},
          {QStringLiteral("Sample_Mass"), QStringLiteral("4.5")},
          {QStringLiteral("Conductivity_Field"), QStringLiteral("120")},
          {QStringLiteral("TDS_Field"), QStringLiteral("80")},
          {QStringLiteral("pH_Field"), QStringLiteral("7.1")}});
    state->userChoseDate(QStringLiteral("DispatchDate"), QString());
    // insertSamples is a coroutine; waitFor runs an event loop until it has finished, so the row
    // and the refreshed form can be read straight afterwards.
    QCoro::waitFor(state->insertSamples());
    const Row added = storedSample(QStringLiteral("42"));
    // The map carried texts; the table gives back numbers, 12.0 for the suggested start and 14.0
    // for the typed "14".
    EXPECT_EQ(added.value(QStringLiteral("GeolFrom")), QVariant(12.0));
    EXPECT_EQ(added.value(QStringLiteral("GeolTo")), QVariant(14.0));
    EXPECT_EQ(added.value(QStringLiteral("Chk")), QVariant::fromValue<qint64>(0));
    EXPECT_EQ(added.value(QStringLiteral("Lab")), QVariant::fromValue<qint64>(1));
    EXPECT_EQ(added.value(QStringLiteral("DispatchDate")), QVariant(QStringLiteral("null")));
    EXPECT_EQ(added.value(QStringLiteral("Samp_Date")), QVariant(QStringLiteral("2024-05-10 09:30:15.250")));
    EXPECT_EQ(added.value(QStringLiteral("Sample_Mass")), QVariant(4.5));
    EXPECT_EQ(added.value(QStringLiteral("status")), QVariant::fromValue<qint64>(1));
    // A sample added here is stored with status_sync 4, whereas an update of an existing one
    // leaves 2, as the update test shows.
    EXPECT_EQ(added.value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(4));
    // The list holds it; SampleId suggests 43, GeolFrom starts at 14.0; five fields are empty.
    ASSERT_EQ(state->rows().size(), 2);
    EXPECT_EQ(state->rows().at(1).cells.at(7).text, QStringLiteral("0000-00-00"));
    EXPECT_EQ(state->text(kId), QStringLiteral("43"));
    EXPECT_EQ(state->text(QStringLiteral("GeolFrom")), QStringLiteral("14.0"));
    for (const char* key : {"GeolTo", "Samp_Comments", "Sample_Mass", "Conductivity_Field", "TDS_Field"}) {
        EXPECT_EQ(state->text(QString::fromLatin1(key)), QString()) << key;
    }
    // These survive the save and go into the next sample unless changed. pH_Field stays although
    // two other readings, conductivity and TDS, are emptied.
    EXPECT_EQ(state->text(QStringLiteral("Lab")), QStringLiteral("1"));
    EXPECT_EQ(state->text(QStringLiteral("DisparchID")), QStringLiteral("DSP-9"));
    EXPECT_EQ(state->text(QStringLiteral("pH_Field")), QStringLiteral("7.1"));
    // Both dates stay as they were: the cleared one is not set back to the clock's moment, and the
    // sample date does not move on.
    EXPECT_FALSE(state->dateTime(QStringLiteral("DispatchDate")).isValid());
    EXPECT_EQ(state->dateTime(QStringLiteral("Samp_Date")), kOpened);

    // The same id again is refused and stores nothing.
    state->setText(kId, QStringLiteral("42"));
    // GeolFrom already holds 14.0, so 14 to 16 is a valid interval and the repeated id is the one
    // thing wrong. The 16 still in the field afterwards shows that a refused save does not clear
    // the form.
    state->setText(QStringLiteral("GeolTo"), QStringLiteral("16"));
    QCoro::waitFor(state->insertSamples());
    EXPECT_EQ(state->rows().size(), 2);
    EXPECT_EQ(state->text(QStringLiteral("GeolTo")), QStringLiteral("16"));
}

// Row 1 has both dates and row 2 has none. Filling them one after the other shows that nothing of
// the first row lingers in the second.
TEST_F(SamplesState, TheEditFillTakesStoredDatesAndEmptiesThoseThatAreNone) {
    const Row dated{{QStringLiteral("DispatchDate"), QStringLiteral("2024-03-21 14:05:09.500")},
                    {QStringLiteral("Samp_Date"), QStringLiteral("2024-03-15 00:00:00.000")},
                    {QStringLiteral("Sample_Mass"), 4.1},
                    {QStringLiteral("Lab"), qint64(2)}};
    const Row undated{{QStringLiteral("DispatchDate"), QStringLiteral("null")},
                      {QStringLiteral("Samp_Date"), QStringLiteral("")},
                      {QStringLiteral("DisparchID"), QStringLiteral("DSP-2")}};
    open(150, {SamplingRows::sample(1, 0, 2, QStringLiteral("S-1"), dated),
               SamplingRows::sample(2, 2, 4, QStringLiteral("S-2"), undated)});
    // ASSERT, as the field checks that follow mean nothing if the row was not loaded.
    ASSERT_TRUE(state->editFill(1));
    EXPECT_EQ(state->text(QStringLiteral("GeolFrom")), QStringLiteral("0.0"));
    EXPECT_EQ(state->text(kId), QStringLiteral("S-1"));
    EXPECT_EQ(state->text(QStringLiteral("Lab")), QStringLiteral("2"));
    EXPECT_EQ(state->text(QStringLiteral("Sample_Mass")), QStringLiteral("4.1"));
    EXPECT_EQ(state->text(QStringLiteral("DispatchDate")), QStringLiteral("03/21/2024"));
    // The stored time of day is kept, not the field's midnight.
    EXPECT_EQ(state->dateTime(QStringLiteral("DispatchDate")), QDateTime(QDate(2024, 3, 21), QTime(14, 5, 9, 500)));
    EXPECT_EQ(state->text(QStringLiteral("Samp_Date")), QStringLiteral("03/15/2024"));
    // calls is not cleared in this test, so the 2 covers opening the state as well as this fill.
    EXPECT_EQ(calls.size(), 2u);

    // A row without dates shows none, and Update writes none back rather than the other row's.
    ASSERT_TRUE(state->editFill(2));
    EXPECT_EQ(state->text(QStringLiteral("DispatchDate")), QString());
    EXPECT_EQ(state->text(QStringLiteral("Samp_Date")), QString());
    EXPECT_EQ(state->text(QStringLiteral("DisparchID")), QStringLiteral("DSP-2"));
    // A NULL shows as an empty field, and goes back as NULL while the field shows it.
    EXPECT_EQ(state->text(QStringLiteral("Sample_Mass")), QString());
    const Row map = state->buildRowMap(MapMode::Update);
    EXPECT_EQ(map.value(QStringLiteral("DispatchDate")), QVariant(QStringLiteral("null")));
    EXPECT_EQ(map.value(QStringLiteral("Samp_Date")), QVariant(QStringLiteral("")));
    EXPECT_TRUE(map.value(QStringLiteral("Sample_Mass")).isNull());
}

// An update skips the duplicate, depth and date checks that guard a save. What it still insists on
// is a numeric interval.
TEST_F(SamplesState, UpdatesWithoutTheSaveChecksButKeepsTheIntervalNumeric) {
    open(8,
         {SamplingRows::sample(1, 0, 2, QStringLiteral("S-1")), SamplingRows::sample(2, 2, 4, QStringLiteral("S-2"))});
    // The row is selected first and chooseEdit then works on that selection, filling the form and
    // switching to edit mode; fields set before it would be overwritten by the fill.
    state->_getSelectedRowInfo(1);
    state->chooseEdit();
    ASSERT_TRUE(state->editMode());
    // Another sample's id, an interval beyond the collar and a date after it: all stored.
    fill({{kId, QStringLiteral("S-2")}, {QStringLiteral("GeolTo"), QStringLiteral("20")}});
    // The row had no date: the one now in the field is written, as shown.
    state->setText(QStringLiteral("Samp_Date"), QStringLiteral("01/01/2030"));
    QCoro::waitFor(state->actualizarSamples());
    Row edited = stored(1);
    EXPECT_EQ(edited.value(kId), QVariant(QStringLiteral("S-2")));
    EXPECT_EQ(edited.value(QStringLiteral("GeolTo")), QVariant(20.0));
    EXPECT_EQ(edited.value(QStringLiteral("Samp_Date")), QVariant(QStringLiteral("2030-01-01 00:00:00.000")));
    EXPECT_EQ(edited.value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(2));
    // A successful update leaves edit mode, drops the selection to 0 and empties GeolTo, so the
    // form is ready for a new sample.
    EXPECT_FALSE(state->editMode());
    EXPECT_EQ(state->selectedRecordId(), 0);
    EXPECT_EQ(state->text(QStringLiteral("GeolTo")), QString());
    // The reload after the update suggests after the last sample listed (S-2: none).
    EXPECT_EQ(state->text(kId), QStringLiteral("S-2"));

    // What is no number never reaches GeolFrom.
    state->_getSelectedRowInfo(2);
    state->chooseEdit();
    // Here the update is refused: the stored 2.0 stays, and the form remains in edit mode with the
    // row still open for correction.
    state->setText(QStringLiteral("GeolFrom"), QStringLiteral("abc"));
    QCoro::waitFor(state->actualizarSamples());
    EXPECT_EQ(stored(2).value(QStringLiteral("GeolFrom")), QVariant(2.0));
    EXPECT_TRUE(state->editMode());
}

// The lock is set after the state has started, so both refusals depend on the state noticing it at
// the time of writing, not on something read when the tab opened.
TEST_F(SamplesState, TheLockedCollarStoresNothing) {
    ExpectedErrors expectedErrors(QStringLiteral("tb_sample register[error]: the collar is locked"));
    open(150, {SamplingRows::sample(1, 0, 2, QStringLiteral("S-1"))});
    DbHome::db()->exec(QStringLiteral("UPDATE tb_collar SET candado = 1 WHERE id = 500"));
    // A sample that would otherwise be accepted: it starts where the last one ended, lies within
    // the depth and has a new id, which leaves the lock as the reason nothing is stored.
    fill({{QStringLiteral("GeolFrom"), QStringLiteral("2")},
          {QStringLiteral("GeolTo"), QStringLiteral("4")},
          {kId, QStringLiteral("S-2")}});
    QCoro::waitFor(state->insertSamples());
    // Counts every row of the table whatever its collar or status, so a sample stored under
    // another state would be noticed too.
    EXPECT_EQ(DbHome::db()->query(QStringLiteral("SELECT * FROM tb_sample")).size(), 1u);
    EXPECT_FALSE(state->fnEliminarSamples(1));
    EXPECT_EQ(stored(1).value(QStringLiteral("status")), QVariant::fromValue<qint64>(1));
    EXPECT_TRUE(state->collarLocked());
}

}  // namespace
}  // namespace kelmaro::test
