// The specific gravity tab's rules without a window: the computations as tables of operands to
// texts, the chain of live reactions as the user types (the worked example included), the live
// depth check, ADD ROW's two checks, the row map, the list and what its flows store and clear,
// on the demo collar DH-001 in a real local database.

#include "support/DbHome.h"
#include "support/GeologyRows.h"
#include "support/TabCollarHome.h"
#include "tabs/IntervalRules.h"
#include "tabs/SpecificGravityState.h"

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

namespace kelmaro::test {
namespace SpecificGravityStateCases {

const QString kTable = QStringLiteral("tb_specificgravity");
using S = SpecificGravityState;

// computed() returns the texts in this order, and the expected lists in the tests rely on it.
const QStringList kComputed{QStringLiteral("SpecificGravity_1"), QStringLiteral("DifVol"),
                            QStringLiteral("SpecificGravity_2"), QStringLiteral("Chk1"), QStringLiteral("Chk2")};

// Serves both as the default profile, which shows every field, and as the list of keys to clear or
// compare after a save.
const QStringList kAllFields{"Depth",
                             "Length",
                             "WeightDryAir",
                             "WeightWater",
                             "WeigthWaterSealed",
                             "FinalWeightNoSealed",
                             "Chk1",
                             "Chk2",
                             "SpecificGravity_1",
                             "Vol_1",
                             "Vol_2",
                             "DifVol",
                             "SpecificGravity_2",
                             "SpecificGravityComment"};

// An empty depth or a divisor not above 0 gives "0.0"; otherwise the quotient is shown with two
// decimals. An empty dividend counts as 0 and gives "0.00", so the number of decimals tells which
// way the result came about.
TEST(SpecificGravityComputations, SpecificGravityIsAQuotientWithTwoDecimals) {
    struct Case {
        const char* depth;
        const char* dividend;
        const char* divisor;
        const char* shown;
    };
    // Depth only has to be non-empty, which is why "abc" still computes. 5/8 = 0.625 and 1/8 =
    // 0.125 are exact halves in binary and go away from zero, to 0.63 and 0.13; rounding halves to
    // even would give 0.62 and 0.12.
    const Case cases[] = {
        {"", "265", "100", "0.0"},
        {"12.5", "265", "0", "0.0"},
        {"12.5", "265", "-1", "0.0"},
        {"12.5", "265", "", "0.0"},
        {"12.5", "", "100", "0.00"},
        {"12.5", "265", "100", "2.65"},
        {"12.5", "265", "300", "0.88"},
        {"12.5", "5", "8", "0.63"},
        {"12.5", "1", "8", "0.13"},
        {"12.5", "265", "110.0", "2.41"},
        {"abc", "265", "100", "2.65"},
        {"12.5", "-5", "2", "-2.50"},
        // What is no finite number counts as 0; a quotient that overflows shows nothing.
        {"12.5", "265", "NaN", "0.0"},
        {"12.5", "NaN", "100", "0.00"},
        {"12.5", "265", "Infinity", "0.0"},
        {"12.5", "1e308", "1e-308", "0.0"},
        {"12.5", "265", "1e400", "0.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.depth) + " " + c.dividend + "/" + c.divisor);
        EXPECT_EQ(
            S::specificGravity(QString::fromUtf8(c.depth), QString::fromUtf8(c.dividend), QString::fromUtf8(c.divisor)),
            QString::fromUtf8(c.shown));
    }
}

// The three functions share the depth guard but differ in rounding: DifVol is not rounded at all,
// and the two checks give whole numbers.
TEST(SpecificGravityComputations, DifVolAndTheTwoChecks) {
    // Also used for the Chk1 table, where vol1 and vol2 hold the first and the second gravity.
    struct Dif {
        const char* depth;
        const char* vol1;
        const char* vol2;
        const char* shown;
    };
    // DifVol is Vol 2 minus Vol 1, with text that is no number counted as 0. The difference is
    // shown in full, so 10.3 - 3.1 keeps its binary remainder. The last case would be 2.7e308,
    // beyond the range of a double, and falls back to "0.0".
    const Dif difs[] = {
        {"", "100", "210", "0.0"},
        {"12.5", "100", "210", "110.0"},
        {"12.5", "3.1", "10.3", "7.200000000000001"},
        {"12.5", "100", "", "-100.0"},
        {"12.5", "", "", "0.0"},
        {"12.5", "x", "5", "5.0"},
        {"12.5", "-1e308", "1.7e308", "0.0"},
    };
    for (const Dif& c : difs) {
        SCOPED_TRACE(std::string("difVol ") + c.vol1 + " " + c.vol2);
        EXPECT_EQ(S::difVol(QString::fromUtf8(c.depth), QString::fromUtf8(c.vol1), QString::fromUtf8(c.vol2)),
                  QString::fromUtf8(c.shown));
    }
    // Chk1 is the difference of the two gravities as a percentage of their mean: |2.65 - 2.41| /
    // 2.53 = 9.49 %, shown as 9. With a first gravity of 0 the mean is half the second, hence 200.
    // A real result has no decimals, so "0" means equal gravities and "0.0" means that there was
    // nothing to compute.
    const Dif chk1s[] = {
        {"", "2.65", "2.41", "0.0"},
        {"12.5", "2.65", "2.41", "9"},
        {"12.5", "0", "2.41", "200"},
        {"12.5", "2.41", "2.41", "0"},
        {"12.5", "2.65", "0", "0.0"},
        {"12.5", "2.65", "-1", "0.0"},
        {"12.5", "2.65", "", "0.0"},
        {"12.5", "1", "3", "100"},
        {"12.5", "3", "1.0", "100"},
        // 22.2 rounds to 22.
        {"12.5", "2", "2.5", "22"},
        {"12.5", "1.5", "2.5", "50"},
        // A mean of 0 (a negative first gravity) divides by nothing: no figure.
        {"12.5", "-2.41", "2.41", "0.0"},
        {"12.5", "NaN", "2.41", "200"},
    };
    for (const Dif& c : chk1s) {
        SCOPED_TRACE(std::string("chk1 ") + c.vol1 + " " + c.vol2);
        EXPECT_EQ(S::chk1(QString::fromUtf8(c.depth), QString::fromUtf8(c.vol1), QString::fromUtf8(c.vol2)),
                  QString::fromUtf8(c.shown));
    }
    struct Chk2Case {
        const char* depth;
        const char* dryAir;
        const char* finalNoSealed;
        const char* shown;
        // Empty when the computation makes no statement about the alert; the caller must then
        // leave the alert as it was, not clear it.
        std::optional<bool> alert;
    };
    // Chk2 is the distance between the two weights, rounded to a whole number, and the alert
    // compares that rounded number with 10. So 30.4 - 20 = 10.4 shows 10 without an alert, and
    // 10.5 shows 11 with one. The order of the weights does not matter. A final weight of 0 or
    // none gives "0.0" and no statement.
    const Chk2Case chk2s[] = {
        {"12.5", "265", "250", "15", true},
        {"12.5", "30.4", "20", "10", false},
        {"12.5", "30.5", "20", "11", true},
        {"12.5", "20", "30.5", "11", true},
        {"12.5", "250", "250", "0", false},
        {"12.5", "", "20", "20", true},
        {"12.5", "30", "0", "0.0", std::nullopt},
        {"12.5", "30", "", "0.0", std::nullopt},
        {"", "265", "250", "0.0", std::nullopt},
        {"12.5", "1e400", "20", "20", true},
        {"12.5", "-1.7e308", "1.7e308", "0.0", std::nullopt},
    };
    for (const Chk2Case& c : chk2s) {
        SCOPED_TRACE(std::string("chk2 ") + c.dryAir + " " + c.finalNoSealed);
        const S::Chk2 result =
            S::chk2(QString::fromUtf8(c.depth), QString::fromUtf8(c.dryAir), QString::fromUtf8(c.finalNoSealed));
        EXPECT_EQ(result.text, QString::fromUtf8(c.shown));
        EXPECT_EQ(result.alert, c.alert);
    }
}

// Drives the state directly, with userEdited() standing in for the keyboard. The collar's home and
// the database are real, so saves can be read back from the table.
class SpecificGravityStateTest : public TabCollarHome {
protected:
    // May be called several times in one test: each call replaces the rows, the profile and the
    // state, so the form starts empty again. A reference from an earlier call is dangling after
    // the next one. The calls vector is not cleared.
    SpecificGravityState& open(double depth, const Rows& rows = {}, const QStringList& profile = kAllFields) {
        // The collar is loaded once per test; later calls only exchange what differs between
        // cases.
        if (!loaded_) loadCollar(kCollar, {}, {kTable});
        loaded_ = true;
        GeologyRows::replaceRows(kTable, rows);
        GeologyRows::profile(kCollar, kTable, profile);
        state = std::make_unique<SpecificGravityState>(CollarContext{kCollar, depth, {}, {}},
                                                       [this](bool value) { calls.push_back(value); });
        // The list is read only after the rows and the profile are in place, so start() has to
        // come last.
        state->start();
        return *state;
    }
    // Types the text key by key, as the user does.
    void type(const QString& key, const QString& text) {
        for (int n = 1; n <= text.size(); ++n) state->userEdited(key, text.left(n));
    }
    QStringList computed() const {
        QStringList out;
        for (const QString& key : kComputed) out << state->text(key);
        return out;
    }
    Row stored(qint64 id) { return GeologyRows::storedRow(kTable, id); }

    std::unique_ptr<SpecificGravityState> state;
    std::vector<bool> calls;
    bool loaded_ = false;
};

// Follows one measurement from the first key to the stored row. The steps build on each other, so
// their order is part of the test.
TEST_F(SpecificGravityStateTest, TheWorkedExampleComputesAsItIsTyped) {
    open(150);
    struct Step {
        const char* key;
        const char* typed;
        QStringList computed;  // SG1, DifVol, SG2, Chk1, Chk2
        bool alert;
    };
    // Depth leaves Chk2 empty because its reaction does not include it. Water gives 265/300 =
    // 0.88, and sealed then replaces it with 265/100 = 2.65. The final weight gives |265 - 250| =
    // 15 and the alert. Vol 1 alone gives 0 - 100 = -100.0, and a Vol 2 of 21 changes nothing
    // since it is not above 100. With 210, DifVol is 110.0, the second gravity 265/110 = 2.41 and
    // Chk1 9.
    const Step steps[] = {
        {"Depth", "12.5", {"0.0", "0.0", "0.0", "0.0", ""}, false},
        {"WeightDryAir", "265", {"0.0", "0.0", "0.0", "0.0", "0.0"}, false},
        {"WeightWater", "300", {"0.88", "0.0", "0.0", "0.0", "0.0"}, false},
        {"WeigthWaterSealed", "100", {"2.65", "0.0", "0.0", "0.0", "0.0"}, false},
        {"FinalWeightNoSealed", "250", {"2.65", "0.0", "0.0", "0.0", "15"}, true},
        {"Vol_1", "100", {"2.65", "-100.0", "0.0", "0.0", "15"}, true},
        {"Vol_2", "21", {"2.65", "-100.0", "0.0", "0.0", "15"}, true},
        {"Vol_2", "210", {"2.65", "110.0", "2.41", "9", "15"}, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.key) + " " + step.typed);
        type(QString::fromLatin1(step.key), QString::fromUtf8(step.typed));
        EXPECT_EQ(computed(), step.computed);
        EXPECT_EQ(state->chk2Alert(), step.alert);
    }
    // Chk2's alert is shown on the Chk1 field: Chk1 is only 9 here, while Chk2 is 15.
    const FieldSpec& chk1 = *state->description().field(QStringLiteral("Chk1"));
    EXPECT_EQ(state->fieldColor(chk1), IntervalRules::red());
    // None of it called the page back.
    EXPECT_TRUE(calls.empty());

    // waitFor() runs the event loop until the save has finished, so the row can be read on the
    // next lines.
    QCoro::waitFor(state->insertDownholeSurvey());
    ASSERT_EQ(state->rows().size(), 1);
    // The table was emptied by open(), so the first row is the one just saved; the ASSERT above
    // makes sure there is one.
    const Row row = DbHome::db()->query(QStringLiteral("SELECT * FROM tb_specificgravity")).front();
    EXPECT_EQ(row.value(QStringLiteral("IdCollar")), QVariant::fromValue<qint64>(500));
    EXPECT_EQ(row.value(QStringLiteral("Depth")), QVariant(12.5));
    EXPECT_EQ(row.value(QStringLiteral("Chk")), QVariant::fromValue<qint64>(0));
    // Length was never typed and is stored as NULL, not as 0.
    EXPECT_TRUE(row.value(QStringLiteral("Length")).isNull());
    EXPECT_EQ(row.value(QStringLiteral("WeightDryAir")), QVariant(265.0));
    EXPECT_EQ(row.value(QStringLiteral("WeightWater")), QVariant(300.0));
    EXPECT_EQ(row.value(QStringLiteral("WeigthWaterSealed")), QVariant(100.0));
    EXPECT_EQ(row.value(QStringLiteral("FinalWeightNoSealed")), QVariant(250.0));
    // The form held the text "9"; read back from the table it is a number.
    EXPECT_EQ(row.value(QStringLiteral("Chk1")), QVariant(9.0));
    EXPECT_EQ(row.value(QStringLiteral("SpecificGravity_1")), QVariant(2.65));
    EXPECT_EQ(row.value(QStringLiteral("DifVol")), QVariant(110.0));
    EXPECT_EQ(row.value(QStringLiteral("SpecificGravity_2")), QVariant(2.41));
    // Unlike an empty number, an empty comment is stored as an empty text.
    EXPECT_EQ(row.value(QStringLiteral("SpecificGravityComment")), QVariant(QStringLiteral("")));
    EXPECT_EQ(row.value(QStringLiteral("status")), QVariant::fromValue<qint64>(1));
    EXPECT_EQ(row.value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(4));
    // Every field is empty but Chk2, and the Chk1 field stays red.
    for (const QString& key : kAllFields) {
        EXPECT_EQ(state->text(key), key == QStringLiteral("Chk2") ? QStringLiteral("15") : QString())
            << key.toStdString();
    }
    EXPECT_EQ(state->fieldColor(chk1), IntervalRules::red());
}

// Each block changes one input and checks both what moved and what stayed. The values carry over
// from block to block, so the blocks cannot be reordered.
TEST_F(SpecificGravityStateTest, EachInputChangesOnlyWhatItsReactionNames) {
    open(150);
    // Weights first: with no Depth everything is "0.0".
    type(QStringLiteral("WeightDryAir"), QStringLiteral("265"));
    type(QStringLiteral("WeigthWaterSealed"), QStringLiteral("100"));
    type(QStringLiteral("FinalWeightNoSealed"), QStringLiteral("250"));
    // The empty DifVol and Chk1 show that no weight touches them. The "0.0" texts come from
    // reactions that ran without a depth.
    EXPECT_EQ(computed(), (QStringList{"0.0", "", "0.0", "", "0.0"}));
    // Depth recomputes SG1, DifVol, SG2 and Chk1, never Chk2.
    type(QStringLiteral("Depth"), QStringLiteral("12"));
    // Chk2 would be |265 - 250| = 15 by now, but it keeps the "0.0" from before the depth was
    // entered, so there is no alert either.
    EXPECT_EQ(computed(), (QStringList{"2.65", "0.0", "0.0", "0.0", "0.0"}));
    EXPECT_FALSE(state->chk2Alert());
    // Weight Water divides by itself; the next sealed change puts the sealed divisor back.
    type(QStringLiteral("WeightWater"), QStringLiteral("300"));
    EXPECT_EQ(state->text(QStringLiteral("SpecificGravity_1")), QStringLiteral("0.88"));
    // Any new depth text runs the reaction again, even one of the same value, and it divides by
    // the sealed weight: 265/100.
    state->userEdited(QStringLiteral("Depth"), QStringLiteral("12.0"));
    EXPECT_EQ(state->text(QStringLiteral("SpecificGravity_1")), QStringLiteral("2.65"));
    // The volumes: Vol 2 reacts only to whole numbers above Vol 1.
    type(QStringLiteral("Vol_1"), QStringLiteral("100"));
    // Sent as a single edit, because typing it key by key would pass through "210", which is a
    // whole number above 100 and would react.
    state->userEdited(QStringLiteral("Vol_2"), QStringLiteral("210.5"));
    EXPECT_EQ(state->text(QStringLiteral("DifVol")), QStringLiteral("-100.0"));
    state->userEdited(QStringLiteral("Vol_2"), QStringLiteral("210"));
    EXPECT_EQ(computed(), (QStringList{"2.65", "110.0", "2.41", "9", "0.0"}));
    // 90 is below Vol 1, so DifVol keeps the 110.0 computed from 210 although the field now says
    // 90.
    state->userEdited(QStringLiteral("Vol_2"), QStringLiteral("90"));
    EXPECT_EQ(state->text(QStringLiteral("DifVol")), QStringLiteral("110.0"));
    // Weight Dry Air: both gravities and Chk2, not Chk1.
    state->userEdited(QStringLiteral("WeightDryAir"), QStringLiteral("220"));
    // 220/100 = 2.20, 220/110 = 2.00 and |220 - 250| = 30. A fresh Chk1 would be 0.20/2.10 = 9.5
    // %, shown as 10, so the 9 proves that it was left alone.
    EXPECT_EQ(computed(), (QStringList{"2.20", "110.0", "2.00", "9", "30"}));
    EXPECT_TRUE(state->chk2Alert());
    // Chk2 of 10.4 clears the alert again; a Final Weight of 0 leaves it as it is.
    state->userEdited(QStringLiteral("FinalWeightNoSealed"), QStringLiteral("209.6"));
    EXPECT_EQ(state->text(QStringLiteral("Chk2")), QStringLiteral("10"));
    EXPECT_FALSE(state->chk2Alert());
    // |220.5 - 209.6| = 10.9 rounds to 11 and raises the alert, so that the next edit has one to
    // keep.
    state->userEdited(QStringLiteral("WeightDryAir"), QStringLiteral("220.5"));
    EXPECT_TRUE(state->chk2Alert());
    state->userEdited(QStringLiteral("FinalWeightNoSealed"), QStringLiteral("0"));
    EXPECT_EQ(state->text(QStringLiteral("Chk2")), QStringLiteral("0.0"));
    EXPECT_TRUE(state->chk2Alert());
    // Length changes nothing; a program's text runs no reaction.
    const QStringList before = computed();
    type(QStringLiteral("Length"), QStringLiteral("0.5"));
    // Had the reaction run, DifVol would have become 90 - 5 = 85.0.
    state->setText(QStringLiteral("Vol_1"), QStringLiteral("5"));
    EXPECT_EQ(computed(), before);
    // The comment calls the page back at each change; nothing else does.
    EXPECT_TRUE(calls.empty());
    // Two letters make two edits and so two calls.
    type(QStringLiteral("SpecificGravityComment"), QStringLiteral("ab"));
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(SpecificGravityStateTest, ADepthBeyondTheCollarIsEmptiedAndRecomputesNothing) {
    struct Case {
        double collarDepth;
        const char* typed;
        bool kept;
    };
    // The limit itself is allowed, and a collar depth of 0 is a real limit that lets only 0
    // through. "abc" and "NaN" are not numbers, so they are not compared and stay in the field.
    const Case cases[] = {{150, "150", true}, {150, "150.5", false}, {0, "0", true},
                          {0, "0.1", false},  {150, "abc", true},    {150, "NaN", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " in " + std::to_string(c.collarDepth));
        open(c.collarDepth);
        // Marks the computed field: the text survives only if no reaction writes to it. setText()
        // itself runs none.
        state->setText(QStringLiteral("SpecificGravity_1"), QStringLiteral("stale"));
        // One edit with the whole text: typing "150.5" key by key would start with "1", a valid
        // depth that would already overwrite the marker.
        state->userEdited(QStringLiteral("Depth"), QString::fromUtf8(c.typed));
        EXPECT_EQ(state->text(QStringLiteral("Depth")), c.kept ? QString::fromUtf8(c.typed) : QString());
        // A number within the collar recomputes; a refused or non-number depth leaves the fields.
        const bool recomputed = c.kept && IntervalRules::isNumeric(QString::fromUtf8(c.typed));
        // The weights are empty, so a reaction that does run gives "0.0".
        EXPECT_EQ(state->text(QStringLiteral("SpecificGravity_1")),
                  recomputed ? QStringLiteral("0.0") : QStringLiteral("stale"));
    }
}

// Both checks are hard errors and neither asks for confirmation. The volumes come first, and their
// error hides one from the weights.
TEST_F(SpecificGravityStateTest, AddRowChecksTheVolumesThenTheWeights) {
    struct Case {
        const char* vol1;
        const char* vol2;
        const char* dryAir;
        const char* water;
        const char* hard;
    };
    const char* kVol = "The Vol 1 cannot be gratter than Vol 2";
    const char* kWeight = "The WeightDryAir cannot be gratter than WeightWater";
    // An empty second value counts as 0, so 5 against nothing fails. The fourth case breaks both
    // rules and reports only the volumes. Equal weights pass, and NaN as dry weight is not
    // compared. A Vol 1 of 10.5 raises nothing against 3.
    const Case cases[] = {
        {"100", "210", "265", "300", ""},
        {"10.5", "3", "", "", ""},
        {"5", "", "", "", kVol},
        {"5", "4", "5", "", kVol},
        {"", "", "", "3", ""},
        {"", "", "5", "", kWeight},
        {"", "", "5", "4.9", kWeight},
        {"", "", "5", "5", ""},
        {"", "", "NaN", "", ""},
        {"", "", "", "", ""},
    };
    // One state serves all cases; each case sets all four inputs, so nothing carries over from the
    // one before.
    open(150);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.vol1) + " " + c.vol2 + " " + c.dryAir + " " + c.water);
        state->setText(QStringLiteral("Vol_1"), QString::fromUtf8(c.vol1));
        state->setText(QStringLiteral("Vol_2"), QString::fromUtf8(c.vol2));
        state->setText(QStringLiteral("WeightDryAir"), QString::fromUtf8(c.dryAir));
        state->setText(QStringLiteral("WeightWater"), QString::fromUtf8(c.water));
        // The checks work on the row map built for saving, not on the widgets or the list.
        const Verdict v = state->runChecks(state->buildRowMap(MapMode::Save));
        EXPECT_EQ(v.hardText, QString::fromUtf8(c.hard));
        EXPECT_FALSE(v.hasWarnings());
        if (v.hardFailed()) {
            EXPECT_EQ(v.hardTitle, QStringLiteral("Incorrect data"));
        }
    }
    // An empty form is stored: null numbers and empty texts.
    for (const QString& key : kAllFields) state->setText(key, QString());
    QCoro::waitFor(state->insertDownholeSurvey());
    const Rows rows = DbHome::db()->query(QStringLiteral("SELECT * FROM tb_specificgravity"));
    ASSERT_EQ(rows.size(), 1u);
    // These fields become numbers in the row map, so an empty one is stored as NULL. Chk1 is
    // passed on as text, so it arrives as an empty text.
    for (const char* key : {"Depth", "Length", "WeightDryAir", "WeightWater", "WeigthWaterSealed"}) {
        EXPECT_TRUE(rows.front().value(QString::fromLatin1(key)).isNull()) << key;
    }
    EXPECT_EQ(rows.front().value(QStringLiteral("Chk1")), QVariant(QStringLiteral("")));
}

