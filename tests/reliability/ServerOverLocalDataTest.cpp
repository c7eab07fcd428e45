// A server whose answers would write over what users logged here: a catalog list that names
// logging or bookkeeping tables, collar rows whose members name a key in other letters, the
// rowid or a UNIQUE column of another collar's row, and a status_sync declared as text. Every
// local row stays, and an edit of a downloaded row still goes up.
#include "DevServer.h"
#include "controllers/CatalogoController.h"
#include "controllers/DatosBaseController.h"
#include "controllers/PendingEntriesController.h"
#include "controllers/SincronizarController.h"
#include "models/TablaSincroLocalModel.h"
#include "support/ConsoleCapture.h"
#include "support/DatabaseSnapshot.h"
#include "support/DbHome.h"
#include "support/ExpectedErrors.h"
#include "support/FakeNetwork.h"
#include "support/OnlineServerHome.h"
#include "support/StandInSchema.h"
#include "support/StatusSync.h"

#include <gtest/gtest.h>
#include <QDateTime>
#include <functional>
#include <optional>

namespace kelmaro::test {
namespace ServerOverLocalDataCases {

using Json = nlohmann::ordered_json;

std::shared_ptr<SqliteDb> db() {
    return DBKelmaro().database();
}

Rows rowsOf(const QString& table) {
    return db()->query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(SqliteDb::quoteIdentifier(table)));
}

// Every row of every table but these catalogs, their registry rows left out too.
std::vector<Rows> everyRowBut(const QStringList& catalogs) {
    std::vector<Rows> out;
    for (const Row& table : db()->query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                                       "AND name NOT LIKE 'sqlite_%' ORDER BY name"))) {
        const QString name = table.valueAt(0).toString();
        if (catalogs.contains(name)) continue;
        Rows rows = rowsOf(name);
        if (name == TablaSincroLocalModel::tableName()) {
            std::erase_if(rows,
                          [&](const Row& row) { return catalogs.contains(row.value("nombre_tabla").toString()); });
        }
        out.push_back(std::move(rows));
    }
    return out;
}

template <typename T>
T settled(QCoro::Task<T> task) {
    return QCoro::waitFor(std::move(task));
}

class ServerOverLocalData : public OnlineServerHome {
protected:
    // The server's catalog list with these definitions added after its own.
    void serveCatalogListAlso(const std::vector<Json>& extra) {
        const ResultModel list = settle(SincronizarController().listaTablasPorTipo());
        ASSERT_TRUE(list.status());
        Json data = list.data();
        for (const Json& d : extra) data["tablas"].push_back(d);
        server().setAnswer("sincronizar/obtener_tablas", 200,
                           Json{{"status", true}, {"message", "Tables"}, {"data", data}, {"code", 200}}.dump(),
                           "application/json; charset=utf-8", 100);
    }

    // Every catalog of the server exists locally with a row and a registry row of now: none is
    // stale but those a test makes so.
    void freshCatalogs() {
        for (const Json& d : DevServer::tableDefinitions()) {
            if (d["tipo_tabla_id"] != "1") continue;
            const QString name = QString::fromStdString(d["nombre_tabla"].get<std::string>());
            const qint64 id = std::stoll(d["id"].get<std::string>());
            StandInSchema::create({name});
            db()->exec(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(SqliteDb::quoteIdentifier(name)));
            ASSERT_GT(CatalogoController().fnActualizarRegistroSincronizacion(id, id, 1, name, 0), 0);
        }
    }

    // The collar download's next answer: these tables and rows.
    void serveCollar(const Json& data) {
        server().setAnswer("BaseData/base_data_collar", 200,
                           Json{{"status", true}, {"message", "Collar"}, {"data", data}, {"code", 200}}.dump());
    }

    bool download(const char* holeId) {
        RequestMap map;
        map.set(QString::fromLatin1(holeId), true);
        return settled(DatosBaseController().fnDescargaDatos(std::move(map)));
    }
};

