/*
 * Runs SqliteDb against real files below the test's home folder and judges it by the values read
 * back, the errors thrown and the rows left behind. Connections are shared by path, so db(),
 * count() and a test's own pointer all reach the same one until SqliteDb::close drops it; the next
 * open then starts a new connection on the same file. Tests use that close and reopen to tell what
 * is stored in the file from what belongs to a connection. After an expected failure they usually
 * read the table again, to show that nothing was half done.
 */
#include "support/SqliteDb.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <QDateTime>
#include <QFile>
#include <stdexcept>

namespace kelmaro {
namespace SqliteDbCases {

class SqliteDbTest : public test::TempHome {
protected:
    QString path() const { return home() + QStringLiteral("/data/test.db"); }
    // Opens without a version or creation hook, so a new file keeps user version 0. While the path
    // is open this returns the existing connection, and after a close it returns a new one.
    std::shared_ptr<SqliteDb> db() { return SqliteDb::open(path()); }

    // Quotes the table name, so odd names can be counted too. COUNT(*) gives one row even for an
    // empty table, so front() has a row to read. As it goes through db(), a call after a close
    // reopens the file and counts what was really stored.
    qint64 count(const QString& table) {
        return db()
            ->query(QStringLiteral("SELECT COUNT(*) AS n FROM ") + SqliteDb::quoteIdentifier(table))
            .front()
            .value(QStringLiteral("n"))
            .toLongLong();
    }
};

TEST_F(SqliteDbTest, KeepsOneConnectionPerPath) {
    auto first = SqliteDb::open(path());
    // The same file spelled with a detour through "..": both spellings must lead to one entry in
    // the table of open connections.
    auto second = SqliteDb::open(home() + QStringLiteral("/data/../data/test.db"));
    EXPECT_EQ(first.get(), second.get());
    EXPECT_TRUE(SqliteDb::isOpen(path()));
    // A TEMP table lives in one connection only: seeing it proves the connection is shared.
    first->exec(QStringLiteral("CREATE TEMP TABLE marker (x)"));
    EXPECT_NO_THROW(second->query(QStringLiteral("SELECT * FROM marker")));
    EXPECT_TRUE(QFile::exists(path()));  // the folder was created too
}

// Each commit reaches the disk before the caller goes on; no statement can corrupt the file on
// purpose; the schema's texts (written by the server) call no function with effects of its own.
TEST_F(SqliteDbTest, TheConnectionIsDurableDefensiveAndDistrustsItsSchema) {
    // The second pass reopens a file that already exists. WAL mode is stored in the file, but the
    // other three settings belong to a connection and are lost at close, so each open has to apply
    // them again.
    for (int open = 0; open < 2; ++open) {
        SCOPED_TRACE(open);
        auto d = db();
        EXPECT_EQ(d->query(QStringLiteral("PRAGMA journal_mode")).front().valueAt(0).toString(), QStringLiteral("wal"));
        EXPECT_EQ(d->query(QStringLiteral("PRAGMA synchronous")).front().valueAt(0).toLongLong(), 2);  // FULL
        EXPECT_EQ(d->query(QStringLiteral("PRAGMA trusted_schema")).front().valueAt(0).toLongLong(), 0);
        // Starts at -1 so that a call that fails to fill it cannot pass for 1. The -1 argument
        // below asks for the current setting without changing it.
        int defensive = -1;
        sqlite3_db_config(d->handle(), SQLITE_DBCONFIG_DEFENSIVE, -1, &defensive);
        EXPECT_EQ(defensive, 1);
        // IF NOT EXISTS because the second pass finds the table left by the first.
        d->exec(QStringLiteral("CREATE TABLE IF NOT EXISTS t (x)"));
        d->exec(QStringLiteral("PRAGMA writable_schema = ON"));
        EXPECT_THROW(d->exec(QStringLiteral("UPDATE sqlite_master SET sql = 'CREATE TABLE t (y)' WHERE name = 't'")),
                     DatabaseError);
        SqliteDb::close(path());
    }
}

TEST_F(SqliteDbTest, RunsTheCreationHookOnceAndSetsTheVersion) {
    int runs = 0;
    // The table is created without IF NOT EXISTS, so a second run would fail as well as raise the
    // counter.
    const auto hook = [&runs](SqliteDb& d) {
        ++runs;
        d.exec(QStringLiteral("CREATE TABLE made (x)"));
    };
    // The new file is at user version 0, below the requested 1, so the hook runs and the version
    // becomes 1.
    auto d = SqliteDb::open(path(), 1, hook);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(d->userVersion(), 1);
    // SQLite cannot switch to WAL inside a transaction, so the mode has to be set outside the one
    // that protects the hook.
    EXPECT_EQ(d->query(QStringLiteral("PRAGMA journal_mode")).front().valueAt(0).toString(), QStringLiteral("wal"));
    // This open meets the live connection, while the one after the close has to learn the version
    // from the file. Neither may run the hook again.
    SqliteDb::open(path(), 1, hook);
    SqliteDb::close(path());
    SqliteDb::open(path(), 1, hook);
    EXPECT_EQ(runs, 1);
}

// A file may first be opened by code that knows no version. It must stay at 0, or the later
// versioned open would take it for finished and its tables would be missing.
TEST_F(SqliteDbTest, AnOpenWithoutAVersionDoesNotSkipTheCreationHook) {
    auto plain = SqliteDb::open(path());
    EXPECT_EQ(plain->userVersion(), 0);
    int runs = 0;
    // The connection is already open here, so the version check must also happen when an existing
    // connection is handed out.
    auto versioned = SqliteDb::open(path(), 1, [&runs](SqliteDb& d) {
        ++runs;
        d.exec(QStringLiteral("CREATE TABLE made (x)"));
    });
    EXPECT_EQ(versioned.get(), plain.get());
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(plain->userVersion(), 1);
    EXPECT_TRUE(plain->tableExists(QStringLiteral("made")));
    // The version is now 1, so this hook is skipped and the counter stays at 1.
    SqliteDb::open(path(), 1, [&runs](SqliteDb&) { ++runs; });
    EXPECT_EQ(runs, 1);
}

TEST_F(SqliteDbTest, AFailingHookLeavesTheFileNewAndIsRetried) {
    // Creates a table before throwing, so that there is something to roll back.
    const auto failing = [](SqliteDb& d) {
        d.exec(QStringLiteral("CREATE TABLE half (x)"));
        throw std::runtime_error("hook failed");
    };
    try {
        SqliteDb::open(path(), 1, failing);
        // FAIL() records the failure and returns from the test instead of throwing, so the catch
        // below cannot swallow it.
        FAIL() << "the open should fail";
    } catch (const DatabaseError& e) {
        // The hook's std::runtime_error arrives as a DatabaseError marked as an open failure, with
        // the hook's own message kept in the text.
        EXPECT_TRUE(e.isOpenFailure());
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("hook failed")));
    }
    // A connection whose hook failed must not stay registered, or the next open would receive it
    // half prepared.
    EXPECT_FALSE(SqliteDb::isOpen(path()));
    int runs = 0;
    // This hook creates no table, so a table "half" found afterwards could only come from the
    // failed run.
    auto d = SqliteDb::open(path(), 1, [&runs](SqliteDb&) { ++runs; });
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(d->tableExists(QStringLiteral("half")));  // the failed hook was rolled back
    EXPECT_EQ(d->userVersion(), 1);
}

