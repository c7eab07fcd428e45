// The collars that wait for upload: which rows are pending and whose they are, the counts of the
// sync-up page, the exact upload text, and the check that keeps a collar whose wipe would lose a
// change the server never received.
#include "controllers/PendingEntriesController.h"
#include "models/TablaSincroLocalModel.h"
#include "support/ConsoleCapture.h"
#include "support/DbHome.h"
#include "support/ExpectedErrors.h"

#include <gtest/gtest.h>

namespace kelmaro::test {
namespace PendingEntriesCases {

// Small tables of the three collar-column kinds; their columns are those the upload must keep.
void createTables() {
    // The collar reference is HoleId in the first table, IdCollar in the second and Id_Collar in
    // the third. The column order matters too: the exact upload text expects its keys in this
    // order.
    auto sqlite = DbHome::db();
    sqlite->exec(QStringLiteral(
        "CREATE TABLE tb_collar (id INTEGER PRIMARY KEY, HoleId TEXT, Depth REAL, DateEnd TEXT, status INTEGER, "
        "candado INTEGER, status_sync INTEGER)"));
    sqlite->exec(QStringLiteral(
        "CREATE TABLE tb_lithology (Id INTEGER PRIMARY KEY, IdCollar INTEGER, GeolFrom REAL, GeolTo REAL, "
        "Geology_Comment TEXT, Lith1Abund INTEGER, status INTEGER, status_sync INTEGER)"));
    sqlite->exec(QStringLiteral(
        "CREATE TABLE tb_geotechcorelog (Id INTEGER PRIMARY KEY, Id_Collar INTEGER, GeolFrom REAL, Alpha TEXT, "
        "status INTEGER, status_sync INTEGER)"));
}

// One id fills the key, the server id and the order, so tables registered as 1, 2, 3 are also
// expected in that order in the upload. The defaults describe an active logging table; another
// tipo or estatus makes an entry the pending search must pass over.
void registerTable(qint64 id, const QString& name, qint64 tipo = 2, qint64 estatus = 1) {
    DbHome::db()->insertRow(TablaSincroLocalModel::tableName(),
                            Row{{"id", id},
                                {"tb_sincronizacion_app_id", id},
                                {"tipo_tabla_id", tipo},
                                {"nombre_tabla", name},
                                {"estatus_id", estatus},
                                {"order_table", id},
                                {"created_at", "2024-01-01T00:00:00.000"},
                                {"updated_at", "2024-01-01T00:00:00.000"}});
}

// A status of 1 makes the collar live and 0 dead, while code goes to status_sync. The HoleId is a
// QVariant so that a test can store a null one.
void collar(qint64 id, const QVariant& holeId, qint64 status, qint64 code, const QVariant& dateEnd = QVariant()) {
    DbHome::db()->insertRow(QStringLiteral("tb_collar"), Row{{"id", id},
                                                              {"HoleId", holeId},
                                                              {"Depth", 120.5},
                                                              {"DateEnd", dateEnd},
                                                              {"status", status},
                                                              {"candado", 0},
                                                              {"status_sync", code}});
}

// The values follow from the id, so a row can be recognised in the upload text: id 11 gives
// GeolFrom 11.0, GeolTo 11.5 and the comment "row 11". Lith1Abund stays null to show that a null
// is sent as null and not left out.
void lithology(qint64 id, qint64 collarId, qint64 code, qint64 status = 1) {
    DbHome::db()->insertRow(QStringLiteral("tb_lithology"), Row{{"Id", id},
                                                                 {"IdCollar", collarId},
                                                                 {"GeolFrom", 1.0 * id},
                                                                 {"GeolTo", 1.0 * id + 0.5},
                                                                 {"Geology_Comment", QStringLiteral("row %1").arg(id)},
                                                                 {"Lith1Abund", QVariant()},
                                                                 {"status", status},
                                                                 {"status_sync", code}});
}

// Alpha holds digits as text on purpose: the upload must keep it as the string "45", while
// GeolFrom goes out as the number 2.25.
void corelog(qint64 id, qint64 collarId, qint64 code) {
    DbHome::db()->insertRow(QStringLiteral("tb_geotechcorelog"), Row{{"Id", id},
                                                                      {"Id_Collar", collarId},
                                                                      {"GeolFrom", 2.25},
                                                                      {"Alpha", QStringLiteral("45")},
                                                                      {"status", 1},
                                                                      {"status_sync", code}});
}

class PendingEntries : public DbHome {
protected:
    // The registry has to exist before registerTable writes to it, so the bookkeeping is
    // initialised ahead of the registrations.
    void SetUp() override {
        DbHome::SetUp();
        DBKelmaro().fnInitDataBaseLocal();
        createTables();
        registerTable(1, QStringLiteral("tb_collar"));
        registerTable(2, QStringLiteral("tb_lithology"));
        registerTable(3, QStringLiteral("tb_geotechcorelog"));
        // Registered but never created locally: passed over.
        registerTable(4, QStringLiteral("tb_sample"));
        // Not a registered logging table: a catalog, and a table switched off.
        registerTable(5, QStringLiteral("cat_lab"), 1);
        registerTable(6, QStringLiteral("tb_lostcore"), 2, 0);
    }

