// The database file, its bookkeeping tables, the start-up sequence and the sign-in wipe.
#include "controllers/DBKelmaro.h"
#include "support/ConfigAsset.h"
#include "support/ConsoleCapture.h"
#include "support/DbHome.h"
#include "support/ExpectedErrors.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace kelmaro {
namespace DBKelmaroCases {

// Listed in alphabetical order because the tests compare it with tableNames() by equality, where
// the order counts as well as the content. A table added to the start-up sequence has to be
// inserted at its sorted place.
const QStringList kSixTables = {"cat_status_sync",        "evidencias_local",           "tb_profile_tabs_fields",
                                "tb_rel_profile_collars", "tb_rel_profile_tabs_fields", "tb_sincronizacion_local_app"};

// The full expected content of cat_status_sync in id order: ids 1 to 6, each with status 1. The
// name is taken at index id - 1, so id 4 gives "Local-New". Tests read the table sorted by id
// before comparing, since row order is part of the equality.
Rows canonicalCodes() {
    Rows out;
    const char* names[] = {"Download",  "Download-Update", "Download-Delete",
                           "Local-New", "Local-Update",    "Local-Delete"};
    for (int id = 1; id <= 6; ++id) {
        out.push_back(
            Row{{"id", qint64(id)}, {"status_sync", QString::fromLatin1(names[id - 1])}, {"status", qint64(1)}});
    }
    return out;
}

// The configuration text of the build with one key's line replaced (or removed when value is null).
QString configWith(const QString& key, const QString& value) {
    // The match is on the key plus '=', so a key that is merely the beginning of a longer one
    // leaves the longer one's line alone. A key that does not occur leaves the text unchanged;
    // nothing is appended. Null and empty differ: an empty value keeps the line as "KEY=", a null
    // one drops it.
    QStringList out;
    for (const QString& line : test::TempHome::configText().split(QLatin1Char('\n'))) {
        if (line.startsWith(key + QLatin1Char('='))) {
            if (!value.isNull()) out << key + QLatin1Char('=') + value;
        } else {
            out << line;
        }
    }
    return out.join(QLatin1Char('\n'));
}

// Shared ground for the tests of the file itself. A test normally builds the database through
// DBKelmaro, plants rows with addLoggingRow, then calls deleteDB and looks at what path() and
// backups() show on disk. The helpers work on the live connection, so they need a database that
// has already been created.
class DBKelmaroFile : public test::DbHome {
protected:
    QString path() const { return DBKelmaro::databasePath(); }
    QStringList backups() const {
        // The trailing * lets the pattern match the companions of a backup too, not just the
        // ".bak" file. Sorting by name puts the ".bak" first, then ".bak-shm", then ".bak-wal",
        // and tests rely on those positions.
        return QFileInfo(path()).dir().entryList({QStringLiteral("kelmaro_db.db.*.bak*")}, QDir::Files, QDir::Name);
    }
    // A logging table holding one row with the given code.
    static void addLoggingRow(const QVariant& code) {
        // Created on demand, because no configuration text makes a logging table: it is not among
        // the six. IF NOT EXISTS lets a test add several rows.
        db()->exec(
            QStringLiteral("CREATE TABLE IF NOT EXISTS tb_lithology (Id INTEGER PRIMARY KEY, IdCollar INTEGER, "
                           "status INTEGER, status_sync INTEGER)"));
        // The code is bound as a parameter, so a null QVariant is stored as SQL NULL and can be
        // tested like any other code.
        db()->exec(QStringLiteral("INSERT INTO tb_lithology (IdCollar, status, status_sync) VALUES (1, 1, ?)"), {code});
    }
    // A second connection that holds the log open and never checkpoints, having set the logging row's
    // code to 5: that change lives only in kelmaro_db.db-wal when the file is moved aside. The
    // caller closes `other` with sqlite3_close.
    void holdAChangeInTheLog(sqlite3*& other) const {
        // The ASSERT macros return from this function only, which is why it returns void and
        // callers wrap it in ASSERT_NO_FATAL_FAILURE. The table must exist already, so
        // addLoggingRow comes first.
        ASSERT_EQ(sqlite3_open(path().toUtf8().constData(), &other), SQLITE_OK);
        // Closing the last connection normally copies the log into the database and deletes it.
        // Switching that off keeps the -wal file alive whichever connection closes last.
        sqlite3_db_config(other, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        // Automatic checkpoints are a setting of each connection, so this turns them off for
        // `other` alone. The update has no WHERE clause and touches every logging row.
        ASSERT_EQ(sqlite3_exec(other, "PRAGMA wal_autocheckpoint=0; UPDATE tb_lithology SET status_sync = 5", nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
    }
};

TEST_F(DBKelmaroFile, LiesInTheApplicationDataFolder) {
    const QString expected =
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/databases/kelmaro_db.db");
    EXPECT_EQ(path(), expected);
    EXPECT_TRUE(path().startsWith(home())) << path();
}

TEST_F(DBKelmaroFile, FirstOpenCreatesTheFileWithTheRegistryTableOnly) {
    ASSERT_FALSE(QFile::exists(path()));
    auto d = DBKelmaro().database();
    EXPECT_TRUE(QFile::exists(path()));
    // The version is already 1 although just one table exists, so the version alone does not tell
    // whether the six tables are there. The others come from initDBAll or fnInitDataBaseLocal.
    EXPECT_EQ(d->userVersion(), 1);
    EXPECT_EQ(tableNames(), QStringList{QStringLiteral("tb_sincronizacion_local_app")});
}

TEST_F(DBKelmaroFile, LookingForPendingChangesNeitherCreatesTheFileNorSpoilsItsCreation) {
    // A missing file means nothing is pending. The query must answer without opening a connection,
    // since opening would create the file.
    EXPECT_FALSE(DBKelmaro().fnHayCambiosPendientes());
    EXPECT_FALSE(QFile::exists(path()));
    // Even where something opened the new file without a schema version first.
    SqliteDb::open(path());
    EXPECT_EQ(DBKelmaro().initDBAll()->userVersion(), 1);
    EXPECT_EQ(tableNames(), kSixTables);
}

TEST_F(DBKelmaroFile, OneConnectionServesEveryOperation) {
    // Each DBKelmaro() here is a temporary, so the shared connection has to outlive the object
    // that asked for it.
    auto first = DBKelmaro().database();
    auto second = DBKelmaro().initDB();
    EXPECT_EQ(first.get(), second.get());
    // A TEMP table is visible only to the connection that created it. If initDBAll returned
    // another connection, the query would fail with an unknown table instead of giving an empty
    // result.
    first->exec(QStringLiteral("CREATE TEMP TABLE only_here (x)"));
    EXPECT_TRUE(DBKelmaro().initDBAll()->query(QStringLiteral("SELECT * FROM only_here")).empty());
}

TEST_F(DBKelmaroFile, FirstStartCreatesTheSixTablesAndCodes) {
    test::ConsoleCapture console;
    DBKelmaro().fnInitDataBaseLocal();
    EXPECT_TRUE(console.lines().isEmpty()) << console.lines().join('\n').toStdString();
    ASSERT_TRUE(QFile::exists(path()));
    EXPECT_EQ(db()->userVersion(), 1);
    EXPECT_EQ(tableNames(), kSixTables);
    EXPECT_EQ(rows(QStringLiteral("cat_status_sync"), QStringLiteral("id")), canonicalCodes());
}

TEST_F(DBKelmaroFile, ASecondStartChangesNothingAndRestoresTheCodes) {
    DBKelmaro().fnInitDataBaseLocal();
    auto d = db();
    // Three kinds of damage, one per statement: a changed row (2), a missing row (5) and a surplus
    // row (7). Inserting the missing codes alone would repair just the second, so the start has to
    // rewrite the whole table.
    d->exec(QStringLiteral("UPDATE cat_status_sync SET status_sync = 'tampered', status = 0 WHERE id = 2"));
    d->exec(QStringLiteral("DELETE FROM cat_status_sync WHERE id = 5"));
    d->exec(QStringLiteral("INSERT INTO cat_status_sync VALUES (7, 'Extra', 1)"));
    d->exec(
        QStringLiteral("INSERT INTO tb_profile_tabs_fields (userId, profileName, status) VALUES (3, 'Default', 1)"));
    addLoggingRow(4);
    const QStringList before = schema();
    // User data is captured next to the schema, because a start that dropped and recreated tables
    // would leave the schema equal but lose these rows.
    const Rows profiles = rows(QStringLiteral("tb_profile_tabs_fields"));
    SqliteDb::closeAll();  // a new run of the application

    test::ConsoleCapture console;
    DBKelmaro().fnInitDataBaseLocal();
    EXPECT_TRUE(console.lines().isEmpty()) << console.lines().join('\n').toStdString();
    EXPECT_EQ(schema(), before);
    EXPECT_EQ(rows(QStringLiteral("cat_status_sync"), QStringLiteral("id")), canonicalCodes());
    EXPECT_EQ(rows(QStringLiteral("tb_profile_tabs_fields")), profiles);
    EXPECT_EQ(count(QStringLiteral("tb_lithology")), 1);
}

TEST_F(DBKelmaroFile, ATextThatDoesNotTolerateItsTableStopsASecondStart) {
    DBKelmaro().fnInitDataBaseLocal();
    // Leaves five codes as a marker: a rewrite would bring the count back to six, so a count of
    // five afterwards shows that the start stopped before it.
    db()->exec(QStringLiteral("DELETE FROM cat_status_sync WHERE id = 6"));
    const QStringList before = schema();
    // Without IF NOT EXISTS this text fails on a second start, as the table is there from the
    // first one.
    loadConfigText(
        configWith(QStringLiteral("CREATE_REL_PROFILE_COLLAR"),
                   QStringLiteral("CREATE TABLE tb_rel_profile_collars (profileId INTEGER, collarId INTEGER)")));
    test::ConsoleCapture console;
    test::ExpectedErrors expectedErrors(QStringLiteral("fnInitDataBaseLocal[error]"));
    // The start handles the failure itself: it prints the message and returns, so a caller cannot
    // learn of it from an exception.
    EXPECT_NO_THROW(DBKelmaro().fnInitDataBaseLocal());
    EXPECT_TRUE(console.contains(QStringLiteral("fnInitDataBaseLocal[error]: ")))
        << console.lines().join('\n').toStdString();
    EXPECT_EQ(schema(), before);
    EXPECT_EQ(count(QStringLiteral("cat_status_sync")), 5);  // the rewrite was skipped
}

TEST_F(DBKelmaroFile, AProfileIdIsNeverReused) {
    auto d = DBKelmaro().initDBAll();
    const auto addProfile = [&d] {
        return d->insertRow(QStringLiteral("tb_profile_tabs_fields"),
                            Row{{"userId", 3}, {"profileName", "Core"}, {"status", 1}});
    };
    EXPECT_EQ(addProfile(), 1);
    EXPECT_EQ(addProfile(), 2);
    // Deleting the highest id is the telling case. A plain INTEGER PRIMARY KEY would hand out 2
    // again, as it takes the largest present id plus one; getting 3 needs AUTOINCREMENT, which
    // remembers the highest id ever used.
    d->exec(QStringLiteral("DELETE FROM tb_profile_tabs_fields WHERE id = 2"));
    EXPECT_EQ(addProfile(), 3);
}

// One changed configuration key and the state expected after a start. When codesWritten is false
// but cat_status_sync is listed in tables, the test expects that table to exist and be empty.
struct ConfigCase {
    const char* label;
    const char* key;
    const char* value;  // nullptr removes the key's line
    QStringList tables;
    bool codesWritten;
    const char* consoleLine;  // nullptr when the start prints nothing
};

class DBKelmaroStartConfig : public DBKelmaroFile, public ::testing::WithParamInterface<ConfigCase> {};

TEST_P(DBKelmaroStartConfig, CreatesWhatTheConfigurationAllows) {
    const ConfigCase& c = GetParam();
    // A null value becomes a null QString, which makes configWith drop the line; fromLatin1 is
    // therefore called just for real values.
    loadConfigText(configWith(QString::fromLatin1(c.key), c.value ? QString::fromLatin1(c.value) : QString()));
    test::ConsoleCapture console;
    test::ExpectedErrors expectedErrors(QStringLiteral("fnInitDataBaseLocal[error]"));
    EXPECT_NO_THROW(DBKelmaro().fnInitDataBaseLocal());
    EXPECT_EQ(tableNames(), c.tables);
    if (c.codesWritten) {
        EXPECT_EQ(rows(QStringLiteral("cat_status_sync"), QStringLiteral("id")), canonicalCodes());
    } else if (c.tables.contains(QStringLiteral("cat_status_sync"))) {
        EXPECT_EQ(count(QStringLiteral("cat_status_sync")), 0);
    }
    if (c.consoleLine) {
        EXPECT_TRUE(console.contains(QString::fromLatin1(c.consoleLine))) << console.lines().join('\n').toStdString();
    } else {
        EXPECT_TRUE(console.lines().isEmpty()) << console.lines().join('\n').toStdString();
    }
}

// The cases separate a missing text from a failing one. A missing text is skipped in silence and
// the other tables and codes still appear. A failing text prints the error and ends the sequence,
// so with the second one broken only the registry table is left. In the last case all six tables
// exist, but the codes table has just an id column and cannot take the names.
INSTANTIATE_TEST_SUITE_P(
    Cases, DBKelmaroStartConfig,
    ::testing::Values(ConfigCase{"NoEvidenceText",
                                 "CREATE_EVIDENCIAS_LOCAL",
                                 nullptr,
                                 {"cat_status_sync", "tb_profile_tabs_fields", "tb_rel_profile_collars",
                                  "tb_rel_profile_tabs_fields", "tb_sincronizacion_local_app"},
                                 true,
                                 nullptr},
                      ConfigCase{"FailingSecondText",
                                 "CREATE_TB_PROFILE_TABS_FIELDS_LOCAL_APP",
                                 "CREATE TABLE oops (",
                                 {"tb_sincronizacion_local_app"},
                                 false,
                                 "fnInitDataBaseLocal[error]: "},
                      // The codes are written after the sixth text; a table that cannot take them fails the rewrite.
                      ConfigCase{"CodesTableWithoutNames", "CREATE_CAT_STATUS_SYNC",
                                 "CREATE TABLE IF NOT EXISTS cat_status_sync (id INTEGER PRIMARY KEY)", kSixTables,
                                 false, "fnInitDataBaseLocal[error]: "}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(DBKelmaroFile, WithoutConfigurationTheStartPrintsAndANewFileCannotBeOpened) {
    // Unloading before any file exists means the creation hook has no texts to run. The start
    // turns this into a printed line, while database() and initDBAll() pass it on as
    // DatabaseError.
    ConfigAsset::instance().unload();
    test::ConsoleCapture console;
    test::ExpectedErrors expectedErrors(QStringLiteral("fnInitDataBaseLocal[error]"));
    EXPECT_NO_THROW(DBKelmaro().fnInitDataBaseLocal());
    EXPECT_TRUE(console.contains(
        QStringLiteral("fnInitDataBaseLocal[error]: The configuration asset (.env) has not been loaded")))
        << console.lines().join('\n').toStdString();
    try {
        DBKelmaro().database();
        FAIL() << "a new file needs the configuration for its creation hook";
    } catch (const DatabaseError& e) {
        // The failure arises in the creation hook, yet it is reported as a failure to open, so
        // callers can tell it from a failing query.
        EXPECT_TRUE(e.isOpenFailure());
    }
    EXPECT_THROW(DBKelmaro().initDBAll(), DatabaseError);
}

TEST_F(DBKelmaroFile, WithoutConfigurationAnExistingFileStillOpens) {
    test::ExpectedErrors expectedErrors(QStringLiteral("fnInitDataBaseLocal[error]"));
    DBKelmaro().fnInitDataBaseLocal();
    // Closing is needed for the test to mean anything: a connection still open would be reused and
    // the file never opened without a configuration.
    SqliteDb::closeAll();
    ConfigAsset::instance().unload();
    test::ConsoleCapture console;
    DBKelmaro().fnInitDataBaseLocal();
    // The start still reports the missing configuration, but the existing file opens because its
    // creation is behind it. The tables and codes checked below are those left by the first start.
    EXPECT_TRUE(console.contains(QStringLiteral("has not been loaded")));
    EXPECT_EQ(tableNames(), kSixTables);
    EXPECT_EQ(rows(QStringLiteral("cat_status_sync"), QStringLiteral("id")), canonicalCodes());
}

TEST_F(DBKelmaroFile, DeleteThenInitDBAllLeavesExactlyTheSixTables) {
    DBKelmaro().fnInitDataBaseLocal();
    auto d = db();
    // Code 1 does not count as pending, so deleteDB may remove the file without a backup; a code
    // from 2 to 6 here would break the check on backups() below.
    addLoggingRow(1);  // downloaded, nothing pending
    // A table outside the six shows that the wipe removes the whole file rather than emptying
    // known tables.
    d->exec(QStringLiteral("CREATE TABLE cat_lab (Id INTEGER PRIMARY KEY, Lab TEXT)"));
    d->exec(
        QStringLiteral("INSERT INTO tb_profile_tabs_fields (userId, profileName, status) VALUES (3, 'Default', 1)"));

    EXPECT_TRUE(DBKelmaro().deleteDB());
    EXPECT_FALSE(QFile::exists(path()));
    auto fresh = DBKelmaro().initDBAll();
    // `d` is still held here, so the new connection cannot have been given the same address and
    // the comparison of pointers is meaningful.
    EXPECT_NE(fresh.get(), d.get());
    EXPECT_EQ(fresh->userVersion(), 1);
    EXPECT_EQ(tableNames(), kSixTables);
    EXPECT_EQ(rows(QStringLiteral("cat_status_sync"), QStringLiteral("id")), canonicalCodes());
    EXPECT_EQ(count(QStringLiteral("tb_profile_tabs_fields")), 0);
    EXPECT_TRUE(backups().isEmpty()) << backups().join(',').toStdString();
    // Handles taken before the wipe fail cleanly instead of reaching the removed file.
    EXPECT_THROW(d->query(QStringLiteral("SELECT 1")), DatabaseError);
}

TEST_F(DBKelmaroFile, AFailingTextInTheCreationHookFailsInitDBAllAndIsRetried) {
    loadConfigText(configWith(QStringLiteral("CREATE_REL_PROFILE_COLLAR"), QStringLiteral("CREATE TABLE broken (")));
    EXPECT_THROW(DBKelmaro().initDBAll(), DatabaseError);
    // A failed creation must not leave its connection registered as open. Otherwise the next
    // initDBAll would be handed that one and the creation would not run again.
    EXPECT_FALSE(SqliteDb::isOpen(path()));
    loadConfig();
    auto d = DBKelmaro().initDBAll();
    EXPECT_EQ(d->userVersion(), 1);
    EXPECT_EQ(tableNames(), kSixTables);
    EXPECT_EQ(rows(QStringLiteral("cat_status_sync"), QStringLiteral("id")), canonicalCodes());
}

TEST_F(DBKelmaroFile, DeleteDBRemovesAFileThatIsNotOpen) {
    DBKelmaro().fnInitDataBaseLocal();
    // With no connection open, deleteDB has to find the file by its path instead of through a live
    // handle.
    SqliteDb::closeAll();
    ASSERT_TRUE(QFile::exists(path()));
    EXPECT_TRUE(DBKelmaro().deleteDB());
    EXPECT_FALSE(QFile::exists(path()));
    for (const char* suffix : {"-wal", "-shm", "-journal"}) EXPECT_FALSE(QFile::exists(path() + QLatin1String(suffix)));
    // Deleting is repeatable: having nothing to remove counts as success.
    EXPECT_TRUE(DBKelmaro().deleteDB());  // no file at all
    EXPECT_TRUE(QFileInfo(path()).dir().entryList(QDir::Files).isEmpty());
}

TEST_F(DBKelmaroFile, AFileThatIsNotADatabaseIsKeptAsideAndANewOneBuilt) {
    DBKelmaro().fnInitDataBaseLocal();
    SqliteDb::closeAll();
    {
        // The inner block closes the file, and so flushes the bytes, before deleteDB looks at it.
        QFile damaged(path());
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // 4096 bytes of 'x' lack the header that SQLite expects, so the pending changes cannot be
        // looked up. What cannot be read might hold unsent work, hence the file is moved aside,
        // not deleted.
        damaged.write(QByteArray(4096, 'x'));
    }
    test::ConsoleCapture console;
    EXPECT_TRUE(DBKelmaro().deleteDB());
    EXPECT_FALSE(QFile::exists(path()));
    ASSERT_EQ(backups().size(), 1) << backups().join(',').toStdString();
    QFile kept(QFileInfo(path()).dir().filePath(backups().front()));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // The bytes must be unchanged: the file is moved as it is, with no attempt at repair.
    EXPECT_EQ(kept.readAll(), QByteArray(4096, 'x'));
    EXPECT_TRUE(console.contains(QStringLiteral("could not be read"))) << console.lines().join('\n').toStdString();
    EXPECT_EQ(DBKelmaro().initDBAll()->userVersion(), 1);
    EXPECT_EQ(tableNames(), kSixTables);
}

// A code stored in the logging row and whether the wipe must then keep the file as a backup.
struct PendingCase {
    const char* label;
    QVariant code;
    bool kept;
};

class DBKelmaroPendingWipe : public DBKelmaroFile, public ::testing::WithParamInterface<PendingCase> {};

TEST_P(DBKelmaroPendingWipe, KeepsAFileWithPendingChangesAsABackup) {
    const PendingCase& c = GetParam();
    DBKelmaro().fnInitDataBaseLocal();
    addLoggingRow(c.code);
    // A table without a status_sync column does not count, whatever its values.
    db()->exec(QStringLiteral("CREATE TABLE cat_rock (Id INTEGER PRIMARY KEY, status INTEGER)"));
    // The 4 sits in the status column, where it would count as pending if the search looked at
    // values without regard to the column. In the cases with kept false it would then cause a
    // backup.
    db()->exec(QStringLiteral("INSERT INTO cat_rock VALUES (1, 4)"));
    test::ConsoleCapture console;
    EXPECT_TRUE(DBKelmaro().deleteDB());
    EXPECT_FALSE(QFile::exists(path()));
    if (!c.kept) {
        EXPECT_TRUE(backups().isEmpty()) << backups().join(',').toStdString();
        return;
    }
    // Exactly one file also means that no -wal or -shm companion was left beside the backup, in
    // contrast to the tests where a second connection holds the log.
    ASSERT_EQ(backups().size(), 1) << backups().join(',').toStdString();
    const QString name = backups().front();
    // The name is the database name, then the time as yyyyMMdd-HHmmss, then ".bak". The anchors
    // and escaped dots reject any extra suffix.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^kelmaro_db\\.db\\.\\d{8}-\\d{6}\\.bak$")).match(name).hasMatch())
        << name;
    EXPECT_TRUE(console.contains(name)) << console.lines().join('\n').toStdString();
    auto backup = SqliteDb::open(QFileInfo(path()).dir().filePath(name));
    EXPECT_EQ(backup->query(QStringLiteral("SELECT status_sync FROM tb_lithology")).front().valueAt(0), c.code);
}

// Codes 2 to 6 are pending, while 1, 7 and NULL are not. The unknown code 7 shows that the rule is
// a set of known codes and not "anything but 1".
INSTANTIATE_TEST_SUITE_P(
    Codes, DBKelmaroPendingWipe,
    ::testing::Values(PendingCase{"Download", qint64(1), false}, PendingCase{"DownloadUpdate", qint64(2), true},
                      PendingCase{"DownloadDelete", qint64(3), true}, PendingCase{"LocalNew", qint64(4), true},
                      PendingCase{"LocalUpdate", qint64(5), true}, PendingCase{"LocalDelete", qint64(6), true},
                      PendingCase{"Other", qint64(7), false}, PendingCase{"Null", QVariant(), false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(DBKelmaroFile, PendingChangesCountWhateverTheCapitalsOfTheCodeColumn) {
    DBKelmaro().fnInitDataBaseLocal();
    // SQLite ignores case in column names, but a comparison of names in C++ does not by itself.
    // Both the insert, which fills in the code that the row lacks, and the search for pending
    // changes have to find "Status_Sync".
    db()->exec(QStringLiteral("CREATE TABLE tb_sampqc (Id INTEGER PRIMARY KEY, Status_Sync INTEGER)"));
    Row row{{"Id", 1}};
    ASSERT_GT(DBKelmaro().fnInsertarRegistro(QStringLiteral("tb_sampqc"), row), 0);  // stores code 4
    EXPECT_TRUE(DBKelmaro().fnHayCambiosPendientes());
    EXPECT_TRUE(DBKelmaro().deleteDB());
    EXPECT_EQ(backups().size(), 1);
}

TEST_F(DBKelmaroFile, TheBackupTakesTheWriteAheadLogWithIt) {
    DBKelmaro().fnInitDataBaseLocal();
    // The main file says 1, which is not pending, and only the log says 5. A decision that ignored
    // the log would delete the file together with the change.
    addLoggingRow(1);
    sqlite3* other = nullptr;
    ASSERT_NO_FATAL_FAILURE(holdAChangeInTheLog(other));

    EXPECT_TRUE(DBKelmaro().deleteDB());
    sqlite3_close(other);
    EXPECT_FALSE(QFile::exists(path()));
    EXPECT_FALSE(QFile::exists(path() + QStringLiteral("-wal")));
    const QStringList kept = backups();
    // The three are the database, its shared memory and its log, in the name order of backups().
    ASSERT_EQ(kept.size(), 3) << kept.join(',').toStdString();
    EXPECT_TRUE(kept[1].endsWith(QStringLiteral(".bak-shm")));
    EXPECT_TRUE(kept[2].endsWith(QStringLiteral(".bak-wal")));
    // SQLite looks for the log under the database's own name plus "-wal". The log must therefore
    // take the backup's new name, or opening the backup would show the old code 1 instead of 5.
    auto backup = SqliteDb::open(QFileInfo(path()).dir().filePath(kept[0]));
    EXPECT_EQ(backup->query(QStringLiteral("SELECT status_sync FROM tb_lithology")).front().valueAt(0).toInt(), 5);
}

TEST_F(DBKelmaroFile, ABackupThatCannotTakeItsLogLosesNothing) {
    DBKelmaro().fnInitDataBaseLocal();
    addLoggingRow(1);
    sqlite3* other = nullptr;
    ASSERT_NO_FATAL_FAILURE(holdAChangeInTheLog(other));
    // Whatever second the backup is named after, its log's name is already taken.
    const QDateTime now = QDateTime::currentDateTime();
    // Twelve names are taken, from one second before now to ten seconds after, because the test
    // cannot know in which second deleteDB builds its name.
    for (int s = -1; s <= 10; ++s) {
        QFile taken(path() + QLatin1Char('.') + now.addSecs(s).toString(QStringLiteral("yyyyMMdd-HHmmss")) +
                    QStringLiteral(".bak-wal"));
        ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    }

    // deleteDB throws here instead of returning false, and the database has to be back under its
    // own name afterwards with its log beside it.
    EXPECT_THROW(DBKelmaro().deleteDB(), DatabaseError);
    sqlite3_close(other);
    EXPECT_TRUE(QFile::exists(path()));
    EXPECT_TRUE(QFile::exists(path() + QStringLiteral("-wal")));
    // The pattern ends in ".bak", so the planted ".bak-wal" files do not match; a match would be a
    // database left moved without its log.
    EXPECT_TRUE(QFileInfo(path()).dir().entryList({QStringLiteral("kelmaro_db.db.*.bak")}, QDir::Files).isEmpty());
    // Reading 5 through the regular connection proves that the log still belongs to the database;
    // 1 would mean the change was lost.
    EXPECT_EQ(db()->query(QStringLiteral("SELECT status_sync FROM tb_lithology")).front().valueAt(0).toInt(), 5);
}

// Only the nine permission bits, without the file type. A failed stat gives 0, which equals
// neither 0600 nor 0700, so a missing file fails the comparison.
unsigned modeOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return 0;
    return st.st_mode & 0777u;
}

// No umask narrows them here: the folder, the file, its log and shared memory and the backups of
// the sign-in wipe are the user's alone by themselves, and a start narrows what an earlier one
// left wider.
TEST_F(DBKelmaroFile, TheFolderTheFileItsLogAndItsBackupsAreTheUsersAlone) {
    // With a mask of 0 the system removes no permission bits at creation, so the strict modes
    // below can come only from the code under test. The mask belongs to the whole process, hence
    // the old value is kept for restoring.
    const mode_t oldMask = ::umask(0);
    const QString folder = QFileInfo(path()).absolutePath();
    DBKelmaro().fnInitDataBaseLocal();
    addLoggingRow(1);
    EXPECT_EQ(modeOf(folder), 0700u);
    // The empty suffix stands for the database file itself. The log and shared memory exist at
    // this point because the connection is still open.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        SCOPED_TRACE(suffix);
        ASSERT_TRUE(QFile::exists(path() + QLatin1String(suffix)));
        EXPECT_EQ(modeOf(path() + QLatin1String(suffix)), 0600u);
    }

    // A change that lives in the log only: the backup takes the log and shared memory with it.
    sqlite3* other = nullptr;
    ASSERT_NO_FATAL_FAILURE(holdAChangeInTheLog(other));
    EXPECT_TRUE(DBKelmaro().deleteDB());
    sqlite3_close(other);
    const QStringList kept = backups();
    ASSERT_EQ(kept.size(), 3) << kept.join(',').toStdString();
    for (const QString& name : kept) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(modeOf(QDir(folder).filePath(name)), 0600u);
    }

    // What an earlier start left wider is narrowed at the next start.
    DBKelmaro().initDBAll();
    // Closed so that the next start really opens the file again; the narrowing is expected from a
    // start and not from a connection already in use.
    SqliteDb::closeAll();
    // Widens whatever lies in the folder, which includes the three backups of the wipe above as
    // well as the new database.
    for (const QString& name : QDir(folder).entryList(QDir::Files))
        ASSERT_EQ(::chmod(QFile::encodeName(QDir(folder).filePath(name)).constData(), 0644), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    DBKelmaro().fnInitDataBaseLocal();
    EXPECT_EQ(modeOf(folder), 0700u);
    // The folder is listed again after the start, so the check covers files that the start has
    // just created as well as the older backups.
    for (const QString& name : QDir(folder).entryList(QDir::Files)) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(modeOf(QDir(folder).filePath(name)), 0600u);
    }
    ::umask(oldMask);
}

}  // namespace
}  // namespace kelmaro