// A definition the server's catalog list could hold, changed after every local load.
Json listed(const char* name, int id) {
    const QString later = QDateTime::currentDateTime().addDays(1).toString(Qt::ISODate);
    return Json{{"id", std::to_string(id)},
                {"nombre_tabla", name},
                {"tipo_tabla_id", "1"},
                {"order_table", "0"},
                {"ultima_actualizacion", later.toStdString()},
                {"create_tabla_sqllite", std::string("CREATE TABLE IF NOT EXISTS ") + name + " (Id INTEGER)"}};
}

TEST_F(ServerOverLocalData, ACatalogRunPassesOverEveryNameThatIsNoCatalogAndLoadsTheOthers) {
    freshCatalogs();
    // A collar with a change not yet uploaded, its lithology as downloaded.
    StandInSchema::create({QStringLiteral("tb_collar"), QStringLiteral("tb_lithology")});
    StandInSchema::insert(QStringLiteral("tb_collar"),
                          Row{{"id", 1}, {"HoleId", "DH-L1"}, {"status", 1}, {"candado", 0}, {"status_sync", 4}});
    StandInSchema::insert(QStringLiteral("tb_lithology"),
                          Row{{"Id", 1}, {"IdCollar", 1}, {"GeolFrom", 0.0}, {"GeolTo", 2.0}, {"status_sync", 1}});
    // A logging table this version has no tab for (registered as one below, as at sign-in).
    db()->exec(QStringLiteral("CREATE TABLE tb_fieldnotes (Id INTEGER PRIMARY KEY, note TEXT)"));
    db()->exec(QStringLiteral("INSERT INTO tb_fieldnotes VALUES (1, 'kept')"));
    // A viewing profile, and a table of the server's holding a change not yet uploaded.
    db()->exec(
        QStringLiteral("INSERT INTO tb_profile_tabs_fields (userId, profileName, status) VALUES (12, 'Mine', 1)"));
    db()->exec(QStringLiteral("CREATE TABLE cat_notes (Id INTEGER PRIMARY KEY, note TEXT, status_sync TEXT)"));
    db()->exec(QStringLiteral("INSERT INTO cat_notes VALUES (1, 'typed here', '5')"));

    struct NoCatalog {
        const char* name;  // as the server's list names it
        const char* table;
        qint64 registeredAs;  // the kind its registry row gives it: the automatic run finds it stale
        const char* why;
    };
    const NoCatalog cases[] = {
        {"tb_collar", "tb_collar", 2, "a logging table"},
        {"TB_Lithology ", "tb_lithology", 2, "a logging table"},
        {"tb_fieldnotes", "tb_fieldnotes", 2, "registered as a logging table"},
        {"tb_profile_tabs_fields", "tb_profile_tabs_fields", 1, "a bookkeeping table"},
        {"cat_notes", "cat_notes", 1, "it holds changes not yet uploaded"},
    };
    std::vector<Json> extra;
    int id = 900;
    for (const NoCatalog& c : cases) {
        extra.push_back(listed(c.name, ++id));
        TablaSincroLocalModel::fnRegistrarTabla(id, id, c.registeredAs, QString::fromLatin1(c.table), 0,
                                                TablaSincroLocalModel::Registro::reemplazo);
    }
    // A catalog the server changed since: loaded while the others are passed over.
    server().setCatalogUpdated("cat_lab", QDateTime::currentDateTime().addDays(1).toString(Qt::ISODate).toStdString());
    serveCatalogListAlso(extra);

    const std::vector<Rows> before = everyRowBut({QStringLiteral("cat_lab")});
    std::map<std::string, Rows> kept;
    for (const NoCatalog& c : cases) kept[c.table] = rowsOf(QString::fromLatin1(c.table));

    // The automatic run finds them all stale; a run by name asks for them.
    RequestMap named;
    for (const NoCatalog& c : cases) named.set(QString::fromLatin1(c.name), true);
    named.set(QStringLiteral("cat_lab"), true);
    for (const std::optional<RequestMap>& map : {std::optional<RequestMap>{}, std::optional<RequestMap>{named}}) {
        SCOPED_TRACE(map ? "by name" : "automatic");
        server().clearRequests();
        ConsoleCapture console;
        EXPECT_TRUE(settled(CatalogoController().fnSincronizarCatalogos(map ? *map : RequestMap())));
        for (const NoCatalog& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(rowsOf(QString::fromLatin1(c.table)), kept[c.table]);
            EXPECT_EQ(console.count(QStringLiteral("%1 is not a catalog (%2); passed over")
                                        .arg(QString::fromLatin1(c.name), QString::fromLatin1(c.why))),
                      1)
                << console.lines().join('\n').toStdString();
            for (const auto& request : requestsTo("sincronizar/registros_datos_tabla")) {
                EXPECT_NE(request.field("nombre_tabla"), c.name);
            }
        }
        // The run went on: the real catalog was loaded again, its local stand-in row replaced.
        EXPECT_GE(DbHome::count(QStringLiteral("cat_lab")), 1);
        EXPECT_FALSE(db()->hasRow(QStringLiteral("SELECT 1 FROM cat_lab WHERE Lab IS NULL")));
    }
    // Nothing else changed but the catalog and its registry row.
    EXPECT_EQ(everyRowBut({QStringLiteral("cat_lab")}), before);
}