TEST_F(SqliteDbTest, AFileThatIsNotADatabaseCannotBeOpened) {
    // The test writes the file itself before any open, so it has to create the folder too.
    QDir().mkpath(home() + QStringLiteral("/data"));
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The content must not be empty: SQLite takes an empty file for a new database. These bytes
    // lack its header, which SQLite notices only when it first reads the file, so open has to read
    // from it before it reports success.
    file.write(QByteArray(4096, 'x'));
    file.close();
    try {
        SqliteDb::open(path(), 1);
        FAIL() << "the open should fail";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.isOpenFailure());
    }
}

TEST_F(SqliteDbTest, AMisspeltDoubleQuotedColumnIsAnError) {
    auto d = db();
    d->exec(QStringLiteral("CREATE TABLE t (GeolFrom REAL)"));
    d->exec(QStringLiteral("INSERT INTO t VALUES (1.5)"));
    // With SQLite's fallback these would read "GeolFro" as a string and run without complaint.
    EXPECT_THROW(d->query(QStringLiteral("SELECT \"GeolFro\" FROM t")), DatabaseError);
    // With the fallback both sides would be the string nosuch, the condition would hold for every
    // row and the query would return the whole table.
    EXPECT_THROW(d->query(QStringLiteral("SELECT * FROM t WHERE \"nosuch\" = 'nosuch'")), DatabaseError);
    EXPECT_THROW(d->query(QStringLiteral("SELECT * FROM t ORDER BY \"nosuch\"")), DatabaseError);
    // A correctly spelt name in double quotes still reads the column, so only the fallback is off,
    // not the quoting.
    EXPECT_EQ(
        d->query(QStringLiteral("SELECT \"GeolFrom\" FROM t")).front().value(QStringLiteral("GeolFrom")).toDouble(),
        1.5);
}

