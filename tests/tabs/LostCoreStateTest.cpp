// The lost core tab's rules without a window: the gap warning only after a last GeolTo above 0,
// warnings that block the save, the update's numeric checks, the list of doubles and the values
// its flows store, on the demo collar DH-001 in a real local database.

#include "support/GeologyRows.h"
#include "support/TabCollarHome.h"
#include "tabs/GeoTechLostCoreTabState.h"
#include "tabs/IntervalRules.h"

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

namespace kelmaro::test {
namespace LostCoreStateCases {

const QString kTable = QStringLiteral("tb_lostcore");

// Drives a tab state directly, with no widgets. SetUp loads the collar's data, then open() sets
// the rows a test needs and builds the state on them, and the checks and flows are called on that
// state. calls collects what the state reports through its callback, so a test can count the
// reports.
class LostCoreState : public TabCollarHome {
protected:
    void SetUp() override {
        TabCollarHome::SetUp();
        loadCollar(kCollar, {}, {kTable});
    }
    // The rows go in before the state is built and started, because the list, lastGeolTo() and the
    // prefilled GeolFrom are derived from them. Calling this again destroys the previous state, so
    // a reference returned earlier must not be used afterwards; calls is not emptied.
    GeoTechLostCoreTabState& open(double depth, const Rows& rows) {
        GeologyRows::replaceRows(kTable, rows);
        state = std::make_unique<GeoTechLostCoreTabState>(CollarContext{kCollar, depth, {}, {}},
                                                          [this](bool value) { calls.push_back(value); });
        state->start();
        return *state;
    }
    // Uses setText, which bypasses the userEdited path; tests that look at the callback or at the
    // GeolFrom mismatch go through userEdited instead.
    void interval(const QString& from, const QString& to) {
        state->setText(QStringLiteral("GeolFrom"), from);
        state->setText(QStringLiteral("GeolTo"), to);
    }
    QString text(const char* key) const { return state->text(QString::fromLatin1(key)); }
    // There is no filter on status, so a row marked as deleted would still be counted here.
    Rows stored() { return DbHome::db()->query(QStringLiteral("SELECT * FROM tb_lostcore ORDER BY Id")); }