// The registry's id of a mirrored table.
qint64 registryIdOf(const char* table) {
    const Rows rows = db()->query(QStringLiteral("SELECT id FROM tb_sincronizacion_local_app WHERE nombre_tabla = ?"),
                                  {QString::fromLatin1(table)});
    return rows.size() == 1 ? rows.front().valueAt(0).toLongLong() : 0;
}

// What a catalog list may name that is no catalog to load: SQLite's own table of AUTOINCREMENT
// ids (at its largest, every later profile insert would fail; low, a deleted profile's id comes
// back), a catalog under the registry id of a logging table (its registry row replaced, the
// table's rows would never be uploaded again) and an entry of another kind (it would become a
// tab). Each is passed over in every kind of run, and nothing of the database changes.
TEST_F(ServerOverLocalData, ACatalogListTakesNoRegistryIdNoTableOfSqlitesAndNoEntryOfAnotherKind) {
    ASSERT_GT(settled(SincronizarController().fnDescargarYCrearTablaLocal()), 0);
    freshCatalogs();
    const qint64 lithology = registryIdOf("tb_lithology");
    ASSERT_GT(lithology, 0);
    // A collar made here, with a lithology row not yet uploaded.
    StandInSchema::insert(QStringLiteral("tb_collar"), Row{{"id", 1},
                                                           {"HoleId", "DH-L1"},
                                                           {"project", 10},
                                                           {"subproject", 100},
                                                           {"status", 1},
                                                           {"candado", 0},
                                                           {"status_sync", 4}});
    StandInSchema::insert(
        QStringLiteral("tb_lithology"),
        Row{{"Id", 1}, {"IdCollar", 1}, {"GeolFrom", 0.0}, {"GeolTo", 2.0}, {"status", 1}, {"status_sync", 4}});

    struct NoCatalog {
        const char* name;
        std::string id;
        const char* tipo;
        Json row;
        QString why;
    };
    const NoCatalog cases[] = {
        {"sqlite_sequence",
         "990",
         "1",
         {{"name", "tb_profile_tabs_fields"}, {"seq", INT64_MAX}},
         QStringLiteral("a table of SQLite's own")},
        {"SQLite_Stat1 ",
         "991",
         "1",
         {{"tbl", "tb_lithology"}, {"idx", nullptr}, {"stat", "1"}},
         QStringLiteral("a table of SQLite's own")},
        {"cat_shadow",
         std::to_string(lithology),
         "1",
         {{"Id", 1}, {"name", "shadow"}},
         QStringLiteral("its id %1 is registered for tb_lithology").arg(lithology)},
        {"cat_tabbed", "992", "2", {{"Id", 1}, {"name", "tabbed"}}, QStringLiteral("listed with tipo_tabla_id 2")},
    };
    const QString later = QDateTime::currentDateTime().addDays(1).toString(Qt::ISODate);
    RequestMap named;
    for (const NoCatalog& c : cases) {
        server().addListedCatalog({{"id", c.id},
                                   {"nombre_tabla", c.name},
                                   {"tipo_tabla_id", c.tipo},
                                   {"order_table", "0"},
                                   {"ultima_actualizacion", later.toStdString()},
                                   {"create_tabla_sqllite", std::string("CREATE TABLE IF NOT EXISTS ") + c.name +
                                                                " (Id INTEGER PRIMARY KEY, name TEXT)"}},
                                  {c.row});
        named.set(QString::fromLatin1(c.name), true);
    }
    // Its rows are those of a new database: the automatic run finds it empty, hence stale.
    ASSERT_EQ(DbHome::count(QStringLiteral("sqlite_sequence")), 0);
    const QStringList before = databaseSnapshot();
    const ResultModel list = settle(SincronizarController().listaTablasPorTipo());
    ASSERT_TRUE(list.status());

    enum class Run { automatic, named, byHand };
    for (const Run run : {Run::automatic, Run::named, Run::byHand}) {
        SCOPED_TRACE(run == Run::automatic ? "automatic" : run == Run::named ? "by name" : "by hand");
        server().clearRequests();
        ConsoleCapture console;
        if (run == Run::byHand) {
            // As the catalogs page loads what the user ticked: each CREATE text runs first.
            OpcionesCarga opciones;
            opciones.crearTabla = true;
            EXPECT_TRUE(settled(
                CatalogoController().fnProcesarListaParaActualizar(named, list.data()["tablas"], std::move(opciones))));
        } else {
            EXPECT_TRUE(settled(CatalogoController().fnSincronizarCatalogos(run == Run::named ? named : RequestMap())));
        }
        for (const NoCatalog& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(
                console.count(
                    QStringLiteral("%1 is not a catalog (%2); passed over").arg(QString::fromLatin1(c.name), c.why)),
                1)
                << console.lines().join('\n').toStdString();
            for (const auto& request : requestsTo("sincronizar/registros_datos_tabla"))
                EXPECT_NE(request.field("nombre_tabla"), c.name);
        }
        EXPECT_EQ(databaseSnapshot(), before);
    }

    // The next profile takes the first id, and the lithology row still goes up with its collar.
    EXPECT_EQ(db()->insertRow(QStringLiteral("tb_profile_tabs_fields"),
                              Row{{"userId", 7}, {"profileName", "Default"}, {"status", 1}}),
              1);
    const std::optional<BarrenoPendiente> entry = PendingEntriesController().fnEntradaDe(QStringLiteral("DH-L1"));
    ASSERT_TRUE(entry.has_value());
    server().clearRequests();
    const ResultModel sent =
        settle(SincronizarController().subirDatosSincro(PendingEntriesController::arregloDatosSincro(entry)));
    EXPECT_TRUE(sent.status()) << sent.message().toStdString();
    const std::vector<Json> uploads = server().uploads();
    ASSERT_EQ(uploads.size(), 1u);
    int lithologyRows = -1;
    for (const Json& table : uploads.front()[0]["DH-L1"]) {
        if (table.contains("tb_lithology")) lithologyRows = static_cast<int>(table["tb_lithology"].size());
    }
    EXPECT_EQ(lithologyRows, 1) << uploads.front().dump();
}

