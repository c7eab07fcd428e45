#pragma once

#include "SqliteFile.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace kelmaro {

// The stand-in's data and rules: its users and tokens, the table definitions it serves, and the
// rows of the mirrored tables, all in one SQLite file. Not thread-safe: the caller serialises.
class ServerData {
public:
    using Json = nlohmann::ordered_json;

    // A request the server turns down with status false, a message and a code.
    struct Refusal : std::runtime_error {
        Refusal(int code, const std::string& message) : std::runtime_error(message), code(code) {}
        int code;
    };

    struct User {
        long long id = 0;
        std::string username;
        long long company = 0;
        Json info;  // the userInfo object handed out at sign-in
    };

    // The time of a catalog's last change where none was set.
    static constexpr const char* kDefaultUpdated = "2024-01-15T08:00:00";

    explicit ServerData(const std::string& file);

    // Fills an empty file: the definitions of tables.json with their tables and, with demo data,
    // the catalogs, base data, collars and users of the other files of the folder. Does nothing
    // on a file seeded before.
    void seed(const std::string& sourceDir, bool demo);

    // Creates `file` seeded from the source folder when it does not exist yet. The first seeding in
    // a process is kept as a template and copied for later servers, so that tests start fast.
    static void prepare(const std::string& file, const std::string& sourceDir, bool demo);

    // The demo users' names and passwords of a source folder (to print at start).
    static std::vector<std::pair<std::string, std::string>> demoCredentials(const std::string& sourceDir);

    void addUser(const std::string& username, const std::string& password, const Json& info);
    std::optional<User> signIn(const std::string& username, const std::string& password);
    std::optional<User> userByName(const std::string& username);
    std::string issueToken(const User& user);
    std::optional<User> userForToken(const std::string& token);

    Json definitions();                                       // every table, in serving order
    std::optional<Json> definition(const std::string& name);  // matched without case or blanks
    Json definitionsOfKind(const std::string& tipo);          // with "ultima_actualizacion"
    void setCatalogUpdated(const std::string& catalog, const std::string& time);

    struct Page {
        long long total = 0;
        long long pages = 0;
        Json rows = Json::array();
    };
    Page catalogPage(const std::string& catalog, long long page, long long size);

    Json projectsFor(const User& user);
    Json collarsFor(const User& user, long long subProject, bool unknownRefused);
    Json collarData(const User& user, const std::string& holeId);
    void applyUpload(const User& user, const Json& payload);

    void checkpoint();  // folds the write-ahead log into the file, so that a copy of it is whole

    void addRow(const std::string& table, const Json& row);
    std::vector<Json> rows(const std::string& table);

private:
    struct Table {
        std::string name;
        std::vector<std::string> columns;
        std::string collarColumn;  // logging tables but tb_collar
    };

    Table table(const std::string& name);  // a mirrored table by name; throws Refusal when unknown
    std::string column(const Table& table, const std::string& member) const;  // empty when absent
    long long insert(const Table& table, const Json& row);
    long long nextId(const Table& table);
    std::string servedName(const std::string& name);
    Json served(const Table& table, Json row) const;
    std::vector<long long> visibleProjects(const User& user);
    bool projectVisible(const User& user, long long project);
    std::optional<Json> liveCollar(const User& user, const std::string& holeId,
                                   std::optional<long long> subProject = std::nullopt);
    std::vector<Table> loggingTables();
    long long applyCollarRow(const User& user, const std::string& holeId, const Json& row,
                             std::optional<long long>& serverId);
    void applyLoggingRow(const Table& table, long long collarId, const Json& row);
    static int syncCode(const Json& row, const std::string& table);
    User userFrom(const Json& row);

    SqliteFile db_;
};

}  // namespace kelmaro
