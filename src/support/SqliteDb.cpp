#include "support/SqliteDb.h"

#include "support/PrivateFiles.h"

#include <sqlite3.h>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <string>

namespace kelmaro {

namespace {

// Every value of an insert is bound again on the next row: a reset is all its statement needs
// after a row, however the row ended.
struct ResetAfterRow {
    sqlite3_stmt* stmt;
    ~ResetAfterRow() { sqlite3_reset(stmt); }
};

QMutex& registryMutex() {
    static QMutex mutex;
    return mutex;
}

std::map<QString, std::shared_ptr<SqliteDb>>& registry() {
    static std::map<QString, std::shared_ptr<SqliteDb>> connections;
    return connections;
}

QString keyOf(const QString& path) {
    return QFileInfo(path).absoluteFilePath();
}

// True when nothing but white space and comments is left of a statement text.
bool onlyTrivia(const char* tail) {
    const char* p = tail;
    while (p && *p) {
        if (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == ';') {
            ++p;
        } else if (p[0] == '-' && p[1] == '-') {
            while (*p && *p != '\n') ++p;
        } else if (p[0] == '/' && p[1] == '*') {
            const char* end = std::strstr(p + 2, "*/");
            if (!end) return true;
            p = end + 2;
        } else {
            return false;
        }
    }
    return true;
}

int authorizerTrampoline(void* data, int action, const char* a, const char* b, const char* dbName,
                         const char* trigger) {
    const auto* authorizer = static_cast<const SqliteDb::Authorizer*>(data);
    return (*authorizer)(action, a, b, dbName, trigger);
}

struct StatementGuard {
    sqlite3_stmt* stmt;
    bool owned;
    ~StatementGuard() {
        if (!stmt) return;
        if (owned) {
            sqlite3_finalize(stmt);
        } else {
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
        }
    }
};

constexpr size_t kCacheLimit = 128;

// The connection's own (recursive) lock held for a stretch of calls: each call inside it takes
// it again at the cost of a count instead of an atomic operation.
class Locked {
public:
    explicit Locked(sqlite3* db) : mutex_(sqlite3_db_mutex(db)) { sqlite3_mutex_enter(mutex_); }
    ~Locked() { sqlite3_mutex_leave(mutex_); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    sqlite3_mutex* mutex_;
};

// Whether two texts hold the same characters: the rows of one table share their column names,
// often as one shared string, so the data is compared as bytes only when it is not the same.
// Column names are short: compared eight bytes at a time in line, not through a library call.
bool sameText(const QString& a, const QString& b) {
    const qsizetype size = a.size();
    if (size != b.size()) return false;
    const char* x = reinterpret_cast<const char*>(a.constData());
    const char* y = reinterpret_cast<const char*>(b.constData());
    if (x == y) return true;
    const size_t bytes = static_cast<size_t>(size) * sizeof(QChar);
    size_t i = 0;
    for (; i + 8 <= bytes; i += 8) {
        std::uint64_t p, q;
        std::memcpy(&p, x + i, 8);
        std::memcpy(&q, y + i, 8);
        if (p != q) return false;
    }
    for (; i < bytes; ++i) {
        if (x[i] != y[i]) return false;
    }
    return true;
}

}  // namespace

SqliteDb::SqliteDb(QString path, sqlite3* db) : path_(std::move(path)), db_(db) {}

SqliteDb::~SqliteDb() {
    finalizeAll();
    if (db_) sqlite3_close(db_);
}

std::shared_ptr<SqliteDb> SqliteDb::open(const QString& path, int version, const Hook& onCreate) {
    const QString key = keyOf(path);
    std::shared_ptr<SqliteDb> open;
    {
        QMutexLocker lock(&registryMutex());
        auto it = registry().find(key);
        if (it != registry().end()) open = it->second;
    }
    if (open) {
        // The connection may have been opened without a version: the file can still be new.
        if (version > 0 && !open->versionChecked_) open->ensureVersion(version, onCreate);
        return open;
    }

    // What the user stores is theirs alone: a new folder is 0700, a new file 0600 before SQLite
    // writes a byte to it, and its log and shared-memory files take the file's mode from it.
    const QFileInfo file(key);
    PrivateFiles::makeFolder(file.absolutePath());
    PrivateFiles::createFile(key);
    for (const char* companion : {"-wal", "-shm", "-journal"}) PrivateFiles::narrow(key + QLatin1String(companion));
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(key.toUtf8().constData(), &raw,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = raw ? QString::fromUtf8(sqlite3_errmsg(raw)) : QStringLiteral("out of memory");
        if (raw) sqlite3_close(raw);
        throw DatabaseError(DatabaseError::Kind::Open, QStringLiteral("cannot open %1: %2").arg(key, message), rc);
    }
    // A misspelt double-quoted column must be an error, not a string literal.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    // The file holds schema texts written by the server: no statement may corrupt the file on
    // purpose, and nothing in the schema may call a function that has effects outside its row.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    // No value may grow past this: a default such as zeroblob(999999999) in a server's CREATE text
    // then fails its statement ("string or blob too big") instead of writing a gigabyte a row.
    sqlite3_limit(raw, SQLITE_LIMIT_LENGTH, kLengthLimit);
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, 5000);