TEST_F(SpecificGravityStateTest, RowMapListEditFillAndUpdate) {
    // Complete row apart from a NULL Length, which is followed below through the list, the edit
    // form and the row map.
    const Row stored{{QStringLiteral("Id"), qint64(1)},
                     {QStringLiteral("IdCollar"), qint64(500)},
                     {QStringLiteral("Depth"), 50.25},
                     {QStringLiteral("Chk"), qint64(0)},
                     {QStringLiteral("Length"), QVariant()},
                     {QStringLiteral("WeightDryAir"), 350.4},
                     {QStringLiteral("WeightWater"), 400.0},
                     {QStringLiteral("WeigthWaterSealed"), 130.0},
                     {QStringLiteral("FinalWeightNoSealed"), 352.0},
                     {QStringLiteral("Chk1"), 3.0},
                     {QStringLiteral("SpecificGravity_1"), 2.7},
                     {QStringLiteral("Vol_1"), 500.0},
                     {QStringLiteral("Vol_2"), 630.0},
                     {QStringLiteral("DifVol"), 130.0},
                     {QStringLiteral("SpecificGravity_2"), 2.62},
                     {QStringLiteral("SpecificGravityComment"), QStringLiteral("Andesite")},
                     {QStringLiteral("status"), qint64(1)},
                     {QStringLiteral("status_sync"), qint64(1)}};
    // Lacks the measured columns, to show what the list makes of missing values.
    Row bare{{QStringLiteral("Id"), qint64(2)},
             {QStringLiteral("IdCollar"), qint64(500)},
             {QStringLiteral("Depth"), 10.0},
             {QStringLiteral("status"), qint64(1)},
             {QStringLiteral("status_sync"), qint64(1)}};
    // The deeper row is given first, so the list's order by Depth shows: 10.0 ends up at index 0
    // and 50.25 at index 1.
    open(150, {stored, bare});
    // Chk2 has no column: it is computed for the form and is not part of the stored row.
    EXPECT_EQ(state->columnHeaders(),
              (QStringList{"Depth", "Length", "Weight Dry Air", "Weight Water", "Weight Water Sealed",
                           "Final Weight No Sealed", "Chk1", "Specific Gravity 1", "Vol 1", "Vol 2", "DifVol",
                           "Specific Gravity 2", "Comments"}));
    ASSERT_EQ(state->rows().size(), 2);
    const auto cells = [this](int row) {
        QStringList out;
        for (const DataCell& cell : state->rows().at(row).cells) out << cell.text;
        return out;
    };
    // In Depth order; Depth and Length with three decimals; the weight dry air empty when null.
    EXPECT_EQ(cells(0),
              (QStringList{"10.000", "0.000", "", "0.0", "0.0", "0.0", "0.0", "0.0", "0.0", "0.0", "0.0", "0.0", ""}));
    EXPECT_EQ(cells(1), (QStringList{"50.250", "0.000", "350.4", "400.0", "130.0", "352.0", "3.0", "2.7", "500.0",
                                     "630.0", "130.0", "2.62", "Andesite"}));

    // A value that no computation here would give, so it can be recognised after the form has been
    // filled.
    state->setText(QStringLiteral("Chk2"), QStringLiteral("42"));
    // Takes the index in the list, not the row id: 1 is the row at 50.25. The selection has to be
    // made before chooseEdit(), which fills the form from it.
    state->_getSelectedRowInfo(1);
    state->chooseEdit();
    ASSERT_TRUE(state->editMode());
    // The form gets the stored value, not the list's text with three decimals.
    EXPECT_EQ(state->text(QStringLiteral("Depth")), QStringLiteral("50.25"));
    // A NULL shows as an empty field, never as the text "null".
    EXPECT_EQ(state->text(QStringLiteral("Length")), QString());
    EXPECT_EQ(state->text(QStringLiteral("Chk1")), QStringLiteral("3.0"));
    EXPECT_EQ(state->text(QStringLiteral("SpecificGravity_2")), QStringLiteral("2.62"));
    EXPECT_EQ(state->text(QStringLiteral("SpecificGravityComment")), QStringLiteral("Andesite"));
    // Chk2 is not filled, nothing is recomputed.
    EXPECT_EQ(state->text(QStringLiteral("Chk2")), QStringLiteral("42"));

    const Row map = state->buildRowMap(MapMode::Update);
    // keys() keeps the order of insertion, so this pins the order of the columns too. The map for
    // an update has no status_sync; the 2 found in the table further down is set by the update
    // itself.
    EXPECT_EQ(map.keys(), (QStringList{"IdCollar", "Depth", "Chk", "Length", "WeightDryAir", "WeightWater",
                                       "WeigthWaterSealed", "FinalWeightNoSealed", "Chk1", "SpecificGravity_1", "Vol_1",
                                       "Vol_2", "DifVol", "SpecificGravity_2", "SpecificGravityComment", "status"}));
    EXPECT_EQ(map.value(QStringLiteral("Depth")), QVariant(50.25));
    EXPECT_TRUE(map.value(QStringLiteral("Length")).isNull());
    // Depth goes into the map as a number, this weight as the text of its field.
    EXPECT_EQ(map.value(QStringLiteral("FinalWeightNoSealed")), QVariant(QStringLiteral("352.0")));
    EXPECT_EQ(state->buildRowMap(MapMode::Save).keys().last(), QStringLiteral("status_sync"));

    // The update checks nothing (Vol 1 above Vol 2 passes) and clears nothing.
    state->setText(QStringLiteral("Vol_1"), QStringLiteral("700"));
    QCoro::waitFor(state->actualizarSpecificGravity());
    EXPECT_EQ(GeologyRows::storedRow(kTable, 1).value(QStringLiteral("Vol_1")), QVariant(700.0));
    EXPECT_EQ(GeologyRows::storedRow(kTable, 1).value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(2));
    EXPECT_FALSE(state->editMode());
    // Other than after an insert, the form keeps its texts when an update has been stored.
    EXPECT_EQ(state->text(QStringLiteral("Vol_1")), QStringLiteral("700"));
    EXPECT_EQ(state->text(QStringLiteral("Depth")), QStringLiteral("50.25"));

    // Takes the row id, unlike the selection above. The row stays in the table with status 0 and
    // only leaves the list.
    EXPECT_TRUE(state->fnEliminarSpecificGravity(2));
    EXPECT_EQ(GeologyRows::storedRow(kTable, 2).value(QStringLiteral("status")), QVariant::fromValue<qint64>(0));
    EXPECT_EQ(state->rows().size(), 1);
}

