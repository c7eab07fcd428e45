/*
 * Exercises the upload endpoint of the development server from the client side. Each test builds a
 * payload shaped as a list of holes, each holding a list of tables with their rows, sends it as
 * JSON text in one form field, and then checks the outcome by downloading the collar again or by
 * reading the server's stored rows. Every row sent for storing carries a status_sync code that
 * tells the server what to do with it. The exact counts of uploads and collars rely on each test
 * starting from a server that no other test has changed.
 */
#include "ServerClient.h"

namespace kelmaro::test {
namespace UploadCases {

using Upload = ServerTest;

const char* const kPath = "/sincronizar/subir_datos_sincro";

// Sends the payload as text inside a form field, not as the request body, and returns the parsed
// reply. Text that is no valid JSON cannot be passed through here, so the refusal cases call the
// client directly.
Json upload(ServerClient& client, const Json& payload) {
    return client.call(kPath, {{"arreglo_datos_sincro", payload.dump()}}).json();
}

// Wraps the tables of one hole in the outer list the endpoint expects: entry("DH-001",
// [table("tb_lithology", [row])]) gives [{"DH-001":[{"tb_lithology":[row]}]}].
Json entry(const std::string& holeId, const Json& tables) {
    Json e = Json::object();
    e[holeId] = tables;
    return Json::array({e});
}

Json table(const std::string& name, const Json& rows) {
    Json t = Json::object();
    t[name] = rows;
    return t;
}

// A local collar created offline: code 4 with local ids that the server replaces.
Json newCollarRow(const std::string& holeId, int localId) {
    // The id and HoleId in the text are placeholders, overwritten below. Depth is text on purpose:
    // the download is later expected to give the number 120.5 for "120.500".
    Json row = Json::parse(R"({"id":0,"HoleId":"","project":10,"subproject":101,"Campaign":"3","Country":0,
        "Geologist":0,"DateStart":"2024-07-01 00:00:00.000","DateEnd":null,"Depth":"120.500"})");
    row["id"] = localId;
    row["HoleId"] = holeId;
    row["status"] = 1;
    row["candado"] = 0;
    row["status_sync"] = 4;
    return row;
}

TEST_F(Upload, NewCollarAndRowsAreServedBackWithServerIds) {
    // The child rows point at the collar by its local id 1, so the server has to rewrite IdCollar
    // and Id_Collar once it has given the collar a new id. The lithology rows carry codes 4, 5 and
    // 6: new, new then edited, and new then deleted.
    const Json payload = entry("DH-NEW-1", Json::array({table("tb_collar", Json::array({newCollarRow("DH-NEW-1", 1)})),
                                                        table("tb_lithology", Json::parse(R"([
                         {"Id":1,"IdCollar":1,"GeolFrom":"0.0","GeolTo":12.5,"Chk":null,"Geology_Comment":"gravel",
                          "Lith1Abund":52,"status":1,"status_sync":4},
                         {"Id":2,"IdCollar":1,"GeolFrom":12.5,"GeolTo":30,"Chk":null,"Geology_Comment":"edited before upload",
                          "status":1,"status_sync":5},
                         {"Id":3,"IdCollar":1,"GeolFrom":30,"GeolTo":31,"Chk":null,"Geology_Comment":"deleted before upload",
                          "status":0,"status_sync":6}])")),
                                                        table("tb_geotechcorelog", Json::parse(R"([
                         {"Id":1,"Id_Collar":1,"GeolFrom":1,"GeolTo":2,"Alpha":"45","status":1,"status_sync":4}])"))}));
    EXPECT_EQ(upload(*client, payload),
              Json::parse(R"({"status":true,"message":"Synchronization completed","data":null,"code":200})"));
    ASSERT_EQ(server.uploads().size(), 1u);
    EXPECT_EQ(server.uploads()[0], payload);
    // The raw field must match character for character, while the check before it compares parsed
    // values.
    EXPECT_EQ(server.requests().back().field("arreglo_datos_sincro"), payload.dump());

    const Json d = client->data("/BaseData/base_data_collar", {{"hold_id", "DH-NEW-1"}});
    const long long serverId = d["tb_collar"][0]["id"].get<long long>();
    EXPECT_GT(serverId, 530);  // a new id of the server's, not the local 1 (DH-CLASH holds 1)
    EXPECT_EQ(d["tb_collar"][0]["subproject"], 101);
    EXPECT_EQ(d["tb_collar"][0]["Depth"], 120.5);
    EXPECT_EQ(d["tb_collar"][0]["candado"], 0);
    ASSERT_EQ(d["tb_lithology"].size(), 2u);  // code 6 never reached the server
    for (const auto& row : d["tb_lithology"]) {
        EXPECT_EQ(row["IdCollar"], serverId);
        // The local ids were 1 to 3, so a larger value shows that none of them was kept.
        EXPECT_GT(row["Id"].get<long long>(), 3);
        EXPECT_EQ(row["status"], 1);
    }
    EXPECT_EQ(d["tb_lithology"][0]["GeolFrom"], 0.0);
    EXPECT_EQ(d["tb_geotechcorelog"][0]["Id_Collar"], serverId);
    // The new collar is listed for its sub-project, and the clash collar kept its rows.
    bool listed = false;
    for (const auto& c : client->data("/sincronizar/collars_x_usuario_and_subproject", {{"sub_proyecto_id", "101"}}))
        listed = listed || c["HoleId"] == "DH-NEW-1";
    EXPECT_TRUE(listed);
    EXPECT_EQ(client->data("/BaseData/base_data_collar", {{"hold_id", "DH-CLASH"}})["tb_lithology"][0]["Id"], 1);
}

TEST_F(Upload, UpdatesAndDeletesDownloadedRows) {
    // The rows start as downloaded copies, so they carry the server's ids, by which the edits and
    // the deletion find their stored rows.
    const Json before = client->data("/BaseData/base_data_collar", {{"hold_id", "DH-001"}});
    Json collar = before["tb_collar"][0];
    collar["Collar_Comment"] = "Re-logged";
    collar["candado"] = 1;  // the lock belongs to the server
    collar["status_sync"] = 2;
    Json edited = before["tb_structure"][0];
    edited["Structure_Comment"] = "Fault, re-measured";
    edited["status_sync"] = 2;
    Json removed = before["tb_structure"][1];
    removed["status"] = 0;
    removed["status_sync"] = 3;
    // Unlike the two rows before it, this one is new: 77 is only a local id, but IdCollar is
    // already the server's id 500, since the collar was downloaded.
    Json added = Json::parse(R"({"Id":77,"IdCollar":500,"GeolFrom":200,"GeolTo":200.2,"Chk":0,"Structure_Type1":2,
        "Struc_Angle":"55","Structure_Comment":"new","status":1,"status_sync":4})");
    const Json payload = entry("DH-001", Json::array({table("tb_collar", Json::array({collar})),
                                                      table("tb_structure", Json::array({edited, removed, added}))}));
    ASSERT_EQ(upload(*client, payload)["status"], true);

    const Json after = client->data("/BaseData/base_data_collar", {{"hold_id", "DH-001"}});
    EXPECT_EQ(after["tb_collar"][0]["Collar_Comment"], "Re-logged");
    EXPECT_EQ(after["tb_collar"][0]["candado"], 0);
    EXPECT_EQ(after["tb_collar"][0]["id"], 500);
    const Json& structures = after["tb_structure"];
    // One row deleted and one added leave the count at three: the edited row first, an untouched
    // one, and the added row last, at index 2.
    ASSERT_EQ(structures.size(), 3u);
    EXPECT_EQ(structures[0]["Id"], edited["Id"]);
    EXPECT_EQ(structures[0]["Structure_Comment"], "Fault, re-measured");
    for (const auto& row : structures) EXPECT_NE(row["Id"], removed["Id"]);
    EXPECT_EQ(structures[2]["Struc_Angle"], 55.0);  // REAL affinity turned the text into a number
    EXPECT_NE(structures[2]["Id"], 77);
}

TEST_F(Upload, DeletingACollarRemovesItsRows) {
    Json collar = client->data("/BaseData/base_data_collar", {{"hold_id", "DH-003"}})["tb_collar"][0];
    // Only the collar row is sent, with code 3; its lithology rows are not in the payload, so the
    // server must remove them itself.
    collar["status_sync"] = 3;
    ASSERT_EQ(upload(*client, entry("DH-003", Json::array({table("tb_collar", Json::array({collar}))})))["status"],
              true);
    EXPECT_EQ(client->call("/BaseData/base_data_collar", {{"hold_id", "DH-003"}}).json()["code"], 404);
    // Read from the server's tables directly, because the download now answers 404 for this hole
    // and could not reveal rows left behind under collar 510.
    for (const auto& row : server.serverRows("tb_lithology")) EXPECT_NE(row["IdCollar"], 510);
}

TEST_F(Upload, RefusalsChangeNothing) {
    const auto rowsBefore = server.serverRows("tb_lithology").size();
    const Json goodRow = Json::parse(R"({"Id":1,"IdCollar":500,"GeolFrom":1,"GeolTo":2,"status":1,"status_sync":4})");
    struct Case {
        std::string name;
        std::string text;  // the field as sent
        std::string message;
    };
    // Puts the valid row before the bad one. If the server stored rows while still checking, the
    // first would remain, and the row count at the end of the test would show it.
    auto withBadSecond = [&](const Json& second) {
        return entry("DH-001", Json::array({table("tb_lithology", Json::array({goodRow, second}))})).dump();
    };
    // Each message is only a fragment searched for in the reply, so the full wording may vary
    // around it.
    const std::vector<Case> cases = {
        {"null entry", "[null]", "Each element"},
        {"not a list", R"({"DH-001":[]})", "must be a JSON list"},
        {"not JSON", "[{", "not valid JSON"},
        {"unknown table", entry("DH-001", Json::array({table("tb_pumptest", Json::array())})).dump(),
         "Unknown table: tb_pumptest"},
        {"catalog as table", entry("DH-001", Json::array({table("cat_lab", Json::array())})).dump(), "Unknown table"},
        {"unknown column", withBadSecond(Json::parse(R"({"Id":2,"IdCollar":500,"Nope":1,"status_sync":4})")),
         "Unknown column Nope"},
        {"hostile column", withBadSecond(Json::parse(R"({"Id":2,"\"); DROP TABLE tb_collar; --":1,"status_sync":4})")),
         "Unknown column"},
        {"no code", withBadSecond(Json::parse(R"({"Id":2,"IdCollar":500})")), "status_sync"},
        {"row not an object", withBadSecond(Json::array({1, 2})), "not an object"},
        {"unknown collar", entry("DH-404", Json::array({table("tb_lithology", Json::array({goodRow}))})).dump(),
         "Collar not found"},
        {"duplicate HoleId",
         entry("DH-002", Json::array({table("tb_collar", Json::array({[] {
                                                Json r = newCollarRow("DH-002", 9);
                                                r["subproject"] = 100;
                                                return r;
                                            }()}))}))
             .dump(),
         "HoleId already exists"},
        {"foreign sub-project",
         entry("DH-X", Json::array({table("tb_collar", Json::array({[] {
                                              Json r = newCollarRow("DH-X", 9);
                                              // The hole name is new and 101 is accepted in the
                                              // first test, which leaves the sub-project as the
                                              // reason for the refusal.
                                              r["subproject"] = 130;
                                              return r;
                                          }()}))}))
             .dump(),
         "Unknown sub-project"},
        {"locked collar", entry("DH-LOCK", Json::array({table("tb_lithology", Json::array({goodRow}))})).dump(),
         "locked"},
    };
    for (const auto& c : cases) {
        const Json j = client->call(kPath, {{"arreglo_datos_sincro", c.text}}).json();
        EXPECT_EQ(j["status"], false) << c.name;
        EXPECT_NE(j["message"].get<std::string>().find(c.message), std::string::npos) << c.name << ": " << j["message"];
        EXPECT_TRUE(j["data"].is_null()) << c.name;
    }
    EXPECT_EQ(server.serverRows("tb_lithology").size(), rowsBefore);
    EXPECT_EQ(server.serverRows("tb_collar").size(), 8u);
    EXPECT_EQ(client->call(kPath).json()["code"], 422);
    // Refused uploads are recorded too, as long as their text parses: 13 cases give 12 records.
    // The call without the field adds none.
    EXPECT_EQ(server.uploads().size(), cases.size() - 1);  // all but the text that is not JSON
    // An empty list is accepted as an upload with nothing to do. It stays after the count above,
    // since its text parses and would be recorded as well.
    EXPECT_EQ(upload(*client, Json::array())["status"], true);
}

}  // namespace
}  // namespace kelmaro::test
