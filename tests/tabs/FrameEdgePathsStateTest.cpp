// The frame's promise that what the form shows is what is stored, through the tabs' states
// without a window, on the demo collar DH-001 (250.5 deep, dated 2024-03-05 to 2024-03-19) in a
// real local database: edit mode across a reload, NULLs through an edit, dates only in their
// field's form, sums and bounds compared as typed, and lists with a catalog missing.

#include "controllers/DBKelmaro.h"
#include "support/GeologyRows.h"
#include "support/SamplingRows.h"
#include "support/StandInSchema.h"
#include "support/TabCollarHome.h"
#include "tabs/AlterationTypeTabState.h"
#include "tabs/CollarTabState.h"
#include "tabs/DownholeSurveysTabState.h"
#include "tabs/GeoTechLostCoreTabState.h"
#include "tabs/Geotech1CoreRunsTabState.h"
#include "tabs/GeotechCoreLogTabState.h"
#include "tabs/LithologyTabState.h"
#include "tabs/LoggedByTabState.h"
#include "tabs/MineralisationTabState.h"
#include "tabs/SamplesQCTabState.h"
#include "tabs/SamplesTabState.h"
#include "tabs/SpecificGravityState.h"
#include "tabs/StructureTabState.h"
#include "tabs/TabTexts.h"

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

