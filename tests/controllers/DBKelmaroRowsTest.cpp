// Row operations of the local database and the synchronisation-code rule.
#include "controllers/DBKelmaro.h"
#include "support/ConsoleCapture.h"
#include "support/DbHome.h"
#include "support/ExpectedErrors.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <functional>

namespace kelmaro {
namespace DBKelmaroRowsCases {

// Exercises the row operations of DBKelmaro on small tables: taking the next id, inserting,
// updating, reading, emptying, and deciding the status_sync code. A failure table first pins down
// whether each operation answers a value or throws when the table is missing, the database cannot
// be opened or a statement fails. A second table pins down the code rule: stored codes 1 to 3 lead
// to 2 for an update and 3 for a delete, other integers to 5 and 6. The remaining tests follow
// rows through several calls, where the code written by one operation is the input of the next.
const QString kLith = QStringLiteral("tb_lithology");

// Stores a row as a download would, with the given code.
void stored(const QString& table, qint64 id, const QVariant& code) {
    // A fresh DBKelmaro reaches the same database as the fixture's own, so rows put here are
    // visible to dbk. A table name cannot be a bound parameter, hence the quoting; id and code are
    // bound, so an invalid QVariant is stored as NULL. The table needs the columns IdCollar,
    // status and status_sync.
    DBKelmaro().database()->exec(
        QStringLiteral("INSERT INTO %1 (Id, IdCollar, status, status_sync) VALUES (?, 1, 1, ?)")
            .arg(SqliteDb::quoteIdentifier(table)),
        {id, code});
}

// The three tables differ where the operations are sensitive: tb_lithology has Id and status_sync,
// tb_collar spells its key "id", and cat_lab has no status_sync column at all.
class DBKelmaroRows : public test::DbHome {
protected:
    DBKelmaro dbk;

    void SetUp() override {
        DbHome::SetUp();
        dbk.fnInitDataBaseLocal();
        auto d = db();
        d->exec(
            QStringLiteral("CREATE TABLE tb_lithology (Id INTEGER PRIMARY KEY, IdCollar INTEGER, GeolFrom REAL, "
                           "GeolTo REAL, Comment TEXT, status INTEGER, status_sync INTEGER)"));
        d->exec(
            QStringLiteral("CREATE TABLE tb_collar (id INTEGER PRIMARY KEY, HoleId TEXT, Depth REAL, status INTEGER, "
                           "status_sync INTEGER)"));
        d->exec(QStringLiteral("CREATE TABLE cat_lab (Id INTEGER PRIMARY KEY, Lab TEXT, repetitions INTEGER)"));
    }

    // Leaves out Id and status_sync on purpose, since fnInsertarRegistro fills both into the map
    // it is given.
    static Row lithology(double from, double to) {
        return Row{{"IdCollar", 1}, {"GeolFrom", from}, {"GeolTo", to}, {"Comment", "fine grained"}, {"status", 1}};
    }

