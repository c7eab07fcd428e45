/*
 * Tests how rows reach SQLite through SqliteDb: which statement a write uses, what value and
 * storage class each column ends up with, and what a clash or an unusable value leaves behind.
 * Each test starts with empty tables a and b in a temporary home, writes mostly through
 * insertRow() and reads back with SQL. A wrongly kept statement shows only on a later insert, so
 * the order of the inserts within a test is part of what it checks.
 */
#include "support/SqliteDb.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>
#include <QPoint>
#include <functional>
#include <iterator>
#include <limits>

namespace kelmaro {
namespace SqliteDbInsertCases {

// insertRow keeps the statement of the last table and column list: rows that change either
// must still land in their own columns, and a statement SQLite let go must never be used.
class SqliteDbInsertTest : public test::TempHome {
protected:
    QString path() const { return home() + QStringLiteral("/data/insert.db"); }
    std::shared_ptr<SqliteDb> db() { return SqliteDb::open(path()); }

    void SetUp() override {
        test::TempHome::SetUp();
        // The columns x and y have no declared type, so SQLite does not convert what is stored in
        // them. The checks on typeof(x) depend on that.
        db()->exec(QStringLiteral("CREATE TABLE a (id INTEGER PRIMARY KEY, x, y)"));
        db()->exec(QStringLiteral("CREATE TABLE b (id INTEGER PRIMARY KEY, x, y)"));
    }