namespace kelmaro::test {
namespace FrameEdgePathsStateCases {

// The collar context takes the last day third and the first day fourth, so the pair is passed end
// first. Swapped, the collar's date range would run backwards.
const QString kDateEnd = QStringLiteral("2024-03-19 00:00:00.000");
const QString kDateStart = QStringLiteral("2024-03-05 00:00:00.000");
// A fixed moment inside the collar's range, 5 to 19 March, handed to the samples tab as its clock
// so that its results do not depend on the day the tests run.
const QDateTime kOpened(QDate(2024, 3, 12), QTime(10, 0));

// One tab's state on the demo collar and the tables it reads.
struct StateKind {
    // Becomes part of the generated test names, so it may hold only letters, digits and
    // underscores, and two cases of one suite must not end up with the same full name.
    const char* name;
    QString table;
    QStringList catalogs;
    // Hands over a bare pointer that the caller owns: open() puts it into the fixture's state, and
    // the date tests wrap it in a unique_ptr of their own. The state is not started yet.
    std::function<TabState*()> make;
};

StateKind loggedBy() {
    return {"LoggedBy",
            QStringLiteral("tb_loggedby"),
            {QStringLiteral("cat_geologist"), QStringLiteral("tb_projects"), QStringLiteral("tb_company_geologist")},
            [] {
                return new LoggedByTabState(CollarContext{500, 250.5, kDateEnd, kDateStart}, {});
            }};
}
StateKind structure() {
    return {"Structure", QStringLiteral("tb_structure"), {QStringLiteral("cat_structype")}, [] {
                return new StructureTabState(CollarContext{500, 250.5, {}, {}}, {});
            }};
}
StateKind lithology() {
    return {"Lithology",
            QStringLiteral("tb_lithology"),
            {QStringLiteral("cat_lithlocal"), QStringLiteral("cat_lithcontact"), QStringLiteral("cat_lith1abund"),
             QStringLiteral("cat_lithspec"), QStringLiteral("cat_lithmod"), QStringLiteral("cat_lithcolormod"),
             QStringLiteral("cat_lithcolor"), QStringLiteral("cat_lithology_category")},
            [] {
                return new LithologyTabState(CollarContext{500, 250.5, {}, {}}, {});
            }};
}
StateKind alterationType() {
    return {"AlterationType", QStringLiteral("tb_alterationtype"), GeologyRows::alterationTypeCatalogs(), [] {
                return new AlterationTypeTabState(CollarContext{500, 250.5, {}, {}}, {});
            }};
}
StateKind mineralisation() {
    return {"Mineralisation", QStringLiteral("tb_mineralisation"), GeologyRows::mineralisationCatalogs(), [] {
                return new MineralisationTabState(CollarContext{500, 250.5, {}, {}}, {});
            }};
}
// The clock is set inside make, before anyone calls start(), so whatever the tab works out from
// the time while starting already sees 12 March.
StateKind samples() {
    return {"Samples", QStringLiteral("tb_sample"), SamplingRows::samplesCatalogs(), [] {
                auto* state = new SamplesTabState(CollarContext{500, 250.5, kDateEnd, kDateStart}, {});
                state->setClock([] { return kOpened; });
                return state;
            }};
}
// The depth is 0.0 here because the one test that opens this kind only reloads its list and runs
// no checks against a depth.
StateKind samplesQC() {
    return {"SamplesQC", QStringLiteral("tb_sampqc"), SamplingRows::qcCatalogs(), [] {
                return new SamplesQCTabState(CollarContext{500, 0.0, {}, {}}, {});
            }};
}
StateKind specificGravity() {
    return {"SpecificGravity", QStringLiteral("tb_specificgravity"), {}, [] {
                return new SpecificGravityState(CollarContext{500, 250.5, {}, {}}, {});
            }};
}
StateKind coreRuns() {
    return {"CoreRuns",
            QStringLiteral("tb_geotechcorerun"),
            {QStringLiteral("cat_lithspec"), QStringLiteral("cat_rock_strength"), QStringLiteral("cat_hardness"),
             QStringLiteral("cat_alterationgrade"), QStringLiteral("cat_weathering")},
            [] {
                return new Geotech1CoreRunsTabState(CollarContext{500, 250.5, {}, {}}, {});
            }};
}
StateKind coreLog() {
    return {"CoreLog",
            QStringLiteral("tb_geotechcorelog"),
            {QStringLiteral("cat_structype"), QStringLiteral("cat_roughness"), QStringLiteral("cat_cementtype"),
             QStringLiteral("cat_weathering"), QStringLiteral("cat_alterationgrade"), QStringLiteral("cat_hardness"),
             QStringLiteral("cat_rock_strength")},
            [] {
                return new GeotechCoreLogTabState(CollarContext{500, 250.5, {}, {}}, {});
            }};
}
StateKind lostCore() {
    return {"LostCore", QStringLiteral("tb_lostcore"), {}, [] {
                return new GeoTechLostCoreTabState(CollarContext{500, 250.5, {}, {}}, {});
            }};
}

class FrameEdgePaths : public TabCollarHome {
protected:
    // Brings a tab up in a fixed order: collar, catalogs and table first, then the statements in
    // before, and only then the state and its start(). Rows changed by before are therefore what
    // the first list shows. Run after start(), they would be missed until the next reload.
    TabState& open(const StateKind& kind, const QStringList& before = {}) {
        loadCollar(kCollar, kind.catalogs, {kind.table});
        for (const QString& statement : before) db()->exec(statement);
        state.reset(kind.make());
        state->start();
        return *state;
    }
    // Reads the row straight from the database, past the tab, so a test sees what was written and
    // not what the form holds. A missing row is reported as a failure and answered with an empty
    // Row, which lets the test run on without touching a result that is not there.
    Row stored(const QString& table, qint64 id) {
        const Rows found = db()->query(QStringLiteral("SELECT * FROM %1 WHERE Id = ?").arg(table), {id});
        EXPECT_EQ(found.size(), 1u) << id;
        return found.empty() ? Row{} : found.front();
    }
    // Asks the database for the storage type and not the value, because a NULL and an empty text
    // can look alike once read into a string: NULL answers "null", an empty text "text". A missing
    // row answers "no row", which can never pass for "null".
    QString typeOf(const QString& table, const QString& column, qint64 id) {
        const Rows found =
            db()->query(QStringLiteral("SELECT typeof(\"%1\") FROM %2 WHERE Id = ?").arg(column, table), {id});
        return found.empty() ? QStringLiteral("no row") : found.front().valueAt(0).toString();
    }