    // Returns the raw QVariant so that a NULL code can be told from 0 with isValid(). The row must
    // exist, because front() is taken without a check.
    static QVariant storedCode(const QString& table, qint64 id) {
        return db()
            ->query(QStringLiteral("SELECT status_sync FROM %1 WHERE Id = ?").arg(SqliteDb::quoteIdentifier(table)),
                    {id})
            .front()
            .valueAt(0);
    }
};

// ---------------------------------------------------------------------------------------------
// The failure table: what each operation answers for each cause of failure.

enum class Cause { NoTable, CannotOpen, StatementFails };

const char* causeName(Cause c) {
    switch (c) {
        case Cause::NoTable:
            return "NoTable";
        case Cause::CannotOpen:
            return "CannotOpen";
        case Cause::StatementFails:
            return "StatementFails";
    }
    return "";
}

// Keeps the order of the map, so the text also shows where an operation added its keys: {GeolFrom
// 1.5} becomes "GeolFrom:1.5", and an added id follows as ",Id:1".
QString mapText(const Row& row) {
    QStringList parts;
    for (const auto& [key, value] : row) parts << key + QLatin1Char(':') + value.toString();
    return parts.join(QLatin1Char(','));
}

QString codeText(const StatusSincro& s) {
    return QStringLiteral("{%1,%2}")
        .arg(s.respuesta ? QStringLiteral("true") : QStringLiteral("false"))
        .arg(s.status_sync);
}

// Makes every statement of the connection fail as an interrupted one.
int interruptAll(void*) {
    // A non-zero result from a progress handler tells SQLite to interrupt the running statement.
    return 1;
}

// One cell of the failure table. Operations return booleans, ids, maps or codes, so run turns its
// result into text and a single string comparison serves them all.
struct FailureCase {
    const char* op;
    Cause cause;
    // Prepares the statement failure where the cause is StatementFails, then runs the operation.
    std::function<QString(DBKelmaro&)> run;
    const char* expected;
};

class DBKelmaroFailureTable : public DBKelmaroRows, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(DBKelmaroFailureTable, AnswersTheValueOrTheErrorOfItsCause) {
    test::ExpectedErrors expectedErrors(QStringLiteral("[error]: cannot open"));
    const FailureCase& c = GetParam();
    // Has to happen before the operation runs, because the operation itself must meet the database
    // that cannot be opened.
    if (c.cause == Cause::CannotOpen) blockDatabaseFolder();
    QString outcome;
    // A DatabaseError becomes the text "error", which lets the table distinguish an operation that
    // throws from one that answers "false" or "0".
    try {
        outcome = c.run(dbk);
    } catch (const DatabaseError& e) {
        outcome = QStringLiteral("error");
    }
    // The handler set by the fnExiste case stays on the connection until it is removed and would
    // interrupt later statements too. The other causes install none, and under CannotOpen there is
    // no open database to ask for a handle.
    if (c.cause == Cause::StatementFails) sqlite3_progress_handler(db()->handle(), 0, nullptr, nullptr);
    EXPECT_EQ(outcome, QString::fromLatin1(c.expected)) << c.op << " / " << causeName(c.cause);
}

// The operation on a table that does not exist, or on tb_lithology when the database cannot be opened.
QString table(Cause cause) {
    // With CannotOpen the name is that of a table the fixture did create, so a missing table
    // cannot be the reason for the answer.
    return cause == Cause::NoTable ? QStringLiteral("tb_nosuch") : kLith;
}

// Builds the cases in two parts: operations that behave comparably for a missing table and an
// unopenable database come from the loop, while statement failures need their own preparation and
// are added one by one.
std::vector<FailureCase> failureCases() {
    std::vector<FailureCase> out;
    const auto add = [&out](const char* op, Cause cause, std::function<QString(DBKelmaro&)> run, const char* expected) {
        out.push_back({op, cause, std::move(run), expected});
    };
    // The lambdas capture cause by value because they run long after this loop and its variable
    // are gone.
    for (Cause cause : {Cause::NoTable, Cause::CannotOpen}) {
        const bool noTable = cause == Cause::NoTable;
        add(
            "fnExiste", cause, [cause](DBKelmaro& k) { return k.fnExiste(table(cause)) ? "true" : "false"; }, "false");
        add(
            "fnObtnerNuevoId", cause,
            [cause](DBKelmaro& k) { return QString::number(k.fnObtnerNuevoId(table(cause))); }, "0");
        // The expected text checks two things: the id returned is 0, and the map comes back as it
        // went in, without a code or an id.
        add(
            "fnInsertarRegistro", cause,
            [cause](DBKelmaro& k) {
                Row row{{"GeolFrom", 1.5}};
                const qint64 id = k.fnInsertarRegistro(table(cause), row);
                return QStringLiteral("%1 %2").arg(id).arg(mapText(row));
            },
            "0 GeolFrom:1.5");
        // As with the insert, an update that cannot start reports 0 rows and adds no status_sync
        // to the caller's map.
        add(
            "fnActualizarRegistro", cause,
            [cause](DBKelmaro& k) {
                Row row{{"GeolFrom", 1.5}};
                const qint64 n = k.fnActualizarRegistro(table(cause), row, QStringLiteral("Id"), 1);
                return QStringLiteral("%1 %2").arg(n).arg(mapText(row));
            },
            "0 GeolFrom:1.5");
        // A missing table is answered like a missing row, with the local code 5. A database that
        // cannot be opened leaves the code undecided, {false,0}.
        add(
            "fnObtenerStatusSincro/actualizado", cause,
            [cause](DBKelmaro& k) {
                return codeText(
                    k.fnObtenerStatusSincro(QStringLiteral("Id"), 1, table(cause), Enum_Acciones::actualizado));
            },
            noTable ? "{true,5}" : "{false,0}");
        add(
            "fnObtenerStatusSincro/eliminado", cause,
            [cause](DBKelmaro& k) {
                return codeText(
                    k.fnObtenerStatusSincro(QStringLiteral("Id"), 1, table(cause), Enum_Acciones::eliminado));
            },
            noTable ? "{true,6}" : "{false,0}");
        // Reading has no value that could mean "nothing found", so both causes throw.
        add(
            "fnObtenerRegistro", cause,
            [cause](DBKelmaro& k) { return mapText(k.fnObtenerRegistro(QStringLiteral("Id"), table(cause), 1)); },
            "error");
        // The two causes part here: emptying a missing table throws, while a database that cannot
        // be opened gives false, the same answer as for a table that held no rows.
        add(
            "fnBorrarTabla", cause, [cause](DBKelmaro& k) { return k.fnBorrarTabla(table(cause)) ? "true" : "false"; },
            noTable ? "error" : "false");
    }
    // Stands outside the loop because creating a table does not depend on one being there, so
    // NoTable has no meaning for it.
    add(
        "fnCrearTabla", Cause::CannotOpen,
        [](DBKelmaro& k) {
            return k.fnCrearTabla(QStringLiteral("CREATE TABLE tb_new (Id INTEGER)")) ? "true" : "false";
        },
        "false");

    const Cause fails = Cause::StatementFails;
    add(
        "fnExiste", fails,
        [](DBKelmaro& k) {
            // An interval of 1 calls the handler as often as SQLite allows, so even the short
            // lookup of fnExiste is interrupted. The table exists, and the failure must surface as
            // an error rather than as "false".
            sqlite3_progress_handler(k.database()->handle(), 1, interruptAll, nullptr);
            return k.fnExiste(kLith) ? "true" : "false";
        },
        "error");
    add(
        "fnObtnerNuevoId", fails,
        [](DBKelmaro& k) {
            // This table has no id column, so there is nothing to take the largest id from,
            // although the table itself is found.
            k.database()->exec(QStringLiteral("CREATE TABLE tb_noid (Code TEXT)"));
            return QString::number(k.fnObtnerNuevoId(QStringLiteral("tb_noid")));
        },
        "error");
    add(
        "fnInsertarRegistro", fails,
        [](DBKelmaro& k) {
            // GeolFrom exists and NoSuchColumn does not, so the INSERT fails after the map was
            // completed. The table is empty, hence Id:1, and both additions follow the caller's
            // keys.
            Row row{{"GeolFrom", 1.5}, {"NoSuchColumn", 1}};
            try {
                k.fnInsertarRegistro(kLith, row);
            } catch (const DatabaseError&) {
                return QStringLiteral("error ") + mapText(row);  // the map already holds the code and the id
            }
            return QStringLiteral("stored");
        },
        "error GeolFrom:1.5,NoSuchColumn:1,status_sync:4,Id:1");
    add(
        "fnActualizarRegistro", fails,
        [](DBKelmaro& k) {
            // The row exists, so the unknown column in the map is what makes the update fail, not
            // a key without a row.
            stored(kLith, 1, 1);
            Row row{{"NoSuchColumn", 1}};
            return QString::number(k.fnActualizarRegistro(kLith, row, QStringLiteral("Id"), 1));
        },
        "error");
    add(
        "fnObtenerStatusSincro/actualizado", fails,
        [](DBKelmaro& k) {
            // Looked up by Id, the stored code 1 would lead to 2. The unknown key column instead
            // ends in 5, the answer for a row that is not found.
            stored(kLith, 1, 1);
            return codeText(k.fnObtenerStatusSincro(QStringLiteral("NoSuchKey"), 1, kLith, Enum_Acciones::actualizado));
        },
        "{true,5}");
    add(
        "fnObtenerStatusSincro/eliminado", fails,
        [](DBKelmaro& k) {
            // The same for a delete: the stored code 2 would lead to 3 if the row were found, and
            // the unknown key column gives 6.
            stored(kLith, 1, 2);
            return codeText(k.fnObtenerStatusSincro(QStringLiteral("NoSuchKey"), 1, kLith, Enum_Acciones::eliminado));
        },
        "{true,6}");
    add(
        "fnObtenerRegistro", fails,
        [](DBKelmaro& k) {
            stored(kLith, 1, 1);
            return mapText(k.fnObtenerRegistro(QStringLiteral("NoSuchColumn"), kLith, 1));
        },
        "error");
    add(
        "fnObtenerRegistro/noRow", fails,
        [](DBKelmaro& k) {
            // The table and the column are fine here, but tb_collar is empty: a read without a
            // matching row is an error too, not an empty map.
            return mapText(k.fnObtenerRegistro(QStringLiteral("id"), QStringLiteral("tb_collar"), 12));
        },
        "error");
    add(
        "fnBorrarTabla", fails,
        [](DBKelmaro& k) {
            // The trigger below fires per deleted row, so the table needs at least one. Emptying
            // it without rows would raise nothing and answer false.
            stored(kLith, 1, 1);
            k.database()->exec(QStringLiteral(
                "CREATE TRIGGER keep_lith BEFORE DELETE ON tb_lithology BEGIN SELECT RAISE(ABORT, 'kept'); END"));
            return k.fnBorrarTabla(kLith) ? "true" : "false";
        },
        "error");
    add(
        "fnCrearTabla", fails,
        [](DBKelmaro& k) { return k.fnCrearTabla(QStringLiteral("CREATE TABLE tb_new (")) ? "true" : "false"; },
        "error");
    return out;
}

INSTANTIATE_TEST_SUITE_P(Cases, DBKelmaroFailureTable, ::testing::ValuesIn(failureCases()), [](const auto& info) {
    std::string name = std::string(info.param.op) + "_" + causeName(info.param.cause);
    for (char& ch : name) {
        // gtest accepts only letters, digits and underscores in these names, so
        // "fnObtenerRegistro/noRow" becomes "fnObtenerRegistro_noRow" before its cause. The cast
        // matters because isalnum is undefined for negative char values.
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    return name;
});

// The failure table looks at returned values alone; this test adds that the undecided answer is
// also printed.
TEST_F(DBKelmaroRows, ADatabaseThatCannotBeOpenedIsPrintedByTheCodeRule) {
    blockDatabaseFolder();
    test::ConsoleCapture console;
    test::ExpectedErrors expectedErrors(QStringLiteral("fnObtenerStatusSincro[error]"));
    EXPECT_EQ(dbk.fnObtenerStatusSincro(QStringLiteral("Id"), 1, kLith, Enum_Acciones::eliminado),
              (StatusSincro{false, 0}));
    EXPECT_TRUE(console.contains(QStringLiteral("fnObtenerStatusSincro[error]: ")))
        << console.lines().join('\n').toStdString();
    // A new row needs no reading.
    EXPECT_EQ(dbk.fnObtenerStatusSincro(QStringLiteral("Id"), 1, kLith, Enum_Acciones::nuevo), (StatusSincro{true, 4}));
}

// ---------------------------------------------------------------------------------------------
// The synchronisation-code rule: stored code x kind of change.

enum class Stored { Value, NoRow, NoColumn, NoTable };

// One stored state with the answers expected for a new, an updated and a deleted row. The code
// field is used only when kind is Value; the other kinds leave it as an invalid QVariant.
struct CodeCase {
    const char* label;
    Stored kind;
    QVariant code;
    StatusSincro nuevo, actualizado, eliminado;
};

class DBKelmaroCodeRule : public DBKelmaroRows, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(DBKelmaroCodeRule, DecidesTheCodeFromTheStoredOne) {
    const CodeCase& c = GetParam();
    QString table = QStringLiteral("tb_rule");
    auto d = db();
    // No declared type, so that texts and reals stay what they are.
    if (c.kind == Stored::Value || c.kind == Stored::NoRow)
        d->exec(QStringLiteral("CREATE TABLE tb_rule (Id INTEGER PRIMARY KEY, status_sync)"));
    if (c.kind == Stored::Value) d->exec(QStringLiteral("INSERT INTO tb_rule VALUES (1, ?)"), {c.code});
    // The row with Id 1 does exist in cat_lab. That keeps this case apart from NoRow: what is
    // missing is the status_sync column, and the answer is undecided instead of local.
    if (c.kind == Stored::NoColumn) {
        table = QStringLiteral("cat_lab");
        d->exec(QStringLiteral("INSERT INTO cat_lab VALUES (1, 'Acme', 0)"));
    }
    test::ConsoleCapture console;
    test::ExpectedErrors expectedErrors(QStringLiteral("fnObtenerStatusSincro[error]"));
    EXPECT_EQ(dbk.fnObtenerStatusSincro(QStringLiteral("Id"), 1, table, Enum_Acciones::nuevo), c.nuevo);
    EXPECT_EQ(dbk.fnObtenerStatusSincro(QStringLiteral("Id"), 1, table, Enum_Acciones::actualizado), c.actualizado);
    EXPECT_EQ(dbk.fnObtenerStatusSincro(QStringLiteral("Id"), 1, table, Enum_Acciones::eliminado), c.eliminado);
    // Only an undecidable code is printed, once per asking.
    EXPECT_EQ(console.count(QStringLiteral("fnObtenerStatusSincro[error]")), c.actualizado.respuesta ? 0 : 2)
        << console.lines().join('\n').toStdString();
}

// The names combine where the row came from with the change: a downloaded row goes to 2 or 3, a
// local one to 5 or 6, and a new row is 4. kNone means that no code was decided.
constexpr StatusSincro kNew{true, 4}, kDownUpd{true, 2}, kDownDel{true, 3}, kLocUpd{true, 5}, kLocDel{true, 6},
    kNone{false, 0};

// Integers outside 1 to 3 count as local, including 0, -1 and 9; so do a missing row and a missing
// table. NULL, text, a real such as 2.5 and an absent column leave update and delete undecided.
// For instance, stored 2 gives 2 and 3, stored 4 gives 5 and 6, and stored 9 also gives 5 and 6.
INSTANTIATE_TEST_SUITE_P(
    Codes, DBKelmaroCodeRule,
    ::testing::Values(CodeCase{"Download", Stored::Value, qint64(1), kNew, kDownUpd, kDownDel},
                      CodeCase{"DownloadUpdate", Stored::Value, qint64(2), kNew, kDownUpd, kDownDel},
                      CodeCase{"DownloadDelete", Stored::Value, qint64(3), kNew, kDownUpd, kDownDel},
                      CodeCase{"LocalNew", Stored::Value, qint64(4), kNew, kLocUpd, kLocDel},
                      CodeCase{"LocalUpdate", Stored::Value, qint64(5), kNew, kLocUpd, kLocDel},
                      CodeCase{"LocalDelete", Stored::Value, qint64(6), kNew, kLocUpd, kLocDel},
                      CodeCase{"OtherInteger", Stored::Value, qint64(9), kNew, kLocUpd, kLocDel},
                      CodeCase{"Zero", Stored::Value, qint64(0), kNew, kLocUpd, kLocDel},
                      CodeCase{"Negative", Stored::Value, qint64(-1), kNew, kLocUpd, kLocDel},
                      CodeCase{"NoRow", Stored::NoRow, QVariant(), kNew, kLocUpd, kLocDel},
                      CodeCase{"Null", Stored::Value, QVariant(), kNew, kNone, kNone},
                      CodeCase{"Text", Stored::Value, QStringLiteral("abc"), kNew, kNone, kNone},
                      CodeCase{"EmptyText", Stored::Value, QString(""), kNew, kNone, kNone},
                      CodeCase{"Real", Stored::Value, 2.5, kNew, kNone, kNone},
                      CodeCase{"ColumnAbsent", Stored::NoColumn, QVariant(), kNew, kNone, kNone},
                      CodeCase{"TableMissing", Stored::NoTable, QVariant(), kNew, kLocUpd, kLocDel}),
    [](const auto& info) { return std::string(info.param.label); });

// ---------------------------------------------------------------------------------------------
// The life of rows.

TEST_F(DBKelmaroRows, ANewRowTakesTheNextIdAndLocalNew) {
    Row row = lithology(0, 1.5);
    row.set(QStringLiteral("status_sync"), 1);  // whatever it held
    EXPECT_EQ(dbk.fnInsertarRegistro(kLith, row), 1);
    EXPECT_EQ(row.value(QStringLiteral("status_sync")).toInt(), 4);
    EXPECT_EQ(row.value(QStringLiteral("Id")).toInt(), 1);
    // status_sync keeps the place it had when the test set it, and only its value is replaced; Id
    // was not in the map and goes to the end. Rows read back from the table start with Id instead,
    // because they follow the column order.
    EXPECT_EQ(row.keys(), (QStringList{"IdCollar", "GeolFrom", "GeolTo", "Comment", "status", "status_sync", "Id"}));
    Row second = lithology(1.5, 3);
    EXPECT_EQ(dbk.fnInsertarRegistro(kLith, second), 2);
    const Rows all = rows(kLith, QStringLiteral("Id"));
    // An ASSERT, since the lines below index into the result and must not run with fewer rows.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], (Row{{"Id", qint64(1)},
                           {"IdCollar", qint64(1)},
                           {"GeolFrom", 0.0},
                           {"GeolTo", 1.5},
                           {"Comment", "fine grained"},
                           {"status", qint64(1)},
                           {"status_sync", qint64(4)}}));
    EXPECT_EQ(all[1].value(QStringLiteral("GeolFrom")).toDouble(), 1.5);
}

