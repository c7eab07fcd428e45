#pragma once

#include "support/CellRows.h"
#include "support/DatabaseError.h"
#include "support/Row.h"

#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace kelmaro {

// The one gateway to SQLite. One connection per file path for the life of the process; every
// identifier put into SQL text goes through quoteIdentifier() and every value is bound.
class SqliteDb {
public:
    using Hook = std::function<void(SqliteDb&)>;
    // Written into every insert: Abort fails the statement on any clash, whatever ON CONFLICT
    // clause the table declares; Replace deletes the row it clashes with.
    enum class Conflict { Abort, Replace };
    // Answers one of SQLite's SQLITE_OK / SQLITE_DENY / SQLITE_IGNORE for an action being prepared.
    using Authorizer =
        std::function<int(int action, const char* a, const char* b, const char* dbName, const char* trigger)>;
    // Whether a statement prepared under the authorizer may run, given its text and whether it is
    // an EXPLAIN (which would describe the statement instead of running it).
    using StatementCheck = std::function<bool(const QString& statement, bool explain)>;

    // Opens the file (creating it and its folder) or hands back the connection already open for
    // the path. With a version above 0, a file whose user_version is 0 runs the hook and is then set
    // to that version, both in one transaction; a failing hook leaves the file at 0 and throws.
    // This also holds for a versioned open of a connection first opened without a version.
    static std::shared_ptr<SqliteDb> open(const QString& path, int version = 0, const Hook& onCreate = {});
    // Finalises the statements and closes the connection of the path, if one is open.
    static void close(const QString& path);
    static void closeAll();
    static bool isOpen(const QString& path);

    static QString quoteIdentifier(const QString& name);

    // The longest text or blob (and row) a connection stores, in bytes: 64 MiB.
    static constexpr int kLengthLimit = 64 * 1024 * 1024;

    ~SqliteDb();
    SqliteDb(const SqliteDb&) = delete;
    SqliteDb& operator=(const SqliteDb&) = delete;

    const QString& path() const { return path_; }

    // Runs one statement; an empty text does nothing. A text with a second statement is refused.
    void exec(const QString& sql, const QVariantList& params = {});
    Rows query(const QString& sql, const QVariantList& params = {});
    // Whether the query answers a row: it stops at the first, and makes no Row of it.
    bool hasRow(const QString& sql, const QVariantList& params = {});

    // One row of a running query, read in place: a reader takes the values it needs and no
    // others, instead of a Row of every column.
    class QueryRow {
    public:
        const QStringList& names() const { return *names_; }
        // The place of a column by name: the last of that name (a later column of a name wins, as
        // in a Row); -1 when the result has none.
        int place(const QString& name) const;
        QVariant value(int column) const;

    private:
        friend class SqliteDb;
        struct Texts;  // each column's last text, whose value a repeat of it shares
        QueryRow(sqlite3_stmt* stmt, const QStringList* names, Texts* texts)
            : stmt_(stmt), names_(names), texts_(texts) {}
        sqlite3_stmt* stmt_;
        const QStringList* names_;
        Texts* texts_;
    };
    // Runs one query and hands each result row to `onRow` while the statement stands on it.
    // `onRow` must not run statements of its own.
    void each(const QString& sql, const QVariantList& params, const std::function<void(const QueryRow&)>& onRow);
    // Runs every statement of the text with the authorizer in force, all or nothing; a statement
    // that `admit` turns down fails the whole text (SQLITE_AUTH) before it runs.
    void execGuarded(const QString& sql, const Authorizer& authorizer, const StatementCheck& admit = {});

    qint64 insertRow(const QString& table, const Row& row, Conflict conflict = Conflict::Abort);
    // The same for a row of cells of `rows`' columns: texts are bound as the UTF-8 they hold.
    qint64 insertRow(const QString& table, const CellRows& rows, const CellRows::Cell* cells, std::uint32_t count,
                     Conflict conflict = Conflict::Abort);
    // An update that clashes on a key or UNIQUE constraint fails, whatever the table declares.
    int updateRows(const QString& table, const Row& values, const QString& keyColumn, const QVariant& keyValue);
    // A table of that name in any letter case, as SQLite finds it.
    bool tableExists(const QString& table);

    qint64 lastInsertRowId() const;
    int changes() const;
    int userVersion();
    bool inTransaction() const;

    // Runs fn inside a transaction (a savepoint when one is already open): committed when fn
    // returns, rolled back when it throws. fn must not wait on anything: no network, no prompt.
    template <typename F>
    auto transaction(F&& fn) -> decltype(fn()) {
        const bool outer = !inTransaction();
        begin(outer);
        try {
            if constexpr (std::is_void_v<decltype(fn())>) {
                fn();
                commit(outer);
            } else {
                auto result = fn();
                commit(outer);
                return result;
            }
        } catch (...) {
            rollback(outer);
            throw;
        }
    }

    sqlite3* handle() const { return db_; }

private:
    SqliteDb(QString path, sqlite3* db);

    sqlite3_stmt* prepareCached(const QString& sql);
    void bindAll(sqlite3_stmt* stmt, const QVariantList& params);
    // Makes the plan's statement for the columns, named by nameAt(i); the old one lets go of its texts.
    template <typename NameAt>
    void planInsert(const QString& table, Conflict conflict, int count, NameAt nameAt);
    // `kept`: a buffer of the parameter's own that outlives the statement's run (see insertRow).
    void bindValue(sqlite3_stmt* stmt, int index, const QVariant& value, std::string* kept = nullptr);
    [[noreturn]] void fail(const QString& what, int code) const;
    void finalizeAll();
    void begin(bool outer);
    void commit(bool outer);
    void rollback(bool outer);
    void runPlain(const char* sql);
    // Runs the creation hook and sets the version when user_version is 0; a failure is an open failure.
    void ensureVersion(int version, const Hook& onCreate);

    QString path_;
    sqlite3* db_ = nullptr;
    std::unordered_map<QString, sqlite3_stmt*> cache_;
    // The statement of the last insertRow() and what it was made for: rows of one table and one
    // column list (a download, a catalog) reuse it without building its text again.
    struct InsertPlan {
        QString table;
        Conflict conflict = Conflict::Abort;
        QStringList columns;
        // Or, for rows of cells: which rows (their serial) and the columns of theirs.
        std::uint64_t cellsSerial = 0;
        std::vector<std::uint32_t> cellColumns;
        QString sql;
        sqlite3_stmt* stmt = nullptr;
        // Each parameter's text, bound in place: it stays as it is until the next row binds it.
        std::vector<std::string> texts;
    };
    InsertPlan insertPlan_;
    int savepointDepth_ = 0;
    bool versionChecked_ = false;  // user_version was read (and the hook run) by a versioned open
};

}  // namespace kelmaro
