// The lithology tab's rules without a window: its abundance codes, checks, row maps, list and the
// values its flows store, on the demo collar DH-001 in a real local database.

#include "support/ExpectedErrors.h"
#include "support/StandInSchema.h"
#include "support/TabCollarHome.h"
#include "tabs/IntervalRules.h"
#include "tabs/LithologyTabState.h"

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

namespace kelmaro::test {
namespace LithologyStateCases {

const QString kTable = QStringLiteral("tb_lithology");

// Builds a row of collar 500 with only some columns set. Lith1Abund 52 is the stored code for 50
// percent. Lith1Spec is left out on purpose for the tests: the edit fill later reads it as NULL.
// The tests pass 1 as statusSync for a row that came from the server.
Row lithologyRow(qint64 id, double from, double to, qint64 statusSync, const QString& comment = QString()) {
    return Row{{QStringLiteral("Id"), id},
               {QStringLiteral("IdCollar"), qint64(500)},
               {QStringLiteral("GeolFrom"), from},
               {QStringLiteral("GeolTo"), to},
               {QStringLiteral("Geology_Comment"), comment},
               {QStringLiteral("Lithology_Local"), qint64(3)},
               {QStringLiteral("Lith1Abund"), qint64(52)},
               {QStringLiteral("status"), qint64(1)},
               {QStringLiteral("status_sync"), statusSync}};
}

// Fixture that gives each test its own rows in a real table and a started state on top of them. A
// test has to call open() before anything else, because the other helpers use what it sets up.
class LithologyState : public TabCollarHome {
protected:
    // The collar with the demo rows replaced by the given ones.
    LithologyTabState& open(double depth, const Rows& rows) {
        // The order matters: the collar and table are loaded first, then the demo rows give way to
        // the given ones, and only then is the state built and started. Tests read the list and
        // the prefilled GeolFrom right after open(), so the rows must be there before start().
        loadCollar(kCollar, lithologyCatalogs(), {kTable});
        db()->exec(QStringLiteral("DELETE FROM tb_lithology"));
        for (const Row& row : rows) StandInSchema::insert(kTable, row);
        // The depth goes in through the context, so a test chooses it freely without changing the
        // collar's own row.
        state = std::make_unique<LithologyTabState>(CollarContext{kCollar, depth, {}, {}},
                                                    [this](bool value) { calls.push_back(value); });
        state->start();
        // The reference is good until the next open(), which replaces the object behind it.
        return *state;
    }
    void fill(const std::vector<std::pair<QString, QString>>& texts) {
        for (const auto& [key, text] : texts) state->setText(key, text);
    }
    // Reads the row straight from the table, so a test sees what was really written and not what
    // the state believes. Rows with status 0 are found too, which the delete checks rely on.
    Row stored(qint64 id) {
        const Rows found = db()->query(QStringLiteral("SELECT * FROM tb_lithology WHERE Id=?"), {id});
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot be
        // used in a function that returns a Row.
        EXPECT_EQ(found.size(), 1u) << id;
        // An empty row lets the caller's comparisons fail normally; calling front() on an empty
        // result would be undefined.
        return found.empty() ? Row{} : found.front();
    }

