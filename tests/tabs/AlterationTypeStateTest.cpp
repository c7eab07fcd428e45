// The alteration type tab's rules without a window: its hard-only checks, row maps, list and the
// values its flows store, on the demo collar DH-001 in a real local database.

#include "support/ExpectedErrors.h"
#include "support/GeologyRows.h"
#include "support/StandInSchema.h"
#include "support/TabCollarHome.h"
#include "tabs/AlterationTypeTabState.h"
#include "tabs/IntervalRules.h"

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

namespace kelmaro::test {
namespace AlterationTypeStateCases {

const QString kTable = QStringLiteral("tb_alterationtype");

// Fixture for the tests that drive the tab's state object directly. A test calls open() first,
// then sets texts and runs a flow, and reads the outcome from the state or, through stored(), from
// the table.
class AlterationTypeState : public TabCollarHome {
protected:
    // The rows are replaced before the state is built and started, because start() reads the list:
    // tests look at rows() and the prefilled GeolFrom straight after this call. The reference
    // returned points into the fixture's own member, so a second open() would leave it dangling.
    AlterationTypeTabState& open(double depth, const Rows& rows) {
        loadCollar(kCollar, GeologyRows::alterationTypeCatalogs(), {kTable});
        GeologyRows::replaceRows(kTable, rows);
        state = std::make_unique<AlterationTypeTabState>(CollarContext{kCollar, depth, {}, {}},
                                                         [this](bool value) { calls.push_back(value); });
        state->start();
        return *state;
    }
    // Writes the texts in the order given, through setText. The test of flags and page callbacks
    // goes through userEdited and userPicked instead, so use those when a test is about what a
    // user's edit sets off.
    void fill(const std::vector<std::pair<QString, QString>>& texts) {
        for (const auto& [key, text] : texts) state->setText(key, text);
    }
    // Reads the table and not the state's list, so a soft-deleted row can still be examined after
    // it has left rows().
    Row stored(qint64 id) { return GeologyRows::storedRow(kTable, id); }

