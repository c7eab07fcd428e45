// The automatic catalog synchronisation against the server stand-in: which catalogs are stale,
// the load page by page, the registry row, and a catalog that is replaced only once all its pages
// arrived.
#include "DevServer.h"
#include "controllers/CatalogoController.h"
#include "controllers/SincronizarController.h"
#include "models/TablaSincroLocalModel.h"
#include "support/ConsoleCapture.h"
#include "support/DateText.h"
#include "support/ExpectedErrors.h"
#include "support/FakeNetwork.h"
#include "support/OnlineServerHome.h"
#include "support/StandInSchema.h"

#include <gtest/gtest.h>
#include <QDateTime>

namespace kelmaro::test {
namespace CatalogSyncCases {

using Json = nlohmann::ordered_json;

const QString kLithSpec = QStringLiteral("cat_lithspec");  // 1,234 rows: three pages
// Four rows on one page: with one refused three are left, and a load asks for page 1 alone.
const QString kLab = QStringLiteral("cat_lab");
const QString kLithLocal = QStringLiteral("cat_lithlocal");  // served before cat_lithspec

std::shared_ptr<SqliteDb> db() {
    return DBKelmaro().database();
}

qint64 count(const QString& table) {
    return db()
        ->query(QStringLiteral("SELECT COUNT(*) FROM %1").arg(SqliteDb::quoteIdentifier(table)))
        .front()
        .valueAt(0)
        .toLongLong();
}

// The fixed order lets two snapshots of an unchanged table compare equal; without ORDER BY SQLite
// promises none.
Rows allRows(const QString& table) {
    return db()->query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(SqliteDb::quoteIdentifier(table)));
}

std::vector<Json> catalogDefinitions() {
    std::vector<Json> found;
    for (const Json& d : DevServer::tableDefinitions()) {
        if (d["tipo_tabla_id"] == "1") found.push_back(d);
    }
    return found;
}

QStringList catalogNames() {
    QStringList names;
    for (const Json& d : catalogDefinitions()) names << QString::fromStdString(d["nombre_tabla"].get<std::string>());
    return names;
}

Json definitionOf(const QString& name) {
    for (const Json& d : catalogDefinitions()) {
        if (d["nombre_tabla"] == name.toStdString()) return d;
    }
    ADD_FAILURE() << "no catalog " << name.toStdString();
    return {};
}

// No row is a valid answer that some tests expect, hence the optional. Two rows for one name fail
// the test, and the first is still returned.
std::optional<Row> registryRow(const QString& name) {
    const Rows rows =
        db()->query(QStringLiteral("SELECT * FROM tb_sincronizacion_local_app WHERE nombre_tabla = ?"), {name});
    if (rows.empty()) return std::nullopt;
    EXPECT_EQ(rows.size(), 1u);
    return rows.front();
}

// Turns an exception of the run into a test failure plus false; otherwise waitFor would rethrow it
// into the test body. The task is taken by value, so this coroutine owns it until it has finished.
QCoro::Task<bool> catching(QCoro::Task<bool> task) {
    try {
        co_return co_await std::move(task);
    } catch (const std::exception& e) {
        ADD_FAILURE() << "the run threw: " << e.what();
    }
    co_return false;
}

// Tests prepare the local tables, make some catalogs stale, run the synchronisation to its end and
// then compare tables, registry rows and the requests the server saw. The requests pile up over
// several runs, so a fresh count of pages needs clearRequests first.
class CatalogSync : public OnlineServerHome {
protected:
    // An empty map is the automatic run, which picks the stale catalogs itself; a filled one names
    // the catalogs to load. Blocks until the task is done.
    bool run(RequestMap map = {}) {
        return QCoro::waitFor(catching(controller.fnSincronizarCatalogos(std::move(map))));
    }

    // The pages the server was asked for, as "name:page".
    QStringList pagesAsked() const {
        QStringList asked;
        for (const auto& r : requestsTo("sincronizar/registros_datos_tabla")) {
            asked << QString::fromStdString(r.field("nombre_tabla") + ":" + r.field("pagina"));
        }
        return asked;
    }

