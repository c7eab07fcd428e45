// The geology tabs as the geologist meets them: hosted on the collar page of the demo collar
// DH-001 (250.5 deep; two rows in each table, 1001 and 1002, ending at 140), each picked in the
// page's chooser. Each adds a row with values in two slots of its slot picker and lists it, edits
// and updates a row, deletes one; on a locked collar nothing is stored.

#include "controllers/DBKelmaro.h"
#include "pages/CollarPage.h"
#include "pages/CollarPageState.h"
#include "support/CollarPageTabHost.h"
#include "support/ExpectedErrors.h"
#include "support/GeologyRows.h"
#include "support/StandInSchema.h"
#include "support/Tasks.h"
#include "tabs/TabView.h"
#include "widgets/DataTable.h"
#include "widgets/KeepAliveColumn.h"
#include "widgets/SearchableSelect.h"

#include <gtest/gtest.h>
#include <QPushButton>

namespace kelmaro::test {
namespace CollarPageGeologyTabsCases {

using Act = TabAct;
using Values = std::vector<std::pair<QString, QVariant>>;

// One case feeds both tests of the suite. The first test reads the whole case; the locked-collar
// test uses only the label, table, catalogs, profile and addActs. Row numbers count from 0 in the
// shown list, while ids are those stored in the table, so a case that pairs them wrongly would
// edit one row and check another.
struct GeologyCase {
    const char* name;
    QString label;
    QString table;
    QStringList catalogs;
    QStringList profile;  // the fields the collar's viewing profile names
    // A new row with values in two slots; its stored values and the cells of its list line.
    std::vector<Act> addActs;
    QString savedText;
    // Columns with the values the database must hold. A choice is stored as its catalog code, so
    // picking "Argillic" is checked here as code 3 and in addedCells as the text "Argillic".
    Values added;
    // Pairs of a list column, counted from 0, and the text expected there in the new line.
    std::vector<std::pair<int, QString>> addedCells;
    // An edit of the listed row `editRow` (stored as `editId`).
    int editRow;
    qint64 editId;
    std::vector<Act> editActs;
    QString updatedText;
    Values edited;
    // A delete of the listed row `deleteRow` (stored as `deleteId`): marked deleted.
    int deleteRow;
    qint64 deleteId;
};

// Wraps an integer as a qint64 variant, the type the expectations compare integer columns in. It
// serves for percentages and status values as well as for catalog codes.
QVariant code(qint64 value) {
    return QVariant::fromValue<qint64>(value);
}

// Acts run in the order written, and two rules hold for them. The slot picker comes before a field
// of a later slot, so "Alteration 3" is chosen before alteration_Type3Select. The first act of
// addActs types geolToEdit, because the locked-collar test overwrites the value of the first act.
// No act enters GeolFrom: the expected 140.0 is the end of the last listed row, which the form
// must offer by itself.
std::vector<GeologyCase> cases() {
    // A case edits one of the two loaded rows and deletes the other, so the sync value left by the
    // update and the one left by the delete are read from separate rows. AlterationMins does it
    // the other way round from the other two: it edits 1002 and deletes 1001.
    return {
        {"AlterationType",
         QStringLiteral("ALTERATIONTYPE"),
         QStringLiteral("tb_alterationtype"),
         GeologyRows::alterationTypeCatalogs(),
         {QStringLiteral("Alteration_Comment")},
         {{Act::Type, QStringLiteral("geolToEdit"), QStringLiteral("180")},
          {Act::Choose, QStringLiteral("alteration_Type1Select"), QStringLiteral("Argillic")},
          {Act::Choose, QStringLiteral("slotPickerSelect"), QStringLiteral("Alteration 3")},
          {Act::Choose, QStringLiteral("alteration_Type3Select"), QStringLiteral("Propylitic")}},
         QStringLiteral("The Alteration Type data was saved correctly."),
         {{QStringLiteral("GeolFrom"), 140.0},
          {QStringLiteral("GeolTo"), 180.0},
          {QStringLiteral("Alteration_Type1"), code(3)},
          {QStringLiteral("Alteration_Type3"), code(5)}},
         {{3, QStringLiteral("Argillic")}, {9, QStringLiteral("Propylitic")}},
         0,
         1001,
         {{Act::Type, QStringLiteral("geolToEdit"), QStringLiteral("61")}},
         QStringLiteral("Alteration Type data has been updated successfully"),
         {{QStringLiteral("GeolTo"), 61.0}},
         1,
         1002},
        {"AlterationMins",
         QStringLiteral("ALTERATIONMINS"),
         QStringLiteral("tb_alterationmins"),
         GeologyRows::alterationMinsCatalogs(),
         {QStringLiteral("AltMineral1"), QStringLiteral("AltMineral2"), QStringLiteral("AltMineral3")},
         {{Act::Type, QStringLiteral("geolToEdit"), QStringLiteral("150")},
          {Act::Choose, QStringLiteral("slotPickerSelect"), QStringLiteral("AltMineral2")},
          {Act::Choose, QStringLiteral("altMineral2Select"), QStringLiteral("Chlorite")},
          {Act::Choose, QStringLiteral("slotPickerSelect"), QStringLiteral("AltMineral3")},
          {Act::Choose, QStringLiteral("altMin3_IntensitySelect"), QStringLiteral("Strong")}},
         QStringLiteral("The 'AlterationMins' data was saved correctly."),
         {{QStringLiteral("GeolFrom"), 140.0},
          {QStringLiteral("GeolTo"), 150.0},
          {QStringLiteral("AltMineral2"), code(2)},
          {QStringLiteral("AltMin3_Intensity"), code(4)}},
         {{4, QStringLiteral("Chlorite")}, {7, QStringLiteral("Strong")}},
         1,
         1002,
         {{Act::Choose, QStringLiteral("altMineral1Select"), QStringLiteral("Illite")},
          {Act::Type, QStringLiteral("geolToEdit"), QStringLiteral("141")}},
         QStringLiteral("AlterationMins data has been updated successfully"),
         {{QStringLiteral("AltMineral1"), code(11)}, {QStringLiteral("GeolTo"), 141.0}},
         0,
         1001},
        {"Mineralisation",
         QStringLiteral("MINERALISATION"),
         QStringLiteral("tb_mineralisation"),
         GeologyRows::mineralisationCatalogs(),
         {QStringLiteral("Mineral1"), QStringLiteral("Mineral4"), QStringLiteral("Mineral12")},
         {{Act::Type, QStringLiteral("geolToEdit"), QStringLiteral("160")},
          {Act::Choose, QStringLiteral("mineral1Select"), QStringLiteral("Pyrite")},
          {Act::Type, QStringLiteral("mineral1_PercentEdit"), QStringLiteral("60")},
          {Act::Choose, QStringLiteral("slotPickerSelect"), QStringLiteral("Mineral4")},
          {Act::Choose, QStringLiteral("mineral4Select"), QStringLiteral("Molybdenite")},
          {Act::Type, QStringLiteral("mineral4_PercentEdit"), QStringLiteral("40")}},
         QStringLiteral("Mineralisation data has been saved successfully"),
         {{QStringLiteral("GeolFrom"), 140.0},
          {QStringLiteral("Mineral1"), code(2)},
          {QStringLiteral("Mineral1_Percent"), code(60)},
          {QStringLiteral("Mineral4"), code(6)},
          {QStringLiteral("Mineral4_Percent"), code(40)}},
         {{4, QStringLiteral("Pyrite")}, {13, QStringLiteral("Molybdenite")}, {15, QStringLiteral("40")}},
         0,
         1001,
         {{Act::Type, QStringLiteral("mineral1_PercentEdit"), QStringLiteral("5")}},
         QStringLiteral("Mineralisation data has been updated successfully"),
         {{QStringLiteral("Mineral1_Percent"), code(5)}},
         1,
         1002},
    };
}

// The host is already a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class CollarPageGeologyTabs : public CollarPageTabHost, public ::testing::WithParamInterface<GeologyCase> {
protected:
    // Only the database is prepared here. Loading the collar and opening the page is left to
    // open(), because the two tests need different collars.
    void SetUp() override {
        CollarPageTabHost::SetUp();
        DBKelmaro().fnInitDataBaseLocal();
    }
    // The collar's rows of the tab's table and the profile that offers the tab; answers the tab.
    TabView* open(qint64 collarId = kCollar, const Rows& extra = {}) {
        const GeologyCase& c = GetParam();
        // Rows, extra rows and profile go in before openPage(), since the page takes its chooser
        // and its list from the database while it loads.
        loadCollar(collarId, c.catalogs, {c.table});
        for (const Row& row : extra) StandInSchema::insert(c.table, row);
        GeologyRows::profile(collarId, c.table, c.profile);
        openPage(collarId);
        // The profile names one table, so one label is expected. EXPECT is used because ASSERT
        // cannot return from a function that answers a value.
        EXPECT_EQ(chooserLabels(), QStringList{c.label});
        return openTab(c.label);
    }
    // Reads by id straight from the table rather than from the list, so a row marked deleted can
    // still be inspected.
    Row stored(qint64 id) { return GeologyRows::storedRow(GetParam().table, id); }
    int listed() const { return table()->model()->rowCount(); }
    QString cell(int row, int column) const { return table()->model()->rowAt(row).cells.at(column).text; }
    // Compares only the columns named in values and prints the column name on a mismatch; other
    // columns of the row go unchecked.
    void expectStored(qint64 id, const Values& values) {
        const Row row = stored(id);
        for (const auto& [column, value] : values) EXPECT_EQ(row.value(column), value) << column.toStdString();
    }
    // The actions do not have to be there when the tap returns, hence the wait. A failed ASSERT
    // leaves this helper only; the calling test carries on.
    void openRowActions(int row) {
        tapRow(row);
        ASSERT_TRUE(waitUntil([&] { return view_->rowActions() != nullptr; }));
    }
};

// The steps build on each other on one page: the list goes from 2 lines to 3 with the add, stays
// at 3 through the edit and returns to 2 with the delete.
TEST_P(CollarPageGeologyTabs, AddInTwoSlotsEditAndDeleteOnThePage) {
    const GeologyCase& c = GetParam();
    ASSERT_NE(open(), nullptr);
    ASSERT_EQ(listed(), 2);

    act(c.addActs);
    press(QStringLiteral("addRowButton"));
    EXPECT_EQ(alertTitle(), QStringLiteral("Success!"));
    EXPECT_EQ(alertText(), c.savedText);
    confirmAlert();
    // The loaded rows are 1001 and 1002, so the next id is 1003.
    expectStored(1003, c.added);
    EXPECT_EQ(stored(1003).value(QStringLiteral("status_sync")), code(4));
    ASSERT_EQ(listed(), 3);
    for (const auto& [column, text] : c.addedCells) EXPECT_EQ(cell(2, column), text) << column;

    // Taken before anything is opened over the page. Coming back to this depth later means that
    // the row actions, and the delete dialog too, have closed.
    const int depth = navigator()->depth();
    openRowActions(c.editRow);
    press(QStringLiteral("editRecordButton"));
    // Waits for both signs: the form has switched to updating, and nothing covers it any more.
    // Typing earlier could meet a form not yet filled from the row.
    ASSERT_TRUE(waitUntil([&] { return view_->updateButton()->isVisible() && navigator()->depth() == depth; }));
    act(c.editActs);
    press(QStringLiteral("updateButton"));
    EXPECT_EQ(alertTitle(), QStringLiteral("Success!"));
    EXPECT_EQ(alertText(), c.updatedText);
    confirmAlert();
    expectStored(c.editId, c.edited);
    EXPECT_EQ(stored(c.editId).value(QStringLiteral("status_sync")), code(2));
    // After a successful update the form is back in adding mode.
    EXPECT_TRUE(view_->addRowButton()->isVisible());

    openRowActions(c.deleteRow);
    press(QStringLiteral("deleteRecordButton"));
    ASSERT_TRUE(waitUntil([&] { return routes().last() == QStringLiteral("deleteDialog"); }));
    press(QStringLiteral("deleteConfirmButton"));
    ASSERT_TRUE(waitUntil([&] { return navigator()->depth() == depth; }));
    // The delete keeps the row in the table with status 0 and only takes it off the list, which is
    // why it can still be read by id.
    EXPECT_EQ(stored(c.deleteId).value(QStringLiteral("status")), code(0));
    EXPECT_EQ(stored(c.deleteId).value(QStringLiteral("status_sync")), code(3));
    EXPECT_EQ(listed(), 2);
    // Every change refreshed the page, which kept the view.
    EXPECT_EQ(page_->body()->current(), view_);
}

TEST_P(CollarPageGeologyTabs, OnALockedCollarNothingIsStored) {
    // Declared first so that it stays in force to the end of the test and spans both the refused
    // save and the refused delete.
    ExpectedErrors expectedErrors(QStringLiteral("[error]: the collar is locked"));
    const GeologyCase& c = GetParam();
    // DH-LOCK (310 deep) with one row of its own.
    Row locked = GeologyRows::intervalRow(1201, 0, 10);
    // Without its own collar id the row would not belong to the locked collar, and the list would
    // not show the one line expected below.
    locked.set(QStringLiteral("IdCollar"), kLockedCollar);
    ASSERT_NE(open(kLockedCollar, {locked}), nullptr);
    // Taken after the page has opened, so the comparison at the end covers just what the test does
    // from here on.
    const Rows before = rows(c.table);
    ASSERT_EQ(listed(), 1);
    EXPECT_TRUE(view_->state()->collarLocked());
    EXPECT_FALSE(tryPress(QStringLiteral("addRowButton")));
    const int depth = navigator()->depth();
    tapRow(0);
    EXPECT_EQ(view_->rowActions(), nullptr);
    EXPECT_EQ(navigator()->depth(), depth);
    // The form still takes the acts; the write refuses, however it is reached.
    std::vector<Act> acts = c.addActs;
    // The first act is the one for geolToEdit. The collar's only row covers 0 to 10, so 20
    // replaces the case's own 180, 150 or 160 as an end just beyond that row.
    acts.front().value = QStringLiteral("20");
    act(acts);
    // Calls the state directly, past the disabled button, to show that the refusal sits in the
    // write itself and not only in the widgets.
    runDetached(view_->state()->save(), QStringLiteral("test"));
    EXPECT_EQ(alertText(), QStringLiteral("The record could not be saved."));
    confirmAlert();
    EXPECT_FALSE(view_->state()->deleteRecord(1201));
    // The refused delete reports through its false result alone; unlike the save, it raises no
    // alert.
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ(rows(c.table), before);
}

INSTANTIATE_TEST_SUITE_P(Tabs, CollarPageGeologyTabs, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<GeologyCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelmaro::test
