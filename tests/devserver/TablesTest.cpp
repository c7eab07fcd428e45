#include "ServerClient.h"

#include <sqlite3.h>

#include <set>

namespace kelmaro::test {
namespace TablesCases {

using Tables = ServerTest;

TEST_F(Tables, ListServesEveryDefinitionAsTexts) {
    const Json data = client->data("/sincronizar/lista_tablas");
    const Json& list = data["tablas"];
    EXPECT_EQ(list, DevServer::tableDefinitions());
    std::set<std::string> names;
    for (const auto& d : list) {
        // Exactly five members: the change date in ultima_actualizacion belongs to the catalog
        // list of another call and must not appear here.
        EXPECT_EQ(d.size(), 5u);
        names.insert(d["nombre_tabla"].get<std::string>());
    }
    for (const char* name : {"tb_collar", "tb_lostcore", "tb_projects", "tb_company_geologist", "cat_lithspec",
                             "cat_standarid", "cat_rock_strength"})
        EXPECT_TRUE(names.count(name)) << name;
    EXPECT_EQ(server.requests().back().path, "sincronizar/lista_tablas");
}

// Puts a different fault on each of four tables, then checks that the faults show in the list and
// the single definition, combine with a replaced CREATE text, and disappear when cleared.
TEST_F(Tables, DefinitionKnobs) {
    server.setDefinitionKnob("tb_diameter", DevServer::DefinitionKnob::DuplicateId);
    server.setDefinitionKnob("tb_loggedby", DevServer::DefinitionKnob::RejectedSql);
    server.setDefinitionKnob("tb_structure", DevServer::DefinitionKnob::TipoAsNumber);
    server.setDefinitionKnob("tb_lithology", DevServer::DefinitionKnob::HostileMultiStatement);
    std::map<std::string, Json> byName;
    // Kept in a named value because looping directly over ["tablas"] of the returned temporary
    // would leave a dangling reference.
    const Json knobbed = client->data("/sincronizar/lista_tablas")["tablas"];
    for (const auto& d : knobbed) byName[d["nombre_tabla"].get<std::string>()] = d;
    // The duplicate knob gives tb_diameter the id of tb_downholesurveys, the tab before it.
    EXPECT_EQ(byName["tb_diameter"]["id"], byName["tb_downholesurveys"]["id"]);
    // With its knob the type is the number 2, where it is normally the text "2".
    EXPECT_EQ(byName["tb_structure"]["tipo_tabla_id"], 2);

    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    // The database is still empty here, so the failure comes from the text itself and not from a
    // clash with an existing table.
    EXPECT_NE(sqlite3_exec(db, byName["tb_loggedby"]["create_tabla_sqllite"].get<std::string>().c_str(), nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    // tb_collar has to exist first; otherwise the failing SELECT further down would prove nothing
    // about the DROP.
    ASSERT_EQ(sqlite3_exec(db, DevServer::createText("tb_collar").c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    // Run whole, the hostile text would take tb_collar with it.
    ASSERT_EQ(sqlite3_exec(db, byName["tb_lithology"]["create_tabla_sqllite"].get<std::string>().c_str(), nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    EXPECT_NE(sqlite3_exec(db, "SELECT * FROM tb_collar", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    // The single definition and the catalog list carry the knobs too.
    EXPECT_EQ(client->data("/sincronizar/obtener_datos_tabla", {{"nombre_tabla", "tb_structure"}})["tipo_tabla_id"], 2);
    // A CREATE text of the test's own, and a knob on top of it.
    server.setCreateText("tb_sample", "CREATE TABLE IF NOT EXISTS \"TB_SAMPLE\" (Id INTEGER PRIMARY KEY)");
    // tb_lithology still has its multi-statement knob, so the server appends the DROP to this
    // replacement text, as the loop below verifies.
    server.setCreateText("tb_lithology", "CREATE TABLE IF NOT EXISTS tb_lithology (Id INTEGER PRIMARY KEY)");
    // tb_sample has no knob, so its replacement comes back character for character, quotes and
    // capitals included.
    EXPECT_EQ(client->data("/sincronizar/obtener_datos_tabla", {{"nombre_tabla", "tb_sample"}})["create_tabla_sqllite"],
              "CREATE TABLE IF NOT EXISTS \"TB_SAMPLE\" (Id INTEGER PRIMARY KEY)");
    const Json texts = client->data("/sincronizar/lista_tablas");
    for (const auto& d : texts["tablas"]) {
        if (d["nombre_tabla"] == "tb_lithology") {
            EXPECT_EQ(
                d["create_tabla_sqllite"],
                "CREATE TABLE IF NOT EXISTS tb_lithology (Id INTEGER PRIMARY KEY); DROP TABLE IF EXISTS tb_collar");
        }
    }
    // Drops the replaced CREATE texts together with the knobs; otherwise the list could not equal
    // the static definitions again.
    server.clearDefinitionKnobs();
    EXPECT_EQ(client->data("/sincronizar/lista_tablas")["tablas"], DevServer::tableDefinitions());
}

// The tipo_tabla field picks the kind of table, and each entry carries a change date that a test
// can set per catalog.
TEST_F(Tables, CatalogListCarriesTheLastChange) {
    const Json list = client->data("/sincronizar/obtener_tablas", {{"tipo_tabla", "1"}})["tablas"];
    ASSERT_GT(list.size(), 40u);
    for (const auto& d : list) {
        EXPECT_EQ(d["tipo_tabla_id"], "1");
        EXPECT_EQ(d["nombre_tabla"].get<std::string>().rfind("cat_", 0), 0u);
        // The date reported for a catalog as long as no test has set another.
        EXPECT_EQ(d["ultima_actualizacion"], "2024-01-15T08:00:00");
    }
    // The two dates are written differently, one with a blank and one with 'T' and 'Z'. Both must
    // come back exactly as set, without being normalised.
    server.setCatalogUpdated("cat_lithspec", "2024-03-05 14:07:00");
    server.setCatalogUpdated("cat_lab", "2030-01-01T00:00:00Z");
    const Json changed = client->data("/sincronizar/obtener_tablas", {{"tipo_tabla", "1"}})["tablas"];
    for (const auto& d : changed) {
        if (d["nombre_tabla"] == "cat_lithspec") {
            EXPECT_EQ(d["ultima_actualizacion"], "2024-03-05 14:07:00");
        }
        if (d["nombre_tabla"] == "cat_lab") {
            EXPECT_EQ(d["ultima_actualizacion"], "2030-01-01T00:00:00Z");
        }
    }
    // A misspelt catalog name throws in the test itself, so it cannot pass unnoticed as a setting
    // without effect.
    EXPECT_THROW(server.setCatalogUpdated("cat_nothing", "2024-01-01T00:00:00"), std::invalid_argument);
    // Without tipo_tabla the call is refused with code 422 in the envelope, so it goes through
    // call(); data() would report the false status as a failure.
    const Json missing = client->call("/sincronizar/obtener_tablas").json();
    EXPECT_EQ(missing["status"], false);
    EXPECT_EQ(missing["code"], 422);
}

TEST_F(Tables, SingleDefinitionForEveryDownloadedTable) {
    for (const char* name : {"tb_projects", "tb_subprojects", "tb_asignedproject", "tb_companies",
                             "tb_company_geologist", "tb_collar", "tb_lithology", "tb_geotechcorelog", "tb_lostcore"}) {
        const Json d = client->data("/sincronizar/obtener_datos_tabla", {{"nombre_tabla", name}});
        EXPECT_EQ(d["nombre_tabla"], name);
        EXPECT_EQ(d["create_tabla_sqllite"], DevServer::createText(name));
    }
    // Blanks around the name and its case are ignored in the lookup, and the answer gives the
    // table's own spelling.
    EXPECT_EQ(client->data("/sincronizar/obtener_datos_tabla", {{"nombre_tabla", " TB_PROJECTS "}})["nombre_tabla"],
              "tb_projects");
    const Json unknown = client->call("/sincronizar/obtener_datos_tabla", {{"nombre_tabla", "tb_pumptest"}}).json();
    // An unknown table is refused with a complete envelope: data is present but null, and the 404
    // stands in code.
    EXPECT_EQ(unknown, Json::parse(R"({"status":false,"message":"Table not found","data":null,"code":404})"));
}

TEST_F(Tables, PagesTheLargeCatalogWithCountsAsTexts) {
    std::vector<long long> ids;
    // Goes one page beyond the end on purpose: page 4 is still answered with status true and the
    // same counts, only without rows.
    for (int page = 1; page <= 4; ++page) {
        const Json d =
            client->data("/sincronizar/registros_datos_tabla",
                         {{"nombre_tabla", "cat_lithspec"}, {"pagina", std::to_string(page)}, {"registros", "500"}});
        EXPECT_EQ(d["informacion"]["paginas"], "3");
        EXPECT_EQ(d["informacion"]["registros_totales"], "1234");
        // 1234 rows at 500 a page make two full pages and a third with 1234 - 1000 = 234.
        const size_t expected = page < 3 ? 500u : page == 3 ? 234u : 0u;
        ASSERT_EQ(d["registros"].size(), expected) << page;
        for (const auto& row : d["registros"]) {
            ASSERT_EQ(row.size(), 3u);
            EXPECT_TRUE(row.contains("LithSpec"));
            // The counter in a row is a number, while the page and record counts above are texts.
            EXPECT_EQ(row["repetitions"], 0);
            EXPECT_FALSE(row.contains("status_sync"));
            ids.push_back(row["Id"].get<long long>());
        }
    }
    ASSERT_EQ(ids.size(), 1234u);
    // Ids run from 1 to 1234 across the pages, so a row repeated or skipped at a page border is
    // caught at its index.
    for (size_t i = 0; i < ids.size(); ++i) ASSERT_EQ(ids[i], static_cast<long long>(i + 1));

    const Json abundance = client->data("/sincronizar/registros_datos_tabla",
                                        {{"nombre_tabla", "cat_lith1abund"}, {"pagina", "1"}, {"registros", "500"}});
    ASSERT_EQ(abundance["registros"].size(), 101u);
    // This catalog begins at Id 2, so its 101 rows end at 102. An Id is therefore not the same as
    // a row's position.
    EXPECT_EQ(abundance["registros"].front(), Json::parse(R"({"Id":2,"LithAbund":"0%","repetitions":0})"));
    EXPECT_EQ(abundance["registros"].back()["Id"], 102);
    const Json standards = client->data("/sincronizar/registros_datos_tabla",
                                        {{"nombre_tabla", "cat_standarid"}, {"pagina", "1"}, {"registros", "500"}});
    EXPECT_EQ(standards["registros"][0],
              Json::parse(R"({"Id":1,"id_company":3,"StandarId":"CRM-CU-501","repetitions":0})"));
}

TEST_F(Tables, PagingRefusesUnknownTablesAndBadNumbers) {
    // tb_collar has a definition but its rows are not paged through this call, so it is refused
    // just like a name that does not exist.
    for (const FieldList& fields : {FieldList{{"nombre_tabla", "cat_nothing"}, {"pagina", "1"}, {"registros", "500"}},
                                    FieldList{{"nombre_tabla", "tb_collar"}, {"pagina", "1"}, {"registros", "500"}}}) {
        const Json j = client->call("/sincronizar/registros_datos_tabla", fields).json();
        EXPECT_EQ(j["status"], false);
        EXPECT_EQ(j["code"], 404);
    }
    // Pages count from 1. The table name is valid here, so the 422 is due to the page alone,
    // whether it is zero, negative, not a number or empty.
    for (const std::string page : {"0", "-1", "x", ""}) {
        const Json j = client
                           ->call("/sincronizar/registros_datos_tabla",
                                  {{"nombre_tabla", "cat_lab"}, {"pagina", page}, {"registros", "500"}})
                           .json();
        EXPECT_EQ(j["status"], false) << page;
        EXPECT_EQ(j["code"], 422) << page;
    }
}

TEST_F(Tables, PagingKnobs) {
    const FieldList page1 = {{"nombre_tabla", "cat_lithspec"}, {"pagina", "1"}, {"registros", "500"}};
    const FieldList page2 = {{"nombre_tabla", "cat_lithspec"}, {"pagina", "2"}, {"registros", "500"}};
    // Only the reported page count turns to "0"; the rows are still delivered, as the 500 records
    // of page 1 show.
    server.setPagesZero("cat_lithspec", true);
    Json d = client->data("/sincronizar/registros_datos_tabla", page1);
    EXPECT_EQ(d["informacion"]["paginas"], "0");
    EXPECT_EQ(d["registros"].size(), 500u);
    server.setPagesZero("cat_lithspec", false);

    // The failure applies to page 2 alone and is used up by one answer: page 1 is served normally,
    // and so is page 2 when asked again.
    server.setPageFailure("cat_lithspec", 2, 'm');
    EXPECT_EQ(client->data("/sincronizar/registros_datos_tabla", page1)["registros"].size(), 500u);
    d = client->data("/sincronizar/registros_datos_tabla", page2);
    // With 'm' the envelope still says status true and the counts are there, but the registros
    // member is missing altogether, which is different from an empty list.
    EXPECT_FALSE(d.contains("registros"));
    EXPECT_EQ(d["informacion"]["paginas"], "3");
    EXPECT_EQ(client->data("/sincronizar/registros_datos_tabla", page2)["registros"].size(), 500u);

    // Each failure is spent by the single call after it, so the next one can be set without any
    // reset in between.
    server.setPageFailure("cat_lithspec", 2, 'a');
    EXPECT_EQ(client->call("/sincronizar/registros_datos_tabla", page2).json()["status"], false);
    server.setPageFailure("cat_lithspec", 2, 'c');
    EXPECT_EQ(client->call("/sincronizar/registros_datos_tabla", page2).status, 500);
    server.setPageFailure("cat_lithspec", 2, 'e');
    const Answer notJson = client->call("/sincronizar/registros_datos_tabla", page2);
    // The status alone looks like success here; only parsing the body reveals the fault.
    EXPECT_EQ(notJson.status, 200);
    EXPECT_THROW(notJson.json(), Json::exception);
}

// A server without demo data serves every table empty: paginas "0".
TEST(TablesWithoutDemoData, EmptyCatalogHasNoPages) {
    DevServer server({"", 0, false});
    ASSERT_TRUE(server.start());
    // The test adds its own user, because tokenFor needs a sign-in that succeeds. The shortened
    // user info is enough, as the client reads only the status and the token.
    server.addUser("solo", "pw", Json::parse(R"({"id":"1","id_rol":"1","id_company":"3","name":"S"})"));
    ServerClient client(server.port());
    client.tokenFor("solo", "pw");
    const Json d = client.data("/sincronizar/registros_datos_tabla",
                               {{"nombre_tabla", "cat_lithspec"}, {"pagina", "1"}, {"registros", "500"}});
    // An empty table is a normal answer with status true, an empty list and both counts as the
    // text "0".
    EXPECT_EQ(d, Json::parse(R"({"informacion":{"paginas":"0","registros_totales":"0"},"registros":[]})"));

    // The server is already running when the row is added, and the next call serves it without a
    // restart.
    server.addServerRow("cat_lab", Json::parse(R"({"Id":7,"Lab":"Field lab"})"));
    const Json lab = client.data("/sincronizar/registros_datos_tabla",
                                 {{"nombre_tabla", "cat_lab"}, {"pagina", "1"}, {"registros", "500"}});
    EXPECT_EQ(lab["informacion"]["paginas"], "1");
    // The row was added without repetitions, and the server supplies the 0.
    EXPECT_EQ(lab["registros"][0], Json::parse(R"({"Id":7,"Lab":"Field lab","repetitions":0})"));
    // The first call fails on the unknown column of a known table. The second passes an empty row,
    // so only the table name can be the cause.
    EXPECT_THROW(server.addServerRow("cat_lab", Json::parse(R"({"Nope":1})")), std::invalid_argument);
    EXPECT_THROW(server.addServerRow("cat_nothing", Json::object()), std::invalid_argument);
}

}  // namespace
}  // namespace kelmaro::test