    std::shared_ptr<SqliteDb> db(new SqliteDb(key, raw));
    try {
        db->query(QStringLiteral("PRAGMA journal_mode=WAL"));
        // Each commit is on disk before the caller goes on: what showed "Success!" survives a
        // power cut, and nothing written after a commit (the sign-in's token) can outlive it.
        db->exec(QStringLiteral("PRAGMA synchronous=FULL"));
    } catch (const DatabaseError& e) {
        throw DatabaseError(DatabaseError::Kind::Open, QString::fromUtf8(e.what()), e.sqliteCode());
    }
    if (version > 0) db->ensureVersion(version, onCreate);

    QMutexLocker lock(&registryMutex());
    auto [it, inserted] = registry().emplace(key, db);
    return it->second;
}

void SqliteDb::ensureVersion(int version, const Hook& onCreate) {
    try {
        if (userVersion() == 0) {
            transaction([&] {
                if (onCreate) onCreate(*this);
                exec(QStringLiteral("PRAGMA user_version=%1").arg(version));
            });
        }
    } catch (const DatabaseError& e) {
        throw DatabaseError(DatabaseError::Kind::Open, QString::fromUtf8(e.what()), e.sqliteCode());
    } catch (const std::exception& e) {
        throw DatabaseError(DatabaseError::Kind::Open, QString::fromUtf8(e.what()));
    }
    versionChecked_ = true;
}

void SqliteDb::close(const QString& path) {
    std::shared_ptr<SqliteDb> db;
    {
        QMutexLocker lock(&registryMutex());
        auto it = registry().find(keyOf(path));
        if (it == registry().end()) return;
        db = std::move(it->second);
        registry().erase(it);
    }
    db->finalizeAll();
    if (db->db_ && sqlite3_close(db->db_) != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(db->db_));
        throw DatabaseError(DatabaseError::Kind::Open, QStringLiteral("cannot close %1: %2").arg(db->path_, message));
    }
    db->db_ = nullptr;
}

void SqliteDb::closeAll() {
    QStringList paths;
    {
        QMutexLocker lock(&registryMutex());
        for (const auto& [key, db] : registry()) paths << key;
    }
    for (const QString& path : paths) close(path);
}

bool SqliteDb::isOpen(const QString& path) {
    QMutexLocker lock(&registryMutex());
    return registry().count(keyOf(path)) > 0;
}

QString SqliteDb::quoteIdentifier(const QString& name) {
    QString quoted;
    quoted.reserve(name.size() + 2);
    quoted += QLatin1Char('"');
    for (const QChar c : name) {
        quoted += c;
        if (c == QLatin1Char('"')) quoted += c;
    }
    quoted += QLatin1Char('"');
    return quoted;
}

void SqliteDb::fail(const QString& what, int code) const {
    const QString message = QStringLiteral("%1: %2").arg(what, QString::fromUtf8(sqlite3_errmsg(db_)));
    throw DatabaseError(DatabaseError::Kind::Statement, message, code);
}