    std::unique_ptr<GeoTechLostCoreTabState> state;
    std::vector<bool> calls;
};

// One typed interval and the verdict it must get. hard is a refusal text and warnings is a list of
// bullet lines; a case passes, and its row is stored, when both are empty.
struct SaveCase {
    const char* name;
    double depth;
    Rows listed;
    const char* from;
    const char* to;
    const char* hard;
    const char* warnings;  // the blocking Confirmation's lines; nothing is stored with them
};

TEST_F(LostCoreState, StoresOnlyIntervalsThatRaiseNothing) {
    // The two intervals join at 3 and leave 10.0 as the last GeolTo, against which the cases below
    // are measured.
    const Rows two{GeologyRows::intervalRow(1, 0, 3), GeologyRows::intervalRow(2, 3, 10)};
    // With a last GeolTo of 10, a GeolFrom of 12 leaves a gap, 8 overlaps and 10 follows on. The
    // interval 10 to 10 passes because the order check refuses a GeolFrom greater than GeolTo, not
    // an equal one. The order case, 12 to 11, also starts past 10, but expects no gap warning: a
    // hard refusal comes with an empty warning list.
    const SaveCase cases[] = {
        {"first at 0", 100, {}, "0", "3", "", ""},
        // No gap while the last GeolTo is 0.
        {"first at 5", 100, {}, "5", "8", "", ""},
        {"gap", 100, two, "12", "15", "",
         "\u2022 Your last GeolTo was \"10.0\" and your GeolFrom is \"12\", so there is a difference.\n"},
        {"overlap", 100, two, "8", "12", "",
         "\u2022 Your last GeolTo was \"10.0\" and your GeolFrom is \"8\", therefore you are overlapping values.\n"},
        {"follows", 100, two, "10", "12", "", ""},
        {"no length", 100, two, "10", "10", "", ""},
        {"beyond", 11, two, "10", "12", "",
         "\u2022 The value of GeolTo cannot be greater than TotalDepth(11.0) of Collar.\n"},
        {"from empty", 100, two, "", "12", "Please enter the GeolFrom (numeric)", ""},
        {"to NaN", 100, two, "10", "NaN", "Please enter the GeolTo (numeric)", ""},
        {"order", 100, two, "12", "11", "The value of GeolFrom cannot be greater than GeolTo.", ""},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Resets the table for each case; otherwise a row stored by one case would move the last
        // GeolTo for the next.
        open(c.depth, c.listed);
        interval(QString::fromLatin1(c.from), QString::fromLatin1(c.to));
        // The lost stretch is never tested.
        state->setText(QStringLiteral("LostFrom"), QStringLiteral("7"));
        // 7 to 2 runs backwards, and in the first case it reaches outside the interval 0 to 3, yet
        // the cases without expected texts must still pass.
        state->setText(QStringLiteral("LostTo"), QStringLiteral("2"));
        // The verdict is taken before the insert, since a save that succeeds changes GeolFrom and
        // clears GeolTo.
        const Verdict v = state->runChecks(state->buildRowMap(MapMode::Save));
        EXPECT_EQ(v.hardText, QString::fromUtf8(c.hard));
        EXPECT_EQ(v.errorList, QString::fromUtf8(c.warnings));
        const size_t before = stored().size();
        // The insert is a coroutine; waitFor runs it to its end, so the count below sees the
        // finished write.
        QCoro::waitFor(state->insertGeotechLostCore());
        EXPECT_EQ(stored().size(), before + (v.passed() ? 1 : 0));
        // A refused save must leave the typed GeolTo in its field, ready to be corrected.
        if (!v.passed()) {
            EXPECT_EQ(text("GeolTo"), QString::fromLatin1(c.to));
        }
    }
}

TEST_F(LostCoreState, TheListPrintsDoublesColoursByRuleAAndPrefillsGeolFrom) {
    open(100, {GeologyRows::intervalRow(1, 0, 3), GeologyRows::intervalRow(2, 3, 10)});
    EXPECT_EQ(state->columnHeaders(), (QStringList{"GeolFrom", "GeolTo", "LostFrom", "LostTo", "Comments"}));
    ASSERT_EQ(state->rows().size(), 2);
    // Row 1 starts at 0 and row 2 starts at 3, where row 1 ends, so both are black.
    EXPECT_EQ(state->rows()[0].cells[0].color, IntervalRules::black());
    EXPECT_EQ(state->rows()[1].cells[0].color, IntervalRules::black());
    // Numbers print as doubles: 3 becomes "3.0", while the 6.25 further down keeps both decimals.
    EXPECT_EQ(state->rows()[1].cells[0].text, QStringLiteral("3.0"));
    EXPECT_EQ(state->rows()[1].cells[2].text, QStringLiteral("0.0"));
    // Cells follow the header order: 2 is LostFrom, centred, and 3 is LostTo, aligned right.
    EXPECT_EQ(state->rows()[1].cells[3].alignment, Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(state->rows()[1].cells[2].alignment, Qt::AlignCenter);
    EXPECT_EQ(state->lastGeolTo(), 10.0);
    EXPECT_EQ(text("GeolFrom"), QStringLiteral("10.0"));
    // 12 differs from the last GeolTo of 10, which raises the mismatch.
    state->userEdited(QStringLiteral("GeolFrom"), QStringLiteral("12"));
    EXPECT_TRUE(state->geolFromMismatch());

    // The demo row, and an empty list that keeps what GeolFrom holds.
    GeologyRows::replaceRows(kTable, {});
    // replaceRows changes the table without telling the state, so the list has to be refilled
    // here. An empty result still counts as success.
    ASSERT_TRUE(state->fnLlenarGeotechLostCore());
    EXPECT_EQ(state->lastGeolTo(), 0.0);
    EXPECT_EQ(text("GeolFrom"), QStringLiteral("12"));
    open(100, {GeologyRows::intervalRow(1, 5, 8, 1,
                                        Row{{QStringLiteral("LostFrom"), 6.25},
                                            {QStringLiteral("LostTo"), 7.5},
                                            {QStringLiteral("LostCoreComments"), QStringLiteral("Void")}})});
    QStringList cells;
    for (const DataCell& cell : state->rows()[0].cells) cells << cell.text;
    EXPECT_EQ(cells, (QStringList{"5.0", "8.0", "6.25", "7.5", "Void"}));
    // A first row starting at 5 is red, so rule A measures the first row against 0.
    EXPECT_EQ(state->rows()[0].cells[0].color, IntervalRules::red());
}

TEST_F(LostCoreState, SavesClearOnlyGeolToAndTheUpdateChecksOnlyNumbers) {
    // These rows have the Ids 1 and 2, so the row added below is read back as Id 3. The steps
    // share this one state and depend on their order: save, refused update, stored update, delete.
    open(100, {GeologyRows::intervalRow(1, 0, 3), GeologyRows::intervalRow(2, 3, 10)});
    interval(QStringLiteral("10"), QStringLiteral("12"));
    state->setText(QStringLiteral("LostFrom"), QStringLiteral("10.5"));
    state->setText(QStringLiteral("LostTo"), QStringLiteral("11"));
    state->setText(QStringLiteral("LostCoreComments"), QStringLiteral("Lost in a vug"));
    const Row map = state->buildRowMap(MapMode::Save);
    EXPECT_EQ(map.keys(), (QStringList{"IdCollar", "GeolFrom", "Chk", "GeolTo", "LostFrom", "LostTo",
                                       "LostCoreComments", "status"}));
    // The map carries the text as typed; numbers appear when the row is read back, as with LostTo,
    // typed "11" and stored as 11.0.
    EXPECT_EQ(map.value(QStringLiteral("LostFrom")), QVariant(QStringLiteral("10.5")));
    QCoro::waitFor(state->insertGeotechLostCore());
    const Row added = GeologyRows::storedRow(kTable, 3);
    // The added row gets 4; further down, editing a row that was already listed gives 2 and
    // deleting the added one gives 6.
    EXPECT_EQ(added.value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(4));
    EXPECT_EQ(added.value(QStringLiteral("LostTo")), QVariant(11.0));
    EXPECT_EQ(added.value(QStringLiteral("LostCoreComments")), QVariant(QStringLiteral("Lost in a vug")));
    // GeolFrom takes the new last GeolTo printed as a double, so "12" comes back as "12.0".
    EXPECT_EQ(text("GeolFrom"), QStringLiteral("12.0"));
    EXPECT_EQ(text("GeolTo"), QString());
    EXPECT_EQ(text("LostFrom"), QStringLiteral("10.5"));
    EXPECT_EQ(text("LostCoreComments"), QStringLiteral("Lost in a vug"));

    // An emptied GeolTo is refused.
    state->_getSelectedRowInfo(1);
    // chooseEdit fills the fields from the row selected just before. The argument 1 is an Id: Id 1
    // ends at 3.0, whereas list position 1 would have given 10.0.
    state->chooseEdit();
    EXPECT_EQ(text("GeolTo"), QStringLiteral("3.0"));
    // A NULL comment shows as an empty field, never as the text "null".
    EXPECT_EQ(text("LostCoreComments"), QString());
    state->setText(QStringLiteral("GeolTo"), QString());
    // Despite its name, this updates tb_lostcore. The refusal keeps edit mode on and leaves the
    // warning list empty.
    QCoro::waitFor(state->actualizarLoggedBy());
    EXPECT_TRUE(state->editMode());
    EXPECT_EQ(state->errorList(), QString());
    // Only the numbers are checked: an interval that ends before it starts and beyond the
    // collar's depth (which the save refuses and warns of) is stored as it stands.
    state->setText(QStringLiteral("GeolFrom"), QStringLiteral("120"));
    state->setText(QStringLiteral("GeolTo"), QStringLiteral("110.5"));
    // LostTo is outside the numeric checks, so the letter is stored as text.
    state->setText(QStringLiteral("LostTo"), QStringLiteral("x"));
    QCoro::waitFor(state->actualizarLoggedBy());
    EXPECT_FALSE(state->editMode());
    EXPECT_EQ(state->errorList(), QString());
    const Row edited = GeologyRows::storedRow(kTable, 1);
    EXPECT_EQ(edited.value(QStringLiteral("GeolFrom")), QVariant(120.0));
    EXPECT_EQ(edited.value(QStringLiteral("GeolTo")), QVariant(110.5));
    EXPECT_EQ(edited.value(QStringLiteral("LostTo")), QVariant(QStringLiteral("x")));
    // The comment the field still shows empty stays NULL.
    EXPECT_TRUE(edited.value(QStringLiteral("LostCoreComments")).isNull());
    EXPECT_EQ(edited.value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(2));
    // A stored update empties GeolTo, just as a save does.
    EXPECT_EQ(text("GeolTo"), QString());

    // The delete sets status to 0 and leaves the row in the table, so it can still be read by its
    // Id; the list drops from three rows to two.
    EXPECT_TRUE(state->fnEliminarGeotechLostCore(3));
    EXPECT_EQ(GeologyRows::storedRow(kTable, 3).value(QStringLiteral("status")), QVariant::fromValue<qint64>(0));
    EXPECT_EQ(GeologyRows::storedRow(kTable, 3).value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(6));
    EXPECT_EQ(state->rows().size(), 2);
}

TEST_F(LostCoreState, TheProfileGovernsTheLostFieldsAndOnlyTheCommentsCaption) {
    // Written before open(), so that the state starts with this profile. It names LostTo alone:
    // LostFrom loses field and caption, while the comment keeps its field and loses just the
    // caption.
    GeologyRows::profile(kCollar, kTable, {QStringLiteral("LostTo")});
    open(100, {});
    const TabDescription& d = state->description();
    EXPECT_FALSE(state->isFieldShown(*d.field(QStringLiteral("LostFrom"))));
    EXPECT_FALSE(state->isCaptionShown(*d.field(QStringLiteral("LostFrom"))));
    EXPECT_TRUE(state->isFieldShown(*d.field(QStringLiteral("LostTo"))));
    EXPECT_TRUE(state->isFieldShown(*d.field(QStringLiteral("LostCoreComments"))));
    EXPECT_FALSE(state->isCaptionShown(*d.field(QStringLiteral("LostCoreComments"))));
    // A hidden LostFrom still writes its text.
    state->setText(QStringLiteral("LostFrom"), QStringLiteral("4"));
    EXPECT_EQ(state->buildRowMap(MapMode::Save).value(QStringLiteral("LostFrom")), QVariant(QStringLiteral("4")));
    // Only the comment calls the collar page back, at every change.
    state->userEdited(QStringLiteral("LostTo"), QStringLiteral("5"));
    state->userEdited(QStringLiteral("GeolFrom"), QStringLiteral("5"));
    state->userEdited(QStringLiteral("LostCoreComments"), QStringLiteral("a"));
    state->userEdited(QStringLiteral("LostCoreComments"), QStringLiteral("ab"));
    // Two changes to the comment give two true values; the start and the edits of LostTo and
    // GeolFrom add none.
    EXPECT_EQ(calls, std::vector<bool>(2, true));
}

}  // namespace
}  // namespace kelmaro::test