    std::unique_ptr<LithologyTabState> state;
    std::vector<bool> calls;
};

TEST(LithologyCodes, AbundanceCodesAndTheirEditTexts) {
    // A whole number n from 0 up is stored as n + 2 and an empty field as 0, so a typed 0 (code 2)
    // stays distinct from nothing typed. Other texts come back unchanged: adding 2 to "-2" would
    // give 0, the code of an empty field. 101 still becomes 103, which leaves it to the checks to
    // refuse it.
    const std::pair<const char*, const char*> codes[] = {
        {"", "0"},    {"0", "2"},   {"50", "52"},   {"100", "102"},   {"101", "103"},
        {" 7 ", "9"}, {"-2", "-2"}, {"5.5", "5.5"}, {"0x10", "0x10"}, {"abc", "abc"},
        // A leading "+" is the whole number it stands before.
        {"+50", "52"}, {" +0 ", "2"},  {"+-5", "+-5"},  {"+", "+"},       {"++5", "++5"},
    };
    for (const auto& [typed, code] : codes) {
        EXPECT_EQ(LithologyTabState::abundanceCode(QString::fromLatin1(typed)), QString::fromLatin1(code)) << typed;
    }
    // The way back subtracts 2, but only for codes 2 to 102. NULL, 0, 103 and texts that are no
    // number give an empty field, so 101 does not survive the round trip.
    const std::pair<QVariant, std::optional<QString>> texts[] = {
        {QVariant(), QString()},
        {QVariant::fromValue<qint64>(0), QString()},
        {QVariant::fromValue<qint64>(103), QString()},
        {QVariant::fromValue<qint64>(2), QStringLiteral("0")},
        {QVariant::fromValue<qint64>(52), QStringLiteral("50")},
        {QVariant::fromValue<qint64>(102), QStringLiteral("100")},
        {QVariant(QStringLiteral("52")), QStringLiteral("50")},
        {QVariant(QStringLiteral("abc")), QString()},
        {QVariant(QStringLiteral("")), QString()},
        // A REAL column gives a stored 52 back as 52.0; 0.0 is no abundance either.
        {QVariant(52.0), QStringLiteral("50")},
        {QVariant(0.0), QString()},
        // No code at all.
        {QVariant(52.5), std::nullopt},
    };
    for (const auto& [stored, text] : texts) {
        // Comparing optionals keeps two outcomes apart: an empty text means there is nothing to
        // show, while nullopt means the stored value is not a code, as with 52.5.
        EXPECT_EQ(LithologyTabState::abundanceText(stored), text) << stored.toString().toStdString();
    }
}

struct CheckCase {
    std::vector<const char*> abundances;  // slots 1 to 5; missing ones empty
    const char* from;
    const char* to;
    // Text of the first blocking problem, empty if there is none. In the table a blocking text
    // goes with empty warnings: 20 to 10 after a last GeolTo of 10 is also a gap, yet only the
    // order is reported.
    const char* hard;
    const char* warnings;
};

// The fixture already descends from the test base class, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class LithologyChecks : public LithologyState, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(LithologyChecks, OnACollar150DeepAfterALastGeolToOf10) {
    const CheckCase& c = GetParam();
    open(150, {lithologyRow(1, 0, 10, 1)});
    // The gap texts in the table assume a last GeolTo of 10, so the test stops here if the list
    // was not read that way.
    ASSERT_EQ(state->lastGeolTo(), 10);
    // Replaces the GeolFrom that open() prefilled from the last row. An empty text counts as well,
    // which is how the case with a missing GeolFrom comes about.
    fill(
        {{QStringLiteral("GeolFrom"), QString::fromUtf8(c.from)}, {QStringLiteral("GeolTo"), QString::fromUtf8(c.to)}});
    for (size_t n = 0; n < c.abundances.size(); ++n) {
        // The index starts at 0 and the slots at 1. Slots beyond the given list stay empty.
        state->setText(QStringLiteral("Lith%1Abund").arg(n + 1), QString::fromUtf8(c.abundances[n]));
    }
    // The map already holds coded abundances, 101 as 103 for instance, while the expected messages
    // speak of the typed percentages.
    const Verdict v = state->runChecks(state->buildRowMap(MapMode::Save));
    EXPECT_EQ(v.hardText, QString::fromUtf8(c.hard));
    EXPECT_EQ(v.errorList, QString::fromUtf8(c.warnings));
    // The state keeps the warnings of the last run, and they must match the verdict just returned.
    EXPECT_EQ(state->errorList(), QString::fromUtf8(c.warnings));
}

const char* kGap12 = "\u2022 Your last GeolTo was \"10.0\" and your GeolFrom is \"12\", so there is a difference.\n";

// The sum counts percentages, not codes: 50 and 50 make 100 and pass although their codes add up
// to 104, while 60 and 50 make 110. Slots are judged in order, so 101 in slot 2 is reported before
// "abc" in slot 3. The twenty-digit number does not fit a 64-bit integer and must still count as
// too large. Several soft problems are joined in a fixed order: GeolFrom's depth, GeolTo's depth,
// then the gap.
INSTANTIATE_TEST_SUITE_P(
    Rows, LithologyChecks,
    ::testing::Values(
        CheckCase{{"50", "50"}, "10", "12", "", ""}, CheckCase{{"40", "30", "30"}, "10", "12", "", ""},
        CheckCase{{"100"}, "10", "12", "", ""}, CheckCase{{"0", "", "", "", "0"}, "10", "12", "", ""},
        CheckCase{{"60", "50"}, "10", "12", "The LithAbund sum must not exceed 100.", ""},
        // Every slot is checked, whichever is shown.
        CheckCase{{"", "", "", "101"}, "10", "12", "The Lith4Abund data cannot be greater than 100.", ""},
        CheckCase{{"", "101", "abc"}, "10", "12", "The Lith2Abund data cannot be greater than 100.", ""},
        CheckCase{{"99999999999999999999"}, "10", "12", "The Lith1Abund data cannot be greater than 100.", ""},
        // The abundances come before the order check.
        CheckCase{{"60", "50"}, "20", "10", "The LithAbund sum must not exceed 100.", ""},
        CheckCase{{}, "20", "10", "The value of GeolFrom cannot be greater than GeolTo.", ""},
        // ... and after the numbers.
        CheckCase{{"101"}, "", "12", "Please enter the GeolFrom (numeric)", ""},
        CheckCase{{}, "10", "NaN", "Please enter the GeolTo (numeric)", ""},
        // What is no whole percentage is refused, not turned into another code.
        CheckCase{{"-2"}, "10", "12", "The Lith1Abund data must be a whole number from 0 to 100.", ""},
        CheckCase{{"", "5.5"}, "10", "12", "The Lith2Abund data must be a whole number from 0 to 100.", ""},
        CheckCase{{"", "", "0x10"}, "10", "12", "The Lith3Abund data must be a whole number from 0 to 100.", ""},
        CheckCase{{"-0"}, "10", "12", "The Lith1Abund data must be a whole number from 0 to 100.", ""},
        // A "+" before the digits is read as the number: 50 and 50 pass, 101 and sums do not.
        CheckCase{{"+50", "+50"}, "10", "12", "", ""},
        CheckCase{{"+101"}, "10", "12", "The Lith1Abund data cannot be greater than 100.", ""},
        CheckCase{{"+60", "50"}, "10", "12", "The LithAbund sum must not exceed 100.", ""},
        // The soft problems: the gap and the depth; an overlap passes.
        CheckCase{{}, "12", "14", "", kGap12}, CheckCase{{}, "8", "12", "", ""},
        CheckCase{
            {}, "10", "160", "", "\u2022 The value of GeolTo cannot be greater than TotalDepth(150.0) of Collar.\n"},
        CheckCase{{},
                  "155",
                  "160",
                  "",
                  "\u2022 The value of GeolFrom cannot be greater than TotalDepth(150.0) of Collar.\n"
                  "\u2022 The value of GeolTo cannot be greater than TotalDepth(150.0) of Collar.\n"
                  "\u2022 Your last GeolTo was \"10.0\" and your GeolFrom is \"155\", so there is a difference.\n"}));

TEST_F(LithologyState, RowMapsOfTheSaveAndTheUpdate) {
    // An empty list leaves no last GeolTo, so the values in the maps come from the texts typed
    // below.
    open(150, {});
    fill({{QStringLiteral("GeolFrom"), QStringLiteral("5")},
          {QStringLiteral("GeolTo"), QStringLiteral("7.25")},
          {QStringLiteral("Geology_Comment"), QStringLiteral("Andesite")},
          {QStringLiteral("Lithology_Local"), QStringLiteral("3")},
          {QStringLiteral("Lith1Abund"), QStringLiteral("50")},
          {QStringLiteral("Lith1Spec"), QStringLiteral("44")},
          {QStringLiteral("Lith2Abund"), QStringLiteral("0")},
          {QStringLiteral("Lithology_Category"), QStringLiteral("2")}});
    const Row save = state->buildRowMap(MapMode::Save);
    QStringList keys{QStringLiteral("IdCollar"),        QStringLiteral("GeolFrom"),
                     QStringLiteral("GeolTo"),          QStringLiteral("Geology_Comment"),
                     QStringLiteral("Lithology_Local"), QStringLiteral("LithContact")};
    // Five slots of five parts make 25 keys; with the six before them and the two after them that
    // is 33.
    for (int n = 1; n <= 5; ++n) {
        for (const char* part : {"Abund", "Spec", "Mod", "ColorMod", "Color"}) {
            keys << QStringLiteral("Lith%1%2").arg(n).arg(QString::fromLatin1(part));
        }
    }
    keys << QStringLiteral("Lithology_Category") << QStringLiteral("status");
    // The lists are compared in order, so moving a key fails as much as losing one. status_sync is
    // not among them, although a stored row does get one.
    EXPECT_EQ(save.keys(), keys);
    EXPECT_EQ(save.size(), 33);
    EXPECT_EQ(save.value(QStringLiteral("IdCollar")), QVariant::fromValue<qint64>(500));
    // Depths stay text exactly as typed in the Save map; only IdCollar and status are checked as
    // integers.
    EXPECT_EQ(save.value(QStringLiteral("GeolFrom")), QVariant(QStringLiteral("5")));
    EXPECT_EQ(save.value(QStringLiteral("GeolTo")), QVariant(QStringLiteral("7.25")));
    EXPECT_EQ(save.value(QStringLiteral("Lith1Abund")), QVariant(QStringLiteral("52")));
    // The typed 0 of slot 2 becomes "2" while the untouched slot 3 becomes "0", so the row still
    // tells the two apart.
    EXPECT_EQ(save.value(QStringLiteral("Lith2Abund")), QVariant(QStringLiteral("2")));
    EXPECT_EQ(save.value(QStringLiteral("Lith3Abund")), QVariant(QStringLiteral("0")));
    EXPECT_EQ(save.value(QStringLiteral("Lith1Spec")), QVariant(QStringLiteral("44")));
    // A field left empty goes into the map as an empty text, not as a null value.
    EXPECT_EQ(save.value(QStringLiteral("Lith1Mod")), QVariant(QStringLiteral("")));
    EXPECT_EQ(save.value(QStringLiteral("Lithology_Category")), QVariant(QStringLiteral("2")));
    EXPECT_EQ(save.value(QStringLiteral("status")), QVariant::fromValue<qint64>(1));

    const Row update = state->buildRowMap(MapMode::Update);
    EXPECT_EQ(update.keys(), keys);
    // Same keys as for saving, but numeric depths are rewritten with three decimals: "5" becomes
    // "5.000" and "7.25" becomes "7.250".
    EXPECT_EQ(update.value(QStringLiteral("GeolFrom")), QVariant(QStringLiteral("5.000")));
    EXPECT_EQ(update.value(QStringLiteral("GeolTo")), QVariant(QStringLiteral("7.250")));
    // What is no number goes in as typed, for the numeric checks to refuse.
    state->setText(QStringLiteral("GeolFrom"), QStringLiteral("abc"));
    EXPECT_EQ(state->buildRowMap(MapMode::Update).value(QStringLiteral("GeolFrom")), QVariant(QStringLiteral("abc")));
}

TEST_F(LithologyState, ListColoursByRuleBAndPrefillsFromTheLastNonZeroGeolTo) {
    // The rows hold a first start above 0, a clean join at 10, a gap from 20 to 21, and a last row
    // whose GeolTo is 0.
    open(300, {lithologyRow(1, 2, 10, 1), lithologyRow(2, 10, 20, 1), lithologyRow(3, 21, 30.5, 1),
               lithologyRow(4, 30.5, 0, 1)});
    const QList<DataRow>& rows = state->rows();
    ASSERT_EQ(rows.size(), 4);
    // A first row above 0 is red; 21 after 20 is red; 30.5 after 30.5 is black.
    EXPECT_EQ(rows[0].cells[0].color, IntervalRules::red());
    EXPECT_EQ(rows[1].cells[0].color, IntervalRules::black());
    EXPECT_EQ(rows[2].cells[0].color, IntervalRules::red());
    EXPECT_EQ(rows[3].cells[0].color, IntervalRules::black());
    // List cells show three decimals, unlike the input fields, where the same 30.5 appears as
    // "30.5".
    EXPECT_EQ(rows[2].cells[0].text, QStringLiteral("21.000"));
    EXPECT_EQ(rows[2].cells[1].text, QStringLiteral("30.500"));
    // The last GeolTo is taken from the last row even when it is 0, whereas the prefill on the
    // next line skips back to 30.5, the last value that is not 0.
    EXPECT_EQ(state->lastGeolTo(), 0);
    EXPECT_EQ(state->text(QStringLiteral("GeolFrom")), QStringLiteral("30.5"));
    // Reloading the same rows colours them the same way.
    state->reload();
    // Red again only if the reload starts from 0; a previous GeolTo left over from the first pass
    // would be compared with this row instead.
    EXPECT_EQ(state->rows()[0].cells[0].color, IntervalRules::red());
    EXPECT_EQ(state->rows()[3].cells[0].color, IntervalRules::black());
    // One header for each of the 33 map keys except IdCollar and status. Five columns precede the
    // slots, which puts Lith1Abund at index 5. The last header reads LithCategory although its key
    // is Lithology_Category.
    EXPECT_EQ(state->columnHeaders().size(), 31);
    EXPECT_EQ(state->columnHeaders().front(), QStringLiteral("GeolFrom"));
    EXPECT_EQ(state->columnHeaders().at(5), QStringLiteral("Lith1Abund"));
    EXPECT_EQ(state->columnHeaders().last(), QStringLiteral("LithCategory"));
}

TEST_F(LithologyState, StoresWithTheCodesOfLocalChanges) {
    open(150, {lithologyRow(1, 0, 10, 1, QStringLiteral("from the server"))});
    // A new row: the next id, status 1, code 4; GeolFrom as typed, stored as a number.
    fill({{QStringLiteral("GeolFrom"), QStringLiteral("10")},
          {QStringLiteral("GeolTo"), QStringLiteral("12.5")},
          {QStringLiteral("Lith1Abund"), QStringLiteral("50")},
          {QStringLiteral("Lith2Abund"), QStringLiteral("0")},
          {QStringLiteral("Lith1Spec"), QStringLiteral("44")}});
    // save() is a coroutine; waiting for it here makes sure the row is written before it is read
    // back.
    QCoro::waitFor(state->save());
    Row added = stored(2);
    EXPECT_EQ(added.value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(4));
    EXPECT_EQ(added.value(QStringLiteral("status")), QVariant::fromValue<qint64>(1));
    EXPECT_EQ(added.value(QStringLiteral("IdCollar")), QVariant::fromValue<qint64>(500));
    // The map carried "10" as text, but the column gives back a double, so the comparison is with
    // a number.
    EXPECT_EQ(added.value(QStringLiteral("GeolFrom")), QVariant(10.0));
    EXPECT_EQ(added.value(QStringLiteral("GeolTo")), QVariant(12.5));
    EXPECT_EQ(added.value(QStringLiteral("Lith1Abund")), QVariant::fromValue<qint64>(52));
    EXPECT_EQ(added.value(QStringLiteral("Lith2Abund")), QVariant::fromValue<qint64>(2));
    // Slot 3 was never filled and is stored as 0, next to the 2 of slot 2 where 0 was typed.
    EXPECT_EQ(added.value(QStringLiteral("Lith3Abund")), QVariant::fromValue<qint64>(0));
    EXPECT_EQ(added.value(QStringLiteral("Lith1Spec")), QVariant::fromValue<qint64>(44));
    // After the save: GeolFrom is the GeolTo as typed, the rest is empty, slot 1 shows.
    EXPECT_EQ(state->text(QStringLiteral("GeolFrom")), QStringLiteral("12.5"));
    EXPECT_EQ(state->text(QStringLiteral("GeolTo")), QString());
    EXPECT_EQ(state->text(QStringLiteral("Lith1Abund")), QString());
    EXPECT_EQ(state->rows().size(), 2);

    // Updates: a downloaded row gets 2, a local one 5.
    ASSERT_TRUE(state->editFill(1));
    // The fill turns the stored row back into input texts: the double 0 becomes "0.0" and the code
    // 52 becomes "50".
    EXPECT_EQ(state->text(QStringLiteral("GeolFrom")), QStringLiteral("0.0"));
    EXPECT_EQ(state->text(QStringLiteral("Lith1Abund")), QStringLiteral("50"));
    // A NULL shows as an empty field, never as the text "null".
    EXPECT_EQ(state->text(QStringLiteral("Lith1Spec")), QString());
    state->setText(QStringLiteral("Geology_Comment"), QStringLiteral("edited"));
    state->setText(QStringLiteral("Lith1Spec"), QString());
    // update() takes no id; it writes to the row that the last successful editFill() chose, so the
    // fill has to come first.
    QCoro::waitFor(state->update());
    Row edited = stored(1);
    EXPECT_EQ(edited.value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(2));
    EXPECT_EQ(edited.value(QStringLiteral("Geology_Comment")), QVariant(QStringLiteral("edited")));
    // GeolTo was not touched, so it must survive the trip from 10.0 through the field text and
    // "10.000" back to the same number.
    EXPECT_EQ(edited.value(QStringLiteral("GeolTo")), QVariant(10.0));
    ASSERT_TRUE(state->editFill(2));
    QCoro::waitFor(state->update());
    // The new code depends on the one the row had: row 1 went from 1 to 2, and this row goes from
    // 4 to 5, so it still counts as local.
    EXPECT_EQ(stored(2).value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(5));
    EXPECT_EQ(stored(2).value(QStringLiteral("GeolTo")), QVariant(12.5));

    // Soft deletes: status 0 and 3 for the downloaded row, 6 for the local one.
    EXPECT_TRUE(state->fnEliminarLithology(1));
    // The row stays in the table with status 0. Both rows have been edited by now, so the deletes
    // start from codes 2 and 5 and turn them into 3 and 6.
    EXPECT_EQ(stored(1).value(QStringLiteral("status")), QVariant::fromValue<qint64>(0));
    EXPECT_EQ(stored(1).value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(3));
    EXPECT_TRUE(state->fnEliminarLithology(2));
    EXPECT_EQ(stored(2).value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(6));
    // Deleted rows leave the list at once, and with no row left the last GeolTo falls back to 0.
    EXPECT_TRUE(state->rows().isEmpty());
    EXPECT_EQ(state->lastGeolTo(), 0);
    // An id without a row reports failure.
    EXPECT_FALSE(state->fnEliminarLithology(99));
}

TEST_F(LithologyState, ADeleteAfterTheCollarWasLockedStoresNothing) {
    open(150, {lithologyRow(1, 0, 10, 1)});
    // The lock is written straight into the table after open(), so the state was told nothing
    // about it. The delete must look at the stored collar when it runs, not at what was known at
    // the start.
    db()->exec(QStringLiteral("UPDATE tb_collar SET candado = 1 WHERE id = 500"));
    EXPECT_FALSE(state->fnEliminarLithology(1));
    // Both columns are checked, since a delete writes both: a refused one must leave neither
    // status 0 nor a changed sync code.
    EXPECT_EQ(stored(1).value(QStringLiteral("status")), QVariant::fromValue<qint64>(1));
    EXPECT_EQ(stored(1).value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(1));
}

TEST_F(LithologyState, AnEditFillEmptiesWhatItCannotShowAndGoesOn) {
    ExpectedErrors expectedErrors(QStringLiteral("tb_lithology edit[error]"));
    Row odd = lithologyRow(1, 0, 10, 1, QStringLiteral("half a code"));
    // 52.5 lies between two codes, the case where abundanceText() gives nullopt. The colour and
    // category set below it are valid and belong to inputs filled later.
    odd.set(QStringLiteral("Lith1Abund"), 52.5);
    odd.set(QStringLiteral("Lith1Color"), qint64(4));
    odd.set(QStringLiteral("Lithology_Category"), qint64(6));
    open(150, {odd});
    // Leftovers that differ from the stored row. If the fill stopped at the bad abundance, the old
    // 9 would still stand in the colour field.
    state->setText(QStringLiteral("Lith1Abund"), QStringLiteral("70"));
    state->setText(QStringLiteral("Lith1Color"), QStringLiteral("9"));
    // One unreadable value does not make the fill fail: it returns true and this row becomes the
    // one being edited.
    ASSERT_TRUE(state->editFill(1));
    // The old 70 must not remain either, or it would look like this row's abundance and be stored
    // by the next update.
    EXPECT_EQ(state->text(QStringLiteral("Lith1Abund")), QString());
    // The inputs after it show this row, not what the form held before.
    EXPECT_EQ(state->text(QStringLiteral("Lith1Color")), QStringLiteral("4"));
    EXPECT_EQ(state->text(QStringLiteral("Lithology_Category")), QStringLiteral("6"));
    EXPECT_EQ(state->editRecordId(), 1);
    // A row that cannot be read leaves the form, and the row it was filled from.
    state->setText(QStringLiteral("Geology_Comment"), QStringLiteral("typed"));
    // There is no row 42. The fill must find that out before it changes a field or the record id,
    // so that a later update still goes to row 1 with what was typed.
    EXPECT_FALSE(state->editFill(42));
    EXPECT_EQ(state->text(QStringLiteral("Geology_Comment")), QStringLiteral("typed"));
    EXPECT_EQ(state->editRecordId(), 1);
}

TEST_F(LithologyState, ANewDepthReachesTheLiveTab) {
    open(150, {lithologyRow(1, 0, 10, 1)});
    fill({{QStringLiteral("GeolFrom"), QStringLiteral("10")}, {QStringLiteral("GeolTo"), QStringLiteral("160")}});
    // GeolFrom 10 joins the last GeolTo, so 160 beyond the depth of 150 is the only problem here.
    EXPECT_TRUE(state->runChecks(state->buildRowMap(MapMode::Save)).hasWarnings());
    state->setCollarContext(200, QString(), QString());
    // The same texts pass under a depth of 200, which shows that the checks use the current depth
    // and not the one given at the start.
    EXPECT_TRUE(state->runChecks(state->buildRowMap(MapMode::Save)).passed());
    // The form and the list are as they were.
    EXPECT_EQ(state->text(QStringLiteral("GeolTo")), QStringLiteral("160"));
    EXPECT_EQ(state->rows().size(), 1);
    EXPECT_EQ(state->collarDepth(), 200);
}

}  // namespace
}  // namespace kelmaro::test