// The values are literals without a table, so no column affinity can convert them before they are
// read.
TEST_F(SqliteDbTest, ReadsEachStorageClassAsItsOwnType) {
    const Row row =
        db()->query(QStringLiteral("SELECT 7 AS i, 2.5 AS r, 'txt' AS t, x'00ff' AS b, NULL AS n, '' AS e")).front();
    EXPECT_EQ(row.value(QStringLiteral("i")).typeId(), QMetaType::LongLong);
    EXPECT_EQ(row.value(QStringLiteral("i")).toLongLong(), 7);
    EXPECT_EQ(row.value(QStringLiteral("r")).typeId(), QMetaType::Double);
    EXPECT_EQ(row.value(QStringLiteral("t")).toString(), QStringLiteral("txt"));
    EXPECT_EQ(row.value(QStringLiteral("b")).typeId(), QMetaType::QByteArray);
    EXPECT_EQ(row.value(QStringLiteral("b")).toByteArray(), QByteArray::fromHex("00ff"));
    // NULL keeps its column in the row and reads as an invalid QVariant, whereas the empty text
    // below stays a valid QString. Callers can tell a missing column, a NULL and an empty text
    // apart.
    EXPECT_TRUE(row.contains(QStringLiteral("n")));
    EXPECT_FALSE(row.value(QStringLiteral("n")).isValid());
    EXPECT_EQ(row.value(QStringLiteral("e")).typeId(), QMetaType::QString);
    // The keys follow the order of the SELECT and are not sorted.
    EXPECT_EQ(row.keys(), (QStringList{"i", "r", "t", "b", "n", "e"}));
}

TEST_F(SqliteDbTest, DuplicateResultColumnNamesKeepTheLaterValue) {
    auto d = db();
    d->exec(QStringLiteral("CREATE TABLE sample (Id INTEGER PRIMARY KEY, Lab INTEGER, SampleId TEXT)"));
    d->exec(QStringLiteral("CREATE TABLE cat_lab (Id INTEGER PRIMARY KEY, Lab TEXT)"));
    d->exec(QStringLiteral("INSERT INTO sample VALUES (1, 3, 'S-1')"));
    d->exec(QStringLiteral("INSERT INTO cat_lab VALUES (3, 'Acme Labs')"));
    // The result has the columns Id = 1, Lab = 3, SampleId = S-1 and again Lab = Acme Labs. The
    // second Lab replaces the value 3 but keeps the first one's place, so the keys are Id, Lab,
    // SampleId.
    const Row row =
        d->query(QStringLiteral("SELECT sample.*, cat_lab.Lab FROM sample JOIN cat_lab ON cat_lab.Id = sample.Lab"))
            .front();
    EXPECT_EQ(row.keys(), (QStringList{"Id", "Lab", "SampleId"}));
    EXPECT_EQ(row.value(QStringLiteral("Lab")).toString(), QStringLiteral("Acme Labs"));
}

