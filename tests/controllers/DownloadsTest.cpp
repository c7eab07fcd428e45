// The projects and collar downloads and the collar wipe, against the server stand-in: rows go in
// with the code 1, local rows are never replaced, every answer is stored whole or not at all, and
// nothing waits on the server while a transaction is open.
#include "DevServer.h"
#include "controllers/DatosBaseController.h"
#include "models/TablaSincroLocalModel.h"
#include "support/ConsoleCapture.h"
#include "support/DatabaseSnapshot.h"
#include "support/DateText.h"
#include "support/ExpectedErrors.h"
#include "support/KitHarness.h"
#include "support/ServerHome.h"
#include "support/StandInSchema.h"

#include <gtest/gtest.h>
#include <QDateTime>
#include <QTest>
#include <memory>
#include <optional>

namespace kelmaro::test {
namespace DownloadsCases {

// The DBKelmaro here is a temporary; the returned shared pointer is what keeps the database object
// alive for the caller.
std::shared_ptr<SqliteDb> db() {
    return DBKelmaro().database();
}

// Counts the rows of a table that meet a condition, or all its rows when the condition is empty.
// The table name is quoted as an identifier, while the condition goes into the SQL as it stands,
// so it must be SQL text with its values written in or given as ? in params. COUNT(*) gives one
// row even for an empty table, which is why front() is taken without a check.
qint64 count(const QString& table, const QString& where = QString(), const QVariantList& params = {}) {
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1").arg(SqliteDb::quoteIdentifier(table)) +
                        (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where);
    return db()->query(sql, params).front().valueAt(0).toLongLong();
}

// Reads the single row that meets the condition. Any other number of rows is recorded as a test
// failure without ending the test: with none the caller gets an empty Row, with several the first
// one.
Row rowWhere(const QString& table, const QString& where, const QVariantList& params) {
    const Rows rows =
        db()->query(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(SqliteDb::quoteIdentifier(table), where), params);
    EXPECT_EQ(rows.size(), 1u) << table.toStdString() << " " << where.toStdString();
    return rows.empty() ? Row() : rows.front();
}

// Turns an exception out of a download into a test failure and the result false. Without the
// recorded failure, a test that expects false could not tell a download that reported its error
// from one that threw. The task is taken by value, so it lives in this coroutine's frame until it
// ends.
QCoro::Task<bool> catching(QCoro::Task<bool> task) {
    try {
        co_return co_await std::move(task);
    } catch (const std::exception& e) {
        ADD_FAILURE() << "the download threw: " << e.what();
    }
    // Reached only after a caught exception, since the try block returns the download's own
    // result.
    co_return false;
}

// Blocks the test until the download ends, while waitFor keeps the event loop running so that
// network replies and timers are still handled.
bool finish(QCoro::Task<bool> task) {
    return QCoro::waitFor(catching(std::move(task)));
}

// Runs a download to its end in the background, so the test can act while it waits.
struct Running {
    // Empty while the download runs, then its result. It is shared because the test's Running and
    // the coroutine that fills it are separate owners, and neither may depend on the other living
    // longer.
    std::shared_ptr<std::optional<bool>> result = std::make_shared<std::optional<bool>>();
    bool done() const { return result->has_value(); }
};

// Writes the result once the download has ended. Both parameters are taken by value: the
// coroutine's frame outlives the call that started it, so a reference to the caller's variables
// would dangle after the first wait.
QCoro::Task<> keep(QCoro::Task<bool> task, std::shared_ptr<std::optional<bool>> result) {
    *result = co_await catching(std::move(task));
}

// QCoro tasks start at once, so the download has already run up to its first wait when this
// returns. From there it only moves on while the event loop runs, as it does inside waitUntil.
Running inBackground(QCoro::Task<bool> task) {
    Running running;
    keep(std::move(task), running.result);
    return running;
}

// Builds the map of collars to download, each HoleId set to true. The order of the names counts:
// the test of the failing collar expects the server to be asked in the order given here.
RequestMap holes(std::initializer_list<const char*> names) {
    RequestMap map;
    for (const char* name : names) map.set(QString::fromLatin1(name), true);
    return map;
}

class Downloads : public ServerHome {
protected:
    void SetUp() override {
        // The local database is initialised before each test body, so a snapshot taken in a test
        // already holds what fnInitDataBaseLocal makes and shows only the test's own changes.
        ServerHome::SetUp();
        DBKelmaro().fnInitDataBaseLocal();
    }