// A download whose table definition names an id that the registry holds for another table fails
// (the collar's and the projects' alike): the registry row stays, and nothing of the answer is
// stored.
TEST_F(ServerOverLocalData, ADownloadWhoseDefinitionTakesAnotherTablesRegistryIdStoresNothing) {
    ASSERT_GT(settled(SincronizarController().fnDescargarYCrearTablaLocal()), 0);
    struct Case {
        const char* table;    // its definition takes the id of the table served before it
        const char* takenOf;  // that table
        std::function<bool()> download;
        const char* error;
    };
    const Case cases[] = {
        {"tb_sample", "tb_mineralisation", [this] { return download("DH-001"); }, "fnDescargaDatos[error]: DH-001: "},
        {"tb_projects", "tb_lostcore",
         [] { return settled(DatosBaseController().fnDescargaDatosProjectosSubProyetos()); },
         "fnDescargaDatosProjectosSubProyetos[error]: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        server().clearDefinitionKnobs();
        server().setDefinitionKnob(c.table, DevServer::DefinitionKnob::DuplicateId);
        const QStringList before = databaseSnapshot();
        ExpectedErrors expectedErrors(QString::fromLatin1(c.error));
        ConsoleCapture console;
        EXPECT_FALSE(c.download());
        EXPECT_EQ(databaseSnapshot(), before);
        EXPECT_EQ(console.count(QStringLiteral("the registry id %1 is held by %2, not by %3")
                                    .arg(registryIdOf(c.takenOf))
                                    .arg(QString::fromLatin1(c.takenOf), QString::fromLatin1(c.table))),
                  1)
            << console.lines().join('\n').toStdString();
    }
}

// The collar DH-NEW as the server sends it, and local work it must not touch: a collar made
// here (id 1), a downloaded one (id 7) with a lithology row edited here and a sample taken here
// whose idSample a UNIQUE index of the server's keeps apart.
class CollarOverLocalRows : public ServerOverLocalData {
protected:
    void SetUp() override {
        ServerOverLocalData::SetUp();
        StandInSchema::create(
            {QStringLiteral("tb_collar"), QStringLiteral("tb_lithology"), QStringLiteral("tb_sample")});
        ASSERT_TRUE(DBKelmaro().fnCrearTabla(
            QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS idx_sample_id ON tb_sample (idSample)"),
            QStringLiteral("tb_sample")));
        StandInSchema::insert(QStringLiteral("tb_collar"),
                              Row{{"id", 1}, {"HoleId", "DH-L1"}, {"status", 1}, {"candado", 0}, {"status_sync", 4}});
        StandInSchema::insert(QStringLiteral("tb_collar"),
                              Row{{"id", 7}, {"HoleId", "DH-L7"}, {"status", 1}, {"candado", 0}, {"status_sync", 1}});
        StandInSchema::insert(
            QStringLiteral("tb_lithology"),
            Row{{"Id", 1}, {"IdCollar", 7}, {"GeolFrom", 0.0}, {"GeolTo", 2.0}, {"status", 1}, {"status_sync", 2}});
        StandInSchema::insert(QStringLiteral("tb_sample"),
                              Row{{"Id", 5}, {"IdCollar", 7}, {"idSample", "S-1"}, {"status", 1}, {"status_sync", 4}});
    }

    static Json collar() { return Json{{"id", 600}, {"HoleId", "DH-NEW"}, {"status", 1}, {"candado", 0}}; }
};

TEST_F(CollarOverLocalRows, RowsThatWouldTakeThePlaceOfALocalRowFailTheCollarAndDeleteNothing) {
    struct Case {
        const char* label;
        Json data;
    };
    Json collarId = collar();
    collarId.erase("id");
    collarId["ID"] = 1;  // the id of DH-L1
    Json collarRowid = collar();
    collarRowid["_ROWID_"] = 1;
    const Json lithology = {{"IdCollar", 600}, {"GeolFrom", 0.0}, {"GeolTo", 1.0}, {"status", 1}};
    Json lithologyId = lithology;
    lithologyId["id"] = 1;  // the Id of DH-L7's row
    Json lithologyOid = lithology;
    lithologyOid["Id"] = 900;
    lithologyOid["oid"] = 1;
    const Case cases[] = {
        {"collar key in capitals", {{"tb_collar", {collarId}}}},
        {"collar rowid", {{"tb_collar", {collarRowid}}}},
        {"lithology key in small letters", {{"tb_collar", {collar()}}, {"tb_lithology", {lithologyId}}}},
        {"lithology oid", {{"tb_collar", {collar()}}, {"tb_lithology", {lithologyOid}}}},
        {"sample UNIQUE idSample",
         {{"tb_collar", {collar()}},
          {"tb_sample", {{{"Id", 900}, {"IdCollar", 600}, {"idSample", "S-1"}, {"status", 1}}}}}},
    };
    ExpectedErrors expectedErrors(QStringLiteral("fnDescargaDatos[error]: DH-NEW: "));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const QStringList before = databaseSnapshot();
        ConsoleCapture console;
        serveCollar(c.data);
        EXPECT_FALSE(download("DH-NEW"));
        EXPECT_EQ(databaseSnapshot(), before);
        EXPECT_EQ(console.count(QStringLiteral("fnDescargaDatos[error]: DH-NEW: ")), 1);
    }
}