// A result's texts are read row by row, and a text equal to its column's text in the row
// before shares that one: every row must still read its own value.
TEST_F(SqliteDbTest, EachRowReadsItsOwnTextsWhenNeighboursRepeatOrDiffer) {
    auto d = db();
    // Columns a and b have no declared type, so SQLite stores the number 7 and the text "7" as
    // they are given.
    d->exec(QStringLiteral("CREATE TABLE t (n INTEGER, a, b)"));
    // The neighbours are chosen to upset the sharing: an exact repeat, a longer text with the same
    // start, a NULL between texts, an empty text, a repeated text of more than one UTF-8 byte, and
    // a number beside the text that looks like it.
    const QVariantList values{QStringLiteral("ab"), QStringLiteral("ab"), QStringLiteral("abc"), QVariant(),
                              QStringLiteral("ab"), QStringLiteral(""),   QStringLiteral("é"),  QStringLiteral("é"),
                              7,                    QStringLiteral("7"),  QStringLiteral("ab")};
    for (int i = 0; i < values.size(); ++i) {
        // Column b gets the list backwards, so the two columns repeat and differ in different
        // rows. Row 4, for example, holds "ab" in a and "é" in b, and a text shared across columns
        // would show.
        d->exec(QStringLiteral("INSERT INTO t VALUES (?, ?, ?)"), {i, values[i], values[values.size() - 1 - i]});
    }
    const Rows rows = d->query(QStringLiteral("SELECT a, b FROM t ORDER BY n"));
    ASSERT_EQ(rows.size(), static_cast<size_t>(values.size()));
    for (int i = 0; i < values.size(); ++i) {
        SCOPED_TRACE(i);
        for (const auto& [column, expected] : {std::pair{0, values[i]}, std::pair{1, values[values.size() - 1 - i]}}) {
            const QVariant read = rows[static_cast<size_t>(i)].valueAt(column);
            // Bound as an int but read as a 64-bit integer, the one integer type that comes back
            // from the database.
            if (expected.typeId() == QMetaType::Int) {
                EXPECT_EQ(read.typeId(), QMetaType::LongLong);
                EXPECT_EQ(read.toLongLong(), expected.toLongLong());
            } else if (!expected.isValid()) {
                EXPECT_FALSE(read.isValid());  // NULL, not the text before it
            } else {
                EXPECT_EQ(read.typeId(), QMetaType::QString);
                EXPECT_EQ(read.toString(), expected.toString());
            }
        }
    }
}

TEST_F(SqliteDbTest, EachHandsOverTheRowsWithTheLastColumnOfAName) {
    auto d = db();
    d->exec(QStringLiteral("CREATE TABLE t (Id INTEGER, Lab INTEGER)"));
    d->exec(QStringLiteral("INSERT INTO t VALUES (1, 3), (2, 4)"));
    QStringList seen;
    // Both Lab columns stay visible to the reader here, unlike in a Row. For the first row the
    // places are Id 0, Lab 1 and Lab 2; place() picks 2, so the text is "1=name 3".
    d->each(QStringLiteral("SELECT Id, Lab, 'name ' || Lab AS Lab FROM t ORDER BY Id"), {},
            [&](const SqliteDb::QueryRow& row) {
                EXPECT_EQ(row.names(), (QStringList{"Id", "Lab", "Lab"}));
                EXPECT_EQ(row.place(QStringLiteral("Id")), 0);
                EXPECT_EQ(row.place(QStringLiteral("Lab")), 2);
                EXPECT_EQ(row.place(QStringLiteral("lab")), -1);  // names match with case
                seen << row.value(0).toString() + QLatin1Char('=') + row.value(row.place(QStringLiteral("Lab"))).toString();
            });
    // Also proves that the reader ran for both rows, since the checks inside it would pass
    // unnoticed if it were never called.
    EXPECT_EQ(seen, (QStringList{"1=name 3", "2=name 4"}));
    // A reader that throws stops the query and leaves the statement for the next run.
    EXPECT_THROW(d->each(QStringLiteral("SELECT Id FROM t"), {},
                         [](const SqliteDb::QueryRow&) { throw std::runtime_error("stop"); }),
                 std::runtime_error);
    // Uses the same SQL text as the query that was stopped. A kept statement that was not reset
    // would go on after the first row, but both rows must come back.
    EXPECT_EQ(d->query(QStringLiteral("SELECT Id FROM t")).size(), 2u);
}