TEST_F(DBKelmaroRows, TheNextIdFollowsTheLargestEvenAfterDeletedRows) {
    EXPECT_EQ(dbk.fnObtnerNuevoId(kLith), 1);
    for (int i = 1; i <= 41; ++i) stored(kLith, i, 1);
    // Leaves 31 rows with ids 11 to 41. An id derived from the row count would be 32 and clash
    // with a stored row; the largest id plus one gives 42.
    db()->exec(QStringLiteral("DELETE FROM tb_lithology WHERE Id <= 10"));
    EXPECT_EQ(dbk.fnObtnerNuevoId(kLith), 42);
    Row row = lithology(0, 1);
    EXPECT_EQ(dbk.fnInsertarRegistro(kLith, row), 42);
    EXPECT_EQ(row.value(QStringLiteral("Id")).toInt(), 42);
    EXPECT_EQ(dbk.fnObtnerNuevoId(QStringLiteral("tb_collar")), 1);  // "id" and "Id" are one column for SQL
}

TEST_F(DBKelmaroRows, AStaleIdOfTheCallersMapDoesNotOverrideTheNewOne) {
    for (int i = 1; i <= 4; ++i) stored(kLith, i, 1);
    Row row = lithology(0, 1);
    // The map treats "id", "ID" and "Id" as different keys, while SQL sees one column. Both
    // leftovers must lose to the fresh id, which is 5 after the four stored rows.
    row.set(QStringLiteral("id"), 99);
    row.set(QStringLiteral("ID"), 98);
    EXPECT_EQ(dbk.fnInsertarRegistro(kLith, row), 5);
    EXPECT_EQ(count(kLith), 5);
    EXPECT_EQ(storedCode(kLith, 5).toInt(), 4);
    EXPECT_TRUE(db()->query(QStringLiteral("SELECT * FROM tb_lithology WHERE Id IN (98, 99)")).empty());
}