// Logging rows that name another collar than the one they came with would be added to that
// collar's work (a collar row without "id" is stored under a new local id, while its rows still
// carry the server's): the collar fails, and the other collar's rows stay as they were.
TEST_F(CollarOverLocalRows, RowsOfAnotherCollarFailTheCollarAndLeaveThatCollarsRowsAlone) {
    StandInSchema::create({QStringLiteral("tb_geotechcorelog")});
    Json withoutId = collar();
    withoutId.erase("id");
    const Json kept = {{"id", 7}, {"HoleId", "DH-L7"}, {"status", 1}, {"candado", 0}};
    const auto lithology = [](int id, const Json& owner) {
        Json row = {{"Id", id}, {"GeolFrom", 0.0}, {"GeolTo", 1.0}, {"status", 1}};
        if (!owner.is_null()) row["IdCollar"] = owner;
        return row;
    };
    struct Case {
        const char* label;
        const char* holeId;
        Json data;
    };
    const Case cases[] = {
        {"a collar without id, rows of DH-L7",
         "DH-NEW",
         {{"tb_collar", {withoutId}}, {"tb_lithology", {lithology(900, 7)}}}},
        {"a collar without id, rows of DH-L1",
         "DH-NEW",
         {{"tb_collar", {withoutId}},
          {"tb_sample", {{{"Id", 901}, {"IdCollar", 1}, {"idSample", "S-9"}, {"status", 1}}}}}},
        {"a collar without id, rows of the server's id",
         "DH-NEW",
         {{"tb_collar", {withoutId}}, {"tb_lithology", {lithology(900, 600)}}}},
        {"rows of DH-L7 as text", "DH-NEW", {{"tb_collar", {collar()}}, {"tb_lithology", {lithology(900, "7")}}}},
        {"rows before their collar", "DH-NEW", {{"tb_lithology", {lithology(900, 7)}}, {"tb_collar", {collar()}}}},
        {"geotechnical rows of DH-L7",
         "DH-NEW",
         {{"tb_collar", {collar()}},
          {"tb_geotechcorelog", {{{"Id", 902}, {"Id_Collar", 7}, {"GeolFrom", 0.0}, {"status", 1}}}}}},
        {"one row of many",
         "DH-NEW",
         {{"tb_collar", {collar()}}, {"tb_lithology", {lithology(900, 600), lithology(903, 7), lithology(904, 600)}}}},
        {"a row without its collar member",
         "DH-NEW",
         {{"tb_collar", {collar()}}, {"tb_lithology", {lithology(900, nullptr)}}}},
        {"no collar row", "DH-NEW", {{"tb_lithology", {lithology(900, 600)}}}},
        {"a kept collar, new rows of DH-L1", "DH-L7", {{"tb_collar", {kept}}, {"tb_lithology", {lithology(900, 1)}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case on the fixture's rows alone, whatever an earlier one stored.
        db()->exec(QStringLiteral("DELETE FROM tb_collar WHERE HoleId = 'DH-NEW'"));
        for (const char* table : {"tb_lithology", "tb_sample", "tb_geotechcorelog"})
            db()->exec(QStringLiteral("DELETE FROM %1 WHERE Id >= 900").arg(QLatin1String(table)));
        const QString failed = QStringLiteral("fnDescargaDatos[error]: %1: ").arg(QLatin1String(c.holeId));
        const QStringList before = databaseSnapshot();
        ExpectedErrors expectedErrors(failed);
        ConsoleCapture console;
        serveCollar(c.data);
        EXPECT_FALSE(download(c.holeId));
        EXPECT_EQ(databaseSnapshot(), before);
        EXPECT_EQ(console.count(failed), 1) << console.lines().join('\n').toStdString();
    }
}

TEST_F(CollarOverLocalRows, RowsOfTheCollarTheyCameWithAreStored) {
    Json withoutId = collar();
    withoutId.erase("id");
    const auto lithology = [](int id, const Json& owner) {
        return Json{{"Id", id}, {"IdCollar", owner}, {"GeolFrom", 0.0}, {"GeolTo", 1.0}, {"status", 1}};
    };
    struct Case {
        const char* label;
        const char* holeId;
        Json data;
        qint64 collarId;  // the id the rows are stored under
    };
    const Case cases[] = {
        {"the collar's id as text",
         "DH-NEW",
         {{"tb_collar", {collar()}}, {"tb_lithology", {lithology(900, "600")}}},
         600},
        {"rows before their collar",
         "DH-NEW",
         {{"tb_lithology", {lithology(900, 600)}}, {"tb_collar", {collar()}}},
         600},
        // The next local id, which a collar row without id is stored under.
        {"a collar without id", "DH-NEW", {{"tb_collar", {withoutId}}, {"tb_lithology", {lithology(900, 8)}}}, 8},
        {"a kept collar",
         "DH-L7",
         {{"tb_collar", {{{"id", 7}, {"HoleId", "DH-L7"}, {"status", 1}, {"candado", 0}}}},
          {"tb_lithology", {lithology(1, 7), lithology(901, 7)}}},
         7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        db()->exec(QStringLiteral("DELETE FROM tb_collar WHERE HoleId = 'DH-NEW'"));
        db()->exec(QStringLiteral("DELETE FROM tb_lithology WHERE Id >= 900"));
        serveCollar(c.data);
        ASSERT_TRUE(download(c.holeId));
        const Rows collars =
            db()->query(QStringLiteral("SELECT id FROM tb_collar WHERE HoleId = ?"), {QString::fromLatin1(c.holeId)});
        ASSERT_EQ(collars.size(), 1u);
        EXPECT_EQ(collars.front().valueAt(0).toLongLong(), c.collarId);
        EXPECT_EQ(db()->query(QStringLiteral("SELECT IdCollar FROM tb_lithology WHERE Id >= 900")).size(), 1u);
        EXPECT_FALSE(db()->hasRow(QStringLiteral("SELECT 1 FROM tb_lithology WHERE Id >= 900 AND IdCollar IS NOT ?"),
                                  {c.collarId}));
    }
    // DH-L7's own row stayed as it was, edited here.
    EXPECT_TRUE(
        db()->hasRow(QStringLiteral("SELECT 1 FROM tb_lithology WHERE Id = 1 AND IdCollar = 7 AND GeolTo = 2.0 "
                                    "AND status_sync = 2")));
}

TEST_F(CollarOverLocalRows, MembersInOtherLettersFindTheirColumnsAndADownloadAgainChangesNothing) {
    const Json data = {
        {"tb_collar", {{{"ID", 600}, {"holeid", "DH-NEW"}, {"Status", 1}, {"CANDADO", 0}}}},
        {"TB_LITHOLOGY", {{{"iD", 900}, {"idcollar", 600}, {"geolfrom", 0.0}, {"GeolTo", 1.0}, {"Status_Sync", 3}}}}};
    serveCollar(data);
    ASSERT_TRUE(download("DH-NEW"));
    const auto tables = [] {
        return std::vector<Rows>{rowsOf(QStringLiteral("tb_collar")), rowsOf(QStringLiteral("tb_lithology")),
                                 rowsOf(QStringLiteral("tb_sample"))};
    };
    const std::vector<Rows> stored = tables();
    const Rows collars = db()->query(QStringLiteral("SELECT id, status_sync FROM tb_collar WHERE HoleId = 'DH-NEW'"));
    ASSERT_EQ(collars.size(), 1u);
    EXPECT_EQ(collars.front().valueAt(0).toLongLong(), 600);
    EXPECT_EQ(collars.front().valueAt(1).toLongLong(), 1);
    const Rows rows =
        db()->query(QStringLiteral("SELECT IdCollar, GeolFrom, status_sync FROM tb_lithology WHERE Id = 900"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front(), (Row{{"IdCollar", qint64(600)}, {"GeolFrom", 0.0}, {"status_sync", qint64(1)}}));

    serveCollar(data);
    EXPECT_TRUE(download("DH-NEW"));
    EXPECT_EQ(tables(), stored);
}

// A server may declare status_sync as text or as a real: the downloaded code 1 is then stored
// as "1" or 1.0, and an edit of that row must still be a change to upload.
TEST_F(ServerOverLocalData, AnEditOfADownloadedRowIsPendingWhateverTypeStatusSyncWasDeclaredWith) {
    for (const char* type : {"TEXT", "REAL", "VARCHAR(2)", ""}) {
        SCOPED_TRACE(type);
        db()->exec(QStringLiteral("DROP TABLE IF EXISTS tb_collar"));
        db()->exec(QStringLiteral("DROP TABLE IF EXISTS tb_lithology"));
        StandInSchema::create({QStringLiteral("tb_collar")});
        QString create = StandInSchema::createText(QStringLiteral("tb_lithology"));
        ASSERT_TRUE(create.endsWith(QLatin1String("status_sync INTEGER)")));
        create.replace(QLatin1String("status_sync INTEGER)"),
                       QStringLiteral("status_sync %1)").arg(QLatin1String(type)));
        ASSERT_TRUE(DBKelmaro().fnCrearTabla(create, QStringLiteral("tb_lithology")));
        serveCollar(
            {{"tb_collar", {{{"id", 600}, {"HoleId", "DH-NEW"}, {"status", 1}, {"candado", 0}}}},
             {"tb_lithology", {{{"Id", 900}, {"IdCollar", 600}, {"GeolFrom", 0.0}, {"GeolTo", 1.0}, {"status", 1}}}}});
        ASSERT_TRUE(download("DH-NEW"));
        EXPECT_FALSE(DBKelmaro().fnHayCambiosPendientes());

        Row edit{{"GeolTo", 1.5}};
        EXPECT_EQ(DBKelmaro().fnActualizarRegistro(QStringLiteral("tb_lithology"), edit, QStringLiteral("Id"), 900), 1);

        const Row stored = db()->query(QStringLiteral("SELECT status_sync FROM tb_lithology WHERE Id = 900")).front();
        EXPECT_EQ(StatusSync::code(stored.valueAt(0)), 2);
        EXPECT_TRUE(DBKelmaro().fnHayCambiosPendientes());
        const std::optional<BarrenoPendiente> entry = PendingEntriesController().fnEntradaDe(QStringLiteral("DH-NEW"));
        ASSERT_TRUE(entry.has_value());
        bool sent = false;
        for (const TablaPendiente& table : entry->tablas) {
            if (table.nombreTabla != QLatin1String("tb_lithology")) continue;
            ASSERT_EQ(table.rows.size(), 1u);
            EXPECT_EQ(table.rows.front().value("GeolTo").toDouble(), 1.5);
            sent = true;
        }
        EXPECT_TRUE(sent);
    }
}

}  // namespace ServerOverLocalDataCases
}  // namespace kelmaro::test
