// Local tables from the server's definitions, against the stand-in: every table created through
// the guarded executor, the logging tables registered with their order, and a definition that
// fails changes nothing while the others are still created.
#include "DevServer.h"
#include "controllers/SincronizarController.h"
#include "models/TablaSincroLocalModel.h"
#include "support/ConsoleCapture.h"
#include "support/DatabaseSnapshot.h"
#include "support/DbHome.h"
#include "support/ExpectedErrors.h"
#include "support/ServerHome.h"
#include "tabs/LoggingTabStates.h"

#include <gtest/gtest.h>
#include <QRegularExpression>
#include <functional>
#include <optional>

namespace kelmaro {
namespace LocalTablesCases {

using Json = nlohmann::ordered_json;
using Knob = DevServer::DefinitionKnob;
using test::DbHome;

// The same path serves to count requests and to plant failures or answers, so it has to equal the
// one the controller asks for.
const std::string kListPath = "sincronizar/lista_tablas";

Json served() {
    return DevServer::tableDefinitions();
}

// Names keep the served order, which the registry checks compare without sorting. The definitions
// carry tipo_tabla_id as a string, so a tipo of 2 is compared as "2"; 0 switches the filter off.
QStringList servedNames(int tipo = 0) {
    QStringList names;
    for (const Json& d : served()) {
        if (tipo == 0 || d["tipo_tabla_id"].get<std::string>() == std::to_string(tipo)) {
            names << QString::fromStdString(d["nombre_tabla"].get<std::string>());
        }
    }
    return names;
}

// Wraps a hand-made list in the shape of a successful answer, so that a test can alter one
// definition or send no definitions while the rest of the answer stays well formed.
std::string envelope(const Json& tablas) {
    return Json{{"status", true}, {"message", "OK"}, {"data", {{"tablas", tablas}}}, {"code", 200}}.dump();
}

class LocalTablesTest : public test::ServerHome {
protected:
    // The local database is prepared after the base set-up and before any download. The
    // refused-definition test depends on this, as it inserts into tb_profile_tabs_fields before
    // its run.
    void SetUp() override {
        ServerHome::SetUp();
        DBKelmaro().initDBAll();
    }