void SqliteDb::finalizeAll() {
    insertPlan_ = InsertPlan{};
    for (auto& [sql, stmt] : cache_) sqlite3_finalize(stmt);
    cache_.clear();
}

sqlite3_stmt* SqliteDb::prepareCached(const QString& sql) {
    auto it = cache_.find(sql);
    if (it != cache_.end()) return it->second;
    if (!db_) throw DatabaseError(DatabaseError::Kind::Open, QStringLiteral("the database is closed"));

    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(db_, utf8.constData(), static_cast<int>(utf8.size()), &stmt, &tail);
    if (rc != SQLITE_OK) fail(QStringLiteral("cannot prepare [%1]").arg(sql), rc);
    if (!onlyTrivia(tail)) {
        sqlite3_finalize(stmt);
        throw DatabaseError(DatabaseError::Kind::Statement, QStringLiteral("more than one statement in [%1]").arg(sql),
                            SQLITE_MISUSE);
    }
    if (!stmt) return nullptr;  // an empty text: nothing to run
    if (cache_.size() >= kCacheLimit) finalizeAll();
    cache_.emplace(sql, stmt);
    return stmt;
}

void SqliteDb::bindAll(sqlite3_stmt* stmt, const QVariantList& params) {
    const int expected = sqlite3_bind_parameter_count(stmt);
    if (expected != params.size()) {
        throw DatabaseError(DatabaseError::Kind::Statement,
                            QStringLiteral("the statement takes %1 values, %2 given").arg(expected).arg(params.size()),
                            SQLITE_RANGE);
    }
    for (int i = 0; i < params.size(); ++i) bindValue(stmt, i + 1, params[i]);
}

namespace {

// The stored value of a variant of type T, read in place: the common types need no conversion.
template <typename T>
T held(const QVariant& v) {
    return *static_cast<const T*>(v.constData());
}

}  // namespace