    DatosBaseController controller;
};

TEST_F(Downloads, ProjectsStoreNewRowsWithCode1AndLeaveLocalRowsAlone) {
    StandInSchema::create({QStringLiteral("tb_projects")});
    // This row shares its id with a project the server sends. It leaves id_company unset, so the
    // test can also see whether a download fills the gaps of a local row instead of leaving it
    // alone.
    StandInSchema::insert(QStringLiteral("tb_projects"),
                          Row{{"id", 10}, {"name", "Edited here"}, {"status", 1}, {"status_sync", 5}});
    // A time stored to the whole second would read back earlier than a start taken with
    // milliseconds: 10:00:05.700 kept as 10:00:05. One second of slack keeps the later comparison
    // true in that case.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);

    ASSERT_TRUE(finish(controller.fnDescargaDatosProjectosSubProyetos()));

    const Row kept = rowWhere(QStringLiteral("tb_projects"), QStringLiteral("id = 10"), {});
    EXPECT_EQ(kept.value("name").toString(), QStringLiteral("Edited here"));
    EXPECT_EQ(kept.value("status_sync").toLongLong(), 5);
    EXPECT_EQ(kept.value("id_company"), QVariant());  // nothing of the server's copy went in
    // The local row 10 and at least two new ones from the server.
    EXPECT_GE(count(QStringLiteral("tb_projects")), 3);
    // IS NOT also counts rows whose status_sync is NULL. With <> the comparison would give NULL
    // for them, and a row stored without any code would go unnoticed.
    EXPECT_EQ(count(QStringLiteral("tb_projects"), QStringLiteral("id <> 10 AND status_sync IS NOT 1")), 0);
    // The missing tables were created from their definitions and filled.
    for (const char* table : {"tb_subprojects", "tb_asignedproject", "tb_companies", "tb_company_geologist"}) {
        SCOPED_TRACE(table);
        // Ends the test here if the table is missing, because the counts below need it to exist.
        ASSERT_TRUE(DBKelmaro().fnExiste(QString::fromLatin1(table)));
        EXPECT_GT(count(QString::fromLatin1(table)), 0);
        EXPECT_EQ(count(QString::fromLatin1(table), QStringLiteral("status_sync IS NOT 1")), 0);
    }
    EXPECT_EQ(count(QStringLiteral("tb_subprojects"), QStringLiteral("id IN (100, 101)")), 2);
    // Each table's registry row holds the definition's values and the time of the download.
    const Row registry =
        rowWhere(TablaSincroLocalModel::tableName(), QStringLiteral("nombre_tabla = 'tb_projects'"), {});
    EXPECT_EQ(registry.value("id").toLongLong(), 16);
    EXPECT_EQ(registry.value("tb_sincronizacion_app_id").toLongLong(), 16);
    EXPECT_EQ(registry.value("tipo_tabla_id").toLongLong(), 3);
    EXPECT_EQ(registry.value("estatus_id").toLongLong(), 1);
    // The first registration writes one and the same time to both columns.
    EXPECT_EQ(registry.value("created_at"), registry.value("updated_at"));
    const QDateTime stamped = DateText::read(registry.value("updated_at").toString());
    EXPECT_GE(stamped, before);
    EXPECT_LE(stamped, QDateTime::currentDateTime());
    // The four tables of the loop and tb_projects, which is registered and has its definition
    // asked for even though the table already existed.
    EXPECT_EQ(count(TablaSincroLocalModel::tableName()), 5);
    EXPECT_EQ(requestsTo("sincronizar/obtener_datos_tabla").size(), 5u);
}

TEST_F(Downloads, ProjectsRefusedByTheServerChangeNothing) {
    const QStringList before = databaseSnapshot();
    server().setFailure("BaseData/project_and_subproject_collar", 'a');
    // A refused request is not a failed download: the result is true and nothing is stored. False
    // is kept for an answer that came but could not be stored.
    EXPECT_TRUE(finish(controller.fnDescargaDatosProjectosSubProyetos()));
    EXPECT_EQ(databaseSnapshot(), before);
    // The definitions are only asked for once the answer with the rows has been accepted.
    EXPECT_TRUE(requestsTo("sincronizar/obtener_datos_tabla").empty());
}

TEST_F(Downloads, ProjectsAnswerThatCannotBeStoredIsRolledBackWhole) {
    // The fourth table's CREATE text is rejected: nothing of the answer stays, not even the
    // three tables created and filled before it.
    server().setDefinitionKnob("tb_companies", DevServer::DefinitionKnob::RejectedSql);
    // Taken before either attempt and used for both. The second comparison holds only if the first
    // attempt left no trace either.
    const QStringList before = databaseSnapshot();
    ConsoleCapture console;
    ExpectedErrors expectedErrors(QStringLiteral("fnDescargaDatosProjectosSubProyetos[error]"));
    EXPECT_FALSE(finish(controller.fnDescargaDatosProjectosSubProyetos()));
    EXPECT_EQ(databaseSnapshot(), before);
    // One failed download logs its error once, not once for each table.
    EXPECT_EQ(console.count(QStringLiteral("fnDescargaDatosProjectosSubProyetos[error]: ")), 1);

    // A table that comes without its definition and does not exist locally fails it too.
    server().clearDefinitionKnobs();
    server().setFailure("sincronizar/obtener_datos_tabla", 'a', 1);
    EXPECT_FALSE(finish(controller.fnDescargaDatosProjectosSubProyetos()));
    EXPECT_EQ(databaseSnapshot(), before);
    // The text is SQLite's own: what ends the download is the first statement that needs the
    // missing table, not the missing definition by itself.
    EXPECT_TRUE(console.contains(QStringLiteral("no such table: tb_projects")));
}

TEST_F(Downloads, CollarRowsComeWithCode1IntoTablesCreatedForThem) {
    // A row edited here before (code 5) is the local copy of the server's lithology 1001.
    StandInSchema::create({QStringLiteral("tb_lithology")});
    StandInSchema::insert(
        QStringLiteral("tb_lithology"),
        Row{{"Id", 1001}, {"IdCollar", 500}, {"GeolFrom", 0.0}, {"GeolTo", 99.5}, {"status", 1}, {"status_sync", 5}});

    // The stored GeolTo of 99.5 and the code 5 mark lithology 1001 as the local copy, and both
    // must read the same after this download.
    ASSERT_TRUE(finish(controller.fnDescargaDatos(holes({"DH-001"}))));

    const Row collar = rowWhere(QStringLiteral("tb_collar"), QStringLiteral("HoleId = ?"), {QStringLiteral("DH-001")});
    EXPECT_EQ(collar.value("id").toLongLong(), 500);
    EXPECT_EQ(collar.value("status_sync").toLongLong(), 1);
    const Row edited = rowWhere(QStringLiteral("tb_lithology"), QStringLiteral("Id = 1001"), {});
    EXPECT_EQ(edited.value("GeolTo").toDouble(), 99.5);
    EXPECT_EQ(edited.value("status_sync").toLongLong(), 5);
    // The local row 1001 and two new ones from the server. The next check looks at the code of
    // those two and leaves out 1001, which keeps its 5.
    EXPECT_EQ(count(QStringLiteral("tb_lithology"), QStringLiteral("IdCollar = 500")), 3);
    EXPECT_EQ(count(QStringLiteral("tb_lithology"), QStringLiteral("Id <> 1001 AND status_sync IS NOT 1")), 0);
    // Every logging table the answer held, the geotechnical log by its own collar column.
    for (const auto& [table, rows] : std::vector<std::pair<QString, int>>{
             {"tb_downholesurveys", 4}, {"tb_sample", 4}, {"tb_sampqc", 3}, {"tb_structure", 3}, {"tb_lostcore", 1}}) {
        SCOPED_TRACE(table.toStdString());
        // The collar and the code are tested in one count, so a row stored under another code
        // lowers the number just as a missing row does.
        EXPECT_EQ(count(table, QStringLiteral("IdCollar = 500 AND status_sync = 1")), rows);
    }
    EXPECT_EQ(count(QStringLiteral("tb_geotechcorelog"), QStringLiteral("Id_Collar = 500 AND status_sync = 1")), 2);
    // The collar's answer also carries its project, and that row is stored in the same download.
    EXPECT_EQ(count(QStringLiteral("tb_projects"), QStringLiteral("id = 10")), 1);
    // The logging tables are registered with the server's tab order.
    const Row registry =
        rowWhere(TablaSincroLocalModel::tableName(), QStringLiteral("nombre_tabla = 'tb_lithology'"), {});
    EXPECT_EQ(registry.value("order_table").toLongLong(), 6);
    EXPECT_EQ(registry.value("tipo_tabla_id").toLongLong(), 2);
}

TEST_F(Downloads, TheKeyColumnOfEachTableFindsTheLocalRow) {
    // The collar row is found by HoleId, the project tables by id and the logging rows by Id.
    StandInSchema::create({QStringLiteral("tb_collar"), QStringLiteral("tb_projects"), QStringLiteral("tb_sample")});
    // Each of the three local rows holds a value to recognise it by: Depth 999.0, the name Kept
    // and the sample S-here. The codes 2 and 5 show that the lookup does not depend on one
    // particular code.
    StandInSchema::insert(
        QStringLiteral("tb_collar"),
        Row{{"id", 500}, {"HoleId", "DH-001"}, {"Depth", 999.0}, {"status", 1}, {"candado", 0}, {"status_sync", 2}});
    StandInSchema::insert(QStringLiteral("tb_projects"),
                          Row{{"id", 10}, {"name", "Kept"}, {"status", 1}, {"status_sync", 2}});
    StandInSchema::insert(
        QStringLiteral("tb_sample"),
        Row{{"Id", 1002}, {"IdCollar", 500}, {"idSample", "S-here"}, {"status", 1}, {"status_sync", 5}});

    // The true result is part of the proof. A local row missed by the lookup would lead to an
    // insert under an id already in use, and a taken id makes the download fail.
    ASSERT_TRUE(finish(controller.fnDescargaDatos(holes({"DH-001"}))));

    EXPECT_EQ(rowWhere(QStringLiteral("tb_collar"), QStringLiteral("id = 500"), {}).value("Depth").toDouble(), 999.0);
    EXPECT_EQ(rowWhere(QStringLiteral("tb_projects"), QStringLiteral("id = 10"), {}).value("name").toString(),
              QStringLiteral("Kept"));
    EXPECT_EQ(rowWhere(QStringLiteral("tb_sample"), QStringLiteral("Id = 1002"), {}).value("idSample").toString(),
              QStringLiteral("S-here"));
    // Four is also the number of samples a download into an empty database stores for this collar,
    // so the local row 1002 took the place of the server's copy and was not joined by it.
    EXPECT_EQ(count(QStringLiteral("tb_sample"), QStringLiteral("IdCollar = 500")), 4);
    EXPECT_EQ(count(QStringLiteral("tb_collar")), 1);
}

TEST_F(Downloads, AnEmptyMapAsksNothing) {
    EXPECT_TRUE(finish(controller.fnDescargaDatos({})));
    // Looks at all requests, not just those for collars: with no collar to ask for, no definition
    // is asked for either.
    EXPECT_TRUE(server().requests().empty());
}

TEST_F(Downloads, ACollarTheServerDoesNotGiveIsPassedOver) {
    // The unknown collar stands first, so DH-002 can only be stored if the download went on after
    // it. A collar the server does not give leaves the result true.
    EXPECT_TRUE(finish(controller.fnDescargaDatos(holes({"DH-404", "DH-002"}))));
    EXPECT_EQ(count(QStringLiteral("tb_collar"), QStringLiteral("HoleId = 'DH-002'")), 1);
    EXPECT_EQ(requestsTo("BaseData/base_data_collar").size(), 2u);
}

// The stand-in's DH-CLASH is the server collar 1, with lithology and sample rows of Id 1.
struct Clash {
    const char* name;
    // The two rows put in locally before the download; one of them holds an id that the server's
    // rows also use.
    Row collar;
    Row lithology;
};

TEST_F(Downloads, ACollarWhoseIdsAreTakenLocallyFailsAloneAndTouchesNothing) {
    // Declared outside the loop so that it also covers the download after it, which fails on the
    // same collar.
    ExpectedErrors clashes(QStringLiteral("fnDescargaDatos[error]: DH-CLASH"));
    // In the first case DH-L1 is not found by the HoleId DH-CLASH, yet it holds the id 1 that the
    // new collar needs. In the second the lithology row is found by its Id 1 but belongs to collar
    // 7, so it must not pass for a local copy of the server's row.
    const Clash cases[] = {
        // A collar made here took the id 1.
        {"collar id", Row{{"id", 1}, {"HoleId", "DH-L1"}, {"status", 1}, {"candado", 0}, {"status_sync", 4}},
         Row{{"Id", 7}, {"IdCollar", 1}, {"GeolFrom", 0.0}, {"GeolTo", 2.0}, {"status", 1}, {"status_sync", 4}}},
        // A lithology row of another local collar took the Id 1.
        {"row id", Row{{"id", 7}, {"HoleId", "DH-L7"}, {"status", 1}, {"candado", 0}, {"status_sync", 4}},
         Row{{"Id", 1}, {"IdCollar", 7}, {"GeolFrom", 0.0}, {"GeolTo", 2.0}, {"status", 1}, {"status_sync", 4}}},
    };
    for (const Clash& c : cases) {
        SCOPED_TRACE(c.name);
        StandInSchema::create({QStringLiteral("tb_collar"), QStringLiteral("tb_lithology")});
        // The second case meets the tables with the first case's rows still in them, so both are
        // emptied before its own rows go in.
        db()->exec(QStringLiteral("DELETE FROM tb_collar"));
        db()->exec(QStringLiteral("DELETE FROM tb_lithology"));
        StandInSchema::insert(QStringLiteral("tb_collar"), c.collar);
        StandInSchema::insert(QStringLiteral("tb_lithology"), c.lithology);
        const QStringList before = databaseSnapshot();
        ConsoleCapture console;
        ExpectedErrors expectedErrors(QStringLiteral("fnDescargaDatos[error]"));

        EXPECT_FALSE(finish(controller.fnDescargaDatos(holes({"DH-CLASH"}))));

        // In the second case the collar id 1 is free and the collar row by itself could be stored.
        // Equal snapshots show that it does not stay behind without its lithology.
        EXPECT_EQ(databaseSnapshot(), before);
        EXPECT_EQ(console.count(QStringLiteral("fnDescargaDatos[error]: DH-CLASH: ")), 1);
    }

    // The download stops at the failing collar: the one before it stays stored, the one after it
    // is not asked for.
    server().clearRequests();
    EXPECT_FALSE(finish(controller.fnDescargaDatos(holes({"DH-002", "DH-CLASH", "DH-001"}))));
    // Each collar is stored in a transaction of its own, so the rollback for DH-CLASH does not
    // reach back to DH-002.
    EXPECT_EQ(count(QStringLiteral("tb_collar"), QStringLiteral("HoleId = 'DH-002'")), 1);
    EXPECT_EQ(count(QStringLiteral("tb_collar"), QStringLiteral("HoleId IN ('DH-CLASH', 'DH-001')")), 0);
    // 500 is the id of DH-001, the collar after the failing one.
    EXPECT_EQ(count(QStringLiteral("tb_lithology"), QStringLiteral("IdCollar = 500")), 0);
    EXPECT_EQ(rowWhere(QStringLiteral("tb_lithology"), QStringLiteral("Id = 1"), {}).value("IdCollar").toLongLong(), 7);
    QStringList asked;
    for (const auto& request : requestsTo("BaseData/base_data_collar")) {
        asked << QString::fromStdString(request.field("hold_id"));
    }
    EXPECT_EQ(asked, QStringList({"DH-002", "DH-CLASH"}));
}

TEST_F(Downloads, ATableNamedInCapitalsOrWithBlanksIsStoredUnderItsTrimmedName) {
    // Neither table exists yet: each is created from the definition asked by its trimmed name,
    // registered, and filled.
    server().setAnswer("BaseData/base_data_collar", 200, R"({"status":true,"message":"","data":{
        " tb_collar ":[{"id":40,"HoleId":"DH-40","project":10,"subproject":100,"status":1,"candado":0}],
        "TB_PROJECTS ":[{"id":10,"name":"Project North","status":1}],
        "\ttb_lithology":[{"Id":4001,"IdCollar":40,"GeolFrom":0.0,"GeolTo":3.0,"status":1}]}})");