    // Blocks until the coroutine ends. The result is the number of definitions handled: all that
    // were served on success, one fewer when one is refused, 0 when the list itself cannot be
    // used.
    int run() { return QCoro::waitFor(SincronizarController().fnDescargarYCrearTablaLocal()); }
};

TEST_F(LocalTablesTest, CreatesEveryServedTableAndRegistersTheLoggingTablesInTheirOrder) {
    const int served = static_cast<int>(LocalTablesCases::served().size());
    // A short or empty served list would let the equalities below hold while proving little, so
    // the test stops here in that case.
    ASSERT_GT(served, 40);
    EXPECT_EQ(run(), served);

    // The comparison is between whole lists, so a table too many fails just as a missing one does.
    // Sorting is needed because the served order is not alphabetical by rule.
    QStringList expected = servedNames() + DBKelmaro::bookkeepingTables();
    expected.sort();
    EXPECT_EQ(DbHome::tableNames(), expected);
    const auto requests = requestsTo(kListPath);
    // The whole list has to come in one request. The size is asserted first because the next line
    // reads element 0.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].header("Authorization"), token().toStdString());

    const auto registry = TablaSincroLocalModel().getAll();
    QStringList names;
    for (const auto& r : registry) names << r.nombre_tabla;
    // Only definitions of type 2 enter the registry. Neither side is sorted, so a registry in
    // another order than the served one fails here.
    EXPECT_EQ(names, servedNames(2));
    ASSERT_EQ(registry.size(), LoggingTabStates::size);
    // Checks the shape only: 2024-01-01T00:00:00.000 matches, while the same text with a zone
    // suffix such as Z does not, because the pattern is anchored at the end.
    const QRegularExpression isoLocal(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}$"));
    for (size_t i = 0; i < registry.size(); ++i) {
        const auto& r = registry[i];
        SCOPED_TRACE(r.nombre_tabla.toStdString());
        // Ids and order numbers count from 1 without gaps: the row at index 0 has id 1 and
        // order_table 1, the row at index 4 has 5 for both.
        EXPECT_EQ(r.id, static_cast<qint64>(i + 1));
        EXPECT_EQ(r.tb_sincronizacion_app_id, r.id);
        EXPECT_EQ(r.tipo_tabla_id, 2);
        EXPECT_EQ(r.estatus_id, 1);
        EXPECT_EQ(r.order_table, static_cast<qint64>(i + 1));
        EXPECT_TRUE(isoLocal.match(r.created_at).hasMatch()) << r.created_at.toStdString();
        // Equality to the millisecond means a fresh row must carry one moment in both columns; two
        // separate clock readings could differ.
        EXPECT_EQ(r.updated_at, r.created_at);
    }
    // The tables are the server's own: the lithology table has its columns as sent.
    EXPECT_EQ(TablaSincroLocalModel().fnObtenerCamposPorTabla(QStringLiteral("tb_lithology")).size(), 36u);
}

TEST_F(LocalTablesTest, AListThatFailsOrIsEmptyCreatesNothing) {
    const QStringList before = DbHome::tableNames();
    test::ConsoleCapture console;
    test::ExpectedErrors expectedErrors(QStringLiteral("fnDescargarYCrearTablaLocal[error]"));
    server().setFailure(kListPath, 'a');
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(console.contains(QStringLiteral("fnDescargarYCrearTablaLocal[error]: ")))
        << console.text().toStdString();
    // An answer that reports success can still hold nothing to create: first an empty array, then
    // a string where the list belongs. Both must give 0, and the table names are compared once,
    // after all three runs.
    server().setAnswer(kListPath, 200, envelope(Json::array()));
    EXPECT_EQ(run(), 0);
    server().setAnswer(kListPath, 200, R"({"status":true,"message":"","data":{"tablas":"none"},"code":200})");
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(DbHome::tableNames(), before);
}

// A definition that must be refused, as a stand-in knob or as a hand-made list entry.
struct Refused {
    const char* label;
    const char* table;  // the definition concerned, by its served name
    std::optional<Knob> knob;
    std::function<void(Json&)> edit;  // applied to that definition in a hand-made list
    // False for the catalog entries: refusing one of them must leave the list of registered
    // logging tables complete.
    bool logging = true;              // whether the served table is a logging table
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Refused. Without it, a parameter would be printed as raw bytes.
void PrintTo(const Refused& r, std::ostream* os) {
    *os << r.label;
}

// The fixture already derives from the GoogleTest base class, so the parameter is added through
// WithParamInterface; TestWithParam would bring in that base a second time.
class LocalTablesRefusedTest : public LocalTablesTest, public ::testing::WithParamInterface<Refused> {};

TEST_P(LocalTablesRefusedTest, IsRefusedLeavesEveryTableAsItWasAndTheOthersAreCreated) {
    const Refused& c = GetParam();
    // What an earlier run left: the collar table with a collar, a profile in the bookkeeping.
    ASSERT_TRUE(DBKelmaro().fnCrearTabla(QString::fromStdString(DevServer::createText("tb_collar")), "tb_collar"));
    DbHome::db()->exec(
        QStringLiteral("INSERT INTO tb_collar (id, HoleId, status, status_sync) VALUES (1, 'DH-KEPT', 1, 4)"));
    DbHome::db()->exec(
        QStringLiteral("INSERT INTO tb_profile_tabs_fields (userId, profileName, status) VALUES (7, 'Mine', 1)"));
    // Taken after both inserts, so the kept collar and the profile are among the lines that must
    // survive the run.
    const QStringList before = test::databaseSnapshot();

    if (c.knob) {
        server().setDefinitionKnob(c.table, *c.knob);
    } else {
        Json list = served();
        for (Json& d : list) {
            // The name is compared before the edit runs, so an edit may rename its entry or
            // replace it with an array without disturbing the rest of the loop. The other
            // definitions stay as served.
            if (d["nombre_tabla"] == c.table) c.edit(d);
        }
        server().setAnswer(kListPath, 200, envelope(list));
    }
    test::ConsoleCapture console;
    test::ExpectedErrors expectedErrors(
        {QStringLiteral("fnDescargarYCrearTablaLocal[error]"), QStringLiteral("fnCrearTabla[error]")});
    const int handled = run();

    const int total = static_cast<int>(served().size());
    // A refusal costs exactly one definition and prints one line from the download method.
    // Stopping at the first error would lower the count further, and reporting the same refusal
    // twice would fail the next check.
    EXPECT_EQ(handled, total - 1);
    EXPECT_EQ(console.count(QStringLiteral("fnDescargarYCrearTablaLocal[error]: ")), 1) << console.text().toStdString();

    // The tables that were there are as they were, rows and all.
    QStringList now = test::databaseSnapshot();
    // New tables add lines to the snapshot, so only the lines known from before are kept. They
    // must then equal the old snapshot in content and order; a lost DH-KEPT row would leave the
    // list one line short.
    QStringList kept;
    for (const QString& line : now) {
        if (before.contains(line)) kept << line;
    }
    EXPECT_EQ(kept, before);
    // The refused definition created nothing, the others everything.
    const QString refused = QString::fromLatin1(c.table);
    QStringList expected = servedNames() + DBKelmaro::bookkeepingTables();
    // tb_collar was created before the run and must stay even if its definition were refused. Any
    // other refused table has to be absent.
    if (refused != QLatin1String("tb_collar")) expected.removeAll(refused);
    expected.sort();
    EXPECT_EQ(DbHome::tableNames(), expected);
    QStringList registered;
    for (const auto& r : TablaSincroLocalModel().getAll()) registered << r.nombre_tabla;
    QStringList logging = servedNames(2);
    // Refusal must also keep a logging table out of the registry, otherwise it would be registered
    // without existing locally.
    if (c.logging) logging.removeAll(refused);
    EXPECT_EQ(registered, logging);
}

const Refused kRefused[] = {
    {"HostileMultiStatement", "tb_lithology", Knob::HostileMultiStatement, {}},
    {"RejectedSql", "tb_sample", Knob::RejectedSql, {}},
    {"DuplicateId", "tb_structure", Knob::DuplicateId, {}},
    {"TipoAsNumber", "tb_diameter", Knob::TipoAsNumber, {}},
    {"Drop", "tb_lostcore", std::nullopt,
     [](Json& d) { d["create_tabla_sqllite"] = "DROP TABLE IF EXISTS tb_collar"; }},
    {"Attach", "tb_sampqc", std::nullopt,
     [](Json& d) { d["create_tabla_sqllite"] = "ATTACH DATABASE 'elsewhere.db' AS other"; }},
    {"BookkeepingName", "cat_campaign", std::nullopt,
     [](Json& d) {
         // Name and create text agree here, so a check that only compares the two would let the
         // entry through; the bookkeeping name itself has to be the ground for refusal.
         d["nombre_tabla"] = "tb_rel_profile_collars";
         d["create_tabla_sqllite"] = "CREATE TABLE IF NOT EXISTS tb_rel_profile_collars (id INTEGER PRIMARY KEY)";
     },
     false},
    {"BookkeepingTableUnderAnotherName", "tb_loggedby", std::nullopt,
     [](Json& d) { d["create_tabla_sqllite"] = "CREATE TABLE IF NOT EXISTS tb_profile_tabs_fields (id INTEGER)"; }},
    {"AnotherTableThanNamed", "cat_country", std::nullopt,
     [](Json& d) { d["create_tabla_sqllite"] = "CREATE TABLE IF NOT EXISTS cat_elsewhere (Id INTEGER)"; }, false},
    {"NoCreateText", "tb_mineralisation", std::nullopt, [](Json& d) { d.erase("create_tabla_sqllite"); }},
    {"OrderNotANumber", "tb_alterationmins", std::nullopt, [](Json& d) { d["order_table"] = "eighth"; }},
    {"NotAnObject", "tb_geotechcorelog", std::nullopt, [](Json& d) { d = Json::array({"tb_geotechcorelog"}); }},
};

// The label becomes part of the test name, so labels must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Definitions, LocalTablesRefusedTest, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(LocalTablesTest, ACatalogRowIsStoredAsItCameAndReplacesItsKey) {
    SincronizarController sincro;
    ASSERT_TRUE(DBKelmaro().fnCrearTabla(QString::fromStdString(DevServer::createText("cat_lab")), "cat_lab"));
    const QStringList before = test::databaseSnapshot();
    // The return value is 0 for a missing table, for a stored row and for a refused one alike, so
    // this test judges the effect by snapshots, by the rows read back and by the console.
    EXPECT_EQ(sincro.fnInsertarRegistroTabla(QStringLiteral("cat_missing"), Row{{"Id", 1}}), 0);
    EXPECT_EQ(test::databaseSnapshot(), before);

