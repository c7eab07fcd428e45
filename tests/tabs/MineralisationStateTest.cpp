// The mineralisation tab's rules without a window: the slot items its viewing profile gives, its
// percentage checks and warnings, row maps, list (cell rule C), the "Mineral1 %" test on Enter
// and the values its flows store, on the demo collar DH-001 in a real local database.

#include "support/GeologyRows.h"
#include "support/StandInSchema.h"
#include "support/TabCollarHome.h"
#include "tabs/IntervalRules.h"
#include "tabs/MineralisationTabState.h"

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

namespace kelmaro::test {
namespace MineralisationStateCases {

const QString kTable = QStringLiteral("tb_mineralisation");

// Builds the key of a percentage field and column; percentKey(12) gives "Mineral12_Percent".
QString percentKey(int n) {
    return QStringLiteral("Mineral%1_Percent").arg(n);
}

// open() prepares the collar, its catalogs and the table rows, then hands over to reopen(), which
// sets the profile and starts a state. Tests that vary just the profile call reopen() again and
// keep the rows. Both replace the previous state, so references to it end there, while calls keeps
// collecting across them.
class MineralisationState : public TabCollarHome {
protected:
    MineralisationTabState& open(double depth, const Rows& rows, const QStringList& profileFields = {}) {
        // The catalogs are needed because rows store minerals and styles as Ids, which the list
        // shows as names.
        loadCollar(kCollar, GeologyRows::mineralisationCatalogs(), {kTable});
        // Comes after loadCollar, which is given the same table; in the other order the test's
        // rows would not be the last ones written.
        GeologyRows::replaceRows(kTable, rows);
        return reopen(depth, profileFields);
    }
    // A new state on the same collar, whose profile now names these fields.
    MineralisationTabState& reopen(double depth, const QStringList& profileFields) {
        // The profile must be stored before the state starts, since the slot items are derived
        // from it.
        GeologyRows::profile(kCollar, kTable, profileFields);
        state = std::make_unique<MineralisationTabState>(CollarContext{kCollar, depth, {}, {}},
                                                         [this](bool value) { calls.push_back(value); });
        state->start();
        return *state;
    }
    // Sets the texts in the order given, through setText and not through userEdited, so these
    // values do not take the path of typed input.
    void fill(const std::vector<std::pair<QString, QString>>& texts) {
        for (const auto& [key, text] : texts) state->setText(key, text);
    }
    Row stored(qint64 id) { return GeologyRows::storedRow(kTable, id); }