void SqliteDb::bindValue(sqlite3_stmt* stmt, int index, const QVariant& v, std::string* kept) {
    int rc = SQLITE_OK;
    // A variant made null (of any type) is null; of the types below none is a pointer, so that
    // flag is all isNull() would look at for them (the others ask isNull() itself).
    if (v.data_ptr().is_null) {
        rc = sqlite3_bind_null(stmt, index);
    } else {
        switch (v.typeId()) {
            case QMetaType::LongLong:
                rc = sqlite3_bind_int64(stmt, index, held<qlonglong>(v));
                break;
            case QMetaType::Int:
                rc = sqlite3_bind_int64(stmt, index, held<int>(v));
                break;
            case QMetaType::Bool:
                rc = sqlite3_bind_int64(stmt, index, held<bool>(v) ? 1 : 0);
                break;
            case QMetaType::UInt:
            case QMetaType::Long:
            case QMetaType::Short:
            case QMetaType::UShort:
            case QMetaType::Char:
            case QMetaType::SChar:
            case QMetaType::UChar:
                rc = sqlite3_bind_int64(stmt, index, v.toLongLong());
                break;
            case QMetaType::ULong:
            case QMetaType::ULongLong:
                if (v.toULongLong() > static_cast<qulonglong>(std::numeric_limits<qint64>::max())) {
                    rc = sqlite3_bind_double(stmt, index, v.toDouble());
                } else {
                    rc = sqlite3_bind_int64(stmt, index, v.toLongLong());
                }
                break;
            case QMetaType::Double:
                rc = sqlite3_bind_double(stmt, index, held<double>(v));
                break;
            case QMetaType::Float:
                rc = sqlite3_bind_double(stmt, index, v.toDouble());
                break;
            case QMetaType::QString: {
                const QString& text = *static_cast<const QString*>(v.constData());
                // Written as UTF-8 into a buffer kept for the purpose: most texts are ASCII, one
                // byte per character. With `kept` the buffer is the parameter's own and stays as
                // it is until the statement has run, so SQLite reads it in place instead of
                // copying it; else SQLite copies it.
                // constData(), not utf16(): the latter reallocates a null string on every call.
                thread_local std::string scratch;
                std::string& utf8 = kept ? *kept : scratch;
                const qsizetype size = text.size();
                utf8.resize(static_cast<size_t>(size));
                const char16_t* in = reinterpret_cast<const char16_t*>(text.constData());
                char16_t seen = 0;
                for (qsizetype i = 0; i < size; ++i) {
                    seen |= in[i];
                    utf8[static_cast<size_t>(i)] = static_cast<char>(in[i]);
                }
                if (seen >= 0x80) {
                    const QByteArray converted = text.toUtf8();
                    utf8.assign(converted.constData(), static_cast<size_t>(converted.size()));
                }
                rc = sqlite3_bind_text(stmt, index, utf8.data(), static_cast<int>(utf8.size()),
                                       kept ? SQLITE_STATIC : SQLITE_TRANSIENT);
                break;
            }
            case QMetaType::QByteArray: {
                const QByteArray& blob = *static_cast<const QByteArray*>(v.constData());
                rc = sqlite3_bind_blob(stmt, index, blob.constData(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
                break;
            }
            default:
                if (v.isNull()) {
                    rc = sqlite3_bind_null(stmt, index);
                    break;
                }
                throw DatabaseError(
                    DatabaseError::Kind::Type,
                    QStringLiteral("cannot store a value of type %1").arg(QString::fromLatin1(v.typeName())),
                    SQLITE_MISMATCH);
        }
    }
    if (rc != SQLITE_OK) fail(QStringLiteral("cannot bind value %1").arg(index), rc);
}

namespace {

// What a Row of a result holds at each column: a later column of an earlier column's name shares
// its place (its value wins), so a row is built without a search per column.
struct Places {
    std::vector<int> of;
    int width = 0;  // distinct names

    explicit Places(const QStringList& names) {
        of.reserve(static_cast<size_t>(names.size()));
        for (int c = 0; c < names.size(); ++c) {
            int place = -1;
            for (int earlier = 0; earlier < c && place < 0; ++earlier) {
                if (names[earlier] == names[c]) place = of[static_cast<size_t>(earlier)];
            }
            of.push_back(place >= 0 ? place : width++);
        }
    }
};

}  // namespace

// The names of a catalog repeat from row to row: a text equal to the one its column held in the
// last row shares that one's QString instead of being converted and stored again.
struct SqliteDb::QueryRow::Texts {
    struct Last {
        bool held = false;
        std::string bytes;
        QString text;
    };
    std::vector<Last> columns;
};

int SqliteDb::QueryRow::place(const QString& name) const {
    for (qsizetype c = names_->size() - 1; c >= 0; --c) {
        if (names_->at(c) == name) return static_cast<int>(c);
    }
    return -1;
}

QVariant SqliteDb::QueryRow::value(int column) const {
    // One look at the value: the calls on it need no lock each, the row's lock is held.
    sqlite3_value* value = sqlite3_column_value(stmt_, column);
    switch (sqlite3_value_type(value)) {
        case SQLITE_INTEGER:
            return QVariant::fromValue<qint64>(sqlite3_value_int64(value));
        case SQLITE_FLOAT:
            return sqlite3_value_double(value);
        case SQLITE_TEXT: {
            const char* data = reinterpret_cast<const char*>(sqlite3_value_text(value));
            const auto size = static_cast<size_t>(sqlite3_value_bytes(value));
            Texts::Last& last = texts_->columns[static_cast<size_t>(column)];
            if (!last.held || last.bytes.size() != size || std::memcmp(last.bytes.data(), data, size) != 0) {
                last.bytes.assign(data, size);
                last.text = QString::fromUtf8(data, static_cast<qsizetype>(size));
                last.held = true;
            }
            return last.text;
        }
        case SQLITE_BLOB:
            return QByteArray(static_cast<const char*>(sqlite3_value_blob(value)), sqlite3_value_bytes(value));
        default:
            return {};  // NULL
    }
}

void SqliteDb::exec(const QString& sql, const QVariantList& params) {
    sqlite3_stmt* stmt = prepareCached(sql);
    if (!stmt) return;
    StatementGuard guard{stmt, false};
    bindAll(stmt, params);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) fail(QStringLiteral("cannot run [%1]").arg(sql), rc);
}

Rows SqliteDb::query(const QString& sql, const QVariantList& params) {
    Rows rows;
    std::optional<Places> places;
    each(sql, params, [&](const QueryRow& result) {
        if (!places) places.emplace(result.names());
        const QStringList& names = result.names();
        Row row;
        row.reserve(places->width);
        for (int c = 0; c < names.size(); ++c) {
            const int place = places->of[static_cast<size_t>(c)];
            if (place == row.size()) {
                row.append(names[c], result.value(c));
            } else {
                row.setValueAt(place, result.value(c));  // a later column of the same name wins
            }
        }
        rows.push_back(std::move(row));
    });
    return rows;
}

bool SqliteDb::hasRow(const QString& sql, const QVariantList& params) {
    sqlite3_stmt* stmt = prepareCached(sql);
    if (!stmt) return false;
    StatementGuard guard{stmt, false};
    bindAll(stmt, params);
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) fail(QStringLiteral("cannot run [%1]").arg(sql), rc);
    return false;
}