    // Owned by the fixture and replaced by each open(). Tests that need several tabs or another
    // collar depth build their own states and leave this one empty.
    std::unique_ptr<TabState> state;
};

// --- edit mode across a reload ---------------------------------------------------------------

struct ReloadCase {
    StateKind kind;
    qint64 editId;
    // Must differ from editId: the edited row has to outlive the delete for update() to have
    // something to write.
    qint64 deleteId;
    const char* geolTo;  // typed into the edited row
    // Compared as a number with the text the form shows, so the way the form writes its decimals
    // does not matter.
    double geolFrom;     // the edited row's own
};

// GoogleTest finds this overload through the argument's namespace and prints the tab's name for a
// failing case. Without it the parameter would be dumped as raw bytes, so it has to stay in the
// same namespace as the struct.
void PrintTo(const ReloadCase& c, std::ostream* os) {
    *os << c.kind.name;
}

// Only the parameter interface is added, since the fixture already is a test. TestWithParam would
// bring in a second test base class.
class EditAcrossAReload : public FrameEdgePaths, public ::testing::WithParamInterface<ReloadCase> {};

TEST_P(EditAcrossAReload, LeavesTheFormAloneAndUpdateWritesTheEditedRow) {
    const ReloadCase& c = GetParam();
    open(c.kind);
    // The row is selected first, because chooseEdit() takes no id and fills the form from the
    // current selection.
    state->_getSelectedRowInfo(c.editId);
    state->chooseEdit();
    ASSERT_TRUE(state->editMode());
    state->userEdited(QStringLiteral("GeolTo"), QString::fromLatin1(c.geolTo));
    // Kept as text, so that after the reloads the field must match character for character and not
    // merely in value.
    const QString geolFrom = state->text(QStringLiteral("GeolFrom"));
    ASSERT_EQ(geolFrom.toDouble(), c.geolFrom);
    // Counted before the delete. The plain reload after it removes nothing more, so the list must
    // end exactly one shorter.
    const size_t listed = state->records().size();
    // Another row goes, and the list is pulled again: the list follows, the form stays.
    ASSERT_TRUE(state->deleteAndReload(c.deleteId));
    // Deleting has already pulled the list once. A plain reload is a separate way to the same list
    // and must leave the edit alone as well.
    ASSERT_TRUE(state->reload());
    EXPECT_EQ(state->records().size(), listed - 1);
    EXPECT_TRUE(state->editMode());
    EXPECT_EQ(state->text(QStringLiteral("GeolFrom")), geolFrom);
    EXPECT_EQ(state->text(QStringLiteral("GeolTo")), QString::fromLatin1(c.geolTo));
    // update() is a coroutine; waitFor keeps the event loop running until it has finished, so the
    // lines below read the final state of both form and database.
    QCoro::waitFor(state->update());
    EXPECT_FALSE(state->editMode());
    const Row row = stored(c.kind.table, c.editId);
    // The start depth was never typed, so this shows that the update wrote back the edited row's
    // own value and not one a reload had put into the form.
    EXPECT_EQ(row.value(QStringLiteral("GeolFrom")).toDouble(), c.geolFrom);
    EXPECT_EQ(row.value(QStringLiteral("GeolTo")).toDouble(), QString::fromLatin1(c.geolTo).toDouble());
    EXPECT_EQ(row.value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(2));
}

INSTANTIATE_TEST_SUITE_P(
    IntervalTabs, EditAcrossAReload,
    ::testing::Values(ReloadCase{loggedBy(), 1001, 1002, "110", 0},
                      // empties GeolFrom before each reload
                      ReloadCase{structure(), 1001, 1003, "45.3", 45.2}, ReloadCase{lithology(), 1001, 1003, "12", 0},
                      ReloadCase{alterationType(), 1001, 1002, "59", 12.5},
                      ReloadCase{mineralisation(), 1001, 1002, "59", 38}, ReloadCase{samples(), 1001, 1004, "39.5", 38},
                      ReloadCase{coreRuns(), 1001, 1003, "32.5", 30}, ReloadCase{coreLog(), 1001, 1002, "32.5", 30}),
    [](const auto& info) { return std::string(info.param.kind.name); });

// The samples tab suggests the next sample id at each reload, but not into a row being edited.
TEST_F(FrameEdgePaths, AReloadSuggestsNoSampleIdIntoTheEditedRow) {
    // Gives the collar's samples numeric ids built from their row ids: row 1001 gets 1001001 and
    // row 1004 gets 1001004. The suggestion expected next is one above the latter, 1001005. It
    // runs before the tab starts, so the very first suggestion already counts from these ids.
    open(samples(), {QStringLiteral("UPDATE tb_sample SET idSample = '100' || Id WHERE IdCollar = 500")});
    EXPECT_EQ(state->text(QStringLiteral("idSample")), QStringLiteral("1001005"));
    state->_getSelectedRowInfo(1001);
    state->chooseEdit();
    EXPECT_EQ(state->text(QStringLiteral("idSample")), QStringLiteral("1001001"));
    // Row 1003 is neither the edited row nor the one with id 1001004, so the delete forces a
    // reload without changing what the next suggestion should be.
    ASSERT_TRUE(state->deleteAndReload(1003));
    EXPECT_EQ(state->text(QStringLiteral("idSample")), QStringLiteral("1001001"));
    // Once the edit is written, the next reload suggests again.
    QCoro::waitFor(state->update());
    // No reload is called here: a stored update refreshes the tab by itself, and with edit mode
    // over the suggestion replaces the edited row's id.
    EXPECT_EQ(state->text(QStringLiteral("idSample")), QStringLiteral("1001005"));
}

// --- NULLs through an edit ---------------------------------------------------------------------

struct NullCase {
    StateKind kind;
    // Put into the SQL and used as the field's key in the form, so the column and the field must
    // share this name.
    const char* column;  // NULL in the downloaded row 1001, its field empty
    const char* typed;   // what the user then types into it instead
    // Carries the type the database gives back and not just the value: Alpha of the core log
    // returns as the text "40", while Opening of the same table returns as the number 1.5.
    QVariant written;    // and what that stores
};

void PrintTo(const NullCase& c, std::ostream* os) {
    *os << c.kind.name << "." << c.column;
}

class NullThroughAnEdit : public FrameEdgePaths, public ::testing::WithParamInterface<NullCase> {};

// Three rounds on the same row: saved untouched, typed and cleared, then typed. A stored update
// ends edit mode, so each round has to select the row and choose edit again. The order matters,
// since the last round is the one that replaces the NULL the first two rely on.
TEST_P(NullThroughAnEdit, ShowsEmptyStaysNullAndOtherwiseStoresWhatIsTyped) {
    const NullCase& c = GetParam();
    const QString column = QString::fromLatin1(c.column);
    // The NULL is written before the tab starts, so the form meets it as it would meet a
    // downloaded one. Table and column go in through arg() because SQL parameters can stand only
    // for values.
    open(c.kind, {QStringLiteral("UPDATE %1 SET \"%2\" = NULL WHERE Id = 1001").arg(c.kind.table, column)});
    ASSERT_TRUE(state->editFill(1001));
    state->_getSelectedRowInfo(1001);
    state->chooseEdit();  // the edit fill again, as "Edit record" runs it
    EXPECT_EQ(state->text(column), QString());
    // The field's text is empty, yet the map for the update must hold a null value. An empty text
    // here would turn the NULL into a stored empty string.
    EXPECT_TRUE(state->buildRowMap(MapMode::Update).value(column).isNull());
    QCoro::waitFor(state->update());
    // A refused update would leave the row untouched, and the NULL check below would pass for the
    // wrong reason. Leaving edit mode proves that the row was really written; if not, the error
    // list says why.
    ASSERT_FALSE(state->editMode()) << state->errorList().toStdString();
    EXPECT_EQ(typeOf(c.kind.table, column, 1001), QStringLiteral("null"));

    // Typed and cleared again, the field still shows the NULL: it stays.
    ASSERT_TRUE(state->editFill(1001));
    state->_getSelectedRowInfo(1001);
    state->chooseEdit();
    state->userEdited(column, QString::fromLatin1(c.typed));
    // What counts is the field's content when the update runs, not whether it was touched on the
    // way.
    state->userEdited(column, QString());
    QCoro::waitFor(state->update());
    EXPECT_EQ(typeOf(c.kind.table, column, 1001), QStringLiteral("null"));

    // Anything typed is written as typed.
    state->_getSelectedRowInfo(1001);
    state->chooseEdit();
    state->userEdited(column, QString::fromLatin1(c.typed));
    QCoro::waitFor(state->update());
    // For the lithology abundance this is a translation and not a copy: the user types the
    // percentage 0 and the row must hold the code 2.
    EXPECT_EQ(stored(c.kind.table, 1001).value(column), c.written);
}

// Lithology, samples and the core log appear with several columns, so the column is joined to the
// tab's name to keep the test names unique, as in Lithology_Lith5Abund.
INSTANTIATE_TEST_SUITE_P(
    EveryKindOfField, NullThroughAnEdit,
    ::testing::Values(NullCase{loggedBy(), "Geologist", "4", QVariant::fromValue<qint64>(4)},
                      NullCase{lithology(), "Lith2Spec", "44", QVariant::fromValue<qint64>(44)},
                      // an abundance the form shows as a percentage and stores as its code
                      NullCase{lithology(), "Lith5Abund", "0", QVariant::fromValue<qint64>(2)},
                      NullCase{lithology(), "Geology_Comment", "Sheared", QStringLiteral("Sheared")},
                      NullCase{mineralisation(), "Mineral3_Percent", "5", QVariant::fromValue<qint64>(5)},
                      NullCase{samples(), "Sample_Mass", "4.5", 4.5},
                      NullCase{samples(), "DisparchID", "DSP-9", QStringLiteral("DSP-9")},
                      NullCase{specificGravity(), "Length", "0.15", 0.15},
                      NullCase{coreRuns(), "Longest_Piece", "0.5", 0.5},
                      NullCase{coreLog(), "Alpha", "40", QStringLiteral("40")},
                      NullCase{coreLog(), "Opening", "1.5", 1.5},
                      NullCase{lostCore(), "LostCoreComments", "Vug", QStringLiteral("Vug")}),
    [](const auto& info) { return std::string(info.param.kind.name) + "_" + info.param.column; });

// A date column that is NULL stays NULL; one whose field gets a date stores it.
struct NullDateCase {
    StateKind kind;
    const char* column;
};

void PrintTo(const NullDateCase& c, std::ostream* os) {
    *os << c.kind.name << "." << c.column;
}

class NullDateThroughAnEdit : public FrameEdgePaths, public ::testing::WithParamInterface<NullDateCase> {};

// Two rounds on one row: an update with the date left alone, then one with a date chosen. The
// second selects the row anew because the first update has ended edit mode.
TEST_P(NullDateThroughAnEdit, StaysNullUnlessADateIsChosen) {
    const NullDateCase& c = GetParam();
    const QString column = QString::fromLatin1(c.column);
    open(c.kind, {QStringLiteral("UPDATE %1 SET \"%2\" = NULL WHERE Id = 1001").arg(c.kind.table, column)});
    state->_getSelectedRowInfo(1001);
    state->chooseEdit();
    EXPECT_EQ(state->text(column), QString());
    // The field must not fall back on a date of its own, such as the current day; an update would
    // then store a day nobody chose.
    EXPECT_FALSE(state->dateTime(column).isValid());
    QCoro::waitFor(state->update());
    EXPECT_EQ(typeOf(c.kind.table, column, 1001), QStringLiteral("null"));
    state->_getSelectedRowInfo(1001);
    state->chooseEdit();
    state->userChoseDate(column, QStringLiteral("03/15/2024"));
    QCoro::waitFor(state->update());
    // The form's month, day, year text is turned round for storage and gets midnight as its time:
    // 03/15/2024 becomes 2024-03-15 00:00:00.000. The day lies within the collar's 5 to 19 March.
    EXPECT_EQ(stored(c.kind.table, 1001).value(column), QVariant(QStringLiteral("2024-03-15 00:00:00.000")));
}

INSTANTIATE_TEST_SUITE_P(DatedTabs, NullDateThroughAnEdit,
                         ::testing::Values(NullDateCase{loggedBy(), "DateLogged"}, NullDateCase{samples(), "Samp_Date"},
                                           NullDateCase{samples(), "DispatchDate"}),
                         [](const auto& info) { return std::string(info.param.kind.name) + "_" + info.param.column; });

// --- dates only in their field's form ------------------------------------------------------------

TEST_F(FrameEdgePaths, ADateFieldTakesOnlyARealDayInItsForm) {
    // The tables of all the tabs below are loaded once, because this test makes its states itself
    // and does not go through open().
    loadCollar(kCollar, collarTabTables(),
               {QStringLiteral("tb_loggedby"), QStringLiteral("tb_downholesurveys"), QStringLiteral("tb_sample")});
    struct Field {
        std::function<TabState*()> make;
        const char* key;
        // The name the refusal uses for the field, which is not always its key: DateStart is
        // called "Date Start", while Samp_Date keeps its key.
        const char* caption;
    };
    const Field fields[] = {
        {[] {
             return new CollarTabState(CollarContext{500, 0.0, {}, {}}, {});
         },
         "DateStart", "Date Start"},
        {[] {
             return new CollarTabState(CollarContext{500, 0.0, {}, {}}, {});
         },
         "DateEnd", "Date End"},
        {loggedBy().make, "DateLogged", "Date Logged"},
        {[] {
             return new DownholeSurveysTabState(CollarContext{500, 250.5, kDateEnd, kDateStart}, {});
         },
         "Surv_Date", "Survey Date"},
        {samples().make, "Samp_Date", "Samp_Date"},
        {samples().make, "DispatchDate", "Dispatch Date"},
    };
    struct Text {
        const char* shown;
        // Says only whether the text can be read as a date or as no date, not whether the day
        // suits the collar: 02/29/2024 is taken although it lies before the collar's first day.
        bool taken;
    };
    // An empty field and blanks around a date are accepted. 02/29/2024 is a real day because 2024
    // is a leap year, while 02/30 is not and 13/05 has no such month. Month and day need two
    // digits and the year exactly four, so 3/5/2024, 03/05/24 and 03/05/02024 are all refused.
    const Text texts[] = {
        {"03/15/2024", true},   {"", true},
        {" 03/15/2024 ", true}, {"02/29/2024", true},
        {"2024-03-05", false},  {"3/5/2024", false},
        {"03/5/2024", false},   {"02/30/2024", false},
        {"13/05/2024", false},  {"00/05/2024", false},
        {"03/05/24", false},    {"03/05/02024", false},
        {"03-05-2024", false},  {"March 5", false},
        {"03/05/2024x", false},
    };
    for (const Field& f : fields) {
        const QString key = QString::fromLatin1(f.key);
        const QString refusal = QStringLiteral("The %1 must be a date in the form MM/dd/yyyy.").arg(f.caption);
        // One tab takes all the texts of a field in turn, so a good date after a bad one also
        // shows that no earlier error lingers.
        std::unique_ptr<TabState> tab(f.make());
        tab->start();
        const FieldSpec* spec = tab->description().field(key);
        // The loop below dereferences the spec, so an unknown key has to end the test here.
        ASSERT_NE(spec, nullptr) << f.key;
        for (const Text& t : texts) {
            SCOPED_TRACE(std::string(f.key) + " \"" + t.shown + "\"");
            tab->userChoseDate(key, QString::fromLatin1(t.shown));
            EXPECT_EQ(TabState::dateTextReadable(tab->text(key)), t.taken);
            EXPECT_EQ(tab->fieldError(*spec), t.taken ? QString() : QStringLiteral("Enter the date as MM/dd/yyyy"));
            // Both kinds of check run on the same text, since saving and updating go through
            // separate calls and a date refused by one must not slip through the other.
            const Verdict save = tab->runChecks(tab->buildCheckMap(MapMode::Save));
            const Verdict update = tab->runUpdateChecks(tab->buildCheckMap(MapMode::Update));
            if (t.taken) {
                // A readable date may still meet other refusals, for instance over fields left
                // empty, so only this one message is ruled out.
                EXPECT_NE(save.hardText, refusal);
                EXPECT_NE(update.hardText, refusal);
            } else {
                EXPECT_EQ(save.hardTitle, QStringLiteral("Incorrect data"));
                EXPECT_EQ(save.hardText, refusal);
                EXPECT_EQ(update.hardText, refusal);
            }
        }
    }
}

// A refused date stores nothing: not as an empty date, not as NULL, not as the collar's lower
// bound gone.
TEST_F(FrameEdgePaths, ASaveWithADateInAnotherFormStoresNothing) {
    loadCollar(kCollar, collarTabTables(), {QStringLiteral("tb_loggedby")});
    // The whole table is kept, so a changed value in any column shows up, and so does an added or
    // lost row.
    const Rows collarBefore = rows(QStringLiteral("tb_collar"));
    CollarTabState collar(CollarContext{500, 0.0, {}, {}}, {});
    collar.start();
    // The same day the collar already starts on, written in another form, so only the form can be
    // what is wrong with it.
    collar.userChoseDate(QStringLiteral("DateStart"), QStringLiteral("2024-03-05"));
    QCoro::waitFor(collar.save());
    EXPECT_EQ(rows(QStringLiteral("tb_collar")), collarBefore);

    const Rows loggedBefore = rows(QStringLiteral("tb_loggedby"));
    std::unique_ptr<TabState> logged(loggedBy().make());
    logged->start();
    // Equal to the collar's depth and so not beyond it, which keeps the depth out of the question.
    logged->userEdited(QStringLiteral("GeolTo"), QStringLiteral("250.5"));
    logged->userChoseDate(QStringLiteral("DateLogged"), QStringLiteral("2024-03-15"));
    QCoro::waitFor(logged->save());
    logged->_getSelectedRowInfo(1001);
    logged->chooseEdit();
    // Refused for the missing zero in the month. The save above failed on a different form, and
    // the same state now goes on to an edit, so both ways of writing are tried against one
    // snapshot.
    logged->userChoseDate(QStringLiteral("DateLogged"), QStringLiteral("3/15/2024"));
    QCoro::waitFor(logged->update());
    // A refused update keeps the form in edit mode, so the user can correct the date and try
    // again.
    EXPECT_TRUE(logged->editMode());
    EXPECT_EQ(rows(QStringLiteral("tb_loggedby")), loggedBefore);
}

// --- sums and bounds compared as typed -------------------------------------------------------

TEST_F(FrameEdgePaths, TheMineralPercentSumIsComparedAfterRounding) {
    struct Case {
        // Typed in order into Mineral1_Percent, Mineral2_Percent and so on; the remaining fields
        // stay empty.
        std::vector<const char*> percents;
        bool refused;
    };
    // The rounding may only absorb binary noise. 50 and 50.000001 make 100.000001 and must be
    // refused, so at least six decimals have to survive; rounding to three would give 100.000 and
    // let the pair through.
    const Case cases[] = {
        {{"0.2", "83.9", "15.9"}, false},  // 100.00000000000001 in binary
        {{"0.2", "84.4", "15.4"}, false},
        {{"33.3", "33.3", "33.4"}, false},
        {{"100"}, false},
        {{"50", "50.000001"}, true},
        {{"60", "40.1"}, true},
    };
    open(mineralisation());
    const QString sumText = QStringLiteral("The Mineral % sum must not exceed 100.");
    const auto fill = [this](const std::vector<const char*>& percents) {
        // All twelve fields are emptied first because the cases share one form. Without this, the
        // single 100 would be added to the 33.3 and 33.4 left by the case before it and come to
        // 166.7.
        for (int n = 1; n <= 12; ++n) state->setText(QStringLiteral("Mineral%1_Percent").arg(n), QString());
        state->setText(QStringLiteral("GeolTo"), QStringLiteral("150"));
        for (size_t i = 0; i < percents.size(); ++i) {
            state->setText(QStringLiteral("Mineral%1_Percent").arg(i + 1), QString::fromLatin1(percents[i]));
        }
    };
    for (const Case& c : cases) {
        fill(c.percents);
        const Verdict verdict = state->runChecks(state->buildCheckMap(MapMode::Save));
        // Compares the exact message and not merely whether there is one, so a refusal for another
        // reason does not count as the sum being refused.
        EXPECT_EQ(verdict.hardText == sumText, c.refused) << c.percents.front() << " " << c.percents.size();
    }
    // A split that adds up to 100 only after rounding is stored.
    fill(cases[0].percents);
    // The full save, with its own run of the checks, on the sum that is a hair above 100 in
    // binary. The table is expected to hold 3 rows once this one is in.
    QCoro::waitFor(state->save());
    EXPECT_EQ(rows(QStringLiteral("tb_mineralisation")).size(), 3u);
}

// The checks see the number as typed; only the stored map rounds it to three decimals.
TEST_F(FrameEdgePaths, AnUpdateChecksTheTypedNumberNotItsRounding) {
    struct Case {
        const char* geolTo;
        bool stored;
        // Read only for the cases that are stored, so the refused one leaves it empty.
        QVariant written;
    };
    const Case cases[] = {
        {"150.0004", false, {}},
        {"150", true, 150.0},
        {"149.9996", true, 150.0},
    };
    loadCollar(kCollar, loggedBy().catalogs, {QStringLiteral("tb_loggedby")});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.geolTo);
        // Each round starts from 120, since a stored case leaves 150 behind. The refused case can
        // then show that the old value is still there.
        db()->exec(QStringLiteral("UPDATE tb_loggedby SET GeolTo = 120 WHERE Id = 1001"));
        // Built by hand because the collar has to be 150 deep here, right at the typed numbers,
        // and not 250.5 as in the shared recipe.
        LoggedByTabState logged(CollarContext{500, 150, kDateEnd, kDateStart}, {});
        logged.start();
        logged._getSelectedRowInfo(1001);
        logged.chooseEdit();
        logged.userEdited(QStringLiteral("GeolTo"), QString::fromLatin1(c.geolTo));
        // All three are stored as 150.000; only the one beyond the collar as typed is refused.
        EXPECT_EQ(logged.buildRowMap(MapMode::Update).value(QStringLiteral("GeolTo")),
                  QVariant(QStringLiteral("150.000")));
        QCoro::waitFor(logged.update());
        // Edit mode doubles as the outcome: it ends when the row is stored and stays on when the
        // update is refused.
        EXPECT_EQ(logged.editMode(), !c.stored);
        if (!c.stored) {
            EXPECT_EQ(logged.errorList(), QStringLiteral("\u2022 The value of GeolTo cannot be greater than "
                                                         "TotalDepth(150.0) of Collar.\n"));
            EXPECT_EQ(stored(QStringLiteral("tb_loggedby"), 1001).value(QStringLiteral("GeolTo")), QVariant(120.0));
        } else {
            // 149.9996 passes the check as typed and is then rounded to three decimals, so the row
            // holds 150.0 just as it does for a typed 150.
            EXPECT_EQ(stored(QStringLiteral("tb_loggedby"), 1001).value(QStringLiteral("GeolTo")), c.written);
        }
    }
}

