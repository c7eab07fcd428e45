#pragma once

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace kelmaro {

// The stand-in's own small gateway to its SQLite file. Values travel as JSON (null, integer,
// real, text) and are always bound; identifiers go through quote().
class SqliteFile {
public:
    using Json = nlohmann::ordered_json;
    struct Error : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    explicit SqliteFile(const std::string& path);
    ~SqliteFile();
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    static std::string quote(const std::string& identifier);

    // Runs every statement of a trusted text (the stand-in's own SQL and its seed CREATE texts).
    void script(const std::string& sql);
    // One statement with bound values; answers the number of rows changed.
    int run(const std::string& sql, const Json& params = Json::array());
    // One statement with bound values; each row an object in column order.
    std::vector<Json> query(const std::string& sql, const Json& params = Json::array());
    long long lastInsertId() const;
    std::vector<std::string> columns(const std::string& table);
    bool tableExists(const std::string& table);

    // Runs fn inside one transaction: committed when it returns, rolled back when it throws.
    template <typename F>
    void transaction(F&& fn) {
        script("BEGIN IMMEDIATE");
        try {
            fn();
        } catch (...) {
            script("ROLLBACK");
            throw;
        }
        script("COMMIT");
    }

private:
    sqlite3_stmt* prepare(const std::string& sql);
    [[noreturn]] void fail(const std::string& what) const;

    sqlite3* db_ = nullptr;
};

}  // namespace kelmaro