void SqliteDb::each(const QString& sql, const QVariantList& params,
                    const std::function<void(const QueryRow&)>& onRow) {
    sqlite3_stmt* stmt = prepareCached(sql);
    if (!stmt) return;
    StatementGuard guard{stmt, false};
    bindAll(stmt, params);
    int rc;
    // The names are read at the first row, once the statement is what it runs as (a step may
    // prepare it again after a schema change); every row shares them.
    std::optional<QStringList> names;
    QueryRow::Texts texts;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (!names) {
            names.emplace();
            const int count = sqlite3_column_count(stmt);
            names->reserve(count);
            for (int c = 0; c < count; ++c) *names << QString::fromUtf8(sqlite3_column_name(stmt, c));
            texts.columns.resize(static_cast<size_t>(count));
        }
        // The connection's lock, held while the row is read: its values are read without one
        // lock per call, and no other thread moves the statement meanwhile.
        const Locked locked(db_);
        onRow(QueryRow(stmt, &*names, &texts));
    }
    if (rc != SQLITE_DONE) fail(QStringLiteral("cannot run [%1]").arg(sql), rc);
}

void SqliteDb::execGuarded(const QString& sql, const Authorizer& authorizer, const StatementCheck& admit) {
    if (!db_) throw DatabaseError(DatabaseError::Kind::Open, QStringLiteral("the database is closed"));
    const QByteArray utf8 = sql.toUtf8();
    transaction([&] {
        const char* next = utf8.constData();
        while (next && *next) {
            sqlite3_stmt* stmt = nullptr;
            const char* tail = nullptr;
            sqlite3_set_authorizer(db_, authorizerTrampoline, const_cast<Authorizer*>(&authorizer));
            const int rc = sqlite3_prepare_v2(db_, next, -1, &stmt, &tail);
            sqlite3_set_authorizer(db_, nullptr, nullptr);
            if (rc != SQLITE_OK) fail(QStringLiteral("refused or invalid statement [%1]").arg(sql), rc);
            next = tail;
            if (!stmt) continue;
            StatementGuard guard{stmt, true};
            if (admit && !admit(QString::fromUtf8(sqlite3_sql(stmt)), sqlite3_stmt_isexplain(stmt) != 0)) {
                throw DatabaseError(DatabaseError::Kind::Statement, QStringLiteral("refused statement [%1]").arg(sql),
                                    SQLITE_AUTH);
            }
            int step;
            while ((step = sqlite3_step(stmt)) == SQLITE_ROW) {
            }
            if (step != SQLITE_DONE) fail(QStringLiteral("cannot run [%1]").arg(sql), step);
        }
    });
}

namespace {

// The conflict is always named in the statement: a bare INSERT would obey the table's own
// ON CONFLICT REPLACE (deleting the row it clashes with) or IGNORE (dropping the new one unseen).
QLatin1String insertVerb(SqliteDb::Conflict conflict) {
    return conflict == SqliteDb::Conflict::Replace ? QLatin1String("INSERT OR REPLACE INTO ")
                                                   : QLatin1String("INSERT OR ABORT INTO ");
}

}  // namespace

