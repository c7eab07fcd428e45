#include "controllers/DBKelmaro.h"

#include "controllers/CatalogPickLists.h"
#include "support/ConfigAsset.h"
#include "support/Log.h"
#include "support/PrivateFiles.h"
#include "support/StatusSync.h"

#include <sqlite3.h>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace kelmaro {

namespace {

const char* const kCreateKeys[] = {
    "CREATE_TB_SINCRO_LOCAL_APP",
    "CREATE_TB_PROFILE_TABS_FIELDS_LOCAL_APP",
    "CREATE_REL_PROFILE_TABS_FIELDS_LOCAL_APP",
    "CREATE_REL_PROFILE_COLLAR",
    "CREATE_CAT_STATUS_SYNC",
    "CREATE_EVIDENCIAS_LOCAL",
};

const char* const kStatusNames[] = {"Download",  "Download-Update", "Download-Delete",
                                    "Local-New", "Local-Update",    "Local-Delete"};

// Steps 2 to 5 of the bookkeeping sequence: the six texts in order, then the six codes.
void runBookkeeping(SqliteDb& db) {
    const ConfigAsset& config = ConfigAsset::instance();
    if (!config.isLoaded()) throw ConfigNotLoadedError();
    for (const char* key : kCreateKeys) db.exec(config.value(QString::fromLatin1(key)));
    db.transaction([&] {
        db.exec(QStringLiteral("DELETE FROM cat_status_sync"));
        for (int id = 1; id <= 6; ++id) {
            db.insertRow(QStringLiteral("cat_status_sync"),
                         Row{{QStringLiteral("id"), id},
                             {QStringLiteral("status_sync"), QString::fromLatin1(kStatusNames[id - 1])},
                             {QStringLiteral("status"), 1}},
                         SqliteDb::Conflict::Replace);
        }
    });
}

void createRegistryOnly(SqliteDb& db) {
    db.exec(ConfigAsset::instance().value(QStringLiteral("CREATE_TB_SINCRO_LOCAL_APP")));
}

// Moves a database file and its companions to `target` (and target-wal, target-shm). The log can
// hold committed rows, so the file is never moved without it: on any failure everything is put
// back where it was and the move fails.
void moveAside(const QString& path, const QString& target) {
    const QStringList suffixes = {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")};
    for (const QString& suffix : suffixes) {
        if (QFile::exists(target + suffix)) {
            throw DatabaseError(DatabaseError::Kind::Open,
                                QStringLiteral("cannot move %1 aside: %2 exists").arg(path, target + suffix));
        }
    }
    QStringList moved;
    for (const QString& suffix : suffixes) {
        if (!suffix.isEmpty() && !QFile::exists(path + suffix)) continue;
        if (!QFile::rename(path + suffix, target + suffix)) {
            for (const QString& done : moved) QFile::rename(target + done, path + done);
            throw DatabaseError(DatabaseError::Kind::Open,
                                QStringLiteral("cannot move %1 to %2").arg(path + suffix, target + suffix));
        }
        moved << suffix;
        // A backup holds the user's work as the database did: the user's alone.
        PrivateFiles::narrow(target + suffix);
    }
}

// The databases folder and every file of the database (its log, its backups) are the user's alone;
// a folder or file left wider by an earlier start is narrowed at every start.
void keepStorePrivate() {
    const QFileInfo file(DBKelmaro::databasePath());
    bool ok = PrivateFiles::ensureFolder(file.absolutePath());
    const QDir folder = file.dir();
    for (const QString& name : folder.entryList({file.fileName() + QLatin1Char('*')}, QDir::Files | QDir::Hidden))
        ok = PrivateFiles::narrow(folder.filePath(name)) && ok;
    if (!ok)
        failureLine(logDb(), QStringLiteral("the databases folder %1 could not be made private").arg(folder.path()));
}

// The row as it goes into SQL, where names ignore case: a key spelt like one of `decided` in other
// capitals would name the same column, so only the decided spelling is kept.
Row withoutStaleSpellings(const Row& row, const QStringList& decided) {
    Row statement;
    for (const auto& [key, value] : row) {
        bool stale = false;
        for (const QString& name : decided)
            stale = stale || (key != name && key.compare(name, Qt::CaseInsensitive) == 0);
        if (!stale) statement.set(key, value);
    }
    return statement;
}

void removeFile(const QString& path) {
    if (QFile::exists(path) && !QFile::remove(path)) {
        throw DatabaseError(DatabaseError::Kind::Open, QStringLiteral("cannot delete %1").arg(path));
    }
}

// What a server CREATE text may do: create one table of the main database (the one the definition
// names, or else the first one the text creates) and indexes of it, each statement one of these,
// with the schema writes and column reads that this takes. Never a bookkeeping table, never a
// row of any table: a row written into sqlite_sequence would set the ids of AUTOINCREMENT tables.
class CreateOnlyPolicy {
public:
    explicit CreateOnlyPolicy(const QString& tableName) : table_(tableName) {}

    int decide(int action, const char* a, const char* b, const char* dbName) {
        const QString first = QString::fromUtf8(a ? a : "");
        const QString second = QString::fromUtf8(b ? b : "");
        const bool mainDb = !dbName || qstrcmp(dbName, "main") == 0;
        bool ok = false;
        switch (action) {
            case SQLITE_CREATE_TABLE:
                // The table AUTOINCREMENT makes for itself is not a second table of the text.
                if (sameName(first, QStringLiteral("sqlite_sequence"))) {
                    ok = mainDb;
                    break;
                }
                ok = mainDb && claim(first) && ++tablesCreated_ == 1;
                break;
            case SQLITE_CREATE_INDEX:
                ok = mainDb && claim(second);
                if (ok) indexes_ << first;
                break;
            case SQLITE_REINDEX:  // filling an index this text creates
                ok = mainDb && indexes_.contains(first, Qt::CaseInsensitive);
                break;
            case SQLITE_READ:  // the columns of a new unique key or index
                ok = mainDb && (isSchema(first) || sameName(first, table_));
                break;
            case SQLITE_INSERT:
            case SQLITE_UPDATE:  // the schema's own entries of what is created
                ok = mainDb && isSchemaTable(first);
                break;
            case SQLITE_FUNCTION:  // default value expressions
                ok = true;
                break;
            default:
                ok = false;
        }
        if (!ok && refusal_.isEmpty()) {
            const QString target = second.isEmpty() ? first : first + QLatin1Char(' ') + second;
            refusal_ = QStringLiteral("action %1 on \"%2\" is not allowed").arg(action).arg(target);
        }
        return ok ? SQLITE_OK : SQLITE_DENY;
    }

    // Each statement of the text is one CREATE TABLE or one CREATE [UNIQUE] INDEX, run as such:
    // nothing else (not an EXPLAIN of one, not a VACUUM INTO, which no action of the authorizer
    // names).
    bool admits(const QString& statement, bool explain) {
        const QStringList words = leadingWords(statement, 3);
        const auto word = [&](int i) { return i < words.size() ? words.at(i) : QString(); };
        const bool create = word(0) == QLatin1String("CREATE");
        const bool kind = word(1) == QLatin1String("TABLE") || word(1) == QLatin1String("INDEX") ||
                          (word(1) == QLatin1String("UNIQUE") && word(2) == QLatin1String("INDEX"));
        if (!explain && create && kind) return true;
        if (refusal_.isEmpty()) {
            refusal_ = QStringLiteral("only one CREATE TABLE or CREATE INDEX a statement, not \"%1\"")
                           .arg(statement.simplified().left(80));
        }
        return false;
    }

    const QString& refusal() const { return refusal_; }

private:
    // The first `count` keywords of a statement, upper-cased, past blanks and comments.
    static QStringList leadingWords(const QString& statement, int count) {
        QStringList words;
        qsizetype i = 0;
        const qsizetype n = statement.size();
        while (i < n && words.size() < count) {
            const QChar c = statement.at(i);
            if (c.isSpace()) {
                ++i;
            } else if (statement.mid(i, 2) == QLatin1String("--")) {
                while (i < n && statement.at(i) != QLatin1Char('\n')) ++i;
            } else if (statement.mid(i, 2) == QLatin1String("/*")) {
                const qsizetype end = statement.indexOf(QLatin1String("*/"), i + 2);
                i = end < 0 ? n : end + 2;
            } else if (c.isLetter() || c == QLatin1Char('_')) {
                const qsizetype start = i;
                while (i < n && (statement.at(i).isLetterOrNumber() || statement.at(i) == QLatin1Char('_'))) ++i;
                words << statement.mid(start, i - start).toUpper();
            } else {
                break;  // a name, a number or a sign: no keyword of the kind here
            }
        }
        return words;
    }

    static bool sameName(const QString& x, const QString& y) {
        return !y.isEmpty() && x.compare(y, Qt::CaseInsensitive) == 0;
    }

    static bool isSchemaTable(const QString& name) {
        return sameName(name, QStringLiteral("sqlite_master")) || sameName(name, QStringLiteral("sqlite_schema"));
    }

    static bool isSchema(const QString& name) {
        return isSchemaTable(name) || sameName(name, QStringLiteral("sqlite_sequence"));
    }

    // True when the text may create the table (or an index of it); the first claim of a text
    // without a named table fixes the table.
    bool claim(const QString& name) {
        for (const QString& kept : DBKelmaro::bookkeepingTables()) {
            if (sameName(name, kept)) return false;
        }
        if (table_.isEmpty()) table_ = name;
        return sameName(name, table_);
    }

    QString table_;
    QStringList indexes_;
    int tablesCreated_ = 0;  // a second CREATE TABLE in one text is refused, even of the same table
    QString refusal_;
};

}  // namespace

const QStringList& DBKelmaro::bookkeepingTables() {
    static const QStringList tables = {
        QStringLiteral("tb_sincronizacion_local_app"),
        QStringLiteral("tb_profile_tabs_fields"),
        QStringLiteral("tb_rel_profile_tabs_fields"),
        QStringLiteral("tb_rel_profile_collars"),
        QStringLiteral("cat_status_sync"),
        QStringLiteral("evidencias_local"),
    };
    return tables;
}

QString DBKelmaro::databasePath() {
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/databases");
    return QDir(folder).filePath(QStringLiteral("kelmaro_db.db"));
}

std::shared_ptr<SqliteDb> DBKelmaro::initDB() const {
    return SqliteDb::open(databasePath(), 1, createRegistryOnly);
}

std::shared_ptr<SqliteDb> DBKelmaro::openOrNull(const QString& context) const {
    try {
        return database();
    } catch (const DatabaseError& e) {
        errorLine(logDb(), context, e);
        return nullptr;
    }
}

void DBKelmaro::fnInitDataBaseLocal() const {
    keepStorePrivate();
    try {
        auto db = database();
        runBookkeeping(*db);
    } catch (const std::exception& e) {
        errorLine(logDb(), "fnInitDataBaseLocal", e);
    }
}

std::shared_ptr<SqliteDb> DBKelmaro::initDBAll() const {
    return SqliteDb::open(databasePath(), 1, runBookkeeping);
}

bool DBKelmaro::fnHayCambiosPendientes() const {
    const QString path = databasePath();
    if (!SqliteDb::isOpen(path) && !QFile::exists(path)) return false;  // nothing to look into, nothing to create
    auto db = SqliteDb::open(path);
    const Rows tables = db->query(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table'"));
    for (const Row& table : tables) {
        if (StatusSync::pendingRowsIn(*db, table.valueAt(0).toString())) return true;
    }
    return false;
}

bool DBKelmaro::deleteDB() const {
    const QString path = databasePath();
    // A file SQLite cannot read may still hold the user's work, and signing in again is the way out
    // of it: it is kept aside like a file with changes not yet uploaded.
    QString unreadable;
    bool keep = false;
    try {
        keep = fnHayCambiosPendientes();
    } catch (const DatabaseError& e) {
        unreadable = QString::fromUtf8(e.what());
        keep = true;
    }
    SqliteDb::close(path);
    if (keep) {
        const QString target = path + QLatin1Char('.') +
                               QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")) +
                               QStringLiteral(".bak");
        moveAside(path, target);
        consoleLine(
            logDb(),
            unreadable.isEmpty()
                ? QStringLiteral("deleteDB: the database held changes not yet uploaded; it was kept as %1").arg(target)
                : QStringLiteral("deleteDB: the database could not be read (%1); it was kept as %2")
                      .arg(unreadable, target));
    } else {
        removeFile(path);
    }
    for (const char* suffix : {"-wal", "-shm", "-journal"}) removeFile(path + QLatin1String(suffix));
    return true;
}

bool DBKelmaro::fnExiste(const QString& table) const {
    auto db = openOrNull(QStringLiteral("fnExiste"));
    return db && db->tableExists(table);
}

namespace {

// One more than the largest id of an existing table, 1 when it is empty.
qint64 nextId(SqliteDb& db, const QString& table) {
    const Rows rows =
        db.query(QStringLiteral("SELECT (IFNULL(MAX(id),0)+1) AS NEWID FROM %1").arg(SqliteDb::quoteIdentifier(table)));
    return rows.empty() ? 0 : rows.front().value(QStringLiteral("NEWID")).toLongLong();
}

}  // namespace

qint64 DBKelmaro::fnObtnerNuevoId(const QString& table) const {
    auto db = openOrNull(QStringLiteral("fnObtnerNuevoId"));
    if (!db || !db->tableExists(table)) return 0;
    return nextId(*db, table);
}

qint64 DBKelmaro::fnInsertarRegistro(const QString& table, Row& row) const {
    auto db = openOrNull(QStringLiteral("fnInsertarRegistro"));
    if (!db) return 0;
    // The id read and the insert form one transaction, so that no other writer can take the id.
    return db->transaction([&]() -> qint64 {
        if (!db->tableExists(table)) return 0;
        row.set(QStringLiteral("status_sync"), 4);
        row.set(QStringLiteral("Id"), nextId(*db, table));
        // A stale "id" or "STATUS_SYNC" of the caller's map must not override what was just decided.
        const Row statement = withoutStaleSpellings(row, {QStringLiteral("status_sync"), QStringLiteral("Id")});
        // The id is fresh, so a clash can only be on another UNIQUE column of the server's schema:
        // replacing would delete that other row, so the save fails instead.
        return db->insertRow(table, statement, SqliteDb::Conflict::Abort);
    });
}

qint64 DBKelmaro::fnActualizarRegistro(const QString& table, Row& row, const QString& keyColumn,
                                       qint64 keyValue) const {
    auto db = openOrNull(QStringLiteral("fnActualizarRegistro"));
    if (!db || !db->tableExists(table)) return 0;
    const StatusSincro code = fnObtenerStatusSincro(keyColumn, keyValue, table, Enum_Acciones::actualizado);
    if (!code.respuesta) return db->updateRows(table, row, keyColumn, keyValue);
    row.set(QStringLiteral("status_sync"), code.status_sync);
    return db->updateRows(table, withoutStaleSpellings(row, {QStringLiteral("status_sync")}), keyColumn, keyValue);
}

StatusSincro DBKelmaro::fnObtenerStatusSincro(const QString& keyColumn, qint64 keyValue, const QString& table,
                                              Enum_Acciones action) const {
    if (action == Enum_Acciones::nuevo) return {true, 4};
    auto db = openOrNull(QStringLiteral("fnObtenerStatusSincro"));
    if (!db) return {};

    qint64 stored = 0;
    Rows rows;
    try {
        rows = db->query(QStringLiteral("SELECT * FROM %1 WHERE %2=?")
                             .arg(SqliteDb::quoteIdentifier(table), SqliteDb::quoteIdentifier(keyColumn)),
                         {keyValue});
    } catch (const DatabaseError&) {
        rows.clear();  // a failed read, a missing table among them, counts as no row
    }
    if (!rows.empty()) {
        // The column as the table spells it, found as SQLite finds it.
        const Row& row = rows.front();
        QVariant value;
        for (const auto& [column, cell] : row) {
            if (column.compare(QLatin1String("status_sync"), Qt::CaseInsensitive) == 0) value = cell;
        }
        const std::optional<qint64> code = StatusSync::code(value);
        if (!code) {
            errorLine(logDb(), "fnObtenerStatusSincro",
                      QStringLiteral("the status_sync of %1 %2 in %3 is not an integer")
                          .arg(keyColumn)
                          .arg(keyValue)
                          .arg(table));
            return {};
        }
        stored = *code;
    }
    const bool fromServer = stored >= 1 && stored <= 3;
    if (action == Enum_Acciones::actualizado) return {true, fromServer ? 2 : 5};
    return {true, fromServer ? 3 : 6};
}

Row DBKelmaro::fnObtenerRegistro(const QString& column, const QString& table, const QVariant& value) const {
    auto db = database();
    const Rows rows = db->query(QStringLiteral("SELECT * FROM %1 WHERE %2=?")
                                    .arg(SqliteDb::quoteIdentifier(table), SqliteDb::quoteIdentifier(column)),
                                {value});
    if (rows.empty()) {
        throw DatabaseError(DatabaseError::Kind::NoRow,
                            QStringLiteral("no row of %1 has %2 = %3").arg(table, column, value.toString()));
    }
    return rows.front();
}

bool DBKelmaro::fnBorrarTabla(const QString& table) const {
    auto db = openOrNull(QStringLiteral("fnBorrarTabla"));
    if (!db) return false;
    db->exec(QStringLiteral("DELETE FROM %1").arg(SqliteDb::quoteIdentifier(table)));
    return db->changes() > 0;
}

bool DBKelmaro::fnCrearTabla(const QString& sql, const QString& tableName) const {
    auto db = openOrNull(QStringLiteral("fnCrearTabla"));
    if (!db) return false;
    CreateOnlyPolicy policy(tableName);
    try {
        db->execGuarded(
            sql,
            [&policy](int action, const char* a, const char* b, const char* dbName, const char*) {
                return policy.decide(action, a, b, dbName);
            },
            [&policy](const QString& statement, bool explain) { return policy.admits(statement, explain); });
    } catch (const DatabaseError&) {
        if (!policy.refusal().isEmpty()) {
            errorLine(logDb(), "fnCrearTabla", QStringLiteral("refused %1 (%2)").arg(sql.left(200), policy.refusal()));
        }
        throw;
    }
    return true;
}

Rows DBKelmaro::fnObtenerTodosLosRegistros(const QString& table, const QString& orderColumn) const {
    return CatalogPickLists::allRows(*this, table, orderColumn);
}

PickList DBKelmaro::fnRegistrosValueLabelIcon(const QString& table, const QString& orderByCampo) const {
    return CatalogPickLists::items(fnObtenerTodosLosRegistros(table, orderByCampo));
}

Rows DBKelmaro::fnObtenerDatosCatalogo(const QString& table) const {
    return CatalogPickLists::favouriteEntries(*this, table);
}

Rows DBKelmaro::fnObtenerTodosLosRegistrosASC() const {
    return CatalogPickLists::rockStrengths(*this);
}

PickList DBKelmaro::fnRegistrosValueLabelIconRockStrength() const {
    return CatalogPickLists::items(fnObtenerTodosLosRegistrosASC());
}

Rows DBKelmaro::fnObtenerTodosLosRegistrosGeolog(qint64 collarId) const {
    return CatalogPickLists::companyGeologists(*this, collarId);
}

PickList DBKelmaro::fnRegistrosValueGeolog(qint64 collarId) const {
    return CatalogPickLists::items(fnObtenerTodosLosRegistrosGeolog(collarId));
}

Rows DBKelmaro::fnObtenerTodosLosRegistrosStandard(qint64 collarId) const {
    return CatalogPickLists::companyStandards(*this, collarId);
}

PickList DBKelmaro::fnRegistrosValueLabelIcon3(qint64 collarId) const {
    return CatalogPickLists::items(fnObtenerTodosLosRegistrosStandard(collarId), 2);
}

}  // namespace kelmaro