// Checks the mapping from profile names to fields, and what a hidden Depth does to the
// computations.
TEST_F(SpecificGravityStateTest, EveryFieldFollowsTheProfileAndTheChecksShowUnderShiftedKeys) {
    struct Case {
        QStringList profile;
        QStringList shown;
    };
    // Profile name Chk shows the field Chk1, Chk1 shows Chk2, and Chk2 shows nothing. Names are
    // compared with their case, so "depth" and "DEPTH" do not show Depth.
    const Case cases[] = {
        {{"Depth", "Vol_1", "SpecificGravityComment"}, {"Depth", "Vol_1", "SpecificGravityComment"}},
        {{"Chk"}, {"Chk1"}},
        {{"Chk1"}, {"Chk2"}},
        {{"Chk2"}, {}},
        {{"depth", "DEPTH", "WeightDryAir"}, {"WeightDryAir"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile.join(',').toStdString());
        open(150, {}, c.profile);
        QStringList shown;
        // Collected in the order of the description, so the expected lists follow that order, not
        // the profile's.
        for (const FieldSpec& field : state->description().fields) {
            if (state->isFieldShown(field)) shown << field.key;
            // Captions disappear together with their fields on this tab; none stays behind as an
            // empty line.
            EXPECT_EQ(state->isCaptionShown(field), state->isFieldShown(field));
        }
        EXPECT_EQ(shown, c.shown);
    }
    // Hidden, Depth stays empty and every computation gives "0.0".
    ASSERT_FALSE(state->isFieldShown(*state->description().field(QStringLiteral("Depth"))));
    type(QStringLiteral("WeightDryAir"), QStringLiteral("265"));
    type(QStringLiteral("WeigthWaterSealed"), QStringLiteral("100"));
    // With a depth, this would make DifVol -1.0; without one it is "0.0" like the others.
    type(QStringLiteral("Vol_1"), QStringLiteral("1"));
    EXPECT_EQ(computed(), (QStringList{"0.0", "0.0", "0.0", "0.0", "0.0"}));
}

}  // namespace
}  // namespace kelmaro::test