    // Null until open() has run, so a test that skips open() would dereference a null pointer.
    std::unique_ptr<AlterationTypeTabState> state;
    // Each value the page callback received, in order. Tests compare the whole vector, which pins
    // both the number of calls and their argument.
    std::vector<bool> calls;
};

// One typed interval and the collar depth it is checked against. The texts are plain literals that
// the test turns into QString, so that unreadable numbers such as "x" can be given too.
struct CheckCase {
    double depth;
    const char* from;
    const char* to;
    const char* hard;  // "" when the row passes
};

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second
// ::testing::Test base beside the one that comes with the fixture.
class AlterationTypeChecks : public AlterationTypeState, public ::testing::WithParamInterface<CheckCase> {};

// The stored interval 0-10 gives the typed ones something to be measured against: 30-40 then
// leaves a gap and 5-12 overlaps, and both must still pass.
TEST_P(AlterationTypeChecks, AfterALastGeolToOf10) {
    const CheckCase& c = GetParam();
    open(c.depth, {GeologyRows::intervalRow(1, 0, 10)});
    // Must follow open(), which prefills GeolFrom from the stored row. The cases with an empty
    // GeolFrom depend on that prefill being overwritten with "".
    fill(
        {{QStringLiteral("GeolFrom"), QString::fromUtf8(c.from)}, {QStringLiteral("GeolTo"), QString::fromUtf8(c.to)}});
    // The checks see the row map and not the input fields, so the map is built anew from the
    // current texts. A passing case is asserted as well, since its expected text is "".
    const Verdict v = state->runChecks(state->buildRowMap(MapMode::Save));
    EXPECT_EQ(v.hardText, QString::fromUtf8(c.hard)) << c.from << "-" << c.to;
    if (v.hardFailed()) {
        EXPECT_EQ(v.hardTitle, QStringLiteral("Incorrect data"));
    }
    // There are no warnings in this tab: no gap, overlap or depth lines.
    EXPECT_TRUE(v.errorList.isEmpty());
    // Update runs the same checks.
    EXPECT_EQ(state->runChecks(state->buildRowMap(MapMode::Update)).hardText, QString::fromUtf8(c.hard));
}

// Shared by the cases whose GeolTo lies below the end of the collar. The wording has to match the
// message exactly, as the test compares whole strings.
const char* kBeyond = "The value of GeolTo cannot be greater than TotalDepth of Collar.";

// The limits are inclusive: at depth 150 a GeolTo of 150 passes and 150.001 is refused, and 10-10,
// an interval without length, passes as well. NaN, an infinity and 1e400, which is too large for a
// double, count as not numeric. A row that breaks two rules gets one message: 12-10 at depth 5 is
// told about the order, though 10 is also greater than 5.
INSTANTIATE_TEST_SUITE_P(
    Rows, AlterationTypeChecks,
    ::testing::Values(CheckCase{150, "", "12", "Please enter the GeolFrom (numeric)"},
                      CheckCase{150, "x", "12", "Please enter the GeolFrom (numeric)"},
                      CheckCase{150, "-Infinity", "12", "Please enter the GeolFrom (numeric)"},
                      CheckCase{150, "10", "NaN", "Please enter the GeolTo (numeric)"},
                      CheckCase{150, "10", "1e400", "Please enter the GeolTo (numeric)"},
                      CheckCase{150, "12", "10", "The value of GeolFrom cannot be greater than GeolTo."},
                      // The order comes before the depth.
                      CheckCase{5, "12", "10", "The value of GeolFrom cannot be greater than GeolTo."},
                      CheckCase{150, "10", "10", ""}, CheckCase{150, "10", "150", ""},
                      CheckCase{150, "10", "150.001", kBeyond},
                      // GeolFrom is not compared with the depth by itself.
                      CheckCase{150, "140", "160", kBeyond},
                      // A collar without a depth refuses every interval that ends above 0.
                      CheckCase{0, "0", "5", kBeyond}, CheckCase{0, "0", "0", ""},
                      // A gap and an overlap pass without a word.
                      CheckCase{150, "30", "40", ""}, CheckCase{150, "5", "12", ""}));

// The map carries what was typed: "12.25" is still text here and becomes a number on its way into
// the table. The collar id and the status are the integers in it.
TEST_F(AlterationTypeState, RowMapsAreTheTextsAsTyped) {
    open(150, {});
    fill({{QStringLiteral("GeolFrom"), QStringLiteral("10")},
          {QStringLiteral("GeolTo"), QStringLiteral("12.25")},
          {QStringLiteral("Alteration_Comment"), QStringLiteral("Sericite")},
          {QStringLiteral("Alteration_Type1"), QStringLiteral("2")},
          {QStringLiteral("AltType4_Style"), QStringLiteral("5")},
          {QStringLiteral("Metallurgical_Type"), QStringLiteral("3")}});
    // The expected keys in their exact order, since QStringList compares position by position: 4
    // leading keys, 5 slots of 3 keys each and 2 closing ones make 21.
    QStringList keys{QStringLiteral("IdCollar"), QStringLiteral("GeolFrom"), QStringLiteral("GeolTo"),
                     QStringLiteral("Alteration_Comment")};
    // Each of the five slots contributes type, intensity and style, whether or not the user opened
    // that slot.
    for (int n = 1; n <= 5; ++n) {
        keys << QStringLiteral("Alteration_Type%1").arg(n) << QStringLiteral("AltType%1_Intensity").arg(n)
             << QStringLiteral("AltType%1_Style").arg(n);
    }
    keys << QStringLiteral("Metallurgical_Type") << QStringLiteral("status");
    // Save and Update must yield the same map, so that both flows put the same content through the
    // checks.
    for (MapMode mode : {MapMode::Save, MapMode::Update}) {
        const Row map = state->buildRowMap(mode);
        EXPECT_EQ(map.keys(), keys);
        EXPECT_EQ(map.value(QStringLiteral("IdCollar")), QVariant::fromValue<qint64>(500));
        EXPECT_EQ(map.value(QStringLiteral("GeolFrom")), QVariant(QStringLiteral("10")));
        EXPECT_EQ(map.value(QStringLiteral("GeolTo")), QVariant(QStringLiteral("12.25")));
        EXPECT_EQ(map.value(QStringLiteral("Alteration_Type1")), QVariant(QStringLiteral("2")));
        EXPECT_EQ(map.value(QStringLiteral("AltType4_Style")), QVariant(QStringLiteral("5")));
        // A field that was never touched is present as an empty string; it is neither missing nor
        // null.
        EXPECT_EQ(map.value(QStringLiteral("AltType1_Intensity")), QVariant(QStringLiteral("")));
        EXPECT_EQ(map.value(QStringLiteral("status")), QVariant::fromValue<qint64>(1));
    }
}

TEST_F(AlterationTypeState, ListColoursByRuleAAndPrefillsFromTheLastNonZeroGeolTo) {
    // Pick-list columns hold catalog ids, which the list has to turn into names. Values are set in
    // the first and the last slot, so that a shift in the column arithmetic shows at both ends.
    const Row named{{QStringLiteral("Alteration_Type1"), qint64(2)},
                    {QStringLiteral("AltType1_Intensity"), qint64(2)},
                    {QStringLiteral("AltType5_Style"), qint64(1)},
                    {QStringLiteral("Metallurgical_Type"), qint64(1)},
                    {QStringLiteral("Alteration_Comment"), QStringLiteral("Phyllic")}};
    // The fourth row ends at 0 on purpose. It separates two values that are otherwise equal: the
    // GeolTo of the last row, and the last GeolTo that is not zero.
    open(300, {GeologyRows::intervalRow(1, 0, 10, 1, named), GeologyRows::intervalRow(2, 10, 20),
               GeologyRows::intervalRow(3, 21, 30.5), GeologyRows::intervalRow(4, 30.5, 0)});
    const QList<DataRow>& rows = state->rows();
    // An ASSERT, because the lines below index up to rows[3].
    ASSERT_EQ(rows.size(), 4);
    // A first row at 0 is black; 21 after 20 is red; 30.5 after 30.5 is black.
    EXPECT_EQ(rows[0].cells[0].color, IntervalRules::black());
    EXPECT_EQ(rows[1].cells[0].color, IntervalRules::black());
    EXPECT_EQ(rows[2].cells[0].color, IntervalRules::red());
    EXPECT_EQ(rows[3].cells[0].color, IntervalRules::black());
    EXPECT_EQ(rows[2].cells[0].text, QStringLiteral("21.000"));
    EXPECT_EQ(rows[2].cells[1].text, QStringLiteral("30.500"));
    // Columns 0 to 2 are GeolFrom, GeolTo and the comment. Slot n then starts at column 3 * n, so
    // slot 1 takes 3 to 5 and the style of slot 5 is 3 * 5 + 2 = 17. The metallurgical type closes
    // the row at 18.
    EXPECT_EQ(rows[0].cells[2].text, QStringLiteral("Phyllic"));
    EXPECT_EQ(rows[0].cells[3].text, QStringLiteral("Phyllic"));  // Alteration_Type1 2
    // Checks that the id was resolved to some name without tying the test to the catalog's
    // wording.
    EXPECT_FALSE(rows[0].cells[4].text.isEmpty());
    EXPECT_FALSE(rows[0].cells[17].text.isEmpty());  // AltType5_Style
    EXPECT_FALSE(rows[0].cells[18].text.isEmpty());  // Metallurgical_Type
    // A row without a type gives an empty cell, not an id or a placeholder.
    EXPECT_TRUE(rows[1].cells[3].text.isEmpty());
    // lastGeolTo() takes the last row as it is, 30.5-0, and gives 0. The prefill of GeolFrom on
    // the next line passes over that zero and goes back to 30.5.
    EXPECT_EQ(state->lastGeolTo(), 0);
    EXPECT_EQ(state->text(QStringLiteral("GeolFrom")), QStringLiteral("30.5"));
    const QStringList headers = state->columnHeaders();
    ASSERT_EQ(headers.size(), 19);
    EXPECT_EQ(headers.mid(0, 6), (QStringList{QStringLiteral("GeolFrom"), QStringLiteral("GeolTo"),
                                              QStringLiteral("Comments"), QStringLiteral("Alteration_Type1"),
                                              QStringLiteral("AltType1_Intensity"), QStringLiteral("AltType1_Style")}));
    EXPECT_EQ(headers.last(), QStringLiteral("Metallurgical_Type"));
    // A first row that starts above 0 is red, and stays so on every reload.
    GeologyRows::replaceRows(kTable, {GeologyRows::intervalRow(1, 2, 10)});
    // The second round would expose a colour rule that compares the first row with a value left
    // over from the load before.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(state->fnLlenarAlterationType());
        EXPECT_EQ(state->rows()[0].cells[0].color, IntervalRules::red());
    }
}

// One pass through the life of two rows: row 2 is added here and row 1 counts as downloaded.
// status_sync tells them apart: 4 for an insert, 2 for an update, and a different code for
// deleting each kind.
TEST_F(AlterationTypeState, SavesClearsAndUpdatesWithTheCodesOfLocalChanges) {
    open(150, {GeologyRows::intervalRow(1, 0, 10)});
    // Leaves slot 1 before the insert, so that the return to slot 1 afterwards is a visible
    // change.
    state->chooseSlot(QStringLiteral("3"));
    fill({{QStringLiteral("GeolFrom"), QStringLiteral("10")},
          {QStringLiteral("GeolTo"), QStringLiteral("20")},
          {QStringLiteral("Alteration_Comment"), QStringLiteral("Argillic")},
          {QStringLiteral("Alteration_Type3"), QStringLiteral("3")},
          {QStringLiteral("AltType3_Intensity"), QStringLiteral("1")},
          {QStringLiteral("Metallurgical_Type"), QStringLiteral("2")}});
    // Blocks until the coroutine has finished, so the table and the form can be read on the next
    // lines. The new row gets id 2, the one after the stored row 1.
    QCoro::waitFor(state->insertLithology());
    const Row added = stored(2);
    EXPECT_EQ(added.value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(4));
    // The typed "10" has become a double in the table, and the pick-list text "3" an integer.
    EXPECT_EQ(added.value(QStringLiteral("GeolFrom")), QVariant(10.0));
    EXPECT_EQ(added.value(QStringLiteral("GeolTo")), QVariant(20.0));
    EXPECT_EQ(added.value(QStringLiteral("Alteration_Type3")), QVariant::fromValue<qint64>(3));
    // A pick-list left alone is stored as empty text and not as null.
    EXPECT_EQ(added.value(QStringLiteral("Alteration_Type1")), QVariant(QStringLiteral("")));
    // GeolFrom holds what the reload put there; the rest is empty and slot 1 shows.
    EXPECT_EQ(state->text(QStringLiteral("GeolFrom")), QStringLiteral("20.0"));
    // GeolFrom is left out of this loop because the reload has just filled it with the end of the
    // new row.
    for (const char* key :
         {"GeolTo", "Alteration_Comment", "Alteration_Type3", "AltType3_Intensity", "Metallurgical_Type"}) {
        EXPECT_EQ(state->text(QString::fromLatin1(key)), QString()) << key;
    }
    EXPECT_EQ(state->slotPicker()->selectedSlot(), QStringLiteral("1"));
    EXPECT_EQ(state->slotPicker()->shownLabel(), QStringLiteral("Alteration 1"));

    // Update: validated, nothing cleared, the shown slot stays.
    state->_getSelectedRowInfo(1);
    // Works on the row selected just before, so the selection has to come first. It loads that
    // row's values into the form, and GeolFrom changes from the prefilled "20.0" to "0.0".
    state->chooseEdit();
    state->chooseSlot(QStringLiteral("2"));
    EXPECT_EQ(state->text(QStringLiteral("GeolFrom")), QStringLiteral("0.0"));
    // 160 is beyond the depth of 150, so the update is refused: edit mode stays on and the table
    // keeps 10.
    state->setText(QStringLiteral("GeolTo"), QStringLiteral("160"));
    QCoro::waitFor(state->actualizarLithology());
    EXPECT_TRUE(state->editMode());
    EXPECT_EQ(stored(1).value(QStringLiteral("GeolTo")), QVariant(10.0));
    state->setText(QStringLiteral("GeolTo"), QStringLiteral("9"));
    state->setText(QStringLiteral("AltType2_Style"), QStringLiteral("4"));
    QCoro::waitFor(state->actualizarLithology());
    // Edit mode ends once the update has been stored. Unlike an insert, it leaves the form's texts
    // and the shown slot alone.
    EXPECT_FALSE(state->editMode());
    const Row edited = stored(1);
    EXPECT_EQ(edited.value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(2));
    EXPECT_EQ(edited.value(QStringLiteral("GeolTo")), QVariant(9.0));
    EXPECT_EQ(edited.value(QStringLiteral("AltType2_Style")), QVariant::fromValue<qint64>(4));
    EXPECT_EQ(state->text(QStringLiteral("AltType2_Style")), QStringLiteral("4"));
    EXPECT_EQ(state->slotPicker()->selectedSlot(), QStringLiteral("2"));

    // Soft deletes: 3 for the downloaded row, 6 for the local one.
    EXPECT_TRUE(state->fnEliminarAlterationType(1));
    // A delete sets status to 0 and keeps the row in the table; the list then leaves it out.
    EXPECT_EQ(stored(1).value(QStringLiteral("status")), QVariant::fromValue<qint64>(0));
    EXPECT_EQ(stored(1).value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(3));
    EXPECT_TRUE(state->fnEliminarAlterationType(2));
    EXPECT_EQ(stored(2).value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(6));
    EXPECT_TRUE(state->rows().isEmpty());
    EXPECT_EQ(state->lastGeolTo(), 0);
    // The GeolFrom input keeps its text when the list comes back empty.
    EXPECT_EQ(state->text(QStringLiteral("GeolFrom")), QStringLiteral("20.0"));
}

TEST_F(AlterationTypeState, AnInsertThatStoresNothingClearsNothing) {
    // Created before anything else, so that it is already in place when the failing insert reports
    // its error.
    ExpectedErrors expectedErrors(QStringLiteral("register[error]: nothing was stored"));
    open(150, {});
    // Dropped after open(), which still needs the table to load its list. The interval 0-5 below
    // passes the checks at depth 150, so the failure comes from storing and not from a refusal.
    StandInSchema::drop(kTable);
    state->chooseSlot(QStringLiteral("4"));
    fill({{QStringLiteral("GeolFrom"), QStringLiteral("0")},
          {QStringLiteral("GeolTo"), QStringLiteral("5")},
          {QStringLiteral("Alteration_Type4"), QStringLiteral("2")}});
    QCoro::waitFor(state->insertLithology());
    // No success: the form and the shown slot are as the user left them.
    EXPECT_EQ(state->text(QStringLiteral("GeolTo")), QStringLiteral("5"));
    EXPECT_EQ(state->text(QStringLiteral("Alteration_Type4")), QStringLiteral("2"));
    EXPECT_EQ(state->slotPicker()->selectedSlot(), QStringLiteral("4"));
}

// Covers the feedback while typing, which is separate from the checks on saving. Edits go through
// userEdited and userPicked, the paths that set the flag and call the page.
TEST_F(AlterationTypeState, OnlyGeolToIsFlaggedAndTheCommentCallsThePageBack) {
    open(150, {GeologyRows::intervalRow(1, 0, 10)});
    const TabDescription& d = state->description();
    // 12 leaves a gap after the stored 0-10, yet GeolFrom gets no flag and keeps its normal
    // colour.
    state->userEdited(QStringLiteral("GeolFrom"), QStringLiteral("12"));
    EXPECT_FALSE(state->geolFromMismatch());
    EXPECT_EQ(state->fieldColor(*d.field(QStringLiteral("GeolFrom"))), IntervalRules::white70());
    // Equal depths are flagged here, although the checks on saving accept 10-10. The red colour
    // and the refusal therefore have different limits.
    state->userEdited(QStringLiteral("GeolTo"), QStringLiteral("12"));
    EXPECT_TRUE(state->geolToInvalid());
    EXPECT_EQ(state->fieldColor(*d.field(QStringLiteral("GeolTo"))), IntervalRules::red());
    // A change of GeolFrom keeps the flag until GeolTo changes again.
    state->userEdited(QStringLiteral("GeolFrom"), QStringLiteral("5"));
    // 5-12 is in order by now, but the flag is recomputed on a change of GeolTo and not on one of
    // GeolFrom. The next edit, 13 against 5, clears it.
    EXPECT_TRUE(state->geolToInvalid());
    state->userEdited(QStringLiteral("GeolTo"), QStringLiteral("13"));
    EXPECT_FALSE(state->geolToInvalid());
    EXPECT_TRUE(calls.empty());
    state->userEdited(QStringLiteral("Alteration_Comment"), QStringLiteral("S"));
    state->userPicked(QStringLiteral("AltType2_Style"), QStringLiteral("1"));
    state->chooseSlot(QStringLiteral("2"));
    // Two calls from three actions: the comment and the pick-list call the page back, while
    // choosing a slot does not. The depth edits above made no call either.
    EXPECT_EQ(calls, std::vector<bool>(2, true));
}

}  // namespace
}  // namespace kelmaro::test