template <typename NameAt>
void SqliteDb::planInsert(const QString& table, Conflict conflict, int count, NameAt nameAt) {
    QString sql;
    sql.reserve(64 + table.size() + count * 24);
    sql += insertVerb(conflict);
    sql += quoteIdentifier(table);
    sql += QLatin1String(" (");
    for (int i = 0; i < count; ++i) {
        if (i > 0) sql += QLatin1Char(',');
        sql += quoteIdentifier(nameAt(i));
    }
    sql += QLatin1String(") VALUES (?");
    for (int i = 1; i < count; ++i) sql += QLatin1String(",?");
    sql += QLatin1Char(')');
    // The old statement must not keep pointers into the texts of the plan that goes.
    InsertPlan& plan = insertPlan_;
    if (plan.stmt) sqlite3_clear_bindings(plan.stmt);
    plan = InsertPlan{};
    sqlite3_stmt* stmt = prepareCached(sql);  // may empty the cache, and with it the plan
    plan.table = table;
    plan.conflict = conflict;
    plan.sql = sql;
    plan.stmt = stmt;
}

qint64 SqliteDb::insertRow(const QString& table, const Row& row, Conflict conflict) {
    if (row.isEmpty()) {
        exec(insertVerb(conflict) + quoteIdentifier(table) + QLatin1String(" DEFAULT VALUES"));
        return lastInsertRowId();
    }
    InsertPlan& plan = insertPlan_;
    bool same = plan.stmt && plan.cellsSerial == 0 && plan.conflict == conflict && plan.columns.size() == row.size() &&
                sameText(plan.table, table);
    for (int i = 0; same && i < row.size(); ++i) same = sameText(plan.columns[i], row.keyAt(i));
    if (!same) {
        planInsert(table, conflict, row.size(), [&](int i) -> const QString& { return row.keyAt(i); });
        plan.columns = row.keys();
        plan.texts.resize(static_cast<size_t>(row.size()));
    }
    sqlite3_stmt* stmt = plan.stmt;
    // The binds, the step and the reset of a row under one hold of the connection's lock.
    const Locked locked(db_);
    const ResetAfterRow reset{stmt};
    for (int i = 0; i < row.size(); ++i) bindValue(stmt, i + 1, row.valueAt(i), &plan.texts[static_cast<size_t>(i)]);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) fail(QStringLiteral("cannot run [%1]").arg(plan.sql), rc);
    return lastInsertRowId();
}

qint64 SqliteDb::insertRow(const QString& table, const CellRows& rows, const CellRows::Cell* cells, std::uint32_t count,
                           Conflict conflict) {
    if (count == 0) return insertRow(table, Row(), conflict);
    InsertPlan& plan = insertPlan_;
    bool same = plan.stmt && plan.cellsSerial == rows.serial() && plan.conflict == conflict &&
                plan.cellColumns.size() == count && sameText(plan.table, table);
    for (std::uint32_t i = 0; same && i < count; ++i) same = plan.cellColumns[i] == cells[i].column;
    if (!same) {
        planInsert(table, conflict, static_cast<int>(count),
                   [&](int i) -> const QString& { return rows.columnName(cells[i].column); });
        plan.cellsSerial = rows.serial();
        plan.cellColumns.resize(count);
        for (std::uint32_t i = 0; i < count; ++i) plan.cellColumns[i] = cells[i].column;
    }
    sqlite3_stmt* stmt = plan.stmt;
    const Locked locked(db_);
    const ResetAfterRow reset{stmt};
    for (std::uint32_t i = 0; i < count; ++i) {
        const CellRows::Cell& cell = cells[i];
        const int index = static_cast<int>(i) + 1;
        int rc = SQLITE_OK;
        switch (cell.kind()) {
            case CellRows::Kind::Null:
                rc = sqlite3_bind_null(stmt, index);
                break;
            case CellRows::Kind::Integer:
                rc = sqlite3_bind_int64(stmt, index, cell.integer);
                break;
            case CellRows::Kind::Real:
                rc = sqlite3_bind_double(stmt, index, cell.real);
                break;
            case CellRows::Kind::Text:
                // The rows keep their texts where they are until they go, and every value is
                // bound again before the statement runs next: SQLite reads the text in place.
                rc = sqlite3_bind_text(stmt, index, cell.text, static_cast<int>(cell.size()), SQLITE_STATIC);
                break;
            case CellRows::Kind::Other:
                bindValue(stmt, index, rows.other(cell));
                break;
        }
        if (rc != SQLITE_OK) fail(QStringLiteral("cannot bind value %1").arg(index), rc);
    }
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) fail(QStringLiteral("cannot run [%1]").arg(plan.sql), rc);
    return lastInsertRowId();
}