TEST_F(DBKelmaroRows, AStaleCodeOfTheCallersMapDoesNotOverrideTheDecidedOne) {
    Row row = lithology(0, 1);
    row.set(QStringLiteral("status_sync"), 1);
    row.set(QStringLiteral("Status_Sync"), 2);  // the same column for SQL, after ours
    const qint64 id = dbk.fnInsertarRegistro(kLith, row);
    EXPECT_EQ(storedCode(kLith, id).toInt(), 4);

    stored(kLith, 9, 1);
    // Two spellings of the code column, both asking for 6. The row is stored with code 1, so the
    // rule decides 2, and that is what must reach the table.
    Row edit{{"status_sync", 6}, {"STATUS_SYNC", 6}, {"Comment", "x"}};
    EXPECT_EQ(dbk.fnActualizarRegistro(kLith, edit, QStringLiteral("Id"), 9), 1);
    EXPECT_EQ(storedCode(kLith, 9).toInt(), 2);
}

// A new row's id is fresh, so a clash is on another UNIQUE column: replacing would delete the
// stored row. The save fails instead, and the stored row stays as it was.
TEST_F(DBKelmaroRows, ARowThatClashesOnAUniqueColumnIsNotStoredAndTheStoredOneStays) {
    db()->exec(
        QStringLiteral("CREATE TABLE tb_sample (Id INTEGER PRIMARY KEY, SampleId TEXT UNIQUE, status_sync INTEGER)"));
    Row first{{"SampleId", "S-1"}};
    Row again{{"SampleId", "S-1"}};
    EXPECT_EQ(dbk.fnInsertarRegistro(QStringLiteral("tb_sample"), first), 1);
    // The second row would get the fresh id 2, so SampleId is the only column on which it can
    // clash.
    EXPECT_THROW(dbk.fnInsertarRegistro(QStringLiteral("tb_sample"), again), DatabaseError);
    const Rows stored = rows(QStringLiteral("tb_sample"));
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored.front().value(QStringLiteral("Id")).toLongLong(), 1);
    // The next save takes the id the failed one would have had.
    Row other{{"SampleId", "S-2"}};
    EXPECT_EQ(dbk.fnInsertarRegistro(QStringLiteral("tb_sample"), other), 2);
}