    // Writes the table as id:x:y entries in id order, so one row of 1, a1 and 10 becomes
    // "1:a1:10". NULL and an empty text look the same here; tests that need the difference ask for
    // it themselves.
    QString rowsOf(const QString& table) {
        QStringList out;
        for (const Row& row : db()->query(QStringLiteral("SELECT id, x, y FROM %1 ORDER BY id").arg(table))) {
            // The three values are filled in by one call, in a single pass, so a value that itself
            // contains "%2" is not replaced again.
            out << QStringLiteral("%1:%2:%3")
                       .arg(row.valueAt(0).toString(), row.valueAt(1).toString(), row.valueAt(2).toString());
        }
        return out.join(QLatin1Char(' '));
    }
};

TEST_F(SqliteDbInsertTest, RowsThatChangeTableOrColumnsLandInTheirOwnColumns) {
    auto d = db();
    d->insertRow(QStringLiteral("a"), Row{{"id", 1}, {"x", "a1"}, {"y", 10}});
    d->insertRow(QStringLiteral("a"), Row{{"id", 2}, {"x", "a2"}, {"y", 20}});
    // Bound by position to the statement for id, x, y, this row would be stored with id 30 and y
    // 3. The expected "3:a3:30" shows that the order of the names counts.
    d->insertRow(QStringLiteral("a"), Row{{"y", 30}, {"x", "a3"}, {"id", 3}});  // same columns, other order
    d->insertRow(QStringLiteral("b"), Row{{"id", 1}, {"x", "b1"}, {"y", 11}});  // same columns, other table
    d->insertRow(QStringLiteral("a"), Row{{"id", 4}, {"x", "a4"}});             // fewer columns
    d->insertRow(QStringLiteral("a"), Row{{"id", 5}, {"x", "a5"}, {"y", 50}});
    // Replaces the row 5 just written, so 55 must take the place of 50. The quote in the text
    // would end a literal early if values were written into the SQL instead of bound.
    d->insertRow(QStringLiteral("a"), Row{{"id", 5}, {"x", "a5'"}, {"y", 55}}, SqliteDb::Conflict::Replace);
    EXPECT_EQ(rowsOf(QStringLiteral("a")), QStringLiteral("1:a1:10 2:a2:20 3:a3:30 4:a4: 5:a5':55"));
    EXPECT_EQ(rowsOf(QStringLiteral("b")), QStringLiteral("1:b1:11"));
}

// insertRow hands SQLite each text in a buffer of its parameter's own, read in place: texts of
// every length and script, rows that switch tables and columns between them, and the same
// statement run again through exec(), must all store exactly what each row held.
TEST_F(SqliteDbInsertTest, EveryRowStoresItsOwnTexts) {
    auto d = db();
    const QStringList texts{QStringLiteral("a longer text than the next"), QStringLiteral("short"), QString(),
                            QStringLiteral("Pérez ñandú 測試"), QStringLiteral(""), QStringLiteral("x")};
    d->transaction([&] {
        for (int i = 0; i < texts.size(); ++i) {
            // Column y takes the list backwards, so the two texts of a row differ: the first row
            // pairs the longest text with "x", and the third pairs the null string with the
            // accented one. A buffer shared between parameters, or left over from a longer text,
            // would show up.
            d->insertRow(QStringLiteral("a"), Row{{"id", i + 1}, {"x", texts[i]}, {"y", texts[texts.size() - 1 - i]}});
            // Another table's statement in between, then the first one again.
            d->insertRow(QStringLiteral("b"), Row{{"id", i + 1}, {"x", texts[i] + QStringLiteral("!")}});
        }
    });
    // Id 99 sorts after the ids 1 to 6 of the loop, so this is the last row read back.
    d->exec(QStringLiteral(R"(INSERT INTO "a" ("id","x","y") VALUES (?,?,?))"), {99, QStringLiteral("by exec"), 1});
    const Rows a = d->query(QStringLiteral("SELECT x, y FROM a ORDER BY id"));
    const Rows b = d->query(QStringLiteral("SELECT x FROM b ORDER BY id"));
    ASSERT_EQ(a.size(), static_cast<size_t>(texts.size() + 1));
    ASSERT_EQ(b.size(), static_cast<size_t>(texts.size()));
    for (int i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(i);
        // A null string has to be stored as an empty text. With toString() alone an invalid value
        // would also read as empty, so it is given a name that matches none of the texts.
        const auto stored = [](const QVariant& v) { return v.isValid() ? v.toString() : QStringLiteral("<null>"); };
        EXPECT_EQ(stored(a[static_cast<size_t>(i)].valueAt(0)), texts[i]);
        EXPECT_EQ(stored(a[static_cast<size_t>(i)].valueAt(1)), texts[texts.size() - 1 - i]);
        EXPECT_EQ(stored(b[static_cast<size_t>(i)].valueAt(0)), texts[i] + QStringLiteral("!"));
    }
    EXPECT_EQ(a.back().valueAt(0).toString(), QStringLiteral("by exec"));
}

TEST_F(SqliteDbInsertTest, AConflictUsesItsOwnStatement) {
    auto d = db();
    // The replacing insert comes first on purpose: if the conflict mode did not count when a
    // statement is chosen, the next insert would reuse this one and turn "first" into "second".
    d->insertRow(QStringLiteral("a"), Row{{"id", 1}, {"x", "first"}, {"y", 1}}, SqliteDb::Conflict::Replace);
    // The same table and columns without replace must refuse the existing id, not replace it.
    EXPECT_THROW(d->insertRow(QStringLiteral("a"), Row{{"id", 1}, {"x", "second"}, {"y", 2}}), DatabaseError);
    EXPECT_EQ(rowsOf(QStringLiteral("a")), QStringLiteral("1:first:1"));
    // A plain insert must still work after the refused one, which left its statement in a failed
    // state.
    d->insertRow(QStringLiteral("a"), Row{{"id", 2}, {"x", "after"}, {"y", 3}});
    EXPECT_EQ(rowsOf(QStringLiteral("a")), QStringLiteral("1:first:1 2:after:3"));
}

// A table may declare its own conflict clause; an insert or update that is not asked to replace
// must still fail on a clash instead of deleting the other row (REPLACE) or dropping its own
// unseen (IGNORE), whichever way it is written.
TEST_F(SqliteDbInsertTest, ATablesOwnConflictClauseNeverTurnsAWriteIntoADeleteOrANoOp) {
    struct Write {
        const char* label;
        std::function<void(SqliteDb&, const QString&)> run;
    };
    // Three ways to write the same clash. It is on the unique x, not on the key: id 2 is free, but
    // "S-1" belongs to row 1. Under the table's own REPLACE row 1 would be deleted; under IGNORE
    // the write would vanish without an error.
    const Write writes[] = {{"row",
                             [](SqliteDb& d, const QString& t) {
                                 d.insertRow(t, Row{{"id", 2}, {"x", "S-1"}, {"y", 2}});
                             }},
                            {"cells",
                             [](SqliteDb& d, const QString& t) {
                                 CellRows rows;
                                 rows.append(Row{{"id", 2}, {"x", "S-1"}, {"y", 2}});
                                 d.insertRow(t, rows, rows.cells(0), rows.cellCount(0));
                             }},
                            {"update", [](SqliteDb& d, const QString& t) {
                                 // This row is valid and goes in; only the update after it
                                 // clashes. The failure therefore has to undo an insert that had
                                 // already succeeded.
                                 d.insertRow(t, Row{{"id", 2}, {"x", "S-2"}, {"y", 2}});
                                 d.updateRows(t, Row{{"x", "S-1"}}, QStringLiteral("id"), 2);
                             }}};
    int made = 0;
    for (const char* clause : {"REPLACE", "IGNORE"}) {
        for (const Write& write : writes) {
            SCOPED_TRACE(std::string(clause) + " / " + write.label);
            // A conflict clause is fixed when a table is created, so each combination gets a new
            // table: u1 to u3 for REPLACE, u4 to u6 for IGNORE.
            const QString table = QStringLiteral("u%1").arg(++made);
            auto d = db();
            d->exec(QStringLiteral("CREATE TABLE %1 (id INTEGER PRIMARY KEY, x TEXT UNIQUE ON CONFLICT %2, y)")
                        .arg(table, QLatin1String(clause)));
            d->insertRow(table, Row{{"id", 1}, {"x", "S-1"}, {"y", 1}});
            const QString before = rowsOf(table);
            // The transaction makes the whole write one unit: once it throws, the table must read
            // "1:S-1:1" as before, also where the write had two steps.
            EXPECT_THROW(d->transaction([&] { write.run(*d, table); }), DatabaseError);
            EXPECT_EQ(rowsOf(table), before);
        }
    }
}

TEST_F(SqliteDbInsertTest, AFailedInsertNamesItsStatementAndLeavesTheNextOneWorking) {
    auto d = db();
    d->insertRow(QStringLiteral("a"), Row{{"id", 1}, {"x", "one"}, {"y", 1}});
    try {
        d->insertRow(QStringLiteral("a"), Row{{"id", 1}, {"x", "again"}, {"y", 1}});
        FAIL() << "a second row of id 1 went in";
    } catch (const DatabaseError& e) {
        // The OR ABORT in the expected text matters beyond the message: in SQLite a conflict
        // clause in the statement overrides the one the table declares.
        EXPECT_NE(std::string(e.what()).find(R"(cannot run [INSERT OR ABORT INTO "a" ("id","x","y") VALUES (?,?,?)])"),
                  std::string::npos)
            << e.what();
    }
    // A QPoint has no SQLite storage class, so the insert must throw rather than store something
    // else. Row 2 is then absent from the final list, and row 3 goes in normally.
    EXPECT_THROW(d->insertRow(QStringLiteral("a"), Row{{"id", 2}, {"x", QVariant::fromValue(QPoint(1, 2))}}),
                 DatabaseError);
    d->insertRow(QStringLiteral("a"), Row{{"id", 3}, {"x", "three"}, {"y", 3}});
    EXPECT_EQ(rowsOf(QStringLiteral("a")), QStringLiteral("1:one:1 3:three:3"));
}

TEST_F(SqliteDbInsertTest, SurvivesTheStatementCacheBeingEmptiedAndTheConnectionClosed) {
    auto d = db();
    d->insertRow(QStringLiteral("a"), Row{{"id", 1}, {"x", "before"}, {"y", 1}});
    // More distinct statements than the cache keeps: it is emptied and the insert's statement with it.
    for (int i = 0; i < 300; ++i) d->query(QStringLiteral("SELECT %1").arg(i));
    // Same table and columns as the first insert, so a kept statement would seem to fit although
    // it has been finalized. It has to be prepared anew.
    d->insertRow(QStringLiteral("a"), Row{{"id", 2}, {"x", "after the cache"}, {"y", 2}});
    // Closes the connection while d still refers to it; from here on the test writes through the
    // newly opened one.
    SqliteDb::close(path());
    auto reopened = db();
    reopened->insertRow(QStringLiteral("a"), Row{{"id", 3}, {"x", "after closing"}, {"y", 3}});
    EXPECT_EQ(rowsOf(QStringLiteral("a")), QStringLiteral("1:before:1 2:after the cache:2 3:after closing:3"));
}

TEST_F(SqliteDbInsertTest, StoresTextsAsWrittenWhateverTheirCharacters) {
    auto d = db();
    // Covers a null and an empty string, characters of one to four bytes in UTF-8, and a text with
    // a NUL inside, which would be cut to "nul" if its length were taken from a terminator.
    const QStringList texts{QString(), QStringLiteral(""), QStringLiteral("plain ascii"), QStringLiteral("línea ñ"),
                            QStringLiteral("日本語"), QString::fromUtf8("\xF0\x9F\x98\x80 emoji"),
                            QStringLiteral("nul\u0000inside")};
    for (int i = 0; i < texts.size(); ++i) d->insertRow(QStringLiteral("a"), Row{{"id", i + 1}, {"x", texts[i]}});
    // The value alone cannot tell an empty text from NULL, as both give an empty string, so the
    // storage class is read as well.
    const Rows rows = d->query(QStringLiteral("SELECT x, typeof(x) AS t FROM a ORDER BY id"));
    ASSERT_EQ(rows.size(), static_cast<size_t>(texts.size()));
    for (int i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(rows[i].valueAt(0).toString(), texts[i]) << i;
        EXPECT_EQ(rows[i].valueAt(1).toString(), QStringLiteral("text")) << i;
    }
}

TEST_F(SqliteDbInsertTest, ColumnNamesOfOneLengthThatDifferLateGetTheirOwnStatement) {
    auto d = db();
    d->exec(QStringLiteral("CREATE TABLE c (id INTEGER PRIMARY KEY, Lith1Abund_x, Lith1Abund_y, Lith2Abund_x)"));
    // Same count and lengths of names; they differ past the first eight bytes or in the last one.
    d->insertRow(QStringLiteral("c"), Row{{"id", 1}, {"Lith1Abund_x", "one"}});
    // This name differs from the one before in its last character only. A check of the number and
    // lengths of the names would find 2 and 12 in both rows and put "two" into Lith1Abund_x.
    d->insertRow(QStringLiteral("c"), Row{{"id", 2}, {"Lith1Abund_y", "two"}});
    d->insertRow(QStringLiteral("c"), Row{{"id", 3}, {"Lith2Abund_x", "three"}});
    // Tables of one length: "c" after "a" must not reuse a's statement.
    d->insertRow(QStringLiteral("a"), Row{{"id", 9}, {"x", "in a"}});
    d->insertRow(QStringLiteral("b"), Row{{"id", 9}, {"x", "in b"}});
    QStringList out;
    // NULL is shown as "-", so each row names the one column that was filled: the first must read
    // "1:one:-:-".
    for (const Row& row : d->query(QStringLiteral(
             "SELECT id, coalesce(Lith1Abund_x, '-'), coalesce(Lith1Abund_y, '-'), coalesce(Lith2Abund_x, '-') "
             "FROM c ORDER BY id"))) {
        out << QStringLiteral("%1:%2:%3:%4")
                   .arg(row.valueAt(0).toString(), row.valueAt(1).toString(), row.valueAt(2).toString(),
                        row.valueAt(3).toString());
    }
    EXPECT_EQ(out.join(QLatin1Char(' ')), QStringLiteral("1:one:-:- 2:-:two:- 3:-:-:three"));
    EXPECT_EQ(rowsOf(QStringLiteral("a")), QStringLiteral("9:in a:"));
    EXPECT_EQ(rowsOf(QStringLiteral("b")), QStringLiteral("9:in b:"));
}

// Every kind of value a row holds is stored as its own storage class with its exact value, and
// every kind of null as NULL.
TEST_F(SqliteDbInsertTest, StoresEachKindOfValueAsItsStorageClass) {
    // The type is what typeof() must report; stored is the value as text, in the form the query
    // below gives it.
    struct Case {
        const char* what;
        QVariant value;
        const char* type;
        QString stored;
    };
    // The numbers sit at the edges of the conversions. 4000000000 would become -294967296 in a
    // signed 32-bit integer, and the largest qulonglong does not fit SQLite's signed 64-bit
    // integer, so it becomes a real, printed with 15 digits. The fractions 2.25, -0.125 and 0.5
    // are exact in binary, so their text has no rounding in it.
    const Case cases[] = {
        {"true", true, "integer", "1"},
        {"false", false, "integer", "0"},
        {"int", -42, "integer", "-42"},
        {"largest qint64", QVariant::fromValue(std::numeric_limits<qint64>::max()), "integer", "9223372036854775807"},
        {"smallest qint64", QVariant::fromValue(std::numeric_limits<qint64>::min()), "integer",
         "-9223372036854775808"},
        {"uint", QVariant::fromValue(4000000000u), "integer", "4000000000"},
        {"short", QVariant::fromValue(short(-7)), "integer", "-7"},
        {"qulonglong in range", QVariant::fromValue(qulonglong(12)), "integer", "12"},
        {"qulonglong beyond qint64", QVariant::fromValue(std::numeric_limits<qulonglong>::max()), "real",
         "1.84467440737096e+19"},
        {"double", 2.25, "real", "2.25"},
        {"negative double", -0.125, "real", "-0.125"},
        {"float", QVariant::fromValue(0.5f), "real", "0.5"},
        {"text", QStringLiteral("fine grained"), "text", "fine grained"},
        {"blob", QByteArray("\x01\x02"), "blob", "0102"},
        {"no value", QVariant(), "null", ""},
        {"typed null integer", QVariant(QMetaType::fromType<qint64>()), "null", ""},
        {"typed null double", QVariant(QMetaType::fromType<double>()), "null", ""},
        {"typed null text", QVariant(QMetaType::fromType<QString>()), "null", ""},
        {"null pointer", QVariant::fromValue(nullptr), "null", ""},
    };
    auto d = db();
    int id = 0;
    // Ids count up from 1 in the order of the cases, so reading by id puts each row at the index
    // of its case.
    for (const Case& c : cases) d->insertRow(QStringLiteral("a"), Row{{"id", ++id}, {"x", c.value}});
    // A blob is compared as hex digits, the bytes 1 and 2 giving "0102", and NULL as an empty
    // text; the other classes are cast to text.
    const Rows rows = d->query(QStringLiteral(
        "SELECT typeof(x), CASE typeof(x) WHEN 'blob' THEN hex(x) WHEN 'null' THEN '' ELSE CAST(x AS TEXT) END "
        "FROM a ORDER BY id"));
    ASSERT_EQ(rows.size(), std::size(cases));
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].valueAt(0).toString(), QString::fromLatin1(cases[i].type)) << cases[i].what;
        EXPECT_EQ(rows[i].valueAt(1).toString(), cases[i].stored) << cases[i].what;
    }
}

}  // namespace
}  // namespace kelmaro
