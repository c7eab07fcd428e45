/*
 * Checks the base-data calls of the development server over HTTP: the projects of a user, the
 * collars of a sub-project and the tables of one collar. The tests run on the ServerTest fixture:
 * they send a call through `client`, then compare the JSON with the rows the server was seeded
 * with. `server` is the other end of the same exchange, used to read the request log, add rows or
 * switch a behaviour. The expected ids and names repeat the seeded data, so a change there must be
 * carried over here.
 */
#include "ServerClient.h"

#include <set>

namespace kelmaro::test {
namespace BaseDataCases {

using BaseData = ServerTest;

// Reduces a table to the values of one numeric column, so that tests need not rely on row order.
// Repeated values collapse into one, so a set comparison does not show how many rows there were.
// The rows are const, so `key` must be present in each of them.
std::set<long long> ids(const Json& rows, const char* key = "id") {
    std::set<long long> out;
    for (const auto& row : rows) out.insert(row[key].get<long long>());
    return out;
}

TEST_F(BaseData, ProjectsOfTheUserAndTheCompany) {
    const Json d = client->data("/BaseData/project_and_subproject_collar");
    // Gathered as a list because the order of the tables is checked too. The expected order is not
    // alphabetical, so Json has to keep members in the order in which the server wrote them.
    std::vector<std::string> members;
    for (auto it = d.begin(); it != d.end(); ++it) members.push_back(it.key());
    EXPECT_EQ(members, (std::vector<std::string>{"tb_projects", "tb_subprojects", "tb_asignedproject", "tb_companies",
                                                 "tb_company_geologist"}));
    for (auto it = d.begin(); it != d.end(); ++it)
        for (const auto& row : it.value()) {
            EXPECT_TRUE(row.contains("id")) << it.key() << row.dump();
            EXPECT_FALSE(row.contains("status_sync")) << it.key();
        }
    // P10 (status 1) and P11 (status 0) are assigned to user 7, P12 is a company project, P13
    // belongs to another company.
    EXPECT_EQ(ids(d["tb_projects"]), (std::set<long long>{10, 11, 12}));
    // Looks rows up by id and would pass silently if one were absent; the set comparison above is
    // what shows that 11 and 12 are there.
    for (const auto& p : d["tb_projects"]) {
        if (p["id"] == 11) {
            EXPECT_EQ(p["status"], 0);
        }
        if (p["id"] == 12) {
            EXPECT_TRUE(p["general_leader"].is_null() && p["environmental_leader"].is_null());
        }
    }
    // Checked by membership, not as an exact set: further sub-projects may be seeded, but 130,
    // another company's, must stay out.
    const auto subProjects = ids(d["tb_subprojects"]);
    EXPECT_TRUE(subProjects.count(100) && subProjects.count(101) && subProjects.count(110));
    EXPECT_FALSE(subProjects.count(130));
    for (const auto& a : d["tb_asignedproject"]) EXPECT_EQ(a["id_usertinformation"], 7);
    // Read by `id_project`: only the two assigned projects have a link row, while 12 comes in
    // through the company and has none.
    EXPECT_EQ(ids(d["tb_asignedproject"], "id_project"), (std::set<long long>{10, 11}));
    EXPECT_EQ(d["tb_companies"], Json::parse(R"([{"id":3,"company":"Company A","status":1}])"));
    for (const auto& link : d["tb_company_geologist"]) EXPECT_EQ(link["id_company"], 3);
    // The call sends no form fields, so the choice of projects cannot come from the form.
    EXPECT_TRUE(server.requests().back().fields.empty());
}

TEST_F(BaseData, CollarListOfASubProject) {
    const Json list = client->data("/sincronizar/collars_x_usuario_and_subproject", {{"sub_proyecto_id", "100"}});
    ASSERT_TRUE(list.is_array());
    std::map<std::string, Json> byHole;
    for (const auto& c : list) {
        // This call gives its values as texts, ids included, whereas base_data_collar gives the
        // same ids as numbers: "500" here, 500 there.
        for (auto it = c.begin(); it != c.end(); ++it) EXPECT_TRUE(it.value().is_string()) << it.key();
        // Keyed by the exact hole name, so DH-001 and dh-001 stay two entries.
        byHole[c["HoleId"].get<std::string>()] = c;
    }
    EXPECT_EQ(byHole["DH-001"], Json::parse(R"({"id":"500","HoleId":"DH-001","projectName":"Project North",
        "subProjectName":"Area 1","Campaign":"2","campaignName":"2024-A","Country":"1","countryName":"Chile",
        "Geologist":"4","geologistName":"A. Pérez","DateStart":"2024-03-05 00:00:00.000"})"));
    for (const char* hole : {"DH-002", "DH-LOCK", "dh-001", "DH-CLASH"}) EXPECT_TRUE(byHole.count(hole)) << hole;
    EXPECT_EQ(byHole["DH-CLASH"]["id"], "1");
    EXPECT_EQ(server.requests().back().field("sub_proyecto_id"), "100");

    for (const std::string sub : {"999", "130"}) {  // unknown, and another company's
        // call() keeps the whole envelope where data() hands over its content, so `status` can be
        // checked as well: an unknown sub-project is a success with an empty list, not an error.
        const Json j = client->call("/sincronizar/collars_x_usuario_and_subproject", {{"sub_proyecto_id", sub}}).json();
        EXPECT_EQ(j["status"], true) << sub;
        EXPECT_EQ(j["data"], Json::array()) << sub;
    }
    EXPECT_EQ(client->data("/sincronizar/collars_x_usuario_and_subproject", {{"sub_proyecto_id", "101"}}).size(), 1u);
    // With this switch on, the same request for 999 is answered with status false, the other
    // behaviour a client has to cope with.
    server.setUnknownSubProjectRefused(true);
    EXPECT_EQ(
        client->call("/sincronizar/collars_x_usuario_and_subproject", {{"sub_proyecto_id", "999"}}).json()["status"],
        false);
    // "07x" starts with digits but is not a number, and is refused with code 422 rather than read
    // as 7.
    EXPECT_EQ(
        client->call("/sincronizar/collars_x_usuario_and_subproject", {{"sub_proyecto_id", "07x"}}).json()["code"],
        422);
}

TEST_F(BaseData, CollarDataHasEveryLoggingTable) {
    const Json d = client->data("/BaseData/base_data_collar", {{"hold_id", "DH-001"}});
    std::vector<std::string> members;
    for (auto it = d.begin(); it != d.end(); ++it) members.push_back(it.key());
    // Seventeen tables, again compared in order. DH-001 therefore needs at least one row in each
    // logging table, since a collar without such rows gets fewer members.
    EXPECT_EQ(members, (std::vector<std::string>{"tb_collar", "tb_projects", "tb_subprojects", "tb_downholesurveys",
                                                 "tb_diameter", "tb_loggedby", "tb_structure", "tb_lithology",
                                                 "tb_alterationtype", "tb_alterationmins", "tb_mineralisation",
                                                 "tb_sample", "tb_sampqc", "tb_specificgravity", "tb_geotechcorerun",
                                                 "tb_geotechcorelog", "tb_lostcore"}));
    // Fatal on purpose: the next line takes element 0, which must exist.
    ASSERT_EQ(d["tb_collar"].size(), 1u);
    const Json& collar = d["tb_collar"][0];
    EXPECT_EQ(collar["id"], 500);
    EXPECT_EQ(collar["HoleId"], "DH-001");
    EXPECT_EQ(collar["candado"], 0);
    EXPECT_EQ(collar["status"], 1);
    EXPECT_EQ(collar.size(), 35u);  // every column but status_sync
    EXPECT_EQ(ids(d["tb_projects"]), std::set<long long>{10});
    EXPECT_EQ(ids(d["tb_subprojects"]), std::set<long long>{100});
    for (auto it = d.begin(); it != d.end(); ++it) {
        // The collar, project and sub-project tables are skipped because they use a lower-case
        // `id` and are checked above; what remains are logging tables with `Id` and a link to the
        // collar.
        if (it.key().rfind("tb_", 0) != 0 || it.key() == "tb_collar" || it.key() == "tb_projects" ||
            it.key() == "tb_subprojects")
            continue;
        // One table spells its link column with an underscore; the others share one spelling.
        const char* collarColumn = it.key() == "tb_geotechcorelog" ? "Id_Collar" : "IdCollar";
        for (const auto& row : it.value()) {
            EXPECT_TRUE(row.contains("Id")) << it.key();
            EXPECT_EQ(row[collarColumn], 500) << it.key();
            EXPECT_EQ(row["status"], 1) << it.key();
            EXPECT_FALSE(row.contains("status_sync")) << it.key();
        }
    }
    EXPECT_EQ(server.requests().back().field("hold_id"), "DH-001");
}

TEST_F(BaseData, CollarDataFixtures) {
    const Json empty = client->data("/BaseData/base_data_collar", {{"hold_id", "DH-002"}});
    // Three members instead of seventeen: tables without rows for the collar are left out, not
    // sent as empty arrays.
    EXPECT_EQ(empty.size(), 3u);
    EXPECT_EQ(empty["tb_collar"][0]["id"], 501);
    EXPECT_EQ(client->data("/BaseData/base_data_collar", {{"hold_id", "DH-LOCK"}})["tb_collar"][0]["candado"], 1);
    // Hole names are matched by case: dh-001 is collar 503, DH-001 is collar 500.
    EXPECT_EQ(client->data("/BaseData/base_data_collar", {{"hold_id", "dh-001"}})["tb_collar"][0]["id"], 503);
    // The collar, its first lithology row and its first sample share the id 1, so an id identifies
    // a row only within its table.
    const Json clash = client->data("/BaseData/base_data_collar", {{"hold_id", "DH-CLASH"}});
    EXPECT_EQ(clash["tb_collar"][0]["id"], 1);
    EXPECT_EQ(clash["tb_lithology"][0]["Id"], 1);
    EXPECT_EQ(clash["tb_sample"][0]["Id"], 1);

    // Compared as a whole, so another company's hole gets the same answer as one that does not
    // exist.
    const Json notFound = Json::parse(R"({"status":false,"message":"Collar not found","data":null,"code":404})");
    for (const std::string hole : {"DH-404", "", "DH-W01"})  // unknown, empty, another company's
        EXPECT_EQ(client->call("/BaseData/base_data_collar", {{"hold_id", hole}}).json(), notFound) << hole;
    // A missing field gives 422, whereas an empty one, as above, gives 404.
    EXPECT_EQ(client->call("/BaseData/base_data_collar").json()["code"], 422);
}

TEST_F(BaseData, AddedServerRowsAreServed) {
    // The rows leave out `status` and the lithology `Id`; the server fills them in, as checked
    // below. The `IdCollar` of 600 is what ties the second row to the first.
    server.addServerRow("tb_collar", Json::parse(R"({"id":600,"HoleId":"DH-NEW","project":10,"subproject":101})"));
    server.addServerRow("tb_lithology", Json::parse(R"({"IdCollar":600,"GeolFrom":0,"GeolTo":5.5})"));
    const Json d = client->data("/BaseData/base_data_collar", {{"hold_id", "DH-NEW"}});
    EXPECT_EQ(d["tb_collar"][0]["status"], 1);
    ASSERT_EQ(d["tb_lithology"].size(), 1u);
    // The assigned id is only bounded from below, so the test does not depend on how many rows
    // were numbered before.
    EXPECT_GT(d["tb_lithology"][0]["Id"].get<long long>(), 1000);
    EXPECT_EQ(d["tb_lithology"][0]["GeolTo"], 5.5);
    EXPECT_EQ(server.serverRows("tb_collar").back()["HoleId"], "DH-NEW");
}

}  // namespace
}  // namespace kelmaro::test