    // A live collar with rows of every code in the three tables, a dead collar with pending rows,
    // a live collar with nothing pending and one whose rows were all created and deleted locally.
    void mixedFixture() {
        // Lithology rows 10 to 15 carry codes 1 to 6 in turn, and row 16 repeats 4. Only code 1
        // stays out of the upload. Rows with codes 3 and 6 have status 0 and are sent all the
        // same, so the live test applies to the collar and not to its rows.
        collar(1, "DH-001", 1, 2, "2024-03-19");
        lithology(10, 1, 1);
        lithology(11, 1, 2);
        lithology(12, 1, 3, 0);
        lithology(13, 1, 4);
        lithology(14, 1, 5);
        lithology(15, 1, 6, 0);
        lithology(16, 1, 4);
        corelog(20, 1, 4);
        corelog(21, 1, 1);
        // Both the collar and its row 30 have codes that would be sent, so only the status of 0
        // keeps this one off the list.
        collar(2, "DH-DEAD", 0, 6);
        lithology(30, 2, 4);
        collar(3, "DH-CLEAN", 1, 1);
        lithology(40, 3, 1);
        // The collar row has nothing to send, yet two rows with code 6 are enough to list it,
        // although the counts leave that code out.
        collar(4, "DH-SIX", 1, 1);
        lithology(50, 4, 6, 0);
        lithology(51, 4, 6, 0);
    }

