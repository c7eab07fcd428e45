/*
 * Opens one SQLite file and runs SQL on it, with parameters and results carried as JSON. run() and
 * query() share one path: prepare() compiles a single statement, bindValue() fills its
 * placeholders from left to right, the statement is stepped to its end, and a unique_ptr finalizes
 * it on return or throw. script() bypasses that path and hands a whole text to sqlite3_exec,
 * without parameters. Failures in opening, compiling or stepping surface as Error, with SQLite's
 * message taken from the connection they share.
 */
#include "SqliteFile.h"

#include <sqlite3.h>

#include <cctype>
#include <memory>

namespace kelmaro {

namespace {

struct StatementCloser {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

// Placeholder indexes start at 1. SQLite has no boolean type, so true and false are bound as 1 and
// 0 and come back from columnValue() as integers.
void bindValue(sqlite3_stmt* stmt, int index, const SqliteFile::Json& value) {
    if (value.is_null())
        sqlite3_bind_null(stmt, index);
    else if (value.is_boolean())
        sqlite3_bind_int(stmt, index, value.get<bool>() ? 1 : 0);
    else if (value.is_number_integer() || value.is_number_unsigned())
        sqlite3_bind_int64(stmt, index, value.get<sqlite3_int64>());
    else if (value.is_number_float())
        sqlite3_bind_double(stmt, index, value.get<double>());
    else if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    } else {
        // An array or object is stored as its JSON text: [1,2] is bound as the five characters
        // "[1,2]", and a later query() answers a string, not an array.
        const auto text = value.dump();
        // SQLITE_TRANSIENT makes SQLite copy the bytes at once; `text` is gone at the end of this
        // block, before the statement is stepped.
        sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
}

SqliteFile::Json columnValue(sqlite3_stmt* stmt, int column) {
    switch (sqlite3_column_type(stmt, column)) {
        case SQLITE_INTEGER:
            return static_cast<long long>(sqlite3_column_int64(stmt, column));
        case SQLITE_FLOAT:
            return sqlite3_column_double(stmt, column);
        case SQLITE_NULL:
            return nullptr;
        default: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
            // The byte count is asked for after the text, so it measures the UTF-8 form just
            // fetched. Passing it keeps zero bytes inside a value.
            return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
        }
    }
}

}  // namespace

SqliteFile::SqliteFile(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // A failed open usually still yields a handle, which holds the message and must be closed.
        // The text is copied first because closing frees it, and the destructor does not run for a
        // constructor that throws.
        const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw Error("cannot open " + path + ": " + message);
    }
    sqlite3_busy_timeout(db_, 5000);
    script("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=OFF");
}

SqliteFile::~SqliteFile() {
    sqlite3_close(db_);
}

std::string SqliteFile::quote(const std::string& identifier) {
    std::string out = "\"";
    for (char c : identifier) {
        // Doubles an inner quote: a"b becomes "a""b".
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

void SqliteFile::script(const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message ? message : "unknown error";
        sqlite3_free(message);
        throw Error(text);
    }
}

sqlite3_stmt* SqliteFile::prepare(const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &stmt, &tail) != SQLITE_OK) fail(sql);
    // `tail` points just past the first statement. "SELECT 1; " passes, while "SELECT 1; SELECT 2"
    // throws.
    if (tail && *tail) {
        for (const char* p = tail; *p; ++p)
            if (!std::isspace(static_cast<unsigned char>(*p)) && *p != ';') {
                sqlite3_finalize(stmt);
                throw Error("more than one statement in: " + sql);
            }
    }
    return stmt;
}

int SqliteFile::run(const std::string& sql, const Json& params) {
    Statement stmt(prepare(sql));
    int index = 1;
    for (const auto& value : params) bindValue(stmt.get(), index++, value);
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) fail(sql);
    // Meaningful after INSERT, UPDATE or DELETE; other statements leave the connection's count as
    // it was.
    return sqlite3_changes(db_);
}

std::vector<SqliteFile::Json> SqliteFile::query(const std::string& sql, const Json& params) {
    Statement stmt(prepare(sql));
    int index = 1;
    for (const auto& value : params) bindValue(stmt.get(), index++, value);
    std::vector<Json> rows;
    const int count = sqlite3_column_count(stmt.get());
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        Json row = Json::object();
        // Two columns of the same name share one member and the later value wins, so joins need
        // aliases.
        for (int c = 0; c < count; ++c) row[sqlite3_column_name(stmt.get(), c)] = columnValue(stmt.get(), c);
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) fail(sql);
    return rows;
}

long long SqliteFile::lastInsertId() const {
    return sqlite3_last_insert_rowid(db_);
}

std::vector<std::string> SqliteFile::columns(const std::string& table) {
    std::vector<std::string> names;
    for (const auto& row : query("SELECT name FROM pragma_table_info(?) ORDER BY cid", Json::array({table})))
        names.push_back(row["name"].get<std::string>());
    return names;
}

bool SqliteFile::tableExists(const std::string& table) {
    return !query("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE", Json::array({table}))
                .empty();
}

// Call it right after the failing SQLite call, since the next call on the connection can replace
// the message.
void SqliteFile::fail(const std::string& what) const {
    throw Error(std::string(sqlite3_errmsg(db_)) + " (" + what + ")");
}

}  // namespace kelmaro