int SqliteDb::updateRows(const QString& table, const Row& values, const QString& keyColumn, const QVariant& keyValue) {
    if (values.isEmpty()) return 0;
    QStringList sets;
    QVariantList params;
    for (const auto& [key, value] : values) {
        sets << quoteIdentifier(key) + QStringLiteral("=?");
        params << value;
    }
    params << keyValue;
    // Named in the statement, so that a table's own ON CONFLICT REPLACE cannot delete another row.
    exec(QStringLiteral("UPDATE OR ABORT %1 SET %2 WHERE %3=?")
             .arg(quoteIdentifier(table), sets.join(QLatin1Char(',')), quoteIdentifier(keyColumn)),
         params);
    return changes();
}

bool SqliteDb::tableExists(const QString& table) {
    // SQLite finds a table by its name in any letter case, so this must too.
    return !query(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name=? COLLATE NOCASE"), {table})
                .empty();
}

qint64 SqliteDb::lastInsertRowId() const {
    return db_ ? sqlite3_last_insert_rowid(db_) : 0;
}

int SqliteDb::changes() const {
    return db_ ? sqlite3_changes(db_) : 0;
}

int SqliteDb::userVersion() {
    const Rows rows = query(QStringLiteral("PRAGMA user_version"));
    return rows.empty() ? 0 : rows.front().valueAt(0).toInt();
}

bool SqliteDb::inTransaction() const {
    return db_ && sqlite3_get_autocommit(db_) == 0;
}

void SqliteDb::runPlain(const char* sql) {
    // The connection can be closed under an open transaction; SQLite must not see a null handle.
    if (!db_) throw DatabaseError(DatabaseError::Kind::Open, QStringLiteral("the database is closed"));
    char* error = nullptr;
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        const QString message = error ? QString::fromUtf8(error) : QString();
        sqlite3_free(error);
        throw DatabaseError(DatabaseError::Kind::Statement,
                            QStringLiteral("%1: %2").arg(QString::fromLatin1(sql), message), rc);
    }
}

void SqliteDb::begin(bool outer) {
    if (!db_) throw DatabaseError(DatabaseError::Kind::Open, QStringLiteral("the database is closed"));
    if (outer) {
        runPlain("BEGIN IMMEDIATE");
    } else {
        ++savepointDepth_;
        runPlain(QStringLiteral("SAVEPOINT kelmaro_sp%1").arg(savepointDepth_).toUtf8().constData());
    }
}

void SqliteDb::commit(bool outer) {
    if (outer) {
        runPlain("COMMIT");
    } else {
        runPlain(QStringLiteral("RELEASE kelmaro_sp%1").arg(savepointDepth_).toUtf8().constData());
        --savepointDepth_;
    }
}

void SqliteDb::rollback(bool outer) {
    // A failed rollback cannot be reported better than the error that caused it.
    try {
        if (outer) {
            if (inTransaction()) runPlain("ROLLBACK");
        } else {
            const QByteArray name = QStringLiteral("kelmaro_sp%1").arg(savepointDepth_).toUtf8();
            runPlain(("ROLLBACK TO " + name).constData());
            runPlain(("RELEASE " + name).constData());
            --savepointDepth_;
        }
    } catch (const DatabaseError&) {
    }
}

}  // namespace kelmaro