    std::unique_ptr<MineralisationTabState> state;
    std::vector<bool> calls;
};

// One set of typed texts and the verdict expected for it. The percentages are kept as text so that
// a case can hold "abc" or "NaN"; minerals a case does not name stay empty.
struct CheckCase {
    std::vector<std::pair<int, const char*>> percents;  // mineral, typed percentage
    const char* from;
    const char* to;
    const char* hard;
    const char* warnings;
};

class MineralisationChecks : public MineralisationState, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(MineralisationChecks, OnACollar150DeepAfterALastGeolToOf10) {
    const CheckCase& c = GetParam();
    // The single row 0 to 10 makes 10 the last GeolTo, so a GeolFrom of 10 follows on without a
    // warning and cases about percentages see just their own messages.
    open(150, {GeologyRows::intervalRow(1, 0, 10)});
    fill(
        {{QStringLiteral("GeolFrom"), QString::fromUtf8(c.from)}, {QStringLiteral("GeolTo"), QString::fromUtf8(c.to)}});
    for (const auto& [mineral, typed] : c.percents) state->setText(percentKey(mineral), QString::fromUtf8(typed));
    const Verdict v = state->runChecks(state->buildRowMap(MapMode::Save));
    EXPECT_EQ(v.hardText, QString::fromUtf8(c.hard));
    EXPECT_EQ(v.errorList, QString::fromUtf8(c.warnings));
    // runChecks also leaves its warnings in the state, where errorList() reads them, so both
    // places must agree, including when the list is empty.
    EXPECT_EQ(state->errorList(), QString::fromUtf8(c.warnings));
}

// The bullet is not a Latin-1 character, so these texts are read with fromUtf8; fromLatin1 would
// garble it.
const char* kOverlap5 =
    "\u2022 Your last GeolTo was \"10.0\" and your GeolFrom is \"5\", therefore you are overlapping values.\n";
const char* kSum = "The Mineral % sum must not exceed 100.";

// The sum may reach 100 but not pass it: 60 + 40 is accepted and 60 + 50 = 110 is refused. The
// limit of a single mineral is reported before the sum, as 50 with 101 shows. With 60, 60 and -20
// the sum is exactly 100, so only the check for negatives catches it. When both warnings arise,
// the depth line comes before the overlap line.
INSTANTIATE_TEST_SUITE_P(
    Rows, MineralisationChecks,
    ::testing::Values(
        // Every mineral counts, whichever block is shown.
        CheckCase{{{1, "60"}, {4, "50"}}, "10", "20", kSum, ""}, CheckCase{{{1, "60"}, {2, "40"}}, "10", "20", "", ""},
        CheckCase{{{1, "100"}}, "10", "20", "", ""},
        CheckCase{{{1, "33.3"}, {2, "33.3"}, {3, "33.4"}}, "10", "20", "", ""},
        CheckCase{{{3, "100.5"}}, "10", "20", "The Mineral3_Percent data cannot be greater than 100.", ""},
        CheckCase{{{5, "50"}, {12, "101"}}, "10", "20", "The Mineral12_Percent data cannot be greater than 100.", ""},
        // What is no number adds nothing: a word, "NaN", infinity.
        CheckCase{{{1, "abc"}, {2, "100"}}, "10", "20", "", ""},
        CheckCase{{{1, "60"}, {2, "50"}, {3, "NaN"}}, "10", "20", kSum, ""},
        CheckCase{{{1, "-Infinity"}, {2, "100"}}, "10", "20", "", ""},
        // A negative share is refused: it would let the others pass the sum.
        CheckCase{
            {{1, "60"}, {2, "60"}, {3, "-20"}}, "10", "20", "The Mineral3_Percent data cannot be less than 0.", ""},
        CheckCase{{{2, "-0.5"}}, "10", "20", "The Mineral2_Percent data cannot be less than 0.", ""},
        // The percentages come after the numbers and before the order.
        CheckCase{{{1, "60"}, {2, "50"}}, "20", "10", kSum, ""},
        CheckCase{{{1, "101"}}, "", "10", "Please enter the GeolFrom (numeric)", ""},
        CheckCase{{}, "20", "10", "The value of GeolFrom cannot be greater than GeolTo.", ""},
        // The warnings: the depth and an overlap; a gap passes.
        CheckCase{{}, "5", "12", "", kOverlap5}, CheckCase{{}, "12", "14", "", ""},
        CheckCase{
            {}, "10", "160", "", "\u2022 The value of GeolTo cannot be greater than TotalDepth(150.0) of Collar.\n"},
        CheckCase{{},
                  "5",
                  "160",
                  "",
                  "\u2022 The value of GeolTo cannot be greater than TotalDepth(150.0) of Collar.\n"
                  "\u2022 Your last GeolTo was \"10.0\" and your GeolFrom is \"5\", therefore you are overlapping "
                  "values.\n"}));

TEST_F(MineralisationState, TheProfileGivesTheSlotItemsAndBlockOneShowsAtFirst) {
    struct Case {
        QStringList fields;
        QStringList items;
    };
    // An item needs the exact name Mineral1 to Mineral12. Percentage and style fields, Mineral13
    // and names in another case give none. The items come in order of number, not of the profile:
    // Mineral12 is named before Mineral10 but listed after it.
    const Case cases[] = {
        {{QStringLiteral("Mineral1"), QStringLiteral("Mineral3"), QStringLiteral("Mineral6")},
         {QStringLiteral("Mineral1"), QStringLiteral("Mineral3"), QStringLiteral("Mineral6")}},
        {{QStringLiteral("Mineral12"), QStringLiteral("Mineral1_Percent"), QStringLiteral("MineralStyle2"),
          QStringLiteral("Mineral13"), QStringLiteral("Mineral10")},
         {QStringLiteral("Mineral10"), QStringLiteral("Mineral12")}},
        {{QStringLiteral("mineral1"), QStringLiteral("MINERAL2")}, {}},
        {{}, {}},
    };
    // Loads the collar and the catalogs once; the loop then changes just the profile through
    // reopen().
    open(150, {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields.join(',').toStdString());
        reopen(150, c.fields);
        QStringList labels;
        for (const PickListItem& item : state->slotPicker()->slotItems()) labels << item.label;
        EXPECT_EQ(labels, c.items);
        // Block 1 shows whether or not the profile offers it.
        EXPECT_TRUE(state->slotPicker()->isShown(1));
        // The label is empty when the profile does not offer Mineral1, although block 1 is the one
        // shown. value(0) returns an empty string for a case without items, where indexing would
        // be out of range.
        EXPECT_EQ(state->slotPicker()->shownLabel(),
                  c.items.value(0) == QStringLiteral("Mineral1") ? QStringLiteral("Mineral1") : QString());
    }
    // The last case left a profile without items, so a fresh state is needed to have a slot 6 to
    // choose.
    reopen(150, {QStringLiteral("Mineral1"), QStringLiteral("Mineral3"), QStringLiteral("Mineral6")});
    // The slot is chosen by its number as text, not by its label. Showing block 6 hides block 1.
    state->chooseSlot(QStringLiteral("6"));
    EXPECT_TRUE(state->slotPicker()->isShown(6));
    EXPECT_FALSE(state->slotPicker()->isShown(1));
    EXPECT_EQ(state->slotPicker()->shownLabel(), QStringLiteral("Mineral6"));
    // The choice calls nothing back.
    EXPECT_TRUE(calls.empty());
}

TEST_F(MineralisationState, RowMapAndListWithRuleC) {
    // Fills some columns and leaves the others unset, to compare filled with empty cells. "abc"
    // stands in a percentage column to show that the list prints stored text as it is.
    const Row named{{QStringLiteral("Mineral_Comment"), QStringLiteral("Blanket")},
                    {QStringLiteral("No_Qtz_Veins"), qint64(3)},
                    {QStringLiteral("Mineral1"), qint64(4)},
                    {QStringLiteral("MineralStyle1"), qint64(5)},
                    {QStringLiteral("Mineral1_Percent"), qint64(2)},
                    {QStringLiteral("Mineral12_Percent"), 12.5},
                    {QStringLiteral("Mineral2_Percent"), QStringLiteral("abc")}};
    // Rows 1 and 2 join at 10, row 3 starts 1 after the end of row 2, and row 4 starts at 30.5
    // where row 3 ends. Row 4 itself ends at 0, which makes the last GeolTo 0.
    open(300, {GeologyRows::intervalRow(1, 2, 10, 1, named), GeologyRows::intervalRow(2, 10, 20),
               GeologyRows::intervalRow(3, 21, 30.5), GeologyRows::intervalRow(4, 30.5, 0)});
    const QList<DataRow>& rows = state->rows();
    ASSERT_EQ(rows.size(), 4);
    // The first row is black even when it starts above 0; 21 after 20 is red.
    EXPECT_EQ(rows[0].cells[0].color, IntervalRules::black());
    EXPECT_EQ(rows[1].cells[0].color, IntervalRules::black());
    EXPECT_EQ(rows[2].cells[0].color, IntervalRules::red());
    EXPECT_EQ(rows[3].cells[0].color, IntervalRules::black());
    // Depths in this list have three decimals, unlike the lost core list, which prints "3.0".
    EXPECT_EQ(rows[0].cells[0].text, QStringLiteral("2.000"));
    EXPECT_EQ(rows[0].cells[2].text, QStringLiteral("Blanket"));
    EXPECT_EQ(rows[0].cells[3].text, QStringLiteral("3"));
    // The stored Ids 4 and 5 appear as the names the catalogs give them.
    EXPECT_EQ(rows[0].cells[4].text, QStringLiteral("Chalcocite"));
    EXPECT_EQ(rows[0].cells[5].text, QStringLiteral("Fracture fill"));
    EXPECT_EQ(rows[0].cells[6].text, QStringLiteral("2"));
    // Four general columns come first, then three for each mineral: name, style and percentage.
    // The percentage of mineral n is therefore cell 4 + 3(n - 1) + 2, which is 9 for mineral 2 and
    // 39 for mineral 12.
    EXPECT_EQ(rows[0].cells[9].text, QStringLiteral("abc"));
    EXPECT_EQ(rows[0].cells[39].text, QStringLiteral("12.5"));
    EXPECT_EQ(rows[1].cells[6].text, QString());
    // The prefilled GeolFrom and lastGeolTo() can differ: the last row ends at 0, which
    // lastGeolTo() returns, yet the field holds 30.5.
    EXPECT_EQ(state->text(QStringLiteral("GeolFrom")), QStringLiteral("30.5"));
    EXPECT_EQ(state->lastGeolTo(), 0);
    // Headers are not field keys: the column headed "Mineral1_Style" holds MineralStyle1 and
    // "Mineral1%" holds Mineral1_Percent, so a header cannot be used to look up a value. The 40
    // columns are the 4 general ones plus 12 times 3.
    const QStringList headers = state->columnHeaders();
    ASSERT_EQ(headers.size(), 40);
    EXPECT_EQ(headers.mid(0, 7),
              (QStringList{QStringLiteral("GeolFrom"), QStringLiteral("GeolTo"), QStringLiteral("Mineral_Comments"),
                           QStringLiteral("No_Qtz_Veins"), QStringLiteral("Mineral1"), QStringLiteral("Mineral1_Style"),
                           QStringLiteral("Mineral1%")}));
    EXPECT_EQ(headers.last(), QStringLiteral("Mineral12%"));
    // A second load must colour the rows as the first did.
    state->reload();
    EXPECT_EQ(state->rows()[0].cells[0].color, IntervalRules::black());
    EXPECT_EQ(state->rows()[2].cells[0].color, IntervalRules::red());

    fill({{QStringLiteral("GeolFrom"), QStringLiteral("30.5")},
          {QStringLiteral("GeolTo"), QStringLiteral("40")},
          {QStringLiteral("No_Qtz_Veins"), QStringLiteral("7")},
          {QStringLiteral("Mineral3"), QStringLiteral("6")},
          {percentKey(3), QStringLiteral("abc")}});
    // Building the map checks nothing: values go in as typed, even "abc" for a percentage, and it
    // is runChecks that judges them.
    const Row map = state->buildRowMap(MapMode::Save);
    QStringList keys{QStringLiteral("IdCollar"), QStringLiteral("GeolFrom"), QStringLiteral("GeolTo"),
                     QStringLiteral("Mineral_Comment"), QStringLiteral("No_Qtz_Veins")};
    // Each mineral adds three keys, so the map has 5 + 36 + 1 = 42, with status last. Minerals
    // without a value are included too.
    for (int n = 1; n <= 12; ++n) {
        keys << QStringLiteral("Mineral%1").arg(n) << QStringLiteral("MineralStyle%1").arg(n) << percentKey(n);
    }
    keys << QStringLiteral("status");
    EXPECT_EQ(map.keys(), keys);
    EXPECT_EQ(map.size(), 42);
    EXPECT_EQ(map.value(QStringLiteral("No_Qtz_Veins")), QVariant(QStringLiteral("7")));
    EXPECT_EQ(map.value(percentKey(3)), QVariant(QStringLiteral("abc")));
    EXPECT_EQ(map.value(QStringLiteral("Mineral3")), QVariant(QStringLiteral("6")));
    // An update writes the same columns in the same order as a save.
    EXPECT_EQ(state->buildRowMap(MapMode::Update).keys(), keys);
}

TEST_F(MineralisationState, TheFirstPercentageIsTestedOnEnter) {
    open(150, {});
    struct Case {
        const char* typed;
        bool kept;
    };
    // The range 0 to 100 includes both ends. Spaces around a number do not matter and are kept in
    // the field; a text that fails the test is replaced by an empty one.
    const Case cases[] = {{"50", true},  {"0", true},    {"100", true}, {" 12.5 ", true}, {"150", false},
                          {"-1", false}, {"abc", false}, {"", false},   {"NaN", false}};
    for (const Case& c : cases) {
        state->setText(percentKey(1), QString::fromUtf8(c.typed));
        // userSubmitted takes the place of pressing Enter in the field; setText by itself tests
        // nothing.
        state->userSubmitted(percentKey(1));
        EXPECT_EQ(state->text(percentKey(1)), c.kept ? QString::fromUtf8(c.typed) : QString()) << c.typed;
    }
    // The other percentages wait for ADD ROW.
    state->setText(percentKey(2), QStringLiteral("150"));
    state->userSubmitted(percentKey(2));
    EXPECT_EQ(state->text(percentKey(2)), QStringLiteral("150"));
}

TEST_F(MineralisationState, SavesClearsAndUpdatesWithTheCodesOfLocalChanges) {
    // The listed row is Id 1, so the one added below is Id 2. The profile offers two slots so that
    // block 4 can be open during the save and the return to block 1 can be seen.
    open(150, {GeologyRows::intervalRow(1, 0, 10)}, {QStringLiteral("Mineral1"), QStringLiteral("Mineral4")});
    state->chooseSlot(QStringLiteral("4"));
    // 10 follows the last GeolTo, 20 is within the depth of 150 and 60 + 40 reaches exactly 100,
    // so the save passes without a message.
    fill({{QStringLiteral("GeolFrom"), QStringLiteral("10")},
          {QStringLiteral("GeolTo"), QStringLiteral("20")},
          {QStringLiteral("Mineral_Comment"), QStringLiteral("Veins")},
          {QStringLiteral("No_Qtz_Veins"), QStringLiteral("4")},
          {QStringLiteral("Mineral1"), QStringLiteral("1")},
          {percentKey(1), QStringLiteral("60")},
          {QStringLiteral("Mineral4"), QStringLiteral("2")},
          {QStringLiteral("MineralStyle4"), QStringLiteral("3")},
          {percentKey(4), QStringLiteral("40")}});
    QCoro::waitFor(state->insertMineralisation());
    const Row added = stored(2);
    EXPECT_EQ(added.value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(4));
    EXPECT_EQ(added.value(QStringLiteral("GeolTo")), QVariant(20.0));
    // The typed texts come back as numbers: the count, the Ids and these percentages as integers,
    // the depths as doubles.
    EXPECT_EQ(added.value(QStringLiteral("No_Qtz_Veins")), QVariant::fromValue<qint64>(4));
    EXPECT_EQ(added.value(percentKey(1)), QVariant::fromValue<qint64>(60));
    EXPECT_EQ(added.value(QStringLiteral("MineralStyle4")), QVariant::fromValue<qint64>(3));
    EXPECT_EQ(added.value(percentKey(4)), QVariant::fromValue<qint64>(40));
    // GeolFrom is the GeolTo as typed; the rest is empty; block 1 shows again.
    EXPECT_EQ(state->text(QStringLiteral("GeolFrom")), QStringLiteral("20"));
    // Fields of both blocks are listed, because the save must empty the hidden block 1 as well as
    // the visible block 4.
    for (const QString& key : {QStringLiteral("GeolTo"), QStringLiteral("Mineral_Comment"),
                               QStringLiteral("No_Qtz_Veins"), QStringLiteral("Mineral1"), percentKey(1),
                               QStringLiteral("Mineral4"), QStringLiteral("MineralStyle4"), percentKey(4)}) {
        EXPECT_EQ(state->text(key), QString()) << key.toStdString();
    }
    EXPECT_TRUE(state->slotPicker()->isShown(1));
    EXPECT_EQ(state->slotPicker()->shownLabel(), QStringLiteral("Mineral1"));

    // Update: the overlap warning does not apply, the depth warnings do; nothing is cleared.
    state->_getSelectedRowInfo(2);
    // The row is selected by its Id first; chooseEdit then fills the fields from it.
    state->chooseEdit();
    EXPECT_EQ(state->text(percentKey(4)), QStringLiteral("40"));
    EXPECT_EQ(state->text(QStringLiteral("Mineral2")), QString());
    // 5 lies inside the listed interval 0 to 10, and 160 is beyond the depth of 150. The save
    // would warn of both; the update is expected to report the depth alone, and that is enough to
    // refuse it and stay in edit mode.
    state->setText(QStringLiteral("GeolFrom"), QStringLiteral("5"));
    state->setText(QStringLiteral("GeolTo"), QStringLiteral("160"));
    QCoro::waitFor(state->actualizarMineralisation());
    EXPECT_TRUE(state->editMode());
    EXPECT_EQ(state->errorList(),
              QStringLiteral("\u2022 The value of GeolTo cannot be greater than TotalDepth(150.0) of Collar.\n"));
    // 22 is within the depth, so the same update now goes through although GeolFrom is still 5.
    state->setText(QStringLiteral("GeolTo"), QStringLiteral("22"));
    state->setText(QStringLiteral("Mineral2"), QString());
    QCoro::waitFor(state->actualizarMineralisation());
    EXPECT_FALSE(state->editMode());
    const Row edited = stored(2);
    // The code depends on the row's history: this row was added with 4, so its edit gives 5.
    EXPECT_EQ(edited.value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(5));
    EXPECT_EQ(edited.value(QStringLiteral("GeolFrom")), QVariant(5.0));
    EXPECT_EQ(edited.value(QStringLiteral("GeolTo")), QVariant(22.0));
    EXPECT_EQ(edited.value(QStringLiteral("Mineral2")), QVariant(QStringLiteral("")));
    // The percentage stays in its field after the update, whereas the save above emptied it.
    EXPECT_EQ(state->text(percentKey(4)), QStringLiteral("40"));
    // The reload put the GeolTo of the last listed row into GeolFrom.
    EXPECT_EQ(state->text(QStringLiteral("GeolFrom")), QStringLiteral("22.0"));

    // Deleted rows can still be read by Id. Row 1, which was listed from the start, ends with 3,
    // and row 2, added and edited here, ends with 6.
    EXPECT_TRUE(state->fnEliminarMineralisation(1));
    EXPECT_TRUE(state->fnEliminarMineralisation(2));
    EXPECT_EQ(stored(1).value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(3));
    EXPECT_EQ(stored(2).value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(6));
    // With no rows left a new interval from 0 passes; GeolFrom keeps its text.
    EXPECT_EQ(state->lastGeolTo(), 0);
    EXPECT_EQ(state->text(QStringLiteral("GeolFrom")), QStringLiteral("22.0"));
    // 0 to 5 passes because the last GeolTo has gone back to 0; measured against the earlier 22 it
    // would be an overlap.
    fill({{QStringLiteral("GeolFrom"), QStringLiteral("0")}, {QStringLiteral("GeolTo"), QStringLiteral("5")}});
    EXPECT_TRUE(state->runChecks(state->buildRowMap(MapMode::Save)).passed());
}

}  // namespace
}  // namespace kelmaro::test
