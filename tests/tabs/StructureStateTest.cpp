// The structure tab's state without a window, on the demo collar DH-001 in a real local database:
// its checks in order, the values stored, the unchecked update and the outright delete.

#include "controllers/DBKelmaro.h"
#include "support/StandInData.h"
#include "support/StandInSchema.h"
#include "support/TabCollarHome.h"
#include "tabs/StructureTabState.h"

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

#include <limits>

namespace kelmaro::test {
namespace StructureStateCases {

// Exercises the structure state directly, with no widgets: text goes in by field key, and results
// come back as a verdict, a row map or stored rows. open() replaces the table's content, builds a
// new state and starts it, so each case knows exactly which interval came last. The first case
// runs the checks without saving, the second asks the state's own checks outside their usual
// order, and the third follows one collar through save, update and delete. The fixture's state and
// calls are shared by its helpers, so open() must come before fill().
const QString kTable = QStringLiteral("tb_structure");

// A stored interval with valid defaults; the callers vary the id, the limits and, for a row the
// catalog does not know, the type.
Row structureRow(qint64 id, double from, double to, qint64 type = 1, qint64 statusSync = 1) {
    return Row{{QStringLiteral("Id"), id},
               {QStringLiteral("IdCollar"), qint64(500)},
               {QStringLiteral("GeolFrom"), from},
               {QStringLiteral("GeolTo"), to},
               {QStringLiteral("Chk"), qint64(0)},
               {QStringLiteral("Structure_Type1"), type},
               {QStringLiteral("Struc_Angle"), 40.0},
               {QStringLiteral("Structure_Comment"), QStringLiteral("vein")},
               {QStringLiteral("status"), qint64(1)},
               {QStringLiteral("status_sync"), statusSync}};
}

class StructureState : public TabCollarHome {
protected:
    void SetUp() override {
        TabCollarHome::SetUp();
        DBKelmaro().fnInitDataBaseLocal();
        // The catalog has to be there as well as the rows: an interval whose type is not found in
        // it is left out of the list.
        StandInData::copyTables({QStringLiteral("cat_structype")});
        StandInData::copyCollar(kCollar, {kTable});
    }
    // The collar with the demo rows replaced by the given ones.
    StructureTabState& open(double depth, const Rows& rows) {
        // The table is emptied and refilled before start(), because starting reads the last stored
        // row to prefill GeolFrom. Rows inserted later stay unseen until a reload.
        db()->exec(QStringLiteral("DELETE FROM tb_structure"));
        for (const Row& row : rows) StandInSchema::insert(kTable, row);
        state = std::make_unique<StructureTabState>(CollarContext{kCollar, depth, {}, {}},
                                                    [this](bool value) { calls.push_back(value); });
        state->start();
        return *state;
    }
    // Sets the four checked fields as raw text, so a case can pass what is no number. The comment
    // is left as it was.
    void fill(const QString& from, const QString& to, const QString& type, const QString& angle) {
        state->setText(QStringLiteral("GeolFrom"), from);
        state->setText(QStringLiteral("GeolTo"), to);
        state->setText(QStringLiteral("Structure_Type1"), type);
        state->setText(QStringLiteral("Struc_Angle"), angle);
    }
    // Ordered by Id, so front() is the row a case began with and back() is the one added last.
    Rows stored() { return rows(kTable, QStringLiteral("Id")); }