    // GoogleTest constructs the fixture before it calls SetUp, so this member exists before the
    // tables do.
    PendingEntriesController pending;
};

TEST_F(PendingEntries, TheUploadTextOfAMixedFixtureIsExact) {
    mixedFixture();
    const auto list = pending.fnObtenerListaBarrenosSincronizar();
    // Two of the four collars remain: DH-DEAD is not live and DH-CLEAN has only code 1. The size
    // is asserted before the elements are read.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].holeId, "DH-001");
    EXPECT_EQ(list[1].holeId, "DH-SIX");

    // Compared as text because key order and number form count: 11.0 must not become 11. Each
    // table is an object with one key, tables follow the registry order and rows follow their ids.
    // Lithology row 10 and core log row 21 are absent because their code is 1.
    const std::string golden =
        R"([{"DH-001":[)"
        R"({"tb_collar":[{"id":1,"HoleId":"DH-001","Depth":120.5,"DateEnd":"2024-03-19","status":1,"candado":0,"status_sync":2}]},)"
        R"({"tb_lithology":[)"
        R"({"Id":11,"IdCollar":1,"GeolFrom":11.0,"GeolTo":11.5,"Geology_Comment":"row 11","Lith1Abund":null,"status":1,"status_sync":2},)"
        R"({"Id":12,"IdCollar":1,"GeolFrom":12.0,"GeolTo":12.5,"Geology_Comment":"row 12","Lith1Abund":null,"status":0,"status_sync":3},)"
        R"({"Id":13,"IdCollar":1,"GeolFrom":13.0,"GeolTo":13.5,"Geology_Comment":"row 13","Lith1Abund":null,"status":1,"status_sync":4},)"
        R"({"Id":14,"IdCollar":1,"GeolFrom":14.0,"GeolTo":14.5,"Geology_Comment":"row 14","Lith1Abund":null,"status":1,"status_sync":5},)"
        R"({"Id":15,"IdCollar":1,"GeolFrom":15.0,"GeolTo":15.5,"Geology_Comment":"row 15","Lith1Abund":null,"status":0,"status_sync":6},)"
        R"({"Id":16,"IdCollar":1,"GeolFrom":16.0,"GeolTo":16.5,"Geology_Comment":"row 16","Lith1Abund":null,"status":1,"status_sync":4}]},)"
        R"({"tb_geotechcorelog":[{"Id":20,"Id_Collar":1,"GeolFrom":2.25,"Alpha":"45","status":1,"status_sync":4}]}]}])";
    EXPECT_EQ(PendingEntriesController::arregloDatosSincro(pending.fnEntradaDe("DH-001")).dump(), golden);
    // There is no tb_collar part here, since that collar row has code 1: a table without pending
    // rows is left out and not sent as an empty array.
    EXPECT_EQ(PendingEntriesController::arregloDatosSincro(pending.fnEntradaDe("DH-SIX")).dump(),
              R"([{"DH-SIX":[{"tb_lithology":[)"
              R"({"Id":50,"IdCollar":4,"GeolFrom":50.0,"GeolTo":50.5,"Geology_Comment":"row 50","Lith1Abund":null,"status":0,"status_sync":6},)"
              R"({"Id":51,"IdCollar":4,"GeolFrom":51.0,"GeolTo":51.5,"Geology_Comment":"row 51","Lith1Abund":null,"status":0,"status_sync":6}]}]}])");
    // A collar that is not pending sends a null entry, which the server refuses.
    EXPECT_EQ(PendingEntriesController::arregloDatosSincro(pending.fnEntradaDe("DH-CLEAN")).dump(), "[null]");
}

TEST_F(PendingEntries, CountsGoByCode) {
    struct Case {
        std::vector<qint64> codes;
        ConteoSincro counts;
    };
    // The first count takes codes 4 and 5 together, the second takes 2 and the third takes 3; 1
    // and 6 count nowhere. So {4, 5, 5, 4} gives 4, 0, 0 and {1, 4, 2, 3, 6} gives 1, 1, 1.
    const Case cases[] = {
        {{4, 5, 5, 4}, {4, 0, 0}}, {{2, 2}, {0, 2, 0}},       {{3, 3, 3}, {0, 0, 3}},
        {{6, 6, 6}, {0, 0, 0}},    {{1, 4, 2, 3, 6}, {1, 1, 1}}, {{}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        TablaPendiente tabla{QStringLiteral("tb_lithology"), {}};
        // All rows share one Id, so the counts must go by rows and not by distinct keys.
        for (qint64 code : c.codes) tabla.rows.push_back(Row{{"Id", 1}, {"status_sync", code}});
        EXPECT_EQ(PendingEntriesController::fnContar(tabla), c.counts) << testing::PrintToString(c.codes);
    }
    mixedFixture();
    const auto entry = pending.fnEntradaDe("DH-001");
    ASSERT_TRUE(entry);
    ASSERT_EQ(entry->tablas.size(), 3u);
    EXPECT_EQ(PendingEntriesController::fnContar(entry->tablas[0]), (ConteoSincro{0, 1, 0}));
    // Rows 13, 14 and 16 make the 3, row 11 the first 1 and row 12 the second. Row 15 has code 6,
    // so the counts add up to 5 although six rows are sent.
    EXPECT_EQ(PendingEntriesController::fnContar(entry->tablas[1]), (ConteoSincro{3, 1, 1}));
    EXPECT_EQ(PendingEntriesController::fnContar(entry->tablas[2]), (ConteoSincro{1, 0, 0}));
}

TEST_F(PendingEntries, CollarColumnsAndListEdges) {
    struct Column {
        const char* table;
        const char* column;
    };
    // The padded, mixed-case name shows that the lookup trims and ignores case. The columns
    // themselves differ in spelling between tables, so the result has to be exact, as with
    // Id_Collar and id_collar.
    for (const Column& c : {Column{"tb_collar", "HoleId"}, Column{" TB_Collar ", "HoleId"},
                            Column{"tb_geotechcorelog", "Id_Collar"}, Column{"tb_pumptest", "id_collar"},
                            Column{"tb_lithology", "IdCollar"}, Column{"tb_sampqc", "IdCollar"}}) {
        EXPECT_EQ(PendingEntriesController::collarColumn(c.table), c.column) << c.table;
    }

    // No live collar, then a live one pending only in tb_collar.
    EXPECT_TRUE(pending.fnObtenerListaBarrenosSincronizar().empty());
    collar(7, "DH-ONLY", 1, 4);
    auto list = pending.fnObtenerListaBarrenosSincronizar();
    ASSERT_EQ(list.size(), 1u);
    ASSERT_EQ(list[0].tablas.size(), 1u);
    EXPECT_EQ(list[0].tablas[0].nombreTabla, "tb_collar");

    // Two live collars with one HoleId: two entries; the upload takes the last.
    collar(8, "DH-ONLY", 1, 1);
    // Collar 8 has nothing pending in its own row; this row, tied to it by IdCollar 8, gives it a
    // lithology part.
    lithology(60, 8, 4);
    list = pending.fnObtenerListaBarrenosSincronizar();
    ASSERT_EQ(list.size(), 2u);
    const auto last = pending.fnEntradaDe("DH-ONLY");
    ASSERT_TRUE(last);
    EXPECT_EQ(*last, list[1]);
    // tb_collar rows go by HoleId, so both collars' entries hold both collar rows.
    EXPECT_EQ(list[1].tablas.size(), 2u);

    // A live collar without a HoleId spoils the whole list, and says so.
    collar(9, QVariant(), 1, 4);
    // The result is empty although DH-ONLY still has rows to send. An empty list therefore does
    // not prove that nothing is pending, and the console line is what tells the two situations
    // apart.
    ConsoleCapture console;
    ExpectedErrors expectedErrors(QStringLiteral("fnObtenerListaBarrenosSincronizar[error]"));
    EXPECT_TRUE(pending.fnObtenerListaBarrenosSincronizar().empty());
    EXPECT_TRUE(console.contains("fnObtenerListaBarrenosSincronizar[error]"));
}

TEST_F(PendingEntries, AWipeThatWouldLoseAnUnsentChangeIsNamed) {
    mixedFixture();
    // This is the state as read for the upload, and the check compares the database with it. While
    // both agree the result is empty; with nullopt nothing counts as sent, so the pending rows are
    // named.
    const auto sent = pending.fnEntradaDe("DH-001");
    ASSERT_TRUE(sent);
    EXPECT_TRUE(pending.fnPendientesNoEnviados("DH-001", sent).isEmpty());
    EXPECT_FALSE(pending.fnPendientesNoEnviados("DH-001", std::nullopt).isEmpty());

    struct Case {
        const char* name;
        std::function<void()> change;
        // Must equal one whole element of the returned list, written as the table name, a space
        // and the key, such as "tb_structure Id=70".
        QString named;
    };
    // Each case leaves something that sent does not cover. In the second, row 13 keeps its Id and
    // code and only its comment differs, so comparing keys or codes would miss it. In the third,
    // row 81 belongs to collar 80, which shares the HoleId but was added after the entry was read.
    const Case cases[] = {
        {"a logging table missing from the registry",
         [] {
             // The table is created but not registered, so the check has to look beyond the
             // registry to find row 70 with code 4.
             DbHome::db()->exec(QStringLiteral(
                 "CREATE TABLE tb_structure (Id INTEGER PRIMARY KEY, IdCollar INTEGER, status INTEGER, "
                 "status_sync INTEGER)"));
             DbHome::db()->exec(QStringLiteral("INSERT INTO tb_structure VALUES (70, 1, 1, 4)"));
         },
         QStringLiteral("tb_structure Id=70")},
        {"a row changed after it was read",
         [] { DbHome::db()->exec(QStringLiteral("UPDATE tb_lithology SET Geology_Comment = 'later' WHERE Id = 13")); },
         QStringLiteral("tb_lithology Id=13")},
        {"a second live collar of the HoleId", [] { collar(80, "DH-001", 1, 1), lithology(81, 80, 4); },
         QStringLiteral("tb_lithology Id=81")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto sqlite = DbHome::db();
        // Isolates the cases: each starts from the fixture that sent was read from, so one change
        // cannot account for the result of the next.
        sqlite->exec(QStringLiteral("SAVEPOINT c"));
        c.change();
        EXPECT_TRUE(pending.fnPendientesNoEnviados("DH-001", sent).contains(c.named))
            << pending.fnPendientesNoEnviados("DH-001", sent).join(", ").toStdString();
        sqlite->exec(QStringLiteral("ROLLBACK TO c"));
        // ROLLBACK TO undoes the change but leaves the savepoint open; the release closes it
        // before the next case opens one of the same name.
        sqlite->exec(QStringLiteral("RELEASE c"));
    }
}

}  // namespace
}  // namespace kelmaro::test