    EXPECT_EQ(
        sincro.fnInsertarRegistroTabla(QStringLiteral("cat_lab"), Row{{"Id", 3}, {"Lab", "ALS"}, {"repetitions", 0}}),
        0);
    // The same Id 3 arrives again with other values. The table must end with one row holding SGS
    // and 999, not with two rows or the first values.
    EXPECT_EQ(
        sincro.fnInsertarRegistroTabla(QStringLiteral("cat_lab"), Row{{"Id", 3}, {"Lab", "SGS"}, {"repetitions", 999}}),
        0);
    const Rows rows = DbHome::db()->query(QStringLiteral("SELECT * FROM cat_lab"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].value("Lab"), "SGS");
    EXPECT_EQ(rows[0].value("repetitions"), qint64(999));
    // The row is stored without an upload state: a catalog comes from the server and gains no
    // status_sync column on the way.
    EXPECT_FALSE(rows[0].contains("status_sync"));

    const QStringList stored = test::databaseSnapshot();
    test::ConsoleCapture console;
    test::ExpectedErrors expectedErrors(QStringLiteral("fnInsertarRegistroTabla[error]"));
    // Here the column name carries SQL. Identifiers cannot be bound like values, so the name has
    // to be refused before it becomes part of a statement.
    EXPECT_EQ(sincro.fnInsertarRegistroTabla(QStringLiteral("cat_lab"),
                                             Row{{"Id", 4}, {"Lab\"); DROP TABLE cat_lab; --", "x"}}),
              0);
    // These columns do exist in the registry, so the refusal has to rest on the target table and
    // not on an unknown column.
    EXPECT_EQ(sincro.fnInsertarRegistroTabla(QStringLiteral("tb_sincronizacion_local_app"),
                                             Row{{"id", 1}, {"nombre_tabla", "tb_collar"}}),
              0);
    EXPECT_EQ(test::databaseSnapshot(), stored);
    // One line for each of the two refusals; the call for cat_missing ran before the capture
    // began.
    EXPECT_EQ(console.count(QStringLiteral("fnInsertarRegistroTabla[error]: ")), 2);
}

}  // namespace
}  // namespace kelmaro