    // Every catalog exists locally with one row and a registry row of now, so none is stale
    // but those the test makes so.
    void freshCatalogs(const QStringList& except = {}) {
        for (const QString& name : catalogNames()) {
            StandInSchema::create({name});
            // Left as an empty table without a registry row, which the run takes as stale.
            if (except.contains(name)) continue;
            const Json d = definitionOf(name);
            db()->exec(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(SqliteDb::quoteIdentifier(name)));
            // The definitions hold ids as text, so they are converted. A result above 0 is the id
            // of the registry row. A failed ASSERT leaves this helper, not the calling test.
            ASSERT_GT(controller.fnActualizarRegistroSincronizacion(std::stoll(d["id"].get<std::string>()),
                                                                    std::stoll(d["id"].get<std::string>()), 1, name, 0),
                      0);
        }
    }

    // Makes a loaded catalog stale: the server changed it after its last load.
    void changedOnServer(const QString& name) {
        // An hour ahead is later than the time a reload will write, so the catalog stays stale
        // even after it has been loaded again.
        const QDateTime later = QDateTime::currentDateTime().addSecs(3600);
        server().setCatalogUpdated(name.toStdString(), later.toString(Qt::ISODate).toStdString());
    }

    CatalogoController controller;
};

// Two ways to be offline: no transport at all, and wifi on a network that answers with a failure.
// Both give false before the server gets a request, the one for the catalog list included.
TEST_F(CatalogSync, WithoutAConnectionNothingIsAsked) {
    test::ExpectedErrors expectedErrors(QStringLiteral("Conexión: false"));
    network_->setTransport(Connectivity::Transport::none);
    ConsoleCapture console;
    EXPECT_FALSE(run());
    EXPECT_TRUE(server().requests().empty());
    EXPECT_TRUE(console.contains(QStringLiteral("Conexión: false")));

    network_->setTransport(Connectivity::Transport::wifi);
    network_->answer(FakeNetwork::Answer::failure);
    EXPECT_FALSE(run());
    EXPECT_TRUE(server().requests().empty());
}

TEST_F(CatalogSync, TheFirstRunLoadsEveryEmptyCatalogPageByPageAndTheNextAsksForNone) {
    for (const QString& name : catalogNames()) StandInSchema::create({name});
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    ASSERT_TRUE(run());

    EXPECT_EQ(count(kLithSpec), 1234);
    // The rows went in in page order, which is the server's id order.
    const Rows rows = allRows(kLithSpec);
    // Ids have to rise strictly from above 0, so a page loaded twice or out of order fails here.
    qint64 previous = 0;
    for (const Row& row : rows) {
        EXPECT_GT(row.valueAt(0).toLongLong(), previous);
        previous = row.valueAt(0).toLongLong();
    }
    const QStringList lithSpecPages = pagesAsked().filter(QRegularExpression(QStringLiteral("^cat_lithspec:")));
    EXPECT_EQ(lithSpecPages, QStringList({"cat_lithspec:1", "cat_lithspec:2", "cat_lithspec:3"}));
    for (const QString& name : catalogNames()) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_GT(count(name), 0);
        const auto registry = registryRow(name);
        ASSERT_TRUE(registry);
        EXPECT_EQ(registry->value("id").toString(),
                  QString::fromStdString(definitionOf(name)["id"].get<std::string>()));
        EXPECT_EQ(registry->value("tipo_tabla_id").toLongLong(), 1);
        EXPECT_EQ(registry->value("created_at"), registry->value("updated_at"));
        EXPECT_GE(DateText::read(registry->value("updated_at").toString()), before);
    }

    // Fresh catalogs are not asked for again.
    server().clearRequests();
    ConsoleCapture console;
    // With nothing stale the run is a success: it asks for the list once and for no page.
    EXPECT_TRUE(run());
    EXPECT_TRUE(pagesAsked().isEmpty());
    EXPECT_EQ(requestsTo("sincronizar/obtener_tablas").size(), 1u);
    EXPECT_TRUE(console.contains(QStringLiteral("OK")));
    EXPECT_TRUE(console.contains(QStringLiteral("-1")));
}