    std::unique_ptr<StructureTabState> state;
    std::vector<bool> calls;
};

struct CheckCase {
    double depth;
    const char* from;
    const char* to;
    const char* type;
    const char* angle;
    // The error that stops a save; empty when nothing does.
    const char* hard;
    // The findings a user may choose to record anyway, one bulleted line for each.
    const char* warnings;
};

TEST_F(StructureState, ChecksOfTheSaveInOrderAfterALastGeolToOf10) {
    // The stored GeolTo is printed as a number, 10.0, while GeolFrom is quoted as it was typed,
    // 12.
    const char* gap = "\u2022 Your last GeolTo was \"10.0\" and your GeolFrom is \"12\", so there is a difference.\n";
    const char* overlap =
        "\u2022 Your last GeolTo was \"10.0\" and your GeolFrom is \"8\", therefore you are overlapping values.\n";
    // The cases also fix the order of the checks. 13-12 and 151-160 would both leave a gap after
    // 10, yet give no warning, so those errors end the run before the gap is looked at. 151-160
    // passes the depth at both ends and names GeolFrom, which is asked first. With 12-14 and an
    // angle of 95 both texts are filled, so the angle comes after the gap. The limits are
    // inclusive: a GeolTo of 150 and an angle of 90 pass, and so does an angle of -10.
    const CheckCase cases[] = {
        {150, "10", "12", "1", "45", "", ""},
        {150, "", "12", "1", "45", "Please enter the GeolFrom (numeric)", ""},
        {150, "10", "NaN", "1", "45", "Please enter the GeolTo (numeric)", ""},
        {150, "13", "12", "1", "45", "The value of GeolFrom cannot be greater than GeolTo.", ""},
        {150, "10", "160", "1", "45", "The value of GeolTo cannot be greater than 150.0", ""},
        {150, "151", "160", "1", "45", "The value of GeolFrom cannot be greater than 150.0", ""},
        {150, "10", "150", "1", "45", "", ""},
        {150, "10", "12", "", "45", "Please select a Structure Type.", ""},
        {150, "10", "12", "abc", "45", "Please select a Structure Type.", ""},
        {150, "10", "12", "1", "", "The value of Structure Angle is not a number.", ""},
        {150, "10", "12", "1", "steep", "The value of Structure Angle is not a number.", ""},
        {150, "10", "12", "1", "90", "", ""},
        {150, "10", "12", "1", "-10", "", ""},
        {150, "10", "12", "1", "90.5", "The Struc_Angle data cannot be greater than 90.", ""},
        {150, "12", "14", "1", "45", "", gap},
        {150, "8", "12", "1", "45", "", overlap},
        // The angle over 90 after a gap: the error alone, never offered for recording.
        {150, "12", "14", "1", "95", "The Struc_Angle data cannot be greater than 90.", gap},
        // A collar without a depth refuses every interval above 0.
        {0, "10", "12", "1", "45", "The value of GeolFrom cannot be greater than 0.0", ""},
        {0, "0", "1", "1", "45", "The value of GeolTo cannot be greater than 0.0", ""},
    };
    for (const CheckCase& c : cases) {
        // A new state over a single interval of 0 to 10, so a GeolFrom of 10 continues it exactly,
        // 12 leaves a gap and 8 overlaps.
        open(c.depth, {structureRow(1, 0, 10)});
        fill(QString::fromLatin1(c.from), QString::fromLatin1(c.to), QString::fromLatin1(c.type),
             QString::fromLatin1(c.angle));
        // Takes the same kind of map as a save but stores nothing.
        const Verdict verdict = state->runChecks(state->buildRowMap(MapMode::Save));
        EXPECT_EQ(verdict.hardText, QString::fromUtf8(c.hard)) << c.from << "-" << c.to << " " << c.angle;
        // Read as UTF-8 because the bullet lies outside Latin-1.
        EXPECT_EQ(verdict.errorList, QString::fromUtf8(c.warnings)) << c.from << "-" << c.to;
    }
}

// The tab's own checks asked alone, as a frame that ran them in another order would ask them.
class OwnChecksAlone : public StructureTabState {
public:
    using StructureTabState::StructureTabState;
    // Type and angle are given valid values, so that only the two limits can raise an error. The
    // limits come in as text, as the form holds them.
    Verdict afterOrder(const QString& from, const QString& to) {
        CheckRun run(Row{{QStringLiteral("GeolFrom"), from},
                         {QStringLiteral("GeolTo"), to},
                         {QStringLiteral("Structure_Type1"), qint64(1)},
                         {QStringLiteral("Struc_Angle"), QStringLiteral("45")}},
                     CheckContext{collarDepth(), 0.0, false, {}, {}, QDateTime::currentDateTime()});
        // Goes straight to this stage without runChecks, so no earlier check has turned away a
        // limit that is no number.
        ownChecks(CheckStage::AfterOrder, run);
        return run.verdict();
    }
};

TEST_F(StructureState, ItsDepthLimitsPassOverAGeolFromOrGeolToThatIsNoNumber) {
    // The lowest depth a collar row can hold: any value read from what is no number stands
    // above it.
    const double lowest = -std::numeric_limits<double>::max();
    // A depth of 150 cannot tell a skipped value from one read as 0, since 0 is below it as well.
    // Against the lowest double 0 would be refused, so an empty verdict there proves that the
    // value was skipped. NaN and Infinity count as no number too. Each limit is judged by itself:
    // abc-160 still reports GeolTo.
    const struct {
        double depth;
        const char* from;
        const char* to;
        const char* hard;
    } cases[] = {
        {150, "abc", "12", ""},
        {150, "abc", "160", "The value of GeolTo cannot be greater than 150.0"},
        {150, "151", "x", "The value of GeolFrom cannot be greater than 150.0"},
        {0, "", "", ""},
        {lowest, "abc", "NaN", ""},
        {lowest, "", "Infinity", ""},
    };
    for (const auto& c : cases) {
        // Never started, so it loads no rows; the checks see only the row and context given to
        // them.
        OwnChecksAlone own(CollarContext{kCollar, c.depth, {}, {}}, OnTabChanged{});
        const Verdict verdict = own.afterOrder(QString::fromLatin1(c.from), QString::fromLatin1(c.to));
        EXPECT_EQ(verdict.hardText, QString::fromLatin1(c.hard)) << c.depth << " " << c.from << "-" << c.to;
    }
}

TEST_F(StructureState, StoresUpdatesUncheckedAndDeletesOutright) {
    open(150, {structureRow(1, 0, 10)});
    // The reload empties GeolFrom and prefills it from the last row.
    EXPECT_EQ(state->text(QStringLiteral("GeolFrom")), QStringLiteral("10.0"));
    fill(QStringLiteral("10"), QStringLiteral("12.5"), QStringLiteral("3"), QStringLiteral("35"));
    state->setText(QStringLiteral("Structure_Comment"), QStringLiteral("Quartz vein"));
    const Row map = state->buildRowMap(MapMode::Save);
    // Neither Id nor status_sync is in the map, though the stored row has both: they are added on
    // the way to the table.
    EXPECT_EQ(map.keys(), (QStringList{"IdCollar", "GeolFrom", "Chk", "GeolTo", "Structure_Type1", "Struc_Angle",
                                       "Structure_Comment", "status"}));
    // The type is already an integer in the map, while GeolFrom is still the typed text.
    EXPECT_EQ(map.value(QStringLiteral("Structure_Type1")), QVariant::fromValue<qint64>(3));
    EXPECT_EQ(map.value(QStringLiteral("GeolFrom")), QVariant(QStringLiteral("10")));
    // Blocks until the coroutine has finished, so the table can be read on the next line.
    QCoro::waitFor(state->save());
    // Stops the test here if nothing was added; otherwise back() would return the old row and the
    // checks below would mislead.
    ASSERT_EQ(stored().size(), 2u);
    const Row added = stored().back();
    EXPECT_EQ(added.value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(4));
    EXPECT_EQ(added.value(QStringLiteral("Struc_Angle")), QVariant(35.0));
    EXPECT_EQ(added.value(QStringLiteral("Structure_Comment")), QVariant(QStringLiteral("Quartz vein")));
    // Cleared but GeolFrom, which the reload prefilled.
    EXPECT_EQ(state->text(QStringLiteral("GeolFrom")), QStringLiteral("12.5"));
    for (const char* key : {"GeolTo", "Structure_Type1", "Struc_Angle", "Structure_Comment"}) {
        EXPECT_EQ(state->text(QString::fromLatin1(key)), QString()) << key;
    }
    EXPECT_EQ(state->rows().size(), 2);
    EXPECT_EQ(state->rows()[1].cells[3].text, QStringLiteral("35.0"));

    // The update stores the form as it stands, but no GeolFrom that is no number.
    state->_getSelectedRowInfo(1);
    // The row is selected first, by its Id of 1, and only then opened for editing.
    state->chooseEdit();
    state->setText(QStringLiteral("GeolFrom"), QStringLiteral("abc"));
    QCoro::waitFor(state->update());
    // The refused update leaves the stored 0.0 alone and keeps the edit open, so the next attempt
    // needs no new selection.
    EXPECT_EQ(stored().front().value(QStringLiteral("GeolFrom")), QVariant(0.0));
    EXPECT_TRUE(state->editMode());
    // Each of these would stop a save: 200 is above 160, both are beyond the depth of 150, and the
    // angle is missing. The update takes them as they are.
    fill(QStringLiteral("200"), QStringLiteral("160"), QStringLiteral("2"), QString());
    QCoro::waitFor(state->update());
    const Row edited = stored().front();
    EXPECT_EQ(edited.value(QStringLiteral("GeolFrom")), QVariant(200.0));
    EXPECT_EQ(edited.value(QStringLiteral("GeolTo")), QVariant(160.0));
    EXPECT_EQ(edited.value(QStringLiteral("Struc_Angle")), QVariant(QStringLiteral("")));
    EXPECT_EQ(edited.value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(2));
    EXPECT_FALSE(state->editMode());
    EXPECT_EQ(state->text(QStringLiteral("Structure_Type1")), QString());

    // Gone from the table, so no upload carries it.
    EXPECT_TRUE(state->fnEliminarStructure(1));
    // The row is really removed, not marked, so a second delete of the same Id finds nothing and
    // returns false.
    ASSERT_EQ(stored().size(), 1u);
    EXPECT_EQ(stored().front().value(QStringLiteral("Id")), QVariant::fromValue<qint64>(2));
    EXPECT_EQ(state->rows().size(), 1);
    EXPECT_FALSE(state->fnEliminarStructure(1));
    // A row whose type its catalog lacks is not listed.
    StandInSchema::insert(kTable, structureRow(9, 20, 21, 99));
    // The row was inserted behind the state's back, so only a reload could bring it in. The count
    // stays at 1 although the table now holds two.
    state->reload();
    EXPECT_EQ(state->rows().size(), 1);
}

}  // namespace
}  // namespace kelmaro::test