TEST_F(SqliteDbTest, BindsValuesByTheirType) {
    auto d = db();
    // The columns have no type, so typeof() reports what was bound and not what an affinity made
    // of it.
    d->exec(QStringLiteral("CREATE TABLE v (a, b, c, d, e, f)"));
    // A bool is stored as the integer 1 and an invalid QVariant as NULL. The text with quotes and
    // a DROP is bound as a value, so it is never parsed as SQL.
    d->exec(QStringLiteral("INSERT INTO v VALUES (?, ?, ?, ?, ?, ?)"),
            {true, 42, 2.25, QStringLiteral("it's \"quoted\"; DROP TABLE v"), QByteArray("\x01\x02", 2), QVariant()});
    const Row row =
        d->query(QStringLiteral(
                     "SELECT typeof(a) ta, a, typeof(b) tb, typeof(c) tc, c, d, typeof(e) te, typeof(f) tf FROM v"))
            .front();
    EXPECT_EQ(row.value(QStringLiteral("ta")).toString(), QStringLiteral("integer"));
    EXPECT_EQ(row.value(QStringLiteral("a")).toLongLong(), 1);
    EXPECT_EQ(row.value(QStringLiteral("tb")).toString(), QStringLiteral("integer"));
    EXPECT_EQ(row.value(QStringLiteral("tc")).toString(), QStringLiteral("real"));
    EXPECT_EQ(row.value(QStringLiteral("d")).toString(), QStringLiteral("it's \"quoted\"; DROP TABLE v"));
    EXPECT_EQ(row.value(QStringLiteral("te")).toString(), QStringLiteral("blob"));
    EXPECT_EQ(row.value(QStringLiteral("tf")).toString(), QStringLiteral("null"));

    // A type without a storage class of its own is refused rather than turned into some text.
    EXPECT_THROW(d->exec(QStringLiteral("INSERT INTO v (a) VALUES (?)"), {QDateTime::currentDateTime()}),
                 DatabaseError);
    // Too few and too many values both fail. SQLite itself reads an unbound parameter as NULL, so
    // without a count check the first of these would quietly insert a NULL row.
    EXPECT_THROW(d->exec(QStringLiteral("INSERT INTO v (a) VALUES (?)"), {}), DatabaseError);
    EXPECT_THROW(d->exec(QStringLiteral("INSERT INTO v (a) VALUES (?)"), {1, 2}), DatabaseError);
    // Only the first insert counts: none of the three refused calls left a row.
    EXPECT_EQ(count(QStringLiteral("v")), 1);
}

TEST_F(SqliteDbTest, RunsOneStatementPerCall) {
    auto d = db();
    d->exec(QStringLiteral("CREATE TABLE keep (x)"));
    // Empty text and a lone comment compile to no statement at all, which counts as nothing to do
    // and not as an error.
    EXPECT_NO_THROW(d->exec(QString()));
    EXPECT_NO_THROW(d->exec(QStringLiteral("  -- nothing but a comment\n")));
    EXPECT_NO_THROW(d->exec(QStringLiteral("INSERT INTO keep VALUES (1); -- trailing comment")));
    // SQLite compiles the first statement and hands back the rest of the text. The rest has to be
    // checked before the first one runs, and the final count of 1 shows that the value 2 was not
    // inserted.
    EXPECT_THROW(d->exec(QStringLiteral("INSERT INTO keep VALUES (2); DROP TABLE keep")), DatabaseError);
    EXPECT_THROW(d->query(QStringLiteral("SELECT 1; DROP TABLE keep")), DatabaseError);
    EXPECT_TRUE(d->tableExists(QStringLiteral("keep")));
    EXPECT_EQ(count(QStringLiteral("keep")), 1);
}