    ASSERT_TRUE(finish(controller.fnDescargaDatos(holes({"DH-40"}))));

    EXPECT_EQ(rowWhere(QStringLiteral("tb_collar"), QStringLiteral("HoleId = 'DH-40'"), {}).value("status_sync"), 1);
    EXPECT_EQ(rowWhere(QStringLiteral("tb_projects"), QStringLiteral("id = 10"), {}).value("status_sync"), 1);
    EXPECT_EQ(rowWhere(QStringLiteral("tb_lithology"), QStringLiteral("Id = 4001"), {}).value("IdCollar"), 40);
    QStringList asked;
    for (const auto& request : requestsTo("sincronizar/obtener_datos_tabla")) {
        asked << QString::fromStdString(request.field("nombre_tabla"));
    }
    // Only the blanks are cut off: the name in capitals is asked for in capitals. The requests
    // follow the order of the tables in the answer.
    EXPECT_EQ(asked, QStringList({"tb_collar", "TB_PROJECTS", "tb_lithology"}));
    // All three are found in the registry by their lower-case names, including the one asked for
    // as TB_PROJECTS.
    EXPECT_EQ(count(TablaSincroLocalModel::tableName(),
                    QStringLiteral("nombre_tabla IN ('tb_collar', 'tb_projects', 'tb_lithology')")),
              3);
    // Downloaded again, each row is found under its table's key column and left alone.
    db()->exec(QStringLiteral("UPDATE tb_projects SET name = 'Edited here'"));
    server().setAnswer("BaseData/base_data_collar", 200, R"({"status":true,"message":"","data":{
        "TB_PROJECTS ":[{"id":10,"name":"Project North","status":1}]}})");
    // The UPDATE changed only the name, so the row still has the code 1 from its download. It is
    // kept because a row with its id exists, not because its code marks it as edited.
    ASSERT_TRUE(finish(controller.fnDescargaDatos(holes({"DH-40"}))));
    EXPECT_EQ(rowWhere(QStringLiteral("tb_projects"), QStringLiteral("id = 10"), {}).value("name"), "Edited here");
    EXPECT_EQ(count(QStringLiteral("tb_projects")), 1);
}