TEST_F(DBKelmaroRows, ADownloadedRowKeepsToTheDownloadCodes) {
    stored(kLith, 7, 1);
    // Two updates in a row: the first finds code 1 and writes 2, the second finds 2 and writes 2
    // again. Repeated edits do not turn a downloaded row into a local one.
    for (double to : {2.0, 3.0}) {
        Row edit{{"GeolTo", to}};
        EXPECT_EQ(dbk.fnActualizarRegistro(kLith, edit, QStringLiteral("Id"), 7), 1);
        EXPECT_EQ(edit.value(QStringLiteral("status_sync")).toInt(), 2);
    }
    EXPECT_EQ(storedCode(kLith, 7).toInt(), 2);
    // This only asks which code a delete would take; the stored row keeps code 2.
    EXPECT_EQ(dbk.fnObtenerStatusSincro(QStringLiteral("Id"), 7, kLith, Enum_Acciones::eliminado),
              (StatusSincro{true, 3}));
}

// The insert stores 4, the update turns it into 5, and from 5 a delete is answered with 6.
TEST_F(DBKelmaroRows, ALocalRowBecomesLocalUpdateThenLocalDelete) {
    Row row = lithology(0, 1);
    const qint64 id = dbk.fnInsertarRegistro(kLith, row);
    Row edit{{"Comment", "coarse"}};
    EXPECT_EQ(dbk.fnActualizarRegistro(kLith, edit, QStringLiteral("Id"), id), 1);
    EXPECT_EQ(storedCode(kLith, id).toInt(), 5);
    EXPECT_EQ(dbk.fnObtenerStatusSincro(QStringLiteral("Id"), id, kLith, Enum_Acciones::eliminado),
              (StatusSincro{true, 6}));
}