TEST_F(SqliteDbTest, QuotesIdentifiersSoThatASqlLookingNameIsJustAName) {
    // A double quote inside a name is doubled and the whole is wrapped in quotes, so we"ird
    // becomes "we""ird".
    EXPECT_EQ(SqliteDb::quoteIdentifier(QStringLiteral("we\"ird")), QStringLiteral("\"we\"\"ird\""));
    auto d = db();
    d->exec(QStringLiteral("CREATE TABLE x (a)"));
    d->exec(QStringLiteral("INSERT INTO x VALUES (1)"));
    // Each name would end its identifier early and run a second command if its quote were not
    // doubled.
    const QString table = QStringLiteral("we\"ird; DROP TABLE x");
    const QString column = QStringLiteral("col\"umn); DELETE FROM x; --");
    d->exec(QStringLiteral("CREATE TABLE %1 (Id INTEGER PRIMARY KEY, %2 TEXT)")
                .arg(SqliteDb::quoteIdentifier(table), SqliteDb::quoteIdentifier(column)));
    EXPECT_TRUE(d->tableExists(table));
    // The insert answers the new row's id and the update the number of rows changed; both happen
    // to be 1 here.
    EXPECT_EQ(d->insertRow(table, Row{{QStringLiteral("Id"), 1}, {column, QStringLiteral("v")}}), 1);
    EXPECT_EQ(d->updateRows(table, Row{{column, QStringLiteral("w")}}, QStringLiteral("Id"), 1), 1);
    EXPECT_EQ(
        d->query(QStringLiteral("SELECT * FROM ") + SqliteDb::quoteIdentifier(table)).front().value(column).toString(),
        QStringLiteral("w"));
    // Table x and its row are what the DROP and DELETE inside the names would have removed.
    EXPECT_TRUE(d->tableExists(QStringLiteral("x")));
    EXPECT_EQ(count(QStringLiteral("x")), 1);
}

TEST_F(SqliteDbTest, AnIdentifierWithANulCharacterFailsAndTouchesNothing) {
    auto d = db();
    d->exec(QStringLiteral("CREATE TABLE x (a)"));
    d->exec(QStringLiteral("INSERT INTO x VALUES (1)"));
    // SQLite stops reading SQL text at a NUL character, so a name like this could be cut down to
    // x, a table that exists.
    const QString nul = QStringLiteral("x") + QChar(0) + QStringLiteral("\"; DELETE FROM x; --");
    // A lookup answers false instead of throwing, and must not match x by the part before the NUL.
    EXPECT_FALSE(d->tableExists(nul));
    EXPECT_THROW(d->exec(QStringLiteral("DELETE FROM ") + SqliteDb::quoteIdentifier(nul)), DatabaseError);
    EXPECT_THROW(d->insertRow(QStringLiteral("x"), Row{{nul, 1}}), DatabaseError);
    EXPECT_THROW(d->updateRows(QStringLiteral("x"), Row{{QStringLiteral("a"), 2}}, nul, 1), DatabaseError);
    // Still the one row with its old value 1, so neither the DELETE nor the update to 2 took
    // effect.
    EXPECT_EQ(d->query(QStringLiteral("SELECT a FROM x")).front().valueAt(0).toInt(), 1);
}