TEST_F(Downloads, ASaveMadeWhileTheDownloadWaitsIsNeverRolledBackWithIt) {
    ExpectedErrors expectedErrors(QStringLiteral("fnDescargaDatos[error]: DH-CLASH"));
    StandInSchema::create({QStringLiteral("tb_collar"), QStringLiteral("tb_lithology")});
    // This collar holds the id 1 that DH-CLASH needs, which makes the download fail at the end,
    // after the save below has been made.
    StandInSchema::insert(QStringLiteral("tb_collar"),
                          Row{{"id", 1}, {"HoleId", "DH-L1"}, {"status", 1}, {"candado", 0}, {"status_sync", 4}});
    // Slows down the definition answers, so that the download is still waiting while the test
    // saves its row.
    server().setDelay("sincronizar/obtener_datos_tabla", 120);
    Running download = inBackground(controller.fnDescargaDatos(holes({"DH-CLASH"})));
    // A request for a definition means that the collar's answer has arrived and the download is
    // halfway through, waiting on the server for the second time.
    ASSERT_TRUE(waitUntil([&] { return !requestsTo("sincronizar/obtener_datos_tabla").empty(); }));

    // The download waits on the server with no transaction open, so the save is its own.
    EXPECT_FALSE(db()->inTransaction());
    Row saved{{"IdCollar", 1}, {"GeolFrom", 0.0}, {"GeolTo", 3.5}, {"status", 1}};
    // The saved row carries no status_sync; the insert sets the code 4 that is checked at the end.
    const qint64 id = DBKelmaro().fnInsertarRegistro(QStringLiteral("tb_lithology"), saved);
    ASSERT_GT(id, 0);
    // If the download had already ended, the save would not have been made during it and the test
    // would prove nothing.
    EXPECT_FALSE(download.done());

    ASSERT_TRUE(waitUntil([&] { return download.done(); }, 10000));
    EXPECT_FALSE(**download.result);  // the clash rolled the download back
    // The server's collar is also number 1, so its lithology rows would be found by this condition
    // too. Finding exactly one row shows that the save stayed and that none of the download's rows
    // did.
    const Row kept = rowWhere(QStringLiteral("tb_lithology"), QStringLiteral("IdCollar = 1"), {});
    EXPECT_EQ(kept.value("GeolTo").toDouble(), 3.5);
    EXPECT_EQ(kept.value("status_sync").toLongLong(), 4);
}

