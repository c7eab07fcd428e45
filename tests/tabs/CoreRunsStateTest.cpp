// The core runs tab's rules without a window: the Recovery and RQD percentages, their live
// reactions and the raw-length check, the save's checks in order, the typed row map, the list,
// and the values its flows store, on the demo collar DH-001 in a real local database.

#include "support/GeologyRows.h"
#include "support/StandInSchema.h"
#include "support/TabCollarHome.h"
#include "tabs/Geotech1CoreRunsTabState.h"
#include "tabs/IntervalRules.h"

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

namespace kelmaro::test {
namespace CoreRunsStateCases {

// The helpers that replace and read stored rows take this name, but the deletion test queries the
// table by its literal name.
const QString kTable = QStringLiteral("tb_geotechcorerun");

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid for each set-up that uses it.
const QStringList& catalogs() {
    static const QStringList names{QStringLiteral("cat_lithspec"), QStringLiteral("cat_rock_strength"),
                                   QStringLiteral("cat_hardness"), QStringLiteral("cat_alterationgrade"),
                                   QStringLiteral("cat_weathering")};
    return names;
}

// Holds one tab state at a time over a freshly loaded collar. Tests enter through open when they
// need known runs, or through openAsStored when they want the table as it stands. They then act as
// the user through userEdited and userPicked, or as the program through setText.
class CoreRunsState : public TabCollarHome {
protected:
    void SetUp() override {
        TabCollarHome::SetUp();
        loadCollar(kCollar, catalogs(), {kTable});
    }
    // The collar with its demo runs replaced by these.
    Geotech1CoreRunsTabState& open(double depth, const Rows& rows) {
        // The rows are replaced before the state starts, so the list and the last GeolTo it works
        // from are those given here and not the demo runs.
        GeologyRows::replaceRows(kTable, rows);
        return openAsStored(depth);
    }
    // Each call destroys the previous state, so a reference returned earlier must not be used
    // afterwards. The recorded calls are kept, not cleared, when a test opens the tab more than
    // once.
    Geotech1CoreRunsTabState& openAsStored(double depth) {
        state = std::make_unique<Geotech1CoreRunsTabState>(CollarContext{kCollar, depth, {}, {}},
                                                           [this](bool value) { calls.push_back(value); });
        state->start();
        return *state;
    }
    // Goes through setText, which neither works out percentages nor calls the page back. A test
    // that needs the live reactions has to use userEdited instead.
    void fill(const std::vector<std::pair<QString, QString>>& texts) {
        for (const auto& [key, text] : texts) state->setText(key, text);
    }
    QString text(const char* key) const { return state->text(QString::fromLatin1(key)); }

