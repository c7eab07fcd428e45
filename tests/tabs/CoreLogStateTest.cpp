// The geotechnical core log tab's rules without a window: its standard checks, the row map of
// texts under the collar column "Id_Collar", the list with the stored type id, and the values its
// flows store, on the demo collar DH-001 in a real local database.

#include "support/GeologyRows.h"
#include "support/TabCollarHome.h"
#include "tabs/GeotechCoreLogTabState.h"
#include "tabs/IntervalRules.h"

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

namespace kelmaro::test {
namespace CoreLogStateCases {

const QString kTable = QStringLiteral("tb_geotechcorelog");

// A live row of the collar, under the table's own collar column.
Row logRow(qint64 id, double from, double to, qint64 statusSync = 1) {
    // The caller gives the id, so that a test can fetch the same row later. Status 1 makes the row
    // live, and status_sync starts at 1, a value that none of the tested flows writes, so each
    // write is visible in it.
    return Row{{QStringLiteral("Id"), id},
               {QStringLiteral("Id_Collar"), qint64(500)},
               {QStringLiteral("GeolFrom"), from},
               {QStringLiteral("GeolTo"), to},
               {QStringLiteral("Type"), qint64(2)},
               {QStringLiteral("Alpha"), QStringLiteral("45")},
               {QStringLiteral("status"), qint64(1)},
               {QStringLiteral("status_sync"), statusSync}};
}

// Gives each test a core log state over rows of its choice. A test opens the state, puts texts
// into it with fill(), then runs its checks, maps or flows and compares the form, the list and the
// stored rows. SetUp loads the catalogs behind the picks and the demo rows of the table, which
// stay in place unless open() replaces them.
class CoreLogState : public TabCollarHome {
protected:
    void SetUp() override {
        TabCollarHome::SetUp();
        loadCollar(kCollar,
                   {QStringLiteral("cat_structype"), QStringLiteral("cat_roughness"), QStringLiteral("cat_cementtype"),
                    QStringLiteral("cat_weathering"), QStringLiteral("cat_alterationgrade"),
                    QStringLiteral("cat_hardness"), QStringLiteral("cat_rock_strength")},
                   {kTable});
    }
    // The rows are replaced first because the state reads them when it starts. The returned
    // reference points into the fixture's own pointer, so the next open() destroys that state and
    // the reference must not be used any more.
    GeotechCoreLogTabState& open(double depth, const Rows& rows) {
        GeologyRows::replaceRows(kTable, rows);
        return openAsStored(depth);
    }
    // Starts on whatever the table holds, with the depth given by the test and not the one in the
    // collar row.
    GeotechCoreLogTabState& openAsStored(double depth) {
        state = std::make_unique<GeotechCoreLogTabState>(CollarContext{kCollar, depth, {}, {}},
                                                         [this](bool value) { calls.push_back(value); });
        state->start();
        return *state;
    }
    // Sets the texts in the given order on the open state; fields left out keep what they had,
    // such as a GeolFrom that the tab filled in.
    void fill(const std::vector<std::pair<QString, QString>>& texts) {
        for (const auto& [key, text] : texts) state->setText(key, text);
    }
    QString text(const char* key) const { return state->text(QString::fromLatin1(key)); }