TEST_F(Downloads, TheWipeRemovesExactlyTheCollarsRowsAndKeepsItsEvidence) {
    // Brings in two collars, DH-001 with the id 500 and DH-002 with the id 501, so that a wipe
    // reaching too far would show on the second.
    ASSERT_TRUE(finish(controller.fnDescargaDatos(holes({"DH-001", "DH-002"}))));
    auto local = db();
    // A row logged here for DH-001, one for DH-002, the profile assignments and an evidence row.
    Row mine{{"IdCollar", 500}, {"GeolFrom", 50.0}, {"GeolTo", 51.0}, {"status", 1}};
    ASSERT_GT(DBKelmaro().fnInsertarRegistro(QStringLiteral("tb_lithology"), mine), 0);
    Row other{{"IdCollar", 501}, {"GeolFrom", 0.0}, {"GeolTo", 1.0}, {"status", 1}};
    ASSERT_GT(DBKelmaro().fnInsertarRegistro(QStringLiteral("tb_lithology"), other), 0);
    // Both collars get an assignment to the same profile, so only the collarId can tell which one
    // has to go.
    for (int collarId : {500, 501}) {
        local->insertRow(QStringLiteral("tb_rel_profile_collars"),
                         Row{{"profileId", 1}, {"collarId", collarId}, {"userId", 7}, {"status", 1}});
    }
    // The evidence row points to the collar by its HoleId, not by its id, and is expected to
    // survive the wipe.
    local->insertRow(QStringLiteral("evidencias_local"),
                     Row{{"holeId", "DH-001"}, {"name", ""}, {"url", "/x.png"}, {"status", 1}});
    // A table that does not exist locally is passed over.
    StandInSchema::drop(QStringLiteral("tb_lostcore"));

    controller.fnLimpiarTablasCollar(QStringLiteral("DH-001"));

    EXPECT_EQ(count(QStringLiteral("tb_collar"), QStringLiteral("HoleId = 'DH-001'")), 0);
    // The tables that name the collar in IdCollar. tb_lostcore is not among them because it was
    // dropped above, and counting its rows would fail.
    for (const char* table :
         {"tb_loggedby", "tb_lithology", "tb_alterationtype", "tb_alterationmins", "tb_mineralisation", "tb_structure",
          "tb_sample", "tb_sampqc", "tb_geotechcorerun", "tb_diameter", "tb_specificgravity", "tb_downholesurveys"}) {
        EXPECT_EQ(count(QString::fromLatin1(table), QStringLiteral("IdCollar = 500")), 0) << table;
    }
    EXPECT_EQ(count(QStringLiteral("tb_geotechcorelog"), QStringLiteral("Id_Collar = 500")), 0);
    EXPECT_EQ(count(QStringLiteral("tb_rel_profile_collars"), QStringLiteral("collarId = 500")), 0);
    // The other collar and the evidence stay.
    EXPECT_EQ(count(QStringLiteral("tb_collar"), QStringLiteral("HoleId = 'DH-002'")), 1);
    EXPECT_EQ(count(QStringLiteral("tb_lithology"), QStringLiteral("IdCollar = 501")), 1);
    EXPECT_EQ(count(QStringLiteral("tb_rel_profile_collars"), QStringLiteral("collarId = 501")), 1);
    EXPECT_EQ(count(QStringLiteral("evidencias_local"), QStringLiteral("holeId = 'DH-001'")), 1);

    // A HoleId that is not local changes nothing.
    const QStringList before = databaseSnapshot();
    // With no collar row for the HoleId there is no id to delete by. The call returns without an
    // exception.
    controller.fnLimpiarTablasCollar(QStringLiteral("DH-404"));
    EXPECT_EQ(databaseSnapshot(), before);
}