    std::unique_ptr<Geotech1CoreRunsTabState> state;
    std::vector<bool> calls;
};

// The three inputs are texts as they would be typed, and an empty percent means that no percentage
// is expected.
struct PercentCase {
    const char* from;
    const char* to;
    const char* raw;
    const char* percent;
};

// The calculation is a static function of three texts, so this test needs neither the fixture nor
// a database.
TEST(CoreRunsPercentage, IsTheRawLengthOverTheIntervalWithTwoDecimals) {
    // Each row is raw / (to - from) * 100. With 10, 14.5 and 2 that is 2 / 4.5 * 100 = 44.44, and
    // with 10, 18 and 0.01 it is 0.125, written "0.13". Blanks around a number are accepted. A
    // negative depth or raw length gives no percentage, yet a reversed interval does: 1 / -2 gives
    // "-50.00". In the last row 1e308 / 13 * 100 is about 7.7e308, more than a double can hold.
    const PercentCase cases[] = {
        {"10", "13", "2.7", "90.00"},
        {"10", "13", "3", "100.00"},
        {"10", "13", "1", "33.33"},
        {"10", "14.5", "2", "44.44"},
        // 0.125 exactly: the tie goes away from zero.
        {"10", "18", "0.01", "0.13"},
        {" 10 ", "13", "1.5", "50.00"},
        // The interval is not otherwise tested.
        {"12", "10", "1", "-50.00"},
        {"10", "13", "4", "133.33"},
        // 0.1 to 0.3 is a run of 0.2, not 0.19999999999999998.
        {"0.1", "0.3", "0.2", "100.00"},
        {"10", "13", "0", "0.00"},
        // A run without length has no percentage, rather than "NaN" or "Infinity".
        {"10", "10", "0", ""},
        {"10", "10", "1", ""},
        {"10", "13", "", ""},
        {"", "13", "1", ""},
        {"10", "", "1", ""},
        {"10", "13", "-1", ""},
        {"-1", "13", "1", ""},
        {"10", "13", "abc", ""},
        {"10", "13", "NaN", ""},
        {"10", "Infinity", "1", ""},
        {"10", "13", "1e400", ""},
        // A tiny raw length over a tiny run overflows nothing, and a result too large to be
        // finite is no percentage either.
        {"0", "1e-300", "1", ""},
        {"0", "13", "1e308", ""},
    };
    // The inputs are appended to the failure message because the loop would otherwise not tell
    // which row failed.
    for (const PercentCase& c : cases) {
        EXPECT_EQ(Geotech1CoreRunsTabState::fnCalcularRecovery(QString::fromLatin1(c.from), QString::fromLatin1(c.to),
                                                               QString::fromLatin1(c.raw)),
                  QString::fromLatin1(c.percent))
            << c.from << " " << c.to << " " << c.raw;
    }
}

// The steps build on one another in a single form, so each expected percentage depends on the
// depths and raw lengths left by the edits before it.
TEST_F(CoreRunsState, ThePercentagesFollowWhatTheUserTypesAndRawLengthsLongerThanTheRunAreEmptied) {
    open(150, {});
    state->userEdited(QStringLiteral("GeolFrom"), QStringLiteral("10"));
    state->userEdited(QStringLiteral("GeolTo"), QStringLiteral("13"));
    state->userEdited(QStringLiteral("Recoveryraw"), QStringLiteral("2.7"));
    EXPECT_EQ(text("RECOVERY"), QStringLiteral("90.00"));
    state->userEdited(QStringLiteral("Recoveryraw"), QStringLiteral("3"));
    EXPECT_EQ(text("RECOVERY"), QStringLiteral("100.00"));
    // 3.5 is longer than the run of 3, so the raw length is emptied and its percentage goes with
    // it. The 3 just before was equal to the run and was kept.
    state->userEdited(QStringLiteral("Recoveryraw"), QStringLiteral("3.5"));
    EXPECT_EQ(text("Recoveryraw"), QString());
    EXPECT_EQ(text("RECOVERY"), QString());
    // Recovery now stands at 2.4 and RQD at 1.5 over a run of 3. These two raw lengths are carried
    // through the depth changes that follow.
    state->userEdited(QStringLiteral("Recoveryraw"), QStringLiteral("2.4"));
    state->userEdited(QStringLiteral("RQDraw"), QStringLiteral("1.5"));
    EXPECT_EQ(text("RQD"), QStringLiteral("50.00"));

    // A new GeolTo works both out again over 10 to 12.
    state->userEdited(QStringLiteral("GeolTo"), QStringLiteral("12"));
    // 1.5 / 2 gives 75 and 2.4 / 2 gives 120. The raw length of 2.4 is now longer than the run but
    // stays, because the comparison happens when a raw length is edited and not when a depth is.
    EXPECT_EQ(text("RQD"), QStringLiteral("75.00"));
    EXPECT_EQ(text("RECOVERY"), QStringLiteral("120.00"));
    // GeolTo below GeolFrom: negative percentages, and GeolTo flagged.
    state->userEdited(QStringLiteral("GeolTo"), QStringLiteral("7"));
    // The run is 7 - 10 = -3, and 1.5 / -3 gives -50.
    EXPECT_EQ(text("RQD"), QStringLiteral("-50.00"));
    EXPECT_TRUE(state->geolToInvalid());
    // GeolTo equal to GeolFrom: nothing to divide by.
    state->userEdited(QStringLiteral("GeolTo"), QStringLiteral("10"));
    EXPECT_EQ(text("RQD"), QString());
    EXPECT_EQ(text("RECOVERY"), QString());
    // Editing GeolFrom recalculates as editing GeolTo does: 8 to 10 is again a run of 2. The raw
    // lengths were kept while the run had no length, so both percentages come back without
    // retyping.
    state->userEdited(QStringLiteral("GeolFrom"), QStringLiteral("8"));
    EXPECT_EQ(text("RQD"), QStringLiteral("75.00"));
    EXPECT_EQ(text("RECOVERY"), QStringLiteral("120.00"));

    // While GeolFrom is no number a raw length is not compared, and has no percentage.
    state->userEdited(QStringLiteral("GeolFrom"), QStringLiteral("x"));
    state->userEdited(QStringLiteral("RQDraw"), QStringLiteral("9"));
    EXPECT_EQ(text("RQDraw"), QStringLiteral("9"));
    EXPECT_EQ(text("RQD"), QString());
    // The run's length is compared after rounding: 0.2 fits in 0.1 to 0.3.
    state->userEdited(QStringLiteral("GeolFrom"), QStringLiteral("0.1"));
    state->userEdited(QStringLiteral("GeolTo"), QStringLiteral("0.3"));
    state->userEdited(QStringLiteral("RQDraw"), QStringLiteral("0.2"));
    EXPECT_EQ(text("RQDraw"), QStringLiteral("0.2"));
    EXPECT_EQ(text("RQD"), QStringLiteral("100.00"));
    // An excess of 0.0000001 is still refused, so the rounding forgives the noise of binary
    // fractions but not a raw length that is really longer.
    state->userEdited(QStringLiteral("RQDraw"), QStringLiteral("0.2000001"));
    EXPECT_EQ(text("RQDraw"), QString());

    // The program's changes compute nothing; none of these calls the collar page back.
    EXPECT_EQ(text("RECOVERY"), QStringLiteral("1200.00"));  // 2.4 over 0.2
    // 0.1 over 0.2 would be 50.00, so the unchanged 1200.00 shows that setText started no
    // calculation.
    state->setText(QStringLiteral("Recoveryraw"), QStringLiteral("0.1"));
    EXPECT_EQ(text("RECOVERY"), QStringLiteral("1200.00"));
    // Up to here depths and raw lengths have been edited many times without one callback. The two
    // comment edits and the pick below account for the three calls.
    EXPECT_TRUE(calls.empty());
    state->userEdited(QStringLiteral("Comment"), QStringLiteral("F"));
    state->userEdited(QStringLiteral("Comment"), QStringLiteral("Fa"));
    state->userPicked(QStringLiteral("Hardness"), QStringLiteral("2"));
    EXPECT_EQ(calls, std::vector<bool>(3, true));
}

// The depth is the collar's total depth and the next three are form texts. Then come the text of
// the error that blocks the save and the list of warnings the user may accept, each empty when
// none is expected.
struct CheckCase {
    double depth;
    const char* from;
    const char* to;
    const char* longest;
    const char* hard;
    const char* warnings;
};

// Hard errors and warnings come back in separate parts of the verdict, so both are compared for
// each case. This shows which checks stop the later ones and which let them run.
TEST_F(CoreRunsState, ChecksOfTheSaveInOrderAfterALastGeolToOf10) {
    // The expected texts contain a bullet outside Latin-1, which is why they are decoded with
    // fromUtf8 below while the form values use fromLatin1.
    const char* gap = "\u2022 Your last GeolTo was \"10.0\" and your GeolFrom is \"12\", so there is a difference.\n";
    const char* overlap =
        "\u2022 Your last GeolTo was \"10.0\" and your GeolFrom is \"8\", therefore you are overlapping values.\n";
    const char* beyond = "\u2022 The value of GeolTo cannot be greater than TotalDepth(150.0) of Collar.\n";
    const char* numeric = "Please enter the Longest Piece (numeric)";
    const char* larger = "The Longest Piece is larger than the interval length";
    // The order shows where several inputs are bad. With GeolFrom and the longest piece both
    // empty, only GeolFrom is reported. The interval 13 to 12 also leaves a gap after 10, but the
    // reversed depths end the checks before that warning is added. A bad longest piece, in
    // contrast, leaves an earlier warning in the list. A run of no length passes with a longest
    // piece of 0.
    const CheckCase cases[] = {
        {150, "10", "13", "3", "", ""},
        {150, "10", "13", "3.1", larger, ""},
        {150, "10", "13", "", numeric, ""},
        {150, "10", "13", "long", numeric, ""},
        {150, "10", "13", "Infinity", numeric, ""},
        {150, "", "13", "", "Please enter the GeolFrom (numeric)", ""},
        {150, "10", "NaN", "1", "Please enter the GeolTo (numeric)", ""},
        {150, "13", "12", "1", "The value of GeolFrom cannot be greater than GeolTo.", ""},
        // Warnings, each with a good longest piece: offered for recording.
        {150, "12", "14", "2", "", gap},
        {150, "8", "12", "2", "", overlap},
        {150, "10", "160", "2", "", beyond},
        // After a warning a bad longest piece is the only alert.
        {150, "12", "14", "", numeric, gap},
        {150, "12", "14", "2.5", larger, gap},
        // Lengths compared after rounding: 0.2 fits in 10.1 to 10.3.
        {150, "10", "10.2", "0.2", "", ""},
        {150, "10", "10", "0", "", ""},
        {150, "10", "10", "0.001", larger, ""},
    };
    for (const CheckCase& c : cases) {
        // Reopening with the single run 0 to 10 gives each case the same last GeolTo and an
        // otherwise unfilled form.
        open(c.depth, {GeologyRows::intervalRow(1, 0, 10)});
        fill({{QStringLiteral("GeolFrom"), QString::fromLatin1(c.from)},
              {QStringLiteral("GeolTo"), QString::fromLatin1(c.to)},
              {QStringLiteral("Longest_Piece"), QString::fromLatin1(c.longest)}});
        // The checks read the row map as well as being called on the state, so the map is built
        // after the form is filled.
        const Verdict v = state->runChecks(state->buildRowMap(MapMode::Save));
        EXPECT_EQ(v.hardText, QString::fromUtf8(c.hard)) << c.from << "-" << c.to << " " << c.longest;
        // The title is compared only for a failed verdict, as a passing one has no alert to name.
        if (v.hardFailed()) {
            EXPECT_EQ(v.hardTitle, QStringLiteral("Incorrect data"));
        }
        EXPECT_EQ(v.errorList, QString::fromUtf8(c.warnings)) << c.from << "-" << c.to << " " << c.longest;
    }
    // The first run of an empty list is compared with a last GeolTo of 0 too.
    open(150, {});
    fill({{QStringLiteral("GeolFrom"), QStringLiteral("0.5")},
          {QStringLiteral("GeolTo"), QStringLiteral("3")},
          {QStringLiteral("Longest_Piece"), QStringLiteral("1")}});
    EXPECT_EQ(state->runChecks(state->buildRowMap(MapMode::Save)).errorList,
              QStringLiteral("\u2022 Your last GeolTo was \"0.0\" and your GeolFrom is \"0.5\", so there is a "
                             "difference.\n"));
}

// The values go in through fill, so RECOVERY and RQD are the texts given here and not results.
// That lets RECOVERY be 95.00 while its raw length is unreadable.
TEST_F(CoreRunsState, TheRowMapConvertsNumbersAndIdsAndKeepsTheRqdText) {
    open(150, {});
    fill({{QStringLiteral("GeolFrom"), QStringLiteral("10")},
          {QStringLiteral("GeolTo"), QStringLiteral("13.0")},
          {QStringLiteral("RQDraw"), QStringLiteral("2.55")},
          {QStringLiteral("Recoveryraw"), QStringLiteral("abc")},
          {QStringLiteral("RECOVERY"), QStringLiteral("95.00")},
          {QStringLiteral("RQD"), QStringLiteral("85.00")},
          {QStringLiteral("Lith1Spec"), QStringLiteral("44")},
          {QStringLiteral("Longest_Piece"), QStringLiteral("0.61")},
          {QStringLiteral("Rock_Strength"), QStringLiteral("3")},
          {QStringLiteral("Weathering"), QStringLiteral("1")},
          {QStringLiteral("Comment"), QStringLiteral("Fresh core")}});
    // The comparison covers the order of the keys as well as their names. Chk and status are not
    // filled in by the test; the builder adds them itself.
    const QStringList keys{"IdCollar",        "GeolFrom",      "Chk",           "GeolTo",
                           "RQDraw",          "Recoveryraw",   "RECOVERY",      "RQD",
                           "Lith1Spec",       "Longest_Piece", "Rock_Strength", "Hardness",
                           "AlterationGrade", "Weathering",    "Comment",       "status"};
    // Saving and updating must give the same map, so one set of expectations serves both modes.
    for (MapMode mode : {MapMode::Save, MapMode::Update}) {
        const Row map = state->buildRowMap(mode);
        EXPECT_EQ(map.keys(), keys);
        EXPECT_EQ(map.value(QStringLiteral("IdCollar")), QVariant::fromValue<qint64>(500));
        // The depths stay as typed, "13.0" included, and are not turned into numbers here.
        EXPECT_EQ(map.value(QStringLiteral("GeolFrom")), QVariant(QStringLiteral("10")));
        EXPECT_EQ(map.value(QStringLiteral("GeolTo")), QVariant(QStringLiteral("13.0")));
        EXPECT_EQ(map.value(QStringLiteral("Chk")), QVariant::fromValue<qint64>(0));
        EXPECT_EQ(map.value(QStringLiteral("RQDraw")), QVariant(2.55));
        // Text that is no number becomes null, not 0 or the text itself. The ids that were not
        // picked, Hardness and AlterationGrade, are null too.
        EXPECT_TRUE(map.value(QStringLiteral("Recoveryraw")).isNull());
        // The two percentages differ in type: RECOVERY is converted to a number, while RQD keeps
        // its text with both decimals.
        EXPECT_EQ(map.value(QStringLiteral("RECOVERY")), QVariant(95.0));
        EXPECT_EQ(map.value(QStringLiteral("RQD")), QVariant(QStringLiteral("85.00")));
        EXPECT_EQ(map.value(QStringLiteral("Lith1Spec")), QVariant::fromValue<qint64>(44));
        EXPECT_EQ(map.value(QStringLiteral("Longest_Piece")), QVariant(0.61));
        EXPECT_EQ(map.value(QStringLiteral("Rock_Strength")), QVariant::fromValue<qint64>(3));
        EXPECT_TRUE(map.value(QStringLiteral("Hardness")).isNull());
        EXPECT_TRUE(map.value(QStringLiteral("AlterationGrade")).isNull());
        EXPECT_EQ(map.value(QStringLiteral("Comment")), QVariant(QStringLiteral("Fresh core")));
        EXPECT_EQ(map.value(QStringLiteral("status")), QVariant::fromValue<qint64>(1));
    }
}

// Uses the stored demo runs, then an emptied table, then changed catalogues. The state is opened
// again for the last part so that it starts with the changed counts.
TEST_F(CoreRunsState, ListsTheDemoRunsAndReadsTheRockStrengthsByName) {
    openAsStored(250.5);  // the demo runs 30-33, 33-36, 36-39
    EXPECT_EQ(state->columnHeaders(), (QStringList{"GeolFrom", "GeolTo", "RQD Raw", "Recovery Raw", "Recovery", "RQD",
                                                   "Lith1Spec", "Longest Piece", "Rock Strength", "Hardness",
                                                   "Alteration Grade", "Weathering", "Comments"}));
    const QList<DataRow>& rows = state->rows();
    ASSERT_EQ(rows.size(), 3);
    QStringList first;
    // Despite its name, first collects the cells of the second run, 33 to 36.
    for (const DataCell& cell : rows[1].cells) first << cell.text;
    // The label is read from the catalogue by its id, so the test does not depend on its wording.
    const QString spec = DbHome::db()
                             ->query(QStringLiteral("SELECT LithSpec FROM cat_lithspec WHERE Id = 44"))
                             .front()
                             .value(QStringLiteral("LithSpec"))
                             .toString();
    // Numbers are listed with three decimals except RQD, which has one. 0.9 and 2.4 over a run of
    // 3 give 30.0 and 80.000.
    EXPECT_EQ(first, (QStringList{"33.000", "36.000", "0.900", "2.400", "80.000", "30.0", spec, "0.180", "R2 - Weak",
                                  "Medium", "Moderately altered", "Slightly weathered", "Fault zone"}));
    // 30 is no continuation of a first row at 0 under rule A; the others follow on.
    EXPECT_EQ(rows[0].cells[0].color, IntervalRules::red());
    EXPECT_EQ(rows[1].cells[0].color, IntervalRules::black());
    EXPECT_EQ(rows[2].cells[0].color, IntervalRules::black());
    EXPECT_EQ(state->lastGeolTo(), 39.0);
    // The last run ends at 39, which is offered as the start of the next one.
    EXPECT_EQ(text("GeolFrom"), QStringLiteral("39.0"));
    // Each reload empties GeolFrom first: a list that comes back empty leaves nothing there.
    GeologyRows::replaceRows(kTable, {});
    // The list is reloaded on the same state, so the 39.0 shown before would remain if the reload
    // did not clear it first.
    ASSERT_TRUE(state->fnLlenarGeotech1CoreRuns());
    EXPECT_EQ(text("GeolFrom"), QString());
    EXPECT_EQ(state->lastGeolTo(), 0.0);

    // The rock strengths in name order, with no favourite first; the others favourites first.
    StandInSchema::insert(QStringLiteral("cat_rock_strength"),
                          Row{{QStringLiteral("Id"), qint64(9)},
                              {QStringLiteral("Rock_Strength"), QStringLiteral("R9 - Favourite")},
                              {QStringLiteral("repetitions"), qint64(999)}});
    DbHome::db()->exec(QStringLiteral("UPDATE cat_hardness SET repetitions = 999 WHERE Id = 4"));
    openAsStored(250.5);
    QStringList strengths;
    for (const PickListItem& item : state->pickList(QStringLiteral("_itemsRockStrength"))) strengths << item.label;
    EXPECT_EQ(strengths, (QStringList{"R0 - Extremely weak", "R1 - Very weak", "R2 - Weak", "R3 - Medium strong",
                                      "R4 - Strong", "R5 - Very strong", "R6 - Extremely strong", "R9 - Favourite"}));
    // The row with id 4 is Hard. Its raised count brings it to the front, which the same count did
    // not do for R9.
    EXPECT_EQ(state->pickList(QStringLiteral("_itemsHardness")).front().label, QStringLiteral("Hard"));
}

// One record is taken through insertion, editing and deletion. The stored row is read back after
// each write, so the test checks the table and not just the form.
TEST_F(CoreRunsState, SavesClearsUpdatesTheShownRqdAndDeletesOutright) {
    open(150, {GeologyRows::intervalRow(1, 0, 10)});
    EXPECT_EQ(text("GeolFrom"), QStringLiteral("10.0"));
    // These three go through userEdited so that the percentages are worked out: 2.55 / 3 gives 85
    // and 2.85 / 3 gives 95. The other fields can be set with fill because nothing is derived from
    // them.
    state->userEdited(QStringLiteral("GeolTo"), QStringLiteral("13"));
    state->userEdited(QStringLiteral("RQDraw"), QStringLiteral("2.55"));
    state->userEdited(QStringLiteral("Recoveryraw"), QStringLiteral("2.85"));
    fill({{QStringLiteral("Longest_Piece"), QStringLiteral("0.42")},
          {QStringLiteral("Lith1Spec"), QStringLiteral("44")},
          {QStringLiteral("Hardness"), QStringLiteral("4")},
          {QStringLiteral("Comment"), QStringLiteral("Competent")}});
    // The save is a coroutine, and waitFor keeps the event loop running until it ends, so the row
    // can be read on the next line. GeolFrom continues from 10 and the longest piece fits, so no
    // warning stands in the way.
    QCoro::waitFor(state->insertStructure());
    const Row added = GeologyRows::storedRow(kTable, 2);
    EXPECT_EQ(added.value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(4));
    EXPECT_EQ(added.value(QStringLiteral("GeolTo")), QVariant(13.0));
    EXPECT_EQ(added.value(QStringLiteral("RECOVERY")), QVariant(95.0));
    // The row map carries RQD as text, but it is read back from the table as a number.
    EXPECT_EQ(added.value(QStringLiteral("RQD")), QVariant(85.0));
    EXPECT_EQ(added.value(QStringLiteral("Lith1Spec")), QVariant::fromValue<qint64>(44));
    // A rock strength was never picked, so null is stored.
    EXPECT_TRUE(added.value(QStringLiteral("Rock_Strength")).isNull());
    EXPECT_EQ(added.value(QStringLiteral("Comment")), QVariant(QStringLiteral("Competent")));
    // Everything is cleared but GeolFrom, which the reload set.
    EXPECT_EQ(text("GeolFrom"), QStringLiteral("13.0"));
    for (const char* key :
         {"GeolTo", "RQDraw", "Recoveryraw", "RECOVERY", "RQD", "Lith1Spec", "Longest_Piece", "Hardness", "Comment"}) {
        EXPECT_EQ(text(key), QString()) << key;
    }

    // The edit fill shows the stored percentages; Update writes the RQD the box shows.
    state->_getSelectedRowInfo(2);
    state->chooseEdit();
    // The stored number is shown with one decimal, "85.0", whereas a freshly worked out percentage
    // has two, as "50.00" below.
    EXPECT_EQ(text("RQD"), QStringLiteral("85.0"));
    EXPECT_EQ(text("RECOVERY"), QStringLiteral("95.0"));
    EXPECT_EQ(text("Lith1Spec"), QStringLiteral("44"));
    // Edit mode computes and refuses as the save's form does.
    state->userEdited(QStringLiteral("RQDraw"), QStringLiteral("3.2"));
    EXPECT_EQ(text("RQDraw"), QString());
    EXPECT_EQ(text("RQD"), QString());
    state->userEdited(QStringLiteral("RQDraw"), QStringLiteral("1.5"));
    EXPECT_EQ(text("RQD"), QStringLiteral("50.00"));
    // No check but numbers: a longest piece longer than the run is written as it stands.
    state->setText(QStringLiteral("Longest_Piece"), QStringLiteral("9"));
    // An empty GeolTo makes the update stop: the form stays in edit mode and the table keeps 13.
    // With the depth restored, the same call writes the row and leaves edit mode.
    state->setText(QStringLiteral("GeolTo"), QString());
    QCoro::waitFor(state->actualizarGeotech1CoreRuns());
    EXPECT_TRUE(state->editMode());
    EXPECT_EQ(GeologyRows::storedRow(kTable, 2).value(QStringLiteral("GeolTo")), QVariant(13.0));
    state->setText(QStringLiteral("GeolTo"), QStringLiteral("13"));
    QCoro::waitFor(state->actualizarGeotech1CoreRuns());
    EXPECT_FALSE(state->editMode());
    const Row edited = GeologyRows::storedRow(kTable, 2);
    EXPECT_EQ(edited.value(QStringLiteral("RQD")), QVariant(50.0));
    // The recovery was not edited, so the value loaded into the form is written back unchanged.
    EXPECT_EQ(edited.value(QStringLiteral("RECOVERY")), QVariant(95.0));
    EXPECT_EQ(edited.value(QStringLiteral("Longest_Piece")), QVariant(9.0));
    EXPECT_EQ(edited.value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(5));
    // A successful update clears the form as a save does, and the reload puts the last GeolTo back
    // into GeolFrom.
    EXPECT_EQ(text("RQD"), QString());
    EXPECT_EQ(text("GeolFrom"), QStringLiteral("13.0"));

    // Gone from the table: no row with status 0 is left to upload.
    EXPECT_TRUE(state->fnEliminarGeotech1CoreRuns(1));
    const Rows left = DbHome::db()->query(QStringLiteral("SELECT Id FROM tb_geotechcorerun"));
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].value(QStringLiteral("Id")), QVariant::fromValue<qint64>(2));
    EXPECT_EQ(state->rows().size(), 1);
    EXPECT_FALSE(state->fnEliminarGeotech1CoreRuns(1));
}