TEST_F(SqliteDbTest, InsertsWithOrWithoutReplaceOnConflict) {
    auto d = db();
    d->exec(QStringLiteral("CREATE TABLE c (id INTEGER PRIMARY KEY, code TEXT UNIQUE, n INTEGER)"));
    EXPECT_EQ(d->insertRow(QStringLiteral("c"), Row{{"id", 1}, {"code", "A"}, {"n", 1}}), 1);
    // Id 2 is free, but code A is taken by row 1, so a plain insert fails.
    EXPECT_THROW(d->insertRow(QStringLiteral("c"), Row{{"id", 2}, {"code", "A"}, {"n", 2}}), DatabaseError);
    // Replace removes the row that clashes on any unique key.
    EXPECT_EQ(d->insertRow(QStringLiteral("c"), Row{{"id", 2}, {"code", "A"}, {"n", 3}}, SqliteDb::Conflict::Replace),
              2);
    // Only id 2 is left: row 1 had another id and was removed for its code alone.
    const Rows rows = d->query(QStringLiteral("SELECT * FROM c"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().value(QStringLiteral("id")).toLongLong(), 2);
    // An empty Row is a valid insert. The id is the largest one in the table plus one, so 2 gives
    // 3.
    EXPECT_EQ(d->insertRow(QStringLiteral("c"), Row{}), 3);  // default values
}

TEST_F(SqliteDbTest, UpdatesAnswerTheRowsChanged) {
    auto d = db();
    d->exec(QStringLiteral("CREATE TABLE u (Id INTEGER PRIMARY KEY, a TEXT, b TEXT)"));
    d->insertRow(QStringLiteral("u"), Row{{"Id", 1}, {"a", "x"}, {"b", "y"}});
    EXPECT_EQ(d->updateRows(QStringLiteral("u"), Row{{"a", "z"}}, QStringLiteral("Id"), 1), 1);
    // No row has Id 9, which is an answer of 0 and not an error.
    EXPECT_EQ(d->updateRows(QStringLiteral("u"), Row{{"a", "z"}}, QStringLiteral("Id"), 9), 0);
    // With no columns to set there is nothing to run, so the answer is 0 although row 1 exists.
    EXPECT_EQ(d->updateRows(QStringLiteral("u"), Row{}, QStringLiteral("Id"), 1), 0);
    EXPECT_THROW(d->updateRows(QStringLiteral("u"), Row{{"nosuch", 1}}, QStringLiteral("Id"), 1), DatabaseError);
    EXPECT_EQ(d->query(QStringLiteral("SELECT a, b FROM u")).front(), (Row{{"a", "z"}, {"b", "y"}}));
}

TEST_F(SqliteDbTest, ATransactionCommitsOrRollsBackWhenItsFunctionThrows) {
    auto d = db();
    d->exec(QStringLiteral("CREATE TABLE t (x)"));
    // The function's return value is passed on once the commit is done.
    const int answer = d->transaction([&] {
        d->exec(QStringLiteral("INSERT INTO t VALUES (1)"));
        EXPECT_TRUE(d->inTransaction());
        return 7;
    });
    EXPECT_EQ(answer, 7);
    EXPECT_FALSE(d->inTransaction());
    // The exception leaves with its own type after the rollback; it is not wrapped in a
    // DatabaseError as a failing creation hook's is.
    EXPECT_THROW(d->transaction([&] {
        d->exec(QStringLiteral("INSERT INTO t VALUES (2)"));
        throw std::runtime_error("stop");
    }),
                 std::runtime_error);
    EXPECT_FALSE(d->inTransaction());
    // The first insert succeeds and the second fails, so the rollback has to take back the 3 as
    // well.
    EXPECT_THROW(d->transaction([&] {
        d->exec(QStringLiteral("INSERT INTO t VALUES (3)"));
        d->exec(QStringLiteral("INSERT INTO nosuch VALUES (3)"));
    }),
                 DatabaseError);
    // Only the row of the committed transaction remains; 2 and 3 are gone.
    EXPECT_EQ(count(QStringLiteral("t")), 1);
}

TEST_F(SqliteDbTest, NestedTransactionsAreSavepoints) {
    auto d = db();
    d->exec(QStringLiteral("CREATE TABLE t (x)"));
    d->transaction([&] {
        d->exec(QStringLiteral("INSERT INTO t VALUES ('outer')"));
        d->transaction([&] { d->exec(QStringLiteral("INSERT INTO t VALUES ('kept')")); });
        try {
            // The innermost transaction ends well, but its work belongs to the savepoint around it
            // and is undone with it.
            d->transaction([&] {
                d->exec(QStringLiteral("INSERT INTO t VALUES ('undone')"));
                d->transaction([&] { d->exec(QStringLiteral("INSERT INTO t VALUES ('undone too')")); });
                throw std::runtime_error("inner failure");
            });
        } catch (const std::runtime_error&) {
        }
        // Rolling back an inner level must leave the outer transaction open, or "outer" and "kept"
        // could no longer be committed together.
        EXPECT_TRUE(d->inTransaction());
    });
    Rows rows = d->query(QStringLiteral("SELECT x FROM t ORDER BY rowid"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].valueAt(0).toString(), QStringLiteral("outer"));
    EXPECT_EQ(rows[1].valueAt(0).toString(), QStringLiteral("kept"));

    // A failing outer transaction takes its committed savepoints with it.
    EXPECT_THROW(d->transaction([&] {
        d->transaction([&] { d->exec(QStringLiteral("INSERT INTO t VALUES ('gone')")); });
        throw std::runtime_error("outer failure");
    }),
                 std::runtime_error);
    EXPECT_EQ(count(QStringLiteral("t")), 2);
    EXPECT_FALSE(d->inTransaction());
}

TEST_F(SqliteDbTest, ClosingLeavesOldHandlesFailingCleanly) {
    // This pointer keeps the object alive after the close, but not its connection.
    auto old = db();
    old->exec(QStringLiteral("CREATE TABLE t (x)"));
    old->exec(QStringLiteral("INSERT INTO t VALUES (1)"));
    SqliteDb::close(path());
    EXPECT_FALSE(SqliteDb::isOpen(path()));
    try {
        old->query(QStringLiteral("SELECT * FROM t"));
        FAIL() << "a closed connection must not run statements";
    } catch (const DatabaseError& e) {
        // Using a closed handle is reported with the same mark as a failed open, so callers can
        // treat both as having no database.
        EXPECT_TRUE(e.isOpenFailure());
    }
    // Even an empty function fails, because the transaction itself cannot begin.
    EXPECT_THROW(old->transaction([] {}), DatabaseError);
    auto fresh = db();
    // The old object is still held, so the two addresses cannot be equal through reuse of its
    // memory.
    EXPECT_NE(fresh.get(), old.get());
    EXPECT_EQ(count(QStringLiteral("t")), 1);
    // Closing a path that is not open does nothing.
    EXPECT_NO_THROW(SqliteDb::close(home() + QStringLiteral("/never-opened.db")));
}

TEST_F(SqliteDbTest, ClosingInsideATransactionFailsItCleanly) {
    auto d = db();
    d->exec(QStringLiteral("CREATE TABLE t (x)"));
    EXPECT_THROW(d->transaction([&] {
        d->exec(QStringLiteral("INSERT INTO t VALUES (1)"));
        d->transaction([&] {
            d->exec(QStringLiteral("INSERT INTO t VALUES (2)"));
            // Both functions return normally, so the error has to come from ending the
            // transactions: the inner level finds its connection gone, and the outer one must then
            // cope with the same.
            SqliteDb::close(path());
        });
    }),
                 DatabaseError);
    EXPECT_EQ(count(QStringLiteral("t")), 0);  // closing rolled the open transaction back
}

TEST_F(SqliteDbTest, ReusesPreparedStatementsAcrossSchemaChanges) {
    auto d = db();
    d->exec(QStringLiteral("CREATE TABLE t (a)"));
    d->exec(QStringLiteral("INSERT INTO t VALUES (1)"));
    // The same text runs before and after the ALTER, so a statement kept from this run must be
    // recompiled and give two columns, not one.
    EXPECT_EQ(d->query(QStringLiteral("SELECT * FROM t")).front().size(), 1);
    d->exec(QStringLiteral("ALTER TABLE t ADD COLUMN b"));
    EXPECT_EQ(d->query(QStringLiteral("SELECT * FROM t")).front().size(), 2);
    // More distinct statements than the cache holds still run.
    for (int i = 0; i < 300; ++i) {
        // Putting the number into the text makes 300 different statements, where a bound value
        // would reuse a single one.
        EXPECT_EQ(d->query(QStringLiteral("SELECT %1 AS v").arg(i)).front().value(QStringLiteral("v")).toInt(), i);
    }
}

}  // namespace
}  // namespace kelmaro