// The comparison is strict, so an equal time is fresh and one second later is stale. The UTC cases
// require instants to be compared, not text: at UTC-3 a stored 12:00 less an hour is sent as
// 14:00Z, which reads later but is earlier.
TEST_F(CatalogSync, ACatalogIsStaleWhenTheServerChangedItAfterItsRegistryTime) {
    freshCatalogs();
    const QString stored = registryRow(kLab)->value("updated_at").toString();
    const QDateTime storedTime = DateText::read(stored);
    ASSERT_TRUE(storedTime.isValid());
    struct Case {
        const char* name;
        QString serverTime;
        bool reloaded;
    };
    const Case cases[] = {
        {"same time", stored, false},
        {"a second earlier", storedTime.addSecs(-1).toString(Qt::ISODateWithMs), false},
        {"a second later", storedTime.addSecs(1).toString(Qt::ISODateWithMs), true},
        {"a second later in UTC", storedTime.addSecs(1).toUTC().toString(Qt::ISODateWithMs), true},
        {"an hour earlier in UTC", storedTime.addSecs(-3600).toUTC().toString(Qt::ISODateWithMs), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the registry time of the first load.
        db()->exec(QStringLiteral("UPDATE tb_sincronizacion_local_app SET updated_at = ? WHERE nombre_tabla = ?"),
                   {stored, kLab});
        server().setCatalogUpdated(kLab.toStdString(), c.serverTime.toStdString());
        server().clearRequests();
        EXPECT_TRUE(run());
        EXPECT_EQ(pagesAsked(), c.reloaded ? QStringList({"cat_lab:1"}) : QStringList());
        if (c.reloaded) {
            EXPECT_GT(registryRow(kLab)->value("updated_at").toString(), stored);
        }
    }
}

// Without a registry row there is no time to compare, and the table isn't empty, so even a later
// server time does not make it stale.
TEST_F(CatalogSync, ACatalogWithRowsButNoRegistryRowIsNotReloaded) {
    freshCatalogs();
    db()->exec(QStringLiteral("DELETE FROM tb_sincronizacion_local_app WHERE nombre_tabla = ?"), {kLab});
    changedOnServer(kLab);
    EXPECT_TRUE(run());
    EXPECT_TRUE(pagesAsked().isEmpty());
}

// cat_lithspec has three pages and the second fails in three different ways. In each the run gives
// false and both the rows and the registry row stay as they were, so the catalog is still stale
// for the next run.
TEST_F(CatalogSync, AFailedPageLeavesTheCatalogAsItWas) {
    test::ExpectedErrors expectedErrors(QStringLiteral("Error: page 2 of cat_lithspec: "));
    // Both catalogs start empty so that the first run fills them with the server's rows.
    freshCatalogs({kLithSpec, kLithLocal});
    ASSERT_TRUE(run());
    ASSERT_EQ(count(kLithSpec), 1234);
    struct Case {
        char form;
        const char* what;
    };
    for (const Case& c : {Case{'a', "status false"}, Case{'c', "HTTP 500"}, Case{'m', "no rows"}}) {
        SCOPED_TRACE(c.what);
        // Server-side change since the load: the old copy is what the user has in the field.
        db()->exec(QStringLiteral("UPDATE cat_lithspec SET LithSpec = 'old ' || Id"));
        const Rows before = allRows(kLithSpec);
        const auto registryBefore = registryRow(kLithSpec);
        changedOnServer(kLithLocal);
        changedOnServer(kLithSpec);
        server().setPageFailure(kLithSpec.toStdString(), 2, c.form);
        server().clearRequests();
        const QDateTime loadStarted = QDateTime::currentDateTime().addSecs(-1);
        ConsoleCapture console;

        EXPECT_FALSE(run());

        EXPECT_EQ(allRows(kLithSpec), before);
        EXPECT_EQ(registryRow(kLithSpec), registryBefore);
        EXPECT_TRUE(console.contains(QStringLiteral("Error: ")));
        // The catalog handled before it stays loaded.
        EXPECT_GE(DateText::read(registryRow(kLithLocal)->value("updated_at").toString()), loadStarted);
        // Page 1 and the failed page 2; page 3 is no longer asked for.
        EXPECT_EQ(pagesAsked().filter(QStringLiteral("cat_lithspec")).size(), 2);
    }
    // The next run finds it still stale and loads it.
    EXPECT_TRUE(run());
    // No marked row is left and the total is again 1,234: the old rows were replaced, not added
    // to.
    EXPECT_EQ(db()->query(QStringLiteral("SELECT COUNT(*) FROM cat_lithspec WHERE LithSpec LIKE 'old %'"))
                  .front()
                  .valueAt(0)
                  .toLongLong(),
              0);
    EXPECT_EQ(count(kLithSpec), 1234);
}

// A refusal on page 1 costs that catalog its load and nothing else: cat_lab stays empty and
// unregistered, hence stale for the next run, while this run goes on to the next catalog and gives
// false at its end.
TEST_F(CatalogSync, APage1TheServerRefusesPassesThatCatalogOver) {
    test::ExpectedErrors expectedErrors(QStringLiteral("Error: cat_lab: "));
    freshCatalogs({kLab, kLithLocal});
    server().setPageFailure(kLab.toStdString(), 1, 'a');
    ConsoleCapture console;
    EXPECT_FALSE(run());
    EXPECT_EQ(count(kLab), 0);
    EXPECT_FALSE(registryRow(kLab));
    EXPECT_GT(count(kLithLocal), 0);  // the next catalog is still loaded
    EXPECT_TRUE(console.contains(QStringLiteral("Error: cat_lab")));
}

// The reply to page 1 tells the run that there are no pages. That counts as a complete load: the
// row from freshCatalogs goes, the registry gets the current time and the result is true.
TEST_F(CatalogSync, NoPagesEmptiesTheCatalogAndRegistersIt) {
    freshCatalogs();
    changedOnServer(kLab);
    server().setPagesZero(kLab.toStdString(), true);
    EXPECT_TRUE(run());
    EXPECT_EQ(count(kLab), 0);
    EXPECT_EQ(pagesAsked(), QStringList({"cat_lab:1"}));
    EXPECT_GE(DateText::read(registryRow(kLab)->value("updated_at").toString()),
              QDateTime::currentDateTime().addSecs(-5));
}

// The trigger makes one insert fail as a broken constraint would. ABORT undoes that single
// statement and keeps an open transaction alive, so three of the four rows stay. The refusal is
// printed, but the catalog is still registered and the run gives true.
TEST_F(CatalogSync, ARowTheTableRefusesIsLeftOutAndTheOthersAreLoaded) {
    ExpectedErrors expectedErrors(QStringLiteral("fnInsertarRegistroTabla[error]"));
    freshCatalogs({kLab});
    db()->exec(
        QStringLiteral("CREATE TRIGGER refuse_lab_2 BEFORE INSERT ON cat_lab WHEN NEW.Id = 2 "
                       "BEGIN SELECT RAISE(ABORT, 'lab 2 refused'); END"));
    ConsoleCapture console;
    EXPECT_TRUE(run());
    EXPECT_EQ(db()->query(QStringLiteral("SELECT Id FROM cat_lab ORDER BY Id")).size(), 3u);
    EXPECT_EQ(count(kLab), 3);
    EXPECT_TRUE(registryRow(kLab));
    EXPECT_TRUE(console.contains(QStringLiteral("lab 2 refused")));
}

// The missing table is treated like an empty catalog. The failed delete is printed, the registry
// row written and the result true, but the automatic run does not create the table; the
// letter-case test sets crearTabla for that.
TEST_F(CatalogSync, ACatalogMissingLocallyIsRegisteredAndItsRowsDropped) {
    ExpectedErrors expectedErrors(QStringLiteral("fnBorrarTabla[error]: no such table"));
    freshCatalogs();
    StandInSchema::drop(kLab);
    db()->exec(QStringLiteral("DELETE FROM tb_sincronizacion_local_app WHERE nombre_tabla = ?"), {kLab});
    EXPECT_TRUE(run());
    EXPECT_FALSE(DBKelmaro().fnExiste(kLab));
    EXPECT_TRUE(registryRow(kLab));
}

// SQLite finds a table in any letter case, and so does the run: a catalog whose CREATE text
// spells it in capitals is loaded (the catalogs page runs the texts), and one the registry names
// in capitals keeps its time.
TEST_F(CatalogSync, ACatalogIsFoundInAnyLetterCase) {
    freshCatalogs({kLab});
    StandInSchema::drop(kLab);
    QString create = StandInSchema::createText(kLab);
    // replace() does nothing when the text isn't found, so this makes sure the capitals really get
    // in.
    ASSERT_TRUE(create.contains(QLatin1String("EXISTS cat_lab (")));
    create.replace(QLatin1String("EXISTS cat_lab ("), QLatin1String("EXISTS \"CAT_LAB\" ("));
    server().setCreateText(kLab.toStdString(), create.toStdString());
    const ResultModel list = settle(SincronizarController().listaTablasPorTipo());
    ASSERT_TRUE(list.status());
    OpcionesCarga opciones;
    opciones.crearTabla = true;
    EXPECT_TRUE(QCoro::waitFor(
        catching(controller.fnProcesarListaParaActualizar({{kLab, true}}, list.data()["tablas"], opciones))));
    // SQLite compares this text by case, so it shows that the table was created under the name in
    // capitals.
    EXPECT_TRUE(db()->hasRow(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = 'CAT_LAB'")));
    EXPECT_GT(count(kLab), 0);

    db()->exec(QStringLiteral("UPDATE tb_sincronizacion_local_app SET nombre_tabla = 'CAT_LAB' WHERE nombre_tabla = ?"),
               {kLab});
    server().clearRequests();
    EXPECT_TRUE(run());
    EXPECT_TRUE(pagesAsked().isEmpty());  // loaded just now: not stale
    // This step shows that the registry row was found: had its name not matched, the table would
    // have had rows but no known time, and the run would have left it alone.
    changedOnServer(kLab);
    EXPECT_TRUE(run());
    EXPECT_EQ(pagesAsked(), QStringList({"cat_lab:1"}));
}

// A refused list leaves the run with nothing to do and still gives true, although cat_lab is
// empty. An unreadable update time ends the run with false before a page is asked for, again with
// cat_lab empty and due.
TEST_F(CatalogSync, AnUnreachableListChangesNothingAndABadTimeFailsTheRun) {
    test::ExpectedErrors expectedErrors({QStringLiteral("is not a date and time"), QStringLiteral("CATCH")});
    freshCatalogs({kLab});
    server().setFailure("sincronizar/obtener_tablas", 'a');
    EXPECT_TRUE(run());
    EXPECT_TRUE(pagesAsked().isEmpty());

    server().setCatalogUpdated(kLab.toStdString(), "yesterday");
    ConsoleCapture console;
    EXPECT_FALSE(run());
    EXPECT_TRUE(pagesAsked().isEmpty());
    EXPECT_TRUE(console.contains(QStringLiteral("CATCH")));
}

// cat_lithlocal is stale too, yet its page is not asked for because the map leaves it out.
TEST_F(CatalogSync, ANamedCatalogIsLoadedWithoutLookingAtTheOthers) {
    freshCatalogs({kLab, kLithLocal});
    EXPECT_TRUE(run({{kLab, true}}));
    EXPECT_EQ(pagesAsked(), QStringList({"cat_lab:1"}));
    EXPECT_GT(count(kLab), 0);
    // A name mapped to false is passed over and counts as not loaded.
    EXPECT_FALSE(run({{kLithLocal, false}}));
    EXPECT_EQ(count(kLithLocal), 0);
}

TEST_F(CatalogSync, TheRegistryRowIsReplacedWithTheTimeOfTheLoad) {
    test::ExpectedErrors expectedFailures(QStringLiteral("fnActualizarRegistroSincronizacion: the registry id"));
    StandInSchema::create({kLab});
    // Leaves one registry row with id 51 whose status, dates and order differ from what the call
    // under test passes or writes, so an old row that survived would show.
    const auto registerOld = [&](const char* name) {
        db()->exec(QStringLiteral("DELETE FROM tb_sincronizacion_local_app"));
        db()->insertRow(TablaSincroLocalModel::tableName(), Row{{"id", 51},
                                                                {"tb_sincronizacion_app_id", 9},
                                                                {"tipo_tabla_id", 1},
                                                                {"nombre_tabla", name},
                                                                {"estatus_id", 0},
                                                                {"order_table", 3},
                                                                {"created_at", "2020-01-01T00:00:00.000"},
                                                                {"updated_at", "2020-01-01T00:00:00.000"}});
    };
    // The catalog's own row, registered in other letters or with blanks around the name.
    for (const char* old : {"cat_lab", "CAT_Lab ", "\tcat_lab"}) {
        SCOPED_TRACE(old);
        registerOld(old);
        // Names match after trimming and without regard to case, so the three spellings are one
        // catalog. Registering replaces the row: same id, name in its plain form, status 1, and a
        // new created_at in place of the 2020 one.
        EXPECT_EQ(controller.fnActualizarRegistroSincronizacion(51, 51, 1, kLab, 0), 51);
        const auto row = registryRow(kLab);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->value("id").toLongLong(), 51);
        EXPECT_EQ(row->value("nombre_tabla").toString(), kLab);
        EXPECT_EQ(row->value("estatus_id").toLongLong(), 1);
        EXPECT_EQ(row->value("created_at"), row->value("updated_at"));
        EXPECT_NE(row->value("created_at").toString(), QStringLiteral("2020-01-01T00:00:00.000"));
        EXPECT_EQ(count(TablaSincroLocalModel::tableName()), 1);
    }
    // The id of another table is never taken from it: 0, printed, and the registry as it was.
    registerOld("tb_lithology");
    const Rows before = db()->query(QStringLiteral("SELECT * FROM tb_sincronizacion_local_app"));
    ConsoleCapture console;
    // Here 51 belongs to another table's row, so nothing is written; replacing by id alone would
    // lose the entry of tb_lithology.
    EXPECT_EQ(controller.fnActualizarRegistroSincronizacion(51, 51, 1, kLab, 0), 0);
    EXPECT_TRUE(console.contains(QStringLiteral(
        "fnActualizarRegistroSincronizacion: the registry id 51 is held by tb_lithology, not by cat_lab")))
        << console.lines().join('\n').toStdString();
    EXPECT_EQ(db()->query(QStringLiteral("SELECT * FROM tb_sincronizacion_local_app")), before);
}

// Eight stale catalogs get one changed member each. A missing order_table and 2.5 both fall back
// to order 0, while 7 is kept. A missing or non-decimal tipo_tabla_id reads as 0 and rules the
// entry out. An id of 0 is passed over like a missing one or 12a.
TEST_F(CatalogSync, ADefinitionWithAMemberMissingOrNotDecimalDoesNotStopTheRun) {
    test::ExpectedErrors expectedErrors(QStringLiteral("its definition has no decimal \"id\"; passed over"));
    enum class Outcome {
        registered,
        noId,       // passed over: no registry id to load it under
        otherKind,  // passed over: an entry of the list whose tipo_tabla_id is not 1
    };
    struct Case {
        const char* catalog;
        const char* member;
        std::optional<Json> value;  // none: the member is left out
        Outcome outcome;
        qint64 order;  // of the registry row
    };
    const Case cases[] = {
        {"cat_campaign", "tipo_tabla_id", std::nullopt, Outcome::otherKind, 0},
        {"cat_country", "tipo_tabla_id", "one", Outcome::otherKind, 0},
        {"cat_geologist", "order_table", std::nullopt, Outcome::registered, 0},
        {"cat_coordsyst", "order_table", "2.5", Outcome::registered, 0},
        {"cat_ellipsoid", "id", std::nullopt, Outcome::noId, 0},
        {"cat_gridname", "id", "12a", Outcome::noId, 0},
        {"cat_azimuthtype", "id", "0", Outcome::noId, 0},
        {"cat_surveytype", "order_table", "7", Outcome::registered, 7},  // after the others: the run went on
    };
    // They are left empty, so each would be loaded if its definition were accepted.
    QStringList stale;
    for (const Case& c : cases) stale << QString::fromLatin1(c.catalog);
    freshCatalogs(stale);
    std::vector<CatalogMemberChange> changes;
    for (const Case& c : cases) changes.push_back({c.catalog, c.member, c.value});
    serveCatalogListWith(changes);
    // A fatal assertion inside a helper returns from the helper alone, so the test has to stop
    // itself.
    if (HasFatalFailure()) return;
    ConsoleCapture console;
    EXPECT_FALSE(run());  // not every stale catalog could be loaded

    for (const Case& c : cases) {
        SCOPED_TRACE(c.catalog);
        const QString name = QString::fromLatin1(c.catalog);
        const auto registry = registryRow(name);
        // Stops at the first mismatch because the registered branch dereferences the row.
        ASSERT_EQ(registry.has_value(), c.outcome == Outcome::registered);
        if (c.outcome == Outcome::registered) {
            EXPECT_GT(count(name), 0);
            EXPECT_EQ(registry->value("tipo_tabla_id").toLongLong(), 1);
            EXPECT_EQ(registry->value("order_table").toLongLong(), c.order);
            EXPECT_EQ(registry->value("id").toString(),
                      QString::fromStdString(definitionOf(name)["id"].get<std::string>()));
            continue;
        }
        EXPECT_EQ(count(name), 0);
        // Passed over means before the first request, not after a failed one.
        EXPECT_FALSE(pagesAsked().contains(name + ":1"));
        EXPECT_TRUE(console.contains(c.outcome == Outcome::noId
                                         ? name + QStringLiteral(": its definition has no decimal \"id\"")
                                         : name + QStringLiteral(" is not a catalog (listed with tipo_tabla_id 0)")))
            << console.lines().join('\n').toStdString();
    }
}

}  // namespace
}  // namespace kelmaro::test