TEST_F(DBKelmaroRows, UpdatingAnUnknownKeyChangesNothing) {
    stored(kLith, 1, 1);
    Row edit{{"Comment", "x"}};
    EXPECT_EQ(dbk.fnActualizarRegistro(kLith, edit, QStringLiteral("Id"), 77), 0);
    // The map receives a code even though no row was changed: key 77 finds nothing, and a row that
    // is not found counts as local. A caller must therefore go by the returned count, not by the
    // map.
    EXPECT_EQ(edit.value(QStringLiteral("status_sync")).toInt(), 5);
    EXPECT_EQ(storedCode(kLith, 1).toInt(), 1);
    EXPECT_FALSE(rows(kLith).front().value(QStringLiteral("Comment")).isValid());
}

// A NULL code is undecidable, yet the update still goes through. The code is simply left out of
// both the map and the stored row, and the other columns are written.
TEST_F(DBKelmaroRows, UpdatingARowWithoutACodeLeavesItWithout) {
    test::ExpectedErrors expectedErrors(QStringLiteral("fnObtenerStatusSincro[error]"));
    stored(kLith, 1, QVariant());
    Row edit{{"Comment", "x"}};
    EXPECT_EQ(dbk.fnActualizarRegistro(kLith, edit, QStringLiteral("Id"), 1), 1);
    EXPECT_FALSE(edit.contains(QStringLiteral("status_sync")));
    EXPECT_FALSE(storedCode(kLith, 1).isValid());
    EXPECT_EQ(rows(kLith).front().value(QStringLiteral("Comment")).toString(), QStringLiteral("x"));
    // A code the caller gave stays as given when the rule decides none.
    Row withCode{{"Comment", "y"}, {"status_sync", 1}};
    EXPECT_EQ(dbk.fnActualizarRegistro(kLith, withCode, QStringLiteral("Id"), 1), 1);
    EXPECT_EQ(storedCode(kLith, 1).toInt(), 1);
}

