// What the user sees is what is stored, through the real widgets of one tab of each group
// (drilling, geology, sampling, geotechnical) on the demo collar DH-001 (250.5 deep, dated
// 2024-03-05 to 2024-03-19) in a real local database: a text put into a field without a key
// event, an edit while another row is deleted, a downloaded row's NULLs, and dates typed in
// another form than the field's.

#include "controllers/DBKelmaro.h"
#include "support/GeologyRows.h"
#include "support/ProfileRows.h"
#include "support/SamplingRows.h"
#include "support/StandInData.h"
#include "support/TabHost.h"
#include "tabs/CollarTabState.h"
#include "tabs/SamplesTabState.h"
#include "tabs/TabForm.h"
#include "tabs/TabView.h"
#include "tabs/TabViews.h"
#include "widgets/DataTable.h"
#include "widgets/SearchableSelect.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace kelmaro::test {
namespace TabEdgePathsCases {

// Both bounds are written as the database holds a date: day first by year, then a midnight time
// with milliseconds. The date the tests type as right, 03/15/2024, falls between them.
const QString kDateEnd = QStringLiteral("2024-03-19 00:00:00.000");
const QString kDateStart = QStringLiteral("2024-03-05 00:00:00.000");
// A fixed present for the states whose clock is set below. It lies inside the collar's dates, so a
// result cannot depend on the day the tests run.
const QDateTime kOpened(QDate(2024, 3, 12), QTime(10, 0));
using Act = TabAct;

// One tab on the demo collar: the tables it reads and how the collar page would make it.
struct TabKind {
    // Becomes the last part of the gtest case name in three of the suites, so it may hold only
    // letters, digits and underscores and must not occur twice within one suite.
    const char* name;
    // Filled with demo rows by open(), and later put into the SQL text of stored() and typeOf() as
    // it stands.
    QString table;
    QStringList catalogs;
    // When this is empty, open() grants no profile at all.
    QStringList profile;  // the fields the collar's viewing profile names
    // Empty for the collar's own form, which DatesInAnotherForm builds itself. open() calls it
    // without a check, and an empty std::function throws, so such a kind must not be passed there.
    std::function<TabView*(OnTabChanged)> make;
};

TabKind loggedBy() {
    return {"LoggedBy",
            QStringLiteral("tb_loggedby"),
            {QStringLiteral("cat_geologist"), QStringLiteral("tb_projects"), QStringLiteral("tb_company_geologist")},
            {QStringLiteral("Geologist")},
            [](OnTabChanged cb) {
                // The end date goes before the start date. Both are QStrings, so swapping them
                // would still compile and only show up as wrong behaviour.
                return new LoggedByTab(CollarContext{500, 250.5, kDateEnd, kDateStart}, std::move(cb));
            }};
}

// This tab gets empty collar dates, as do mineralisation, specific gravity, core runs and core
// log: the cases built on these five type no date. A case that does would need the dates passed as
// in loggedBy().
TabKind lithology() {
    return {"Lithology",
            QStringLiteral("tb_lithology"),
            {QStringLiteral("cat_lithlocal"), QStringLiteral("cat_lithcontact"), QStringLiteral("cat_lith1abund"),
             QStringLiteral("cat_lithspec"), QStringLiteral("cat_lithmod"), QStringLiteral("cat_lithcolormod"),
             QStringLiteral("cat_lithcolor"), QStringLiteral("cat_lithology_category")},
            {},
            [](OnTabChanged cb) {
                return new LithologyTab(CollarContext{500, 250.5, {}, {}}, std::move(cb));
            }};
}

TabKind mineralisation() {
    return {"Mineralisation",
            QStringLiteral("tb_mineralisation"),
            GeologyRows::mineralisationCatalogs(),
            {},
            [](OnTabChanged cb) {
                return new MineralisationTab(CollarContext{500, 250.5, {}, {}}, std::move(cb));
            }};
}

TabKind samples() {
    return {"Samples",
            QStringLiteral("tb_sample"),
            SamplingRows::samplesCatalogs(),
            {QStringLiteral("Lab"), QStringLiteral("Sampler"), QStringLiteral("Sample_Mass")},
            [](OnTabChanged cb) -> TabView* {
                // The state is made apart from its view so that the clock is already fixed when
                // SamplesTab is built on it. Setting it afterwards would let anything read during
                // construction take the real time.
                auto* state = new SamplesTabState(CollarContext{500, 250.5, kDateEnd, kDateStart}, std::move(cb));
                state->setClock([] { return kOpened; });
                return new SamplesTab(state);
            }};
}

TabKind specificGravity() {
    // With no catalogs and no profile, open() loads only the collar and this one table.
    return {"SpecificGravity", QStringLiteral("tb_specificgravity"), {}, {}, [](OnTabChanged cb) {
                return new SpecificGravityTab(CollarContext{500, 250.5, {}, {}}, std::move(cb));
            }};
}

// The profile names the computed RECOVERY and RQD beside the raw inputs, as the dictation case
// reads both computed fields from the form and from the stored row.
TabKind coreRuns() {
    return {"CoreRuns",
            QStringLiteral("tb_geotechcorerun"),
            {QStringLiteral("cat_lithspec"), QStringLiteral("cat_rock_strength"), QStringLiteral("cat_hardness"),
             QStringLiteral("cat_alterationgrade"), QStringLiteral("cat_weathering")},
            {QStringLiteral("RQDraw"), QStringLiteral("Recoveryraw"), QStringLiteral("RECOVERY"), QStringLiteral("RQD"),
             QStringLiteral("Longest_Piece"), QStringLiteral("Comment")},
            [](OnTabChanged cb) {
                return new Geotech1CoreRunsTab(CollarContext{500, 250.5, {}, {}}, std::move(cb));
            }};
}

TabKind coreLog() {
    return {"CoreLog",
            QStringLiteral("tb_geotechcorelog"),
            {QStringLiteral("cat_structype"), QStringLiteral("cat_roughness"), QStringLiteral("cat_cementtype"),
             QStringLiteral("cat_weathering"), QStringLiteral("cat_alterationgrade"), QStringLiteral("cat_hardness"),
             QStringLiteral("cat_rock_strength")},
            {},
            [](OnTabChanged cb) {
                return new GeotechCoreLogTab(CollarContext{500, 250.5, {}, {}}, std::move(cb));
            }};
}

// The frame every case runs in: a fresh database per case with the tab's tables copied from the
// demo data, `before` run on them, and the tab shown in a window.
class TabEdgePaths : public TabHost {
protected:
    // gtest calls only the most derived SetUp, so the base one has to be called here, and first.
    // The local database is then ready before a test body gets to open().
    void SetUp() override {
        TabHost::SetUp();
        DBKelmaro().fnInitDataBaseLocal();
    }
    // The order matters: rows are copied, then changed by `before`, then the profile is granted,
    // and only then is the view made. The tab thus meets the prepared data on its first load; a
    // statement run after showView() would leave the list showing old rows.
    void open(const TabKind& kind, const QStringList& before = {}) {
        // The rows are loaded for kCollar while the factories write the id 500 into the context.
        // The two must stay the same collar, or the tab would look for rows that were not loaded.
        loadCollar(kCollar, kind.catalogs, {kind.table});
        for (const QString& statement : before) db()->exec(statement);
        if (!kind.profile.isEmpty()) ProfileRows::grant(kCollar, kind.table, kind.profile);
        // The callback keeps a pointer to the fixture, so a view made here must not report a
        // change after the fixture is gone.
        showView(kind.make([this](bool value) { calls.push_back(value); }));
    }
    // The condition goes into the SQL as text and must pick exactly one row. With none, the
    // failure is recorded and an empty Row returned, so the caller's comparisons go on and fail by
    // column name instead of reading past the end.
    Row stored(const QString& table, const QString& where) {
        const Rows rows = db()->query(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(table, where));
        EXPECT_EQ(rows.size(), 1u) << where.toStdString();
        return rows.empty() ? Row{} : rows.front();
    }
    // Asks SQLite for the storage class, which tells NULL ("null") from an empty text ("text"); a
    // value turned into a string could look the same for both. A missing row gives "no row", which
    // matches no storage class and so fails the comparison.
    QString typeOf(const QString& table, const QString& column, qint64 id) {
        const Rows rows =
            db()->query(QStringLiteral("SELECT typeof(\"%1\") FROM %2 WHERE Id = ?").arg(column, table), {id});
        return rows.empty() ? QStringLiteral("no row") : rows.front().valueAt(0).toString();
    }
    // Compares only the columns that `expected` names. A column left out of a case is not checked,
    // so a new rule about a stored column needs its own entry there.
    void expectStored(const Row& row, const Row& expected) {
        for (const auto& [column, value] : expected) {
            EXPECT_EQ(row.value(column), value) << column.toStdString();
        }
    }