// 360.0004 is above the limit, but rounded to three decimals it is 360.000, which the range still
// allows. A check on the rounded number would let it pass, so the refusal shows that the typed one
// is used.
TEST_F(FrameEdgePaths, TheCollarsAzimuthIsCheckedAsTyped) {
    loadCollar(kCollar, collarTabTables(), {});
    CollarTabState collar(CollarContext{500, 0.0, {}, {}}, {});
    collar.start();
    collar.setText(QStringLiteral("Azimuth"), QStringLiteral("360.0004"));
    const Verdict verdict = collar.runChecks(collar.buildCheckMap(MapMode::Update));
    EXPECT_EQ(verdict.hardText, QStringLiteral("Azimuth out of range (0 to 360)."));
    EXPECT_EQ(collar.buildRowMap(MapMode::Update).value(QStringLiteral("Azimuth")),
              QVariant(QStringLiteral("360.000")));
}

// --- lists with a catalog missing ------------------------------------------------------------

TEST_F(FrameEdgePaths, AMissingCatalogLeavesTheListAndItsRulesStanding) {
    // The samples list: the rows, the last GeolTo, the prefill and the gap rule.
    open(samples());
    // Taken while the catalog still exists, as the measure for the list pulled without it.
    const size_t all = state->records().size();
    // Dropped only after the tab has started, so the reload below is the first to run without the
    // catalog.
    StandInSchema::drop(QStringLiteral("cat_lab"));
    // Emptied so that the 85.0 expected below can only come from the reload's prefill and not from
    // the text put there at the start.
    state->setText(QStringLiteral("GeolFrom"), QString());
    ASSERT_TRUE(state->reload());
    EXPECT_EQ(state->records().size(), all);
    EXPECT_EQ(state->lastGeolTo(), 85);
    EXPECT_EQ(state->text(QStringLiteral("GeolFrom")), QStringLiteral("85.0"));
    // Starts 5 beyond the last GeolTo of 85, which breaks the gap rule. The warning quotes the
    // last depth with one decimal, "85.0", but the new one as typed, "90". Comparing the whole
    // error list also shows that no other warning joins it.
    state->setText(QStringLiteral("GeolFrom"), QStringLiteral("90"));
    state->setText(QStringLiteral("GeolTo"), QStringLiteral("91"));
    state->setText(QStringLiteral("idSample"), QStringLiteral("S-9"));
    const Verdict verdict = state->runChecks(state->buildCheckMap(MapMode::Save));
    EXPECT_EQ(verdict.errorList,
              QStringLiteral(
                  "\u2022 Your last GeolTo was \"85.0\" and your GeolFrom is \"90\", so there is a difference.\n"));
}

TEST_F(FrameEdgePaths, AMissingCatalogLeavesTheQualityControlListStanding) {
    open(samplesQC());
    const size_t checks = state->records().size();
    // With an empty list the comparison and the loop below would pass without checking anything.
    ASSERT_GT(checks, 0u);
    StandInSchema::drop(QStringLiteral("cat_qctype"));
    ASSERT_TRUE(state->reload());
    EXPECT_EQ(state->records().size(), checks);
    // The rows stay and only the type looked up in the dropped catalog comes out empty.
    for (const ListRecord& record : state->records()) EXPECT_EQ(record.text(QStringLiteral("QCType")), QString());
}

}  // namespace FrameEdgePathsStateCases
}  // namespace kelmaro::test
