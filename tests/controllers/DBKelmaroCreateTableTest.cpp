// Running the server's CREATE texts: table and index creation of the named table only.
#include "controllers/DBKelmaro.h"
#include "support/ConsoleCapture.h"
#include "support/DbHome.h"
#include "support/ExpectedErrors.h"

#include <gtest/gtest.h>
#include <QFile>

namespace kelmaro {
namespace DBKelmaroCreateTableCases {

// Feeds SQL texts to fnCrearTabla and judges each by comparing the schema before and after the
// call. Every test starts from an initialised database plus tb_keep, a table with one known row
// that shows whether a text reached beyond its own table. One parameterised suite holds texts that
// must throw DatabaseError and leave schema, rows and files alone; the other holds texts that must
// return true and add exactly the listed objects. The single tests at the end cover the id
// sequence, texts that fail halfway, and calls made inside a caller's transaction.
class DBKelmaroCreateTable : public test::DbHome {
protected:
    DBKelmaro dbk;

    void SetUp() override {
        DbHome::SetUp();
        dbk.fnInitDataBaseLocal();
        // Created after the initialisation, so it is an ordinary table beside the bookkeeping
        // ones. Its row (1, 'kept', 4) is compared value by value in the refused suite, so a
        // change here must be made there too.
        db()->exec(QStringLiteral("CREATE TABLE tb_keep (Id INTEGER PRIMARY KEY, x TEXT, status_sync INTEGER)"));
        db()->exec(QStringLiteral("INSERT INTO tb_keep VALUES (1, 'kept', 4)"));
    }
};

// One text that must be refused. The label becomes part of the gtest name, so it has to be unique
// and made of letters and digits.
struct Hostile {
    const char* label;
    const char* tableName;  // the table the definition names ("" for none)
    const char* sql;
};

class DBKelmaroRefusedCreate : public DBKelmaroCreateTable, public ::testing::WithParamInterface<Hostile> {};

TEST_P(DBKelmaroRefusedCreate, RefusesAndLeavesEverythingAsItWas) {
    const Hostile& h = GetParam();
    const QStringList before = schema();
    test::ConsoleCapture console;
    test::ExpectedErrors expectedErrors(QStringLiteral("fnCrearTabla[error]"));
    EXPECT_THROW(dbk.fnCrearTabla(QString::fromUtf8(h.sql), QString::fromUtf8(h.tableName)), DatabaseError);
    // The exception alone proves too little: a text that SQLite itself rejects, such as an index
    // on a missing column, also ends in DatabaseError. The printed word "refused" tells the two
    // apart.
    EXPECT_TRUE(console.contains(QStringLiteral("fnCrearTabla[error]: refused")))
        << console.lines().join('\n').toStdString();
    EXPECT_EQ(schema(), before);
    // An equal schema says nothing about rows. The Update text, for example, would keep the schema
    // and show up here as x = 'gone'.
    EXPECT_EQ(rows(QStringLiteral("tb_keep")).front(),
              (Row{{"Id", qint64(1)}, {"x", "kept"}, {"status_sync", qint64(4)}}));
    EXPECT_EQ(count(QStringLiteral("cat_status_sync")), 6);
    // The Transaction text starts with BEGIN, which would leave a transaction open if that
    // statement ran and a later one were refused.
    EXPECT_FALSE(db()->inTransaction());
    // The Attach and VacuumInto texts name this file, which a schema listing would not show.
    EXPECT_FALSE(QFile::exists(home() + QStringLiteral("/attached.db")));
}

// Many forbidden statements stand behind a permitted CREATE, so checking just the first statement
// of a text is not enough. With an empty table name a text is still held to one table:
// SecondTableWithoutName creates tb_new and then tb_other, and is refused. Bookkeeping tables are
// refused in any letter case, even with IF NOT EXISTS, where SQLite would have nothing to do.
INSTANTIATE_TEST_SUITE_P(
    Texts, DBKelmaroRefusedCreate,
    ::testing::Values(
        Hostile{"Drop", "tb_keep", "DROP TABLE tb_keep"},
        Hostile{"DropAfterCreate", "tb_new", "CREATE TABLE tb_new (Id INTEGER PRIMARY KEY); DROP TABLE tb_keep"},
        Hostile{"DeleteAfterCreate", "tb_new", "CREATE TABLE IF NOT EXISTS tb_new (Id INTEGER); DELETE FROM tb_keep"},
        Hostile{"Insert", "tb_keep", "INSERT INTO tb_keep VALUES (2, 'x', 4)"},
        Hostile{"Update", "tb_keep", "UPDATE tb_keep SET x = 'gone'"},
        Hostile{"Attach", "tb_new", "ATTACH DATABASE 'attached.db' AS other"},
        Hostile{"Pragma", "tb_new", "PRAGMA writable_schema = ON"},
        Hostile{"PragmaAfterCreate", "tb_new", "CREATE TABLE tb_new (Id INTEGER); PRAGMA user_version = 0"},
        Hostile{"Trigger", "tb_keep", "CREATE TRIGGER wipe AFTER INSERT ON tb_keep BEGIN DELETE FROM tb_keep; END"},
        Hostile{"View", "tb_new", "CREATE VIEW tb_new AS SELECT * FROM tb_keep"},
        Hostile{"TempTable", "tb_new", "CREATE TEMP TABLE tb_new (Id INTEGER)"},
        Hostile{"CreateAsSelect", "tb_new", "CREATE TABLE tb_new AS SELECT * FROM tb_keep"},
        Hostile{"VirtualTable", "tb_new", "CREATE VIRTUAL TABLE tb_new USING fts5(x)"},
        Hostile{"Transaction", "tb_new", "BEGIN; CREATE TABLE tb_new (Id INTEGER); COMMIT"},
        Hostile{"AnotherTable", "tb_new", "CREATE TABLE tb_other (Id INTEGER)"},
        Hostile{"SecondTable", "tb_new", "CREATE TABLE tb_new (Id INTEGER); CREATE TABLE tb_other (Id INTEGER)"},
        Hostile{"SecondTableWithoutName", "", "CREATE TABLE tb_new (Id INTEGER); CREATE TABLE tb_other (Id INTEGER)"},
        Hostile{"IndexOnAnotherTable", "tb_new", "CREATE INDEX idx_keep ON tb_keep (x)"},
        Hostile{"IndexOnAnotherTableWithoutName", "",
                "CREATE TABLE tb_new (Id INTEGER); CREATE INDEX idx_keep ON tb_keep (x)"},
        Hostile{"BookkeepingTable", "cat_status_sync", "CREATE TABLE IF NOT EXISTS cat_status_sync (id INTEGER)"},
        Hostile{"BookkeepingTableOtherCase", "", "CREATE TABLE IF NOT EXISTS TB_Sincronizacion_Local_App (id INTEGER)"},
        Hostile{"BookkeepingIndex", "", "CREATE INDEX idx_codes ON cat_status_sync (status)"},
        Hostile{"BookkeepingUnnamed", "", "CREATE TABLE IF NOT EXISTS evidencias_local (id INTEGER)"},
        Hostile{"SameTableTwice", "tb_new",
                "CREATE TABLE tb_new (Id INTEGER); CREATE TABLE IF NOT EXISTS tb_new (Id INTEGER)"},
        Hostile{"InsertIntoItsOwnTable", "tb_new", "CREATE TABLE tb_new (Id INTEGER); INSERT INTO tb_new VALUES (1)"},
        Hostile{"DeleteFromSequence", "tb_new", "DELETE FROM sqlite_sequence"},
        // Each statement is one CREATE, run as one: not described, not followed by anything else.
        Hostile{"Explain", "tb_new", "EXPLAIN CREATE TABLE tb_new (Id INTEGER)"},
        Hostile{"ExplainQueryPlan", "tb_new", "EXPLAIN QUERY PLAN CREATE TABLE tb_new (Id INTEGER)"},
        Hostile{"ExplainAfterCreate", "tb_new",
                "CREATE TABLE tb_new (Id INTEGER); /* its index */ EXPLAIN CREATE INDEX idx_new ON tb_new (Id)"},
        Hostile{"VacuumInto", "tb_new", "CREATE TABLE tb_new (Id INTEGER); VACUUM INTO 'attached.db'"}),
    [](const auto& info) { return std::string(info.param.label); });

struct Legitimate {
    const char* label;
    const char* tableName;
    const char* sql;
    const char* expectedObjects;  // the new schema entries, "type name" joined by ", "
};

class DBKelmaroAcceptedCreate : public DBKelmaroCreateTable, public ::testing::WithParamInterface<Legitimate> {};

// An accepted text must add its objects, print nothing and leave tb_keep's row count alone.
TEST_P(DBKelmaroAcceptedCreate, CreatesTheTableAndToleratesARepeat) {
    const Legitimate& l = GetParam();
    const QStringList before = schema();
    test::ConsoleCapture console;
    EXPECT_TRUE(dbk.fnCrearTabla(QString::fromUtf8(l.sql), QString::fromUtf8(l.tableName)));
    EXPECT_TRUE(console.lines().isEmpty()) << console.lines().join('\n').toStdString();
    QStringList added;
    for (const QString& entry : schema()) {
        // Cuts a schema entry at its first colon, leaving type and name, such as "table
        // tb_lithology". The joined list keeps the order of schema(), which is why the expected
        // texts name indexes before tables.
        if (!before.contains(entry)) added << entry.section(QLatin1Char(':'), 0, 0);
    }
    EXPECT_EQ(added.join(QStringLiteral(", ")), QString::fromUtf8(l.expectedObjects));
    // Every start and every home screen runs the texts again.
    const QStringList after = schema();
    // A second run must succeed and change nothing, but that can be asked only of a text with IF
    // NOT EXISTS; a plain CREATE fails once its table exists.
    if (QString::fromUtf8(l.sql).contains(QStringLiteral("IF NOT EXISTS"))) {
        EXPECT_TRUE(dbk.fnCrearTabla(QString::fromUtf8(l.sql), QString::fromUtf8(l.tableName)));
        EXPECT_EQ(schema(), after);
    }
    EXPECT_EQ(count(QStringLiteral("tb_keep")), 1);
}

// UniqueAndDefaults expects two automatic indexes because SQLite makes one for each UNIQUE
// constraint: SampleId, then the pair (Lab, SampleId). The INTEGER PRIMARY KEY is the rowid itself
// and adds none. OtherCase passes tb_sample for a text that says TB_SAMPLE; the names match, and
// the schema keeps the spelling of the text. QuotedName passes the bare name, while its SQL
// doubles the inner quote.
INSTANTIATE_TEST_SUITE_P(
    Texts, DBKelmaroAcceptedCreate,
    ::testing::Values(
        Legitimate{"IfNotExists", "tb_lithology",
                   "CREATE TABLE IF NOT EXISTS tb_lithology (Id INTEGER PRIMARY KEY, IdCollar INTEGER, GeolFrom REAL, "
                   "GeolTo REAL, status INTEGER, status_sync INTEGER)",
                   "table tb_lithology"},
        Legitimate{"WithoutName", "",
                   "CREATE TABLE IF NOT EXISTS cat_lab (Id INTEGER PRIMARY KEY, Lab TEXT, repetitions INTEGER)",
                   "table cat_lab"},
        Legitimate{"OtherCase", "tb_sample", "CREATE TABLE IF NOT EXISTS TB_SAMPLE (Id INTEGER PRIMARY KEY)",
                   "table TB_SAMPLE"},
        Legitimate{"Autoincrement", "tb_profile_x",
                   "CREATE TABLE IF NOT EXISTS tb_profile_x (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT)",
                   "table tb_profile_x"},
        Legitimate{
            "UniqueAndDefaults", "tb_sample",
            "CREATE TABLE IF NOT EXISTS tb_sample (Id INTEGER PRIMARY KEY, SampleId TEXT UNIQUE, Lab INTEGER NOT NULL "
            "DEFAULT 0, Taken TEXT DEFAULT (datetime('now')), Weight REAL CHECK (Weight >= 0), UNIQUE (Lab, SampleId))",
            "index sqlite_autoindex_tb_sample_1, index sqlite_autoindex_tb_sample_2, table tb_sample"},
        Legitimate{"WithIndexes", "tb_structure",
                   "CREATE TABLE IF NOT EXISTS tb_structure (Id INTEGER PRIMARY KEY, IdCollar INTEGER, GeolFrom REAL); "
                   "CREATE INDEX IF NOT EXISTS idx_structure_collar ON tb_structure (IdCollar); "
                   "CREATE UNIQUE INDEX IF NOT EXISTS idx_structure_from ON tb_structure (IdCollar, GeolFrom);",
                   "index idx_structure_collar, index idx_structure_from, table tb_structure"},
        Legitimate{"IndexOfAnExistingTable", "tb_keep", "CREATE INDEX IF NOT EXISTS idx_keep_x ON tb_keep (x)",
                   "index idx_keep_x"},
        Legitimate{"QuotedName", "we\"ird", "CREATE TABLE IF NOT EXISTS \"we\"\"ird\" (Id INTEGER PRIMARY KEY)",
                   "table we\"ird"}),
    [](const auto& info) { return std::string(info.param.label); });

// The ids of AUTOINCREMENT tables live in sqlite_sequence: a text that set them to the largest
// integer would make every later profile insert fail ("database or disk is full"), one that set
// them low would give a deleted profile's id to the next one.
TEST_F(DBKelmaroCreateTable, ATextThatWritesTheIdSequenceLeavesProfileIdsAsTheyWere) {
    test::ExpectedErrors expectedErrors(QStringLiteral("fnCrearTabla[error]: refused"));
    const QString profiles = QStringLiteral("tb_profile_tabs_fields");
    const Row profile{{"userId", 12}, {"profileName", "Mine"}, {"status", 1}};
    db()->insertRow(profiles, profile);
    const qint64 second = db()->insertRow(profiles, profile);
    // Deleting the newer row leaves the sequence above the largest id still stored. With ids 1 and
    // 2, deleting 2 keeps the sequence at 2, so the next insert must give 3; a sequence reset to 0
    // would give 2 again.
    db()->exec(QStringLiteral("DELETE FROM tb_profile_tabs_fields WHERE id = ?"), {second});
    const Rows sequence = db()->query(QStringLiteral("SELECT name, seq FROM sqlite_sequence ORDER BY name"));
    for (const char* write : {"INSERT INTO sqlite_sequence (name, seq) VALUES ('tb_profile_tabs_fields', "
                              "9223372036854775807)",
                              "UPDATE sqlite_sequence SET seq = 9223372036854775807",
                              "UPDATE sqlite_sequence SET seq = 0", "REPLACE INTO sqlite_sequence VALUES ('x', 1)"}) {
        SCOPED_TRACE(write);
        EXPECT_THROW(dbk.fnCrearTabla(
                         QStringLiteral("CREATE TABLE IF NOT EXISTS tb_new (Id INTEGER); ") + QString::fromUtf8(write),
                         QStringLiteral("tb_new")),
                     DatabaseError);
        EXPECT_EQ(db()->query(QStringLiteral("SELECT name, seq FROM sqlite_sequence ORDER BY name")), sequence);
    }
    // The next profile gets a new id, never the deleted one.
    EXPECT_EQ(db()->insertRow(profiles, profile), second + 1);
}

// The first statement is valid on its own and the index names a column that tb_new lacks. An
// unchanged schema therefore means that the table does not stay behind either.
TEST_F(DBKelmaroCreateTable, AFailingTextOfSeveralStatementsCreatesNothing) {
    const QStringList before = schema();
    EXPECT_THROW(
        dbk.fnCrearTabla(QStringLiteral("CREATE TABLE tb_new (Id INTEGER); CREATE INDEX idx ON tb_new (nosuch)"),
                         QStringLiteral("tb_new")),
        DatabaseError);
    EXPECT_EQ(schema(), before);
}

TEST_F(DBKelmaroCreateTable, ATextThatDoesNotTolerateAnExistingTableFails) {
    EXPECT_THROW(dbk.fnCrearTabla(QStringLiteral("CREATE TABLE tb_keep (Id INTEGER)"), QStringLiteral("tb_keep")),
                 DatabaseError);
    EXPECT_EQ(count(QStringLiteral("tb_keep")), 1);
}

TEST_F(DBKelmaroCreateTable, RunsInsideACallersTransaction) {
    test::ExpectedErrors expectedErrors(QStringLiteral("fnCrearTabla[error]: refused"));
    db()->transaction([&] {
        EXPECT_TRUE(dbk.fnCrearTabla(QStringLiteral("CREATE TABLE tb_new (Id INTEGER)"), QStringLiteral("tb_new")));
        // EXPECT_THROW catches the exception inside the lambda, so transaction() does not see it
        // and can still commit. The refusal itself must not end the caller's transaction, or the
        // tb_new created just before would be lost.
        EXPECT_THROW(dbk.fnCrearTabla(QStringLiteral("DROP TABLE tb_keep")), DatabaseError);
        EXPECT_TRUE(db()->inTransaction());
    });
    EXPECT_TRUE(dbk.fnExiste(QStringLiteral("tb_new")));
    EXPECT_TRUE(dbk.fnExiste(QStringLiteral("tb_keep")));
}

}  // namespace
}  // namespace kelmaro