    std::vector<bool> calls;
};

// --- a text put into a field without a key event ---------------------------------------------

struct DictationCase {
    // One form filled by dictation, with what it must show before saving and what the table must
    // hold after.
    TabKind tab;
    QStringList before;
    std::vector<Act> acts;  // every one a Dictate: no key event reaches the form
    // What the live reactions show then: computed fields, and the GeolFrom flag.
    std::vector<std::pair<QString, QString>> shown;
    // Compared in every case, so a case that expects no yellow field also proves that the dictated
    // texts did not raise the flag.
    bool geolFromFlagged;
    // Empty skips the Enter step.
    QString enterIn;  // a field whose entry the user then ends with Enter (its check runs)
    QString savedText;
    // Has to single out the added row among the demo rows, since stored() fails on two matches.
    QString where;
    Row expected;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of the struct.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const DictationCase& c, std::ostream* os) {
    *os << c.tab.name;
}

class DictatedText : public TabEdgePaths, public ::testing::WithParamInterface<DictationCase> {};

// The live reactions are checked before ADD ROW is pressed, because they must follow from the text
// alone. The row is read from the database last, so what was shown and what was stored are both
// compared with the dictated values.
TEST_P(DictatedText, IsWhatTheLiveChecksSeeAndWhatADDROWStores) {
    const DictationCase& c = GetParam();
    open(c.tab, c.before);
    TabActs::run(navigator(), view_, c.acts);
    for (const auto& [field, text] : c.shown) EXPECT_EQ(lineEdit(field)->text(), text) << field.toStdString();
    EXPECT_EQ(view_->state()->geolFromMismatch(), c.geolFromFlagged);
    if (!c.enterIn.isEmpty()) {
        // Return is the one key event in this test and comes after all the texts are in. It ends
        // the entry and starts the field's check; an alert at this point would mean that the check
        // refused the dictated text.
        QTest::keyClick(lineEdit(c.enterIn), Qt::Key_Return);
        EXPECT_EQ(topAlert(), nullptr) << alertText().toStdString();
    }
    press(QStringLiteral("addRowButton"));
    expectAlert(QStringLiteral("Success!"), c.savedText);
    expectStored(stored(c.tab.table, c.where), c.expected);
}

// Where a case dictates no GeolFrom but looks its row up by it, the value is the one the form
// filled in itself: 140 for mineralisation, 39 for core runs.
std::vector<DictationCase> dictationCases() {
    // The computed values follow from the dictated ones. Specific gravity: 265 / 300 = 0.883,
    // shown and stored as 0.88. Core run: 39 to 42 is 3 long, so 2.7 / 3 gives a recovery of 90.00
    // and 2 / 3 an RQD of 66.67. The rounded value is what the row holds, so a change of rounding
    // has to be made in both lists.
    return {
        // The last row ends at 120; GeolFrom 100 turns the field yellow, as typed would.
        {loggedBy(),
         {QStringLiteral("DELETE FROM tb_loggedby WHERE Id = 1002")},
         {{Act::Dictate, QStringLiteral("geolFromEdit"), QStringLiteral("100")},
          {Act::Dictate, QStringLiteral("geolToEdit"), QStringLiteral("130.25")},
          {Act::Dictate, QStringLiteral("dateLoggedDateField"), QStringLiteral("03/15/2024")}},
         {},
         true,
         {},
         QStringLiteral("LoggedBy data has been saved successfully"),
         QStringLiteral("GeolFrom = 100"),
         {{QStringLiteral("GeolTo"), 130.25},
          {QStringLiteral("DateLogged"), QStringLiteral("2024-03-15 00:00:00.000")}}},
        // "Mineral1 %" is checked when its entry ends: it sees the dictated 12, not an empty text.
        {mineralisation(),
         {},
         {{Act::Dictate, QStringLiteral("geolToEdit"), QStringLiteral("150")},
          {Act::Dictate, QStringLiteral("mineral1_PercentEdit"), QStringLiteral("12")},
          {Act::Dictate, QStringLiteral("mineral_CommentEdit"), QStringLiteral("Dictated at the rig")}},
         {},
         false,
         QStringLiteral("mineral1_PercentEdit"),
         QStringLiteral("Mineralisation data has been saved successfully"),
         QStringLiteral("GeolFrom = 140"),
         {{QStringLiteral("GeolTo"), 150.0},
          {QStringLiteral("Mineral1_Percent"), QVariant::fromValue<qint64>(12)},
          {QStringLiteral("Mineral_Comment"), QStringLiteral("Dictated at the rig")}}},
        // The specific gravity is worked out from the dictated weights.
        {specificGravity(),
         {},
         {{Act::Dictate, QStringLiteral("depthEdit"), QStringLiteral("12.5")},
          {Act::Dictate, QStringLiteral("weightDryAirEdit"), QStringLiteral("265")},
          {Act::Dictate, QStringLiteral("weightWaterEdit"), QStringLiteral("300")}},
         {{QStringLiteral("specificGravity_1Edit"), QStringLiteral("0.88")}},
         false,
         {},
         QStringLiteral("SpecificGravity data has been saved successfully"),
         QStringLiteral("Depth = 12.5"),
         {{QStringLiteral("WeightDryAir"), 265.0}, {QStringLiteral("SpecificGravity_1"), 0.88}}},
        // Recovery and RQD are worked out from the dictated run.
        {coreRuns(),
         {},
         {{Act::Dictate, QStringLiteral("geolToEdit"), QStringLiteral("42")},
          {Act::Dictate, QStringLiteral("recoveryrawEdit"), QStringLiteral("2.7")},
          {Act::Dictate, QStringLiteral("rQDrawEdit"), QStringLiteral("2")},
          {Act::Dictate, QStringLiteral("longest_PieceEdit"), QStringLiteral("0.8")}},
         {{QStringLiteral("rECOVERYEdit"), QStringLiteral("90.00")},
          {QStringLiteral("rQDEdit"), QStringLiteral("66.67")}},
         false,
         {},
         QStringLiteral("Geotech1CoreRun data has been saved successfully"),
         QStringLiteral("GeolFrom = 39"),
         {{QStringLiteral("GeolTo"), 42.0},
          {QStringLiteral("RECOVERY"), 90.0},
          {QStringLiteral("RQD"), 66.67},
          {QStringLiteral("Longest_Piece"), 0.8}}},
    };
}

// The lambda names each case after its tab, so a second case for the same tab in this suite would
// clash; DateCase carries a name of its own for that reason.
INSTANTIATE_TEST_SUITE_P(OneTabOfEachGroup, DictatedText, ::testing::ValuesIn(dictationCases()),
                         [](const auto& info) { return std::string(info.param.tab.name); });

// --- editing one row while deleting another ---------------------------------------------------

struct EditDeleteCase {
    TabKind tab;
    // A position in the list, while editId is the Id of the same row in the table. Both must mean
    // one row, or the final check reads a row that was not edited.
    int editRow;
    qint64 editId;
    std::vector<Act> edits;  // typed
    // Also a position, counted before the delete, and it must differ from editRow. In the cases
    // here it lies below the edited row, so the edited row keeps its place.
    int deleteRow;
    QString updatedText;
    QString geolFrom;  // what GeolFrom shows from the edit fill on
    Row expected;      // the edited row once updated
};

void PrintTo(const EditDeleteCase& c, std::ostream* os) {
    *os << c.tab.name;
}

class EditWhileDeleting : public TabEdgePaths, public ::testing::WithParamInterface<EditDeleteCase> {};

// Starts an edit, deletes another row while the form is still filled, then presses Update. This
// shows that the form holds on to its row by itself and does not depend on the list, which is
// reloaded in between.
TEST_P(EditWhileDeleting, UpdateWritesTheEditedRowAsTheFormShowsIt) {
    const EditDeleteCase& c = GetParam();
    open(c.tab);
    const int listed = table()->model()->rowCount();
    editRow(c.editRow);
    TabActs::run(navigator(), view_, c.edits);
    // Read back from the field and not taken from the case, so the later comparison is with what
    // the form really showed just before the delete.
    const QString geolTo = lineEdit(QStringLiteral("geolToEdit"))->text();
    // The reload after the delete leaves the form alone: no reset, no prefill.
    deleteRow(c.deleteRow);
    // Stops the test here if the delete did not take effect, as the checks below would then pass
    // without having tested anything.
    ASSERT_EQ(table()->model()->rowCount(), listed - 1);
    EXPECT_TRUE(editing());
    EXPECT_EQ(lineEdit(QStringLiteral("geolFromEdit"))->text(), c.geolFrom);
    EXPECT_EQ(lineEdit(QStringLiteral("geolToEdit"))->text(), geolTo);
    press(QStringLiteral("updateButton"));
    expectAlert(QStringLiteral("Success!"), c.updatedText);
    Row expected = c.expected;
    // Added here because the same value is expected after an update on every tab; the cases list
    // only the columns that are their own.
    expected.set(QStringLiteral("status_sync"), QVariant::fromValue<qint64>(2));
    expectStored(stored(c.tab.table, QStringLiteral("Id = %1").arg(c.editId)), expected);
}

// Each case types a new GeolTo only and expects GeolFrom as the edited row had it. A prefill after
// the reload would put another depth there: the samples row must still read 38.0 to 39.5, and the
// core run 30.0 to 32.5.
std::vector<EditDeleteCase> editDeleteCases() {
    return {
        {loggedBy(),
         0,
         1001,
         {{Act::Type, QStringLiteral("geolToEdit"), QStringLiteral("110")}},
         1,
         QStringLiteral("LoggedBy data has been updated successfully"),
         QStringLiteral("0.0"),
         {{QStringLiteral("GeolFrom"), 0.0}, {QStringLiteral("GeolTo"), 110.0}}},
        {lithology(),
         0,
         1001,
         {{Act::Type, QStringLiteral("geolToEdit"), QStringLiteral("12")}},
         2,
         QStringLiteral("Lithology data has been updated successfully"),
         QStringLiteral("0.0"),
         {{QStringLiteral("GeolFrom"), 0.0}, {QStringLiteral("GeolTo"), 12.0}}},
        // The sample id stays the edited row's too.
        {samples(),
         0,
         1001,
         {{Act::Type, QStringLiteral("geolToEdit"), QStringLiteral("39.5")}},
         3,
         QStringLiteral("Samples data has been updated successfully"),
         QStringLiteral("38.0"),
         {{QStringLiteral("GeolFrom"), 38.0},
          {QStringLiteral("GeolTo"), 39.5},
          {QStringLiteral("idSample"), QStringLiteral("S-100001")}}},
        // A tab that empties GeolFrom before each reload, and deletes outright.
        {coreRuns(),
         0,
         1001,
         {{Act::Type, QStringLiteral("geolToEdit"), QStringLiteral("32.5")}},
         2,
         QStringLiteral("Geotech1CoreRun data has been updated successfully"),
         QStringLiteral("30.0"),
         {{QStringLiteral("GeolFrom"), 30.0}, {QStringLiteral("GeolTo"), 32.5}}},
    };
}

INSTANTIATE_TEST_SUITE_P(OneTabOfEachGroup, EditWhileDeleting, ::testing::ValuesIn(editDeleteCases()),
                         [](const auto& info) { return std::string(info.param.tab.name); });

// --- a downloaded row with NULLs --------------------------------------------------------------

struct NullCase {
    TabKind tab;
    QStringList before;  // makes columns of the downloaded row 1001 NULL (or a code no item has)
    // Some entries are not empty on purpose. LoggedBy expects "0.0" for a stored zero, so a form
    // that treated zero like NULL would fail, and samples expects its id beside the emptied mass.
    std::vector<std::pair<QString, QString>> shownEmpty;    // line or text inputs that show the NULLs
    // A NULL shows an empty label, and a code without a catalog item shows the code itself, such
    // as 9999.
    std::vector<std::pair<QString, QString>> shownSelects;  // pick-lists: what they show
    std::vector<Act> edits;
    QString updatedText;
    // Each name is checked on its own through typeOf(), so an empty text or a zero written in
    // place of NULL fails.
    QStringList stayNull;                             // columns still NULL once updated
    std::vector<std::pair<QString, QVariant>> after;  // other columns once updated
};

void PrintTo(const NullCase& c, std::ostream* os) {
    *os << c.tab.name;
}

class DownloadedNulls : public TabEdgePaths, public ::testing::WithParamInterface<NullCase> {};

// Only GeolTo is typed, so every other column passes from the row into the form and back
// untouched. That round trip is where a NULL could turn into an empty text or a zero.
TEST_P(DownloadedNulls, ShowEmptyAndStayNullThroughAnUpdate) {
    const NullCase& c = GetParam();
    open(c.tab, c.before);
    // The first listed row has to be the one with Id 1001, since the cases alter that row
    // beforehand and the checks below read it.
    editRow(0);
    for (const auto& [name, text] : c.shownEmpty) {
        // A name may belong to a one-line or a multi-line input. The one-line type is tried first;
        // a QPlainTextEdit is not a QLineEdit, so the search gives null and the other branch takes
        // over. There the assertion ends the test before a null pointer is used.
        if (auto* edit = view_->findChild<QLineEdit*>(name)) {
            EXPECT_EQ(edit->text(), text) << name.toStdString();
        } else {
            ASSERT_NE(textEdit(name), nullptr) << name.toStdString();
            EXPECT_EQ(textEdit(name)->toPlainText(), text) << name.toStdString();
        }
    }
    for (const auto& [name, label] : c.shownSelects) EXPECT_EQ(select(name)->shownLabel(), label) << name.toStdString();
    TabActs::run(navigator(), view_, c.edits);
    press(QStringLiteral("updateButton"));
    expectAlert(QStringLiteral("Success!"), c.updatedText);
    for (const QString& column : c.stayNull) {
        EXPECT_EQ(typeOf(c.tab.table, column, 1001), QStringLiteral("null")) << column.toStdString();
    }
    const Row row = stored(c.tab.table, QStringLiteral("Id = 1001"));
    for (const auto& [column, value] : c.after) EXPECT_EQ(row.value(column), value) << column.toStdString();
    EXPECT_EQ(row.value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(2));
}

// NULL and its lookalikes stand side by side. Lithology expects Lith5Abund to stay NULL and
// Lith2Abund to be 0 after one update; samples expects a NULL Sample_Mass but an empty text in
// Samp_Comments. An update that wrote one kind for the other would fail in either case.
std::vector<NullCase> nullCases() {
    return {
        {loggedBy(),
         {QStringLiteral("UPDATE tb_loggedby SET Geologist = NULL, DateLogged = NULL WHERE Id = 1001")},
         {{QStringLiteral("geolFromEdit"), QStringLiteral("0.0")}},
         {{QStringLiteral("geologistSelect"), QString()}},
         {{Act::Type, QStringLiteral("geolToEdit"), QStringLiteral("110")}},
         QStringLiteral("LoggedBy data has been updated successfully"),
         {QStringLiteral("Geologist"), QStringLiteral("DateLogged")},
         {{QStringLiteral("GeolTo"), 110.0}}},
        // The demo row leaves slots 2 to 5 NULL; a spec code its catalog lacks is kept and
        // shown bare.
        {lithology(),
         {QStringLiteral("UPDATE tb_lithology SET Lith1Spec = 9999, Geology_Comment = NULL, Lith5Abund = NULL "
                         "WHERE Id = 1001")},
         {{QStringLiteral("geology_CommentEdit"), QString()}},
         {{QStringLiteral("lith1SpecSelect"), QStringLiteral("9999")}, {QStringLiteral("lith2SpecSelect"), QString()}},
         {{Act::Type, QStringLiteral("geolToEdit"), QStringLiteral("12")}},
         QStringLiteral("Lithology data has been updated successfully"),
         {QStringLiteral("Geology_Comment"), QStringLiteral("Lith2Spec"), QStringLiteral("Lith3Mod"),
          QStringLiteral("Lith4Color"), QStringLiteral("Lith5Abund")},
         {{QStringLiteral("GeolTo"), 12.0},
          {QStringLiteral("Lith1Spec"), QVariant::fromValue<qint64>(9999)},
          {QStringLiteral("Lith2Abund"), QVariant::fromValue<qint64>(0)}}},
        // The demo row leaves its water columns and measurements NULL.
        {samples(),
         {QStringLiteral("UPDATE tb_sample SET Sample_Mass = NULL WHERE Id = 1001")},
         {{QStringLiteral("sample_MassEdit"), QString()}, {QStringLiteral("idSampleEdit"), QStringLiteral("S-100001")}},
         {},
         {{Act::Type, QStringLiteral("geolToEdit"), QStringLiteral("39.5")}},
         QStringLiteral("Samples data has been updated successfully"),
         {QStringLiteral("Sample_Mass"), QStringLiteral("Aquifer"), QStringLiteral("WaterColor"),
          QStringLiteral("Conductivity_Field"), QStringLiteral("NaCl_Field")},
         {{QStringLiteral("GeolTo"), 39.5}, {QStringLiteral("Samp_Comments"), QStringLiteral("")}}},
        {coreLog(),
         {QStringLiteral("UPDATE tb_geotechcorelog SET Opening = NULL, Roughness = NULL, Alpha = NULL, JCS = NULL, "
                         "Comments = NULL WHERE Id = 1001")},
         {{QStringLiteral("openingEdit"), QString()}, {QStringLiteral("alphaEdit"), QString()}},
         {},
         {{Act::Type, QStringLiteral("geolToEdit"), QStringLiteral("32")}},
         QStringLiteral("Structure data has been updated successfully"),
         {QStringLiteral("Opening"), QStringLiteral("Roughness"), QStringLiteral("Alpha"), QStringLiteral("JCS"),
          QStringLiteral("Comments")},
         {{QStringLiteral("GeolTo"), 32.0}, {QStringLiteral("Beta"), QStringLiteral("120")}}},
    };
}

INSTANTIATE_TEST_SUITE_P(OneTabOfEachGroup, DownloadedNulls, ::testing::ValuesIn(nullCases()),
                         [](const auto& info) { return std::string(info.param.tab.name); });

// --- dates typed in another form -------------------------------------------------------------

// Texts a date field shows but that are no day in its form MM/dd/yyyy.
const QStringList& wrongDates() {
    // Each text fails in its own way: the year first, no leading zeros, a day February lacks, a
    // month 13, a two-digit year, and a month in words. A parser that is lenient in one respect is
    // caught by one of them.
    static const QStringList texts{"2024-03-05", "3/5/2024", "02/30/2024", "13/05/2024", "03/05/24", "March 5"};
    return texts;
}

struct DateCase {
    // Needed beside the tab's own name, because LoggedBy, Samples and Collar each come twice and
    // gtest does not accept two cases of one name.
    const char* name;
    TabKind tab;
    QStringList before;
    int editRow;            // -1: ADD ROW (or SAVE), else Update of that listed row
    // Must leave the date as the only thing wrong with the form; otherwise the alert could be
    // about another field.
    std::vector<Act> fill;  // the rest of a form that stores
    QString field;          // the date field
    QString key;            // its key
    // Can differ from the key, as "Date Logged" does from DateLogged, or be the same, as for
    // Samp_Date.
    QString caption;        // its caption, which the message names
    QString button;
    QString storedText;  // the alert once a right date is typed
    QString where;       // the stored row
    QString column;
};

void PrintTo(const DateCase& c, std::ostream* os) {
    *os << c.name;
}

class DatesInAnotherForm : public TabEdgePaths, public ::testing::WithParamInterface<DateCase> {};

// One form goes through all the wrong texts and then a right one. Since nothing but the date
// changes between the presses, the final success shows that the date alone caused each refusal.
TEST_P(DatesInAnotherForm, AreRefusedNamingTheFieldAndStoreNothing) {
    const DateCase& c = GetParam();
    // A kind without a factory stands for the collar form, which needs its own tables and no list.
    if (c.tab.make) {
        open(c.tab, c.before);
    } else {
        // The collar's own form.
        StandInData::copyTables(collarTabTables());
        StandInData::copyCollar(kCollar, {});
        auto* state =
            new CollarTabState(CollarContext{kCollar, 0.0, {}, {}}, [this](bool value) { calls.push_back(value); });
        // Set before the view is built on the state, as in samples().
        state->setClock([] { return kOpened; });
        showView(new CollarTab(state));
    }
    if (c.editRow >= 0) editRow(c.editRow);
    TabActs::run(navigator(), view_, c.fill);
    // Fetched by key before any wrong date is typed, so the label has to exist while it is still
    // hidden. The same pointer is used to the end, which requires the form to keep its labels
    // through the refused presses.
    QLabel* mark = view_->form()->errorLabel(c.key);
    ASSERT_NE(mark, nullptr);
    // A copy of the whole table, so the comparison after each press catches a changed row as well
    // as an added one.
    const Rows before = rows(c.tab.table);
    for (const QString& wrong : wrongDates()) {
        SCOPED_TRACE(wrong.toStdString());
        TabActs::run(navigator(), view_, {{Act::Date, c.field, wrong}});
        QCoreApplication::processEvents();  // the form lays the shown mark out
        EXPECT_TRUE(mark->isVisible());
        EXPECT_EQ(mark->text(), QStringLiteral("Enter the date as MM/dd/yyyy"));
        // The mark does not replace the refusal: with the mark already showing, the button must
        // still answer with the alert and write nothing.
        press(c.button);
        expectAlert(QStringLiteral("Incorrect data"),
                    QStringLiteral("The %1 must be a date in the form MM/dd/yyyy.").arg(c.caption));
        EXPECT_EQ(rows(c.tab.table), before);
    }
    // The typed 03/15/2024 must clear the mark and be stored as 2024-03-15 00:00:00.000, so the
    // form's order of month, day and year is turned into the stored one.
    TabActs::run(navigator(), view_, {{Act::Date, c.field, QStringLiteral("03/15/2024")}});
    QCoreApplication::processEvents();
    EXPECT_FALSE(mark->isVisible());
    press(c.button);
    expectAlert(QStringLiteral("Success!"), c.storedText);
    // Compared as text, including the midnight time, so a date stored in the form's own order
    // would fail.
    EXPECT_EQ(stored(c.tab.table, c.where).value(c.column), QVariant(QStringLiteral("2024-03-15 00:00:00.000")));
}

// LoggedByAddRow deletes row 1002 so that the last row ends at 120 and a new one to 130 fits after
// it; "GeolTo = 130" then finds it. The update cases need no other typing, as the edit fill
// already makes the form complete.
std::vector<DateCase> dateCases() {
    // The empty last member is what sends the test to the collar branch; the table name is still
    // used to compare and read the rows.
    const TabKind collar{"Collar", QStringLiteral("tb_collar"), {}, {}, {}};
    const QString addRow = QStringLiteral("addRowButton");
    const QString update = QStringLiteral("updateButton");
    return {
        {"CollarDateStart",
         collar,
         {},
         -1,
         {},
         QStringLiteral("dateStartDateField"),
         QStringLiteral("DateStart"),
         QStringLiteral("Date Start"),
         QStringLiteral("saveCollarDataButton"),
         QStringLiteral("Collar data has been saved successfully."),
         QStringLiteral("id = 500"),
         QStringLiteral("DateStart")},
        {"CollarDateEnd",
         collar,
         {},
         -1,
         {},
         QStringLiteral("dateEndDateField"),
         QStringLiteral("DateEnd"),
         QStringLiteral("Date End"),
         QStringLiteral("saveCollarDataButton"),
         QStringLiteral("Collar data has been saved successfully."),
         QStringLiteral("id = 500"),
         QStringLiteral("DateEnd")},
        {"LoggedByAddRow",
         loggedBy(),
         {QStringLiteral("DELETE FROM tb_loggedby WHERE Id = 1002")},
         -1,
         {{Act::Type, QStringLiteral("geolToEdit"), QStringLiteral("130")}},
         QStringLiteral("dateLoggedDateField"),
         QStringLiteral("DateLogged"),
         QStringLiteral("Date Logged"),
         addRow,
         QStringLiteral("LoggedBy data has been saved successfully"),
         QStringLiteral("GeolTo = 130"),
         QStringLiteral("DateLogged")},
        {"LoggedByUpdate",
         loggedBy(),
         {},
         0,
         {},
         QStringLiteral("dateLoggedDateField"),
         QStringLiteral("DateLogged"),
         QStringLiteral("Date Logged"),
         update,
         QStringLiteral("LoggedBy data has been updated successfully"),
         QStringLiteral("Id = 1001"),
         QStringLiteral("DateLogged")},
        {"SamplesAddRow",
         samples(),
         {},
         -1,
         {{Act::Type, QStringLiteral("geolToEdit"), QStringLiteral("86")},
          {Act::Type, QStringLiteral("idSampleEdit"), QStringLiteral("S-200001")}},
         QStringLiteral("samp_DateDateField"),
         QStringLiteral("Samp_Date"),
         QStringLiteral("Samp_Date"),
         addRow,
         QStringLiteral("Samples data has been saved successfully"),
         QStringLiteral("idSample = 'S-200001'"),
         QStringLiteral("Samp_Date")},
        {"SamplesUpdate",
         samples(),
         {},
         0,
         {},
         QStringLiteral("dispatchDateDateField"),
         QStringLiteral("DispatchDate"),
         QStringLiteral("Dispatch Date"),
         update,
         QStringLiteral("Samples data has been updated successfully"),
         QStringLiteral("Id = 1001"),
         QStringLiteral("DispatchDate")},
    };
}

INSTANTIATE_TEST_SUITE_P(DrillingAndSampling, DatesInAnotherForm, ::testing::ValuesIn(dateCases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace TabEdgePathsCases
}  // namespace kelmaro::test
