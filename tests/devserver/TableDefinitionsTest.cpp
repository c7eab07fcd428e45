/*
 * Checks the table definitions straight from DevServer's static functions, without starting a
 * server. The first tests look at the definitions as JSON: member types, unique ids and names, and
 * the order of the tabs. The later ones run the CREATE texts in an in-memory SQLite database and
 * read the resulting columns back, so they test what SQLite makes of a text and not its wording.
 * Column positions are part of the contract here, which means that adding or moving a column can
 * break a test even when all names are still present.
 */
#include "DevServer.h"
#include "tabs/LoggingTabStates.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace kelmaro {
namespace TableDefinitionsCases {

// An in-memory database that lives as long as the object, so tests using their own Db share no
// tables.
struct Db {
    sqlite3* handle = nullptr;
    Db() { sqlite3_open(":memory:", &handle); }
    ~Db() { sqlite3_close(handle); }
    // Runs all statements in the text up to the first failure and returns SQLite's result code for
    // the caller to check.
    int exec(const std::string& sql) { return sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, nullptr); }
    // table_info returns one row per column in table order, with the name in field 1, so an index
    // in the result is the column's position counted from 0. An unknown table gives no rows and
    // hence an empty list.
    std::vector<std::string> columns(const std::string& table) {
        std::vector<std::string> names;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(handle, ("PRAGMA table_info(" + table + ")").c_str(), -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        sqlite3_finalize(st);
        return names;
    }
};

TEST(TableDefinitions, EveryMemberIsTextAndIdsAreUnique) {
    const auto defs = DevServer::tableDefinitions();
    ASSERT_TRUE(defs.is_array());
    std::set<std::string> ids, names;
    std::map<std::string, int> perTipo;
    for (const auto& d : defs) {
        // Has to come before the get<std::string>() calls below, which throw on a member of
        // another type.
        for (const char* key : {"id", "nombre_tabla", "tipo_tabla_id", "order_table", "create_tabla_sqllite"})
            ASSERT_TRUE(d.contains(key) && d[key].is_string()) << d.dump() << " " << key;
        // insert reports false in second when the value was already there, which is how a
        // duplicate shows.
        EXPECT_TRUE(ids.insert(d["id"].get<std::string>()).second) << d["id"];
        EXPECT_TRUE(names.insert(d["nombre_tabla"].get<std::string>()).second);
        ++perTipo[d["tipo_tabla_id"].get<std::string>()];
        // rfind with start 0 is a prefix test. The IF NOT EXISTS part is what allows a text to run
        // again on a database that already has the table.
        EXPECT_EQ(d["create_tabla_sqllite"].get<std::string>().rfind("CREATE TABLE IF NOT EXISTS ", 0), 0u);
        EXPECT_EQ(d["create_tabla_sqllite"].get<std::string>().find('\n'), std::string::npos);
    }
    // Ties the definitions to the application's tab list: a tab added on one side alone makes the
    // counts differ.
    EXPECT_EQ(perTipo["2"], static_cast<int>(LoggingTabStates::size));
    EXPECT_EQ(perTipo["3"], 5);
    EXPECT_GE(perTipo["1"], 40);
    // These two names must stay out of the served definitions.
    EXPECT_FALSE(names.count("cat_status_sync"));
    EXPECT_FALSE(names.count("tb_pumptest"));
}

TEST(TableDefinitions, TabsComeInTheirOrder) {
    const std::vector<std::string> order = {
        "tb_collar",    "tb_downholesurveys", "tb_diameter",       "tb_loggedby",       "tb_structure",
        "tb_lithology", "tb_alterationtype",  "tb_alterationmins", "tb_mineralisation", "tb_sample",
        "tb_sampqc",    "tb_specificgravity", "tb_geotechcorerun", "tb_geotechcorelog", "tb_lostcore"};
    for (const auto& d : DevServer::tableDefinitions()) {
        // Only tables of type "2" have a place among the tabs; the others must carry "0".
        if (d["tipo_tabla_id"] != "2") {
            EXPECT_EQ(d["order_table"], "0") << d["nombre_tabla"];
            continue;
        }
        const auto position = std::stoi(d["order_table"].get<std::string>());
        // The range is asserted before the value is used as an index, since order[position - 1] is
        // not bounds-checked.
        ASSERT_GE(position, 1);
        ASSERT_LE(position, static_cast<int>(order.size()));
        // Positions count from 1 and the vector from 0: tb_lithology has "6" and is found at
        // order[5].
        EXPECT_EQ(order[position - 1], d["nombre_tabla"]);
    }
}

// Every text runs twice on one database (the client reruns them) and keeps the columns where the
// server has them (the collar row's are read there when a name is missing).
TEST(TableDefinitions, CreateTextsAreIdempotentAndKeepPositions) {
    // One database serves both rounds. A fresh one in the second round would hide a text that
    // fails when its table exists.
    Db db;
    for (int round = 0; round < 2; ++round)
        for (const auto& d : DevServer::tableDefinitions())
            ASSERT_EQ(db.exec(d["create_tabla_sqllite"].get<std::string>()), SQLITE_OK) << d["nombre_tabla"];

    const auto collar = db.columns("tb_collar");
    // With 36 columns the last index is 35, so the size check also covers the fixed indexes read
    // below.
    ASSERT_EQ(collar.size(), 36u);
    EXPECT_EQ(collar[1], "HoleId");
    EXPECT_EQ(collar[7], "DateStart");
    EXPECT_EQ(collar[8], "DateEnd");
    EXPECT_EQ(collar[9], "Depth");
    EXPECT_EQ(collar[33], "status");
    EXPECT_EQ(collar[34], "candado");
    EXPECT_EQ(collar[35], "status_sync");

    // Samples positions counted from 0, near the start and the end of the tables. A column slipped
    // in between Mineral1 at 7 and MineralStyle12 at 41, for example, would push the latter to 42
    // and fail.
    const std::map<std::string, std::vector<std::pair<int, std::string>>> positions = {
        {"tb_lithology", {{8, "Lith1Abund"}, {13, "Lith2Abund"}, {32, "Lith5Color"}, {33, "Lithology_Category"}}},
        {"tb_alterationtype", {{6, "Alteration_Type1"}, {20, "AltType5_Style"}, {21, "Metallurgical_Type"}}},
        {"tb_mineralisation", {{7, "Mineral1"}, {41, "MineralStyle12"}, {42, "Mineral12_Percent"}}},
        {"tb_sample", {{5, "idSample"}, {14, "Samp_Date"}, {28, "NaCl_Field"}}},
        {"tb_sampqc", {{3, "SampleID"}, {4, "QCType"}, {7, "QCComment"}}},
        {"tb_specificgravity", {{3, "Chk"}, {9, "Chk1"}, {15, "SpecificGravityComment"}}},
        {"tb_geotechcorelog", {{1, "Id_Collar"}, {16, "Alpha"}, {19, "Comments"}}},
        {"tb_diameter", {{4, "Chk"}, {9, "DIameterComment"}}},
    };
    for (const auto& [table, expected] : positions) {
        const auto cols = db.columns(table);
        for (const auto& [index, name] : expected) {
            ASSERT_LT(static_cast<size_t>(index), cols.size()) << table;
            EXPECT_EQ(cols[index], name) << table;
        }
        // These tables end in status and status_sync. tb_collar is not in the map because candado
        // stands between the two there.
        EXPECT_EQ(cols[cols.size() - 2], "status") << table;
        EXPECT_EQ(cols.back(), "status_sync") << table;
    }
}

TEST(TableDefinitions, CatalogsCarryIdLabelAndUsageCounter) {
    Db db;
    for (const auto& d : DevServer::tableDefinitions()) {
        if (d["tipo_tabla_id"] != "1") continue;
        const auto table = d["nombre_tabla"].get<std::string>();
        ASSERT_EQ(table.rfind("cat_", 0), 0u);
        ASSERT_EQ(db.exec(d["create_tabla_sqllite"].get<std::string>()), SQLITE_OK);
        const auto cols = db.columns(table);
        // In catalogs the usage counter comes last, and the status_sync column of the tab tables
        // must be absent.
        EXPECT_EQ(cols.back(), "repetitions") << table;
        EXPECT_EQ(std::count(cols.begin(), cols.end(), "status_sync"), 0) << table;
        // Fills only the first column, so the insert succeeds only if the remaining columns accept
        // being left out.
        ASSERT_EQ(db.exec("INSERT INTO " + table + " (" + cols[0] + ") VALUES (1)"), SQLITE_OK) << table;
    }
    EXPECT_EQ(db.columns("cat_standarid"), (std::vector<std::string>{"Id", "id_company", "StandarId", "repetitions"}));
}

// An unknown name gives an empty text and no exception, so callers can test for it with empty().
TEST(TableDefinitions, CreateTextOfUnknownTableIsEmpty) {
    EXPECT_NE(DevServer::createText("tb_lithology").find("tb_lithology"), std::string::npos);
    EXPECT_TRUE(DevServer::createText("tb_nothing").empty());
}

}  // namespace
}  // namespace kelmaro