// The profile decides what is drawn, not what is calculated, stored or required. A change to
// visibility must leave the row map and the checks as they are.
TEST_F(CoreRunsState, TheProfileShowsFieldsByColumnAndHiddenOnesStillCount) {
    // The profile is set before the state is opened, so the fields are judged by it from the
    // start.
    GeologyRows::profile(kCollar, kTable, {QStringLiteral("RECOVERY"), QStringLiteral("Hardness")});
    open(150, {});
    const TabDescription& d = state->description();
    for (const FieldSpec& field : d.fields) {
        // A field without a holder has no place of its own in the form, so its visibility is not
        // tested.
        if (!field.hasHolder()) continue;
        // The two depth fields are shown although the profile does not name them.
        const bool interval = field.kind == FieldKind::GeolFrom || field.kind == FieldKind::GeolTo;
        const bool named = field.key == QStringLiteral("RECOVERY") || field.key == QStringLiteral("Hardness");
        EXPECT_EQ(state->isFieldShown(field), interval || named) << field.key.toStdString();
    }
    // The RQD is worked out and stored although its box is hidden.
    state->userEdited(QStringLiteral("GeolFrom"), QStringLiteral("0"));
    state->userEdited(QStringLiteral("GeolTo"), QStringLiteral("4"));
    state->userEdited(QStringLiteral("RQDraw"), QStringLiteral("3"));
    // 3 over the run 0 to 4 gives 75.00, and it reaches the map as text like a visible RQD.
    EXPECT_EQ(state->buildRowMap(MapMode::Save).value(QStringLiteral("RQD")), QVariant(QStringLiteral("75.00")));
    // A hidden longest piece is still required.
    EXPECT_EQ(state->runChecks(state->buildRowMap(MapMode::Save)).hardText,
              QStringLiteral("Please enter the Longest Piece (numeric)"));
}

}  // namespace
}  // namespace kelmaro::test