    std::unique_ptr<GeotechCoreLogTabState> state;
    std::vector<bool> calls;
};

// A hard text refuses the interval, while warnings gather in one list. The cases expect one or the
// other, never both.
struct CheckCase {
    double depth;
    const char* from;
    const char* to;
    const char* hard;
    const char* warnings;
};

TEST_F(CoreLogState, OnlyTheIntervalIsCheckedAfterALastGeolToOf10) {
    // The last GeolTo is printed as a number, "10.0", and GeolFrom as it was typed, "12".
    const char* gap = "\u2022 Your last GeolTo was \"10.0\" and your GeolFrom is \"12\", so there is a difference.\n";
    const char* overlap =
        "\u2022 Your last GeolTo was \"10.0\" and your GeolFrom is \"9\", therefore you are overlapping values.\n";
    // The stored row ends at 10, so a start at 10 is clean, 12 leaves a gap and 9 overlaps. From
    // 13 to 12 would also leave a gap, but the hard error ends the checks before any warning. From
    // 101 to 102 with a depth of 100 collects three warnings in a fixed order: GeolFrom beyond the
    // depth, GeolTo beyond it, then the gap.
    const CheckCase cases[] = {
        {100, "10", "12", "", ""},
        {100, "", "12", "Please enter the GeolFrom (numeric)", ""},
        {100, "10", "NaN", "Please enter the GeolTo (numeric)", ""},
        {100, "13", "12", "The value of GeolFrom cannot be greater than GeolTo.", ""},
        {100, "12", "14", "", gap},
        {100, "9", "12", "", overlap},
        {100, "10", "100.5", "", "\u2022 The value of GeolTo cannot be greater than TotalDepth(100.0) of Collar.\n"},
        {100, "101", "102", "",
         "\u2022 The value of GeolFrom cannot be greater than TotalDepth(100.0) of Collar.\n\u2022 The value of GeolTo "
         "cannot be greater than TotalDepth(100.0) of Collar.\n\u2022 Your last GeolTo was \"10.0\" and your GeolFrom "
         "is \"101\", so there is a difference.\n"},
    };
    for (const CheckCase& c : cases) {
        // A new state for each case, as the depth is fixed when the state is made. It also clears
        // the texts of the case before.
        open(c.depth, {logRow(1, 0, 10)});
        // Numbers fields that hold text are not tested.
        fill({{QStringLiteral("GeolFrom"), QString::fromLatin1(c.from)},
              {QStringLiteral("GeolTo"), QString::fromLatin1(c.to)},
              {QStringLiteral("JoinSets"), QStringLiteral("many")},
              {QStringLiteral("JCS"), QStringLiteral("-")}});
        const Verdict v = state->runChecks(state->buildRowMap(MapMode::Save));
        EXPECT_EQ(v.hardText, QString::fromUtf8(c.hard)) << c.from << "-" << c.to;
        EXPECT_EQ(v.errorList, QString::fromUtf8(c.warnings)) << c.from << "-" << c.to;
    }
    // An empty list compares with a last GeolTo of 0.
    open(100, {});
    // With no rows, a start at 2 counts as a gap of two after 0.0.
    fill({{QStringLiteral("GeolFrom"), QStringLiteral("2")}, {QStringLiteral("GeolTo"), QStringLiteral("3")}});
    EXPECT_EQ(
        state->runChecks(state->buildRowMap(MapMode::Save)).errorList,
        QStringLiteral("\u2022 Your last GeolTo was \"0.0\" and your GeolFrom is \"2\", so there is a difference.\n"));
}

TEST_F(CoreLogState, TheRowMapHoldsEveryFieldAsItsText) {
    open(100, {});
    // The texts are chosen so that a conversion would show: "045" would lose its zero as a number,
    // and "0.5" would gain decimals if it were formatted like the collar's depth.
    fill({{QStringLiteral("GeolFrom"), QStringLiteral("10")},
          {QStringLiteral("GeolTo"), QStringLiteral("12")},
          {QStringLiteral("Opening"), QStringLiteral("0.5")},
          {QStringLiteral("Type"), QStringLiteral("3")},
          {QStringLiteral("JoinSets"), QStringLiteral("2")},
          {QStringLiteral("Alpha"), QStringLiteral("045")},
          {QStringLiteral("Comments"), QStringLiteral("Open joints")}});
    const QStringList keys{"Id_Collar",
                           "GeolFrom",
                           "GeolTo",
                           "Chk",
                           "JoinSets",
                           "Type",
                           "Opening",
                           "Roughness",
                           "CementType",
                           "Location",
                           "Alteration_Grade",
                           "Weathering",
                           "Rock_Strength",
                           "Hardness",
                           "Number_Structures",
                           "Alpha",
                           "Beta",
                           "JCS",
                           "Comments",
                           "status"};
    // Both modes must give the same map, keys and order included, so saving and updating write the
    // same columns.
    for (MapMode mode : {MapMode::Save, MapMode::Update}) {
        const Row map = state->buildRowMap(mode);
        EXPECT_EQ(map.keys(), keys);
        EXPECT_EQ(map.value(QStringLiteral("Id_Collar")), QVariant::fromValue<qint64>(500));
        // Chk was not filled in and still goes out as the number 0, as does status as 1; these two
        // and the collar id are no texts.
        EXPECT_EQ(map.value(QStringLiteral("Chk")), QVariant::fromValue<qint64>(0));
        EXPECT_EQ(map.value(QStringLiteral("Opening")), QVariant(QStringLiteral("0.5")));
        EXPECT_EQ(map.value(QStringLiteral("Type")), QVariant(QStringLiteral("3")));
        EXPECT_EQ(map.value(QStringLiteral("Alpha")), QVariant(QStringLiteral("045")));
        // A field left empty goes out as an empty text and not as null.
        EXPECT_EQ(map.value(QStringLiteral("Roughness")), QVariant(QStringLiteral("")));
        EXPECT_EQ(map.value(QStringLiteral("status")), QVariant::fromValue<qint64>(1));
    }
}

TEST_F(CoreLogState, ListsTheDemoRowsWithTheTypeIdAndTheNamesOfTheOtherCatalogs) {
    openAsStored(250.5);
    // The cells of a row follow these headers, so index 3 is the type. It is the one catalog field
    // listed by its id; Roughness and the others appear by name.
    EXPECT_EQ(state->columnHeaders(),
              (QStringList{"GeolFrom", "GeolTo", "JoinSets", "Tye", "Opening", "Roughness", "Cement Type", "Location",
                           "Alteration Grade", "Weathering", "Rock Strength", "Hardness", "Number Structures", "Alpha",
                           "Beta", "JCS", "Comments"}));
    ASSERT_EQ(state->rows().size(), 2);
    QStringList second;
    // The interval is listed with three decimals, "33.000", whereas Opening shows "2.0".
    for (const DataCell& cell : state->rows()[1].cells) second << cell.text;
    EXPECT_EQ(second,
              (QStringList{"33.000", "36.000", "3", "1", "2.0", "Slickensided", "Clay", "34.7", "Moderately altered",
                           "Slightly weathered", "R2 - Weak", "Medium", "14", "30", "210", "40.0", "Clay gouge"}));
    EXPECT_EQ(state->rows()[0].cells[0].color, IntervalRules::red());
    EXPECT_EQ(state->rows()[1].cells[0].color, IntervalRules::black());
    // The form proposes the end of the last listed row, 36, as the start of the next one.
    EXPECT_EQ(text("GeolFrom"), QStringLiteral("36.0"));
}

// Takes the stored row with Id 1 and a newly added one through saving, editing and deleting. The
// list is read again after each step, and status_sync tells which flow wrote the row: 4 for an
// added one, 2 for an update, 3 for a deletion.
TEST_F(CoreLogState, SavesAsTextUpdatesUncheckedAndDeletesSoftly) {
    open(100, {logRow(1, 0, 10)});
    EXPECT_EQ(text("GeolFrom"), QStringLiteral("10.0"));
    // GeolFrom is left at the proposed 10.0, which joins the stored row without a gap, so no
    // warning stands in the way of the save.
    fill({{QStringLiteral("GeolTo"), QStringLiteral("12")},
          {QStringLiteral("Opening"), QStringLiteral("0.5")},
          {QStringLiteral("Type"), QStringLiteral("3")},
          {QStringLiteral("Roughness"), QStringLiteral("2")},
          {QStringLiteral("Beta"), QStringLiteral("210")},
          {QStringLiteral("Comments"), QStringLiteral("Open joints")}});
    QCoro::waitFor(state->insertStructure());
    // The stored row has Id 1, so the added one gets 2.
    const Row added = GeologyRows::storedRow(kTable, 2);
    EXPECT_EQ(added.value(QStringLiteral("Id_Collar")), QVariant::fromValue<qint64>(500));
    EXPECT_EQ(added.value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(4));
    // Sent as texts, Opening and Type come back as numbers; Beta comes back as the text it was.
    EXPECT_EQ(added.value(QStringLiteral("Opening")), QVariant(0.5));
    EXPECT_EQ(added.value(QStringLiteral("Type")), QVariant::fromValue<qint64>(3));
    EXPECT_EQ(added.value(QStringLiteral("Beta")), QVariant(QStringLiteral("210")));
    ASSERT_EQ(state->rows().size(), 2);
    EXPECT_EQ(state->rows()[1].cells[3].text, QStringLiteral("3"));  // "Tye"
    // The end of the added row becomes the next start, while the other fields are emptied for a
    // new entry.
    EXPECT_EQ(text("GeolFrom"), QStringLiteral("12.0"));
    for (const char* key : {"GeolTo", "Opening", "Type", "Roughness", "Beta", "Comments"}) {
        EXPECT_EQ(text(key), QString()) << key;
    }

    // Update: an earlier row raises no warning; only a GeolFrom that is no number is refused.
    state->_getSelectedRowInfo(1);
    state->chooseEdit();
    // The start of 0.0 belongs to the row with Id 1. The selection therefore goes by Id, as index
    // 1 of the list would be the run from 10 to 12.
    EXPECT_EQ(text("GeolFrom"), QStringLiteral("0.0"));
    EXPECT_EQ(text("Alpha"), QStringLiteral("45"));
    state->setText(QStringLiteral("GeolFrom"), QStringLiteral("zero"));
    QCoro::waitFor(state->actualizarGeotechCoreLog());
    // The refused update keeps the edit open, so the entry can be corrected and sent again.
    EXPECT_TRUE(state->editMode());
    EXPECT_EQ(GeologyRows::storedRow(kTable, 1).value(QStringLiteral("GeolFrom")), QVariant(0.0));
    // An end at 150 passes the collar's depth of 100 and overlaps the other run. Saving a new row
    // would warn about the depth; the update stores it without a word.
    fill({{QStringLiteral("GeolFrom"), QStringLiteral("0")},
          {QStringLiteral("GeolTo"), QStringLiteral("150")},
          {QStringLiteral("JCS"), QStringLiteral("85")}});
    QCoro::waitFor(state->actualizarGeotechCoreLog());
    EXPECT_FALSE(state->editMode());
    const Row edited = GeologyRows::storedRow(kTable, 1);
    EXPECT_EQ(edited.value(QStringLiteral("GeolTo")), QVariant(150.0));
    EXPECT_EQ(edited.value(QStringLiteral("JCS")), QVariant(85.0));
    EXPECT_EQ(edited.value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(2));
    // The list now ends with the run stored first, 10 to 12.
    EXPECT_EQ(text("GeolFrom"), QStringLiteral("12.0"));
    // The finished update empties the form. The proposed start is taken from the last listed row
    // and not from the largest GeolTo, which is now 150.
    EXPECT_EQ(text("JCS"), QString());

    // Marked deleted, not removed.
    EXPECT_TRUE(state->fnEliminarGeotechCoreLog(1));
    // The row can still be read from the table, since deleting only changes its two status
    // columns; the list leaves it out because its status is 0.
    const Row deleted = GeologyRows::storedRow(kTable, 1);
    EXPECT_EQ(deleted.value(QStringLiteral("status")), QVariant::fromValue<qint64>(0));
    EXPECT_EQ(deleted.value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(3));
    EXPECT_EQ(state->rows().size(), 1);
}

TEST_F(CoreLogState, AProfileOfTypeAndCommentsShowsOnlyThemAndHiddenFieldsAreStillStored) {
    // Written before open(), so that the state starts with the profile in place.
    GeologyRows::profile(kCollar, kTable, {QStringLiteral("Type"), QStringLiteral("Comments")});
    open(100, {});
    QStringList shown;
    for (const FieldSpec& field : state->description().fields) {
        if (field.hasHolder() && state->isFieldShown(field)) shown << field.key;
    }
    // GeolFrom and GeolTo are not in the profile and are shown all the same, in the order of the
    // tab's fields.
    EXPECT_EQ(shown, (QStringList{"GeolFrom", "GeolTo", "Type", "Comments"}));
    state->setText(QStringLiteral("Location"), QStringLiteral("31.2"));
    EXPECT_EQ(state->buildRowMap(MapMode::Save).value(QStringLiteral("Location")), QVariant(QStringLiteral("31.2")));
    // The comment and every pick calls the collar page back; the other fields do not.
    state->userEdited(QStringLiteral("Comments"), QStringLiteral("C"));
    state->userEdited(QStringLiteral("Opening"), QStringLiteral("1"));
    state->userEdited(QStringLiteral("GeolTo"), QStringLiteral("1"));
    state->userPicked(QStringLiteral("Type"), QStringLiteral("1"));
    // The list was not cleared in this test, so a size of two also proves that opening the tab and
    // setting Location called nothing.
    EXPECT_EQ(calls, std::vector<bool>(2, true));
}

}  // namespace
}  // namespace kelmaro::test