// cat_lab has no status_sync column, so adding a code to the map would make the UPDATE fail. The
// undecided answer of the rule keeps it out, and the favourite is stored.
TEST_F(DBKelmaroRows, ACatalogRowWithoutCodesUpdatesItsOwnColumns) {
    test::ExpectedErrors expectedErrors(QStringLiteral("fnObtenerStatusSincro[error]"));
    db()->exec(QStringLiteral("INSERT INTO cat_lab VALUES (3, 'Acme', 0)"));
    Row favourite{{"repetitions", 999}};
    EXPECT_EQ(dbk.fnActualizarRegistro(QStringLiteral("cat_lab"), favourite, QStringLiteral("Id"), 3), 1);
    EXPECT_FALSE(favourite.contains(QStringLiteral("status_sync")));
    EXPECT_EQ(rows(QStringLiteral("cat_lab")).front(),
              (Row{{"Id", qint64(3)}, {"Lab", "Acme"}, {"repetitions", qint64(999)}}));
}

TEST_F(DBKelmaroRows, ReadsARowInColumnOrderByNumberOrDecimalText) {
    db()->exec(QStringLiteral("INSERT INTO tb_collar VALUES (12, 'DH-012', 250.5, 1, 1)"));
    const Row byNumber = dbk.fnObtenerRegistro(QStringLiteral("id"), QStringLiteral("tb_collar"), 12);
    EXPECT_EQ(byNumber.keys(), (QStringList{"id", "HoleId", "Depth", "status", "status_sync"}));
    EXPECT_EQ(byNumber.value(QStringLiteral("HoleId")).toString(), QStringLiteral("DH-012"));
    // The text "12" finds the same row as the number 12, and Row equality also covers the keys. In
    // the next call the column is asked for as "Id", but the key in the result stays "id", as the
    // table spells it.
    EXPECT_EQ(dbk.fnObtenerRegistro(QStringLiteral("id"), QStringLiteral("tb_collar"), QStringLiteral("12")), byNumber);
    EXPECT_EQ(dbk.fnObtenerRegistro(QStringLiteral("Id"), QStringLiteral("tb_collar"), 12), byNumber);
    try {
        dbk.fnObtenerRegistro(QStringLiteral("id"), QStringLiteral("tb_collar"), 13);
        FAIL() << "no row is an error";
    } catch (const DatabaseError& e) {
        // The kind lets a caller tell an absent row from a statement that failed, which carries
        // Kind::Statement.
        EXPECT_EQ(e.kind(), DatabaseError::Kind::NoRow);
    }
}

TEST_F(DBKelmaroRows, AMisspeltColumnIsAnErrorNotAStringLiteral) {
    stored(kLith, 1, 1);
    // With SQLite's double-quote fallback "nosuch" = 'nosuch' would be true and find the row.
    try {
        dbk.fnObtenerRegistro(QStringLiteral("nosuch"), kLith, QStringLiteral("nosuch"));
        FAIL() << "a misspelt column must fail";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.kind(), DatabaseError::Kind::Statement);
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("no such column"))) << e.what();
    }
    Row edit{{"Comment", "x"}};
    // The key column of an update is held to the same rule. Read as a string, 'Idd' = 1 would be
    // false, and the update would quietly change 0 rows instead of failing.
    EXPECT_THROW(dbk.fnActualizarRegistro(kLith, edit, QStringLiteral("Idd"), 1), DatabaseError);
}