TEST_F(Downloads, TheWipeTakesEveryCollarOfTheHoleIdAndIsAllOrNothing) {
    StandInSchema::create({QStringLiteral("tb_collar"), QStringLiteral("tb_lithology"), QStringLiteral("tb_sample")});
    // Two collars share one HoleId, each with a lithology row under its own id. A wipe that took
    // only the first collar found would leave the rows of the other.
    for (int id : {600, 601}) {
        StandInSchema::insert(
            QStringLiteral("tb_collar"),
            Row{{"id", id}, {"HoleId", "DH-TWICE"}, {"status", 1}, {"candado", 0}, {"status_sync", 4}});
        StandInSchema::insert(QStringLiteral("tb_lithology"),
                              Row{{"Id", id}, {"IdCollar", id}, {"status", 1}, {"status_sync", 4}});
    }
    // A wipe table without its collar column fails the statement: nothing is wiped.
    StandInSchema::drop(QStringLiteral("tb_sample"));
    db()->exec(QStringLiteral("CREATE TABLE tb_sample (Id INTEGER PRIMARY KEY, status INTEGER)"));
    const QStringList before = databaseSnapshot();
    // The error reaches the caller as an exception, unlike in the downloads, which log theirs and
    // return false.
    EXPECT_THROW(controller.fnLimpiarTablasCollar(QStringLiteral("DH-TWICE")), DatabaseError);
    // The collars and their lithology are all still there, so any delete that ran before the
    // failing statement was undone.
    EXPECT_EQ(databaseSnapshot(), before);

    StandInSchema::drop(QStringLiteral("tb_sample"));
    // With tb_sample dropped and not created again, the wipe passes over it and now goes through
    // for both collars.
    controller.fnLimpiarTablasCollar(QStringLiteral("DH-TWICE"));
    EXPECT_EQ(count(QStringLiteral("tb_collar")), 0);
    EXPECT_EQ(count(QStringLiteral("tb_lithology")), 0);
}

}  // namespace
}  // namespace kelmaro::test