// SQLite finds a table by its name in any letter case; so does every operation, and a name in
// other capitals writes the same table.
TEST_F(DBKelmaroRows, FindsTablesInAnyLetterCaseButNoPatternOrView) {
    EXPECT_TRUE(dbk.fnExiste(kLith));
    EXPECT_TRUE(dbk.fnExiste(QStringLiteral("TB_LITHOLOGY")));
    EXPECT_TRUE(dbk.fnExiste(QStringLiteral("Tb_Lithology")));
    // The name is compared as a whole: a percent sign is no wildcard, and the trailing space in
    // the next line makes a different name.
    EXPECT_FALSE(dbk.fnExiste(QStringLiteral("tb_lith%")));
    EXPECT_FALSE(dbk.fnExiste(QStringLiteral("tb_lithology ")));
    db()->exec(QStringLiteral("CREATE VIEW v_lith AS SELECT * FROM tb_lithology"));
    // A view shares its namespace with tables in SQLite, but it must not be reported as one.
    EXPECT_FALSE(dbk.fnExiste(QStringLiteral("v_lith")));
    EXPECT_FALSE(dbk.fnExiste(QStringLiteral("V_LITH")));

    Row row = lithology(0, 1);
    EXPECT_EQ(dbk.fnInsertarRegistro(QStringLiteral("TB_LITHOLOGY"), row), 1);
    EXPECT_EQ(count(kLith), 1);
    EXPECT_EQ(dbk.fnObtnerNuevoId(QStringLiteral("TB_Lithology")), 2);
    Row edit{{"Comment", "coarse"}};
    EXPECT_EQ(dbk.fnActualizarRegistro(QStringLiteral("TB_LITHOLOGY"), edit, QStringLiteral("Id"), 1), 1);
    EXPECT_EQ(storedCode(kLith, 1).toLongLong(), 5);

    // The other way round: a table whose CREATE text spelt it in capitals.
    db()->exec(QStringLiteral("CREATE TABLE \"TB_UPPER\" (Id INTEGER PRIMARY KEY, status_sync INTEGER)"));
    EXPECT_TRUE(dbk.fnExiste(QStringLiteral("tb_upper")));
    // An empty map is enough for an insert, since the operation adds the code and the id itself.
    Row upper;
    EXPECT_EQ(dbk.fnInsertarRegistro(QStringLiteral("tb_upper"), upper), 1);
    EXPECT_EQ(count(QStringLiteral("TB_UPPER")), 1);
}

TEST_F(DBKelmaroRows, EmptiesATableAndSaysWhetherItHeldRows) {
    // False means that there was nothing to delete, not that the call failed. After two rows are
    // stored the same call answers true, and the emptied table still exists.
    EXPECT_FALSE(dbk.fnBorrarTabla(kLith));
    stored(kLith, 1, 1);
    stored(kLith, 2, 4);
    EXPECT_TRUE(dbk.fnBorrarTabla(kLith));
    EXPECT_TRUE(dbk.fnExiste(kLith));
    EXPECT_EQ(count(kLith), 0);
}

TEST_F(DBKelmaroRows, ASqlLookingTableNameOrValueChangesNothingElse) {
    // The quote inside the name would end a quoted identifier early if it were not doubled, and
    // the rest would then be read as SQL.
    const QString weird = QStringLiteral("we\"ird; DROP TABLE tb_collar");
    db()->exec(QStringLiteral("INSERT INTO tb_collar VALUES (1, 'DH-1', 10, 1, 1)"));
    db()->exec(QStringLiteral("CREATE TABLE %1 (Id INTEGER PRIMARY KEY, Comment TEXT, status_sync INTEGER)")
                   .arg(SqliteDb::quoteIdentifier(weird)));
    const QStringList before = schema();
    // Shaped to close a string literal and a VALUES list, so it does harm only if a value is
    // pasted into the statement instead of being bound.
    const QString value = QStringLiteral("'); DROP TABLE tb_collar; --\"");

    EXPECT_TRUE(dbk.fnExiste(weird));
    EXPECT_EQ(dbk.fnObtnerNuevoId(weird), 1);
    Row row{{"Comment", value}};
    EXPECT_EQ(dbk.fnInsertarRegistro(weird, row), 1);
    Row edit{{"Comment", value + value}};
    EXPECT_EQ(dbk.fnActualizarRegistro(weird, edit, QStringLiteral("Id"), 1), 1);
    // The row was inserted with 4 and updated to 5, so the answer 6 shows that its code was read
    // from the oddly named table.
    EXPECT_EQ(dbk.fnObtenerStatusSincro(QStringLiteral("Id"), 1, weird, Enum_Acciones::eliminado),
              (StatusSincro{true, 6}));
    EXPECT_EQ(
        dbk.fnObtenerRegistro(QStringLiteral("Comment"), weird, value + value).value(QStringLiteral("Id")).toInt(), 1);
    // The whole text is compared with Id as one value. It equals no id, so the read ends as an
    // absent row; taken as a condition, it would have matched the row.
    EXPECT_THROW(dbk.fnObtenerRegistro(QStringLiteral("Id"), weird, QStringLiteral("1 OR 1=1; --")), DatabaseError);
    EXPECT_TRUE(dbk.fnBorrarTabla(weird));

    // The snapshot was taken after the odd table was created, so it must still be there, emptied
    // but not dropped.
    EXPECT_EQ(schema(), before);
    EXPECT_EQ(count(QStringLiteral("tb_collar")), 1);
    EXPECT_EQ(count(QStringLiteral("cat_status_sync")), 6);
}

}  // namespace
}  // namespace kelmaro
