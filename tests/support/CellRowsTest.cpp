#include "support/CellRows.h"
#include "support/SqliteDb.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>
#include <QPoint>
#include <string>

namespace kelmaro {
namespace CellRowsCases {

// Rows equal value for value and type for type (1 and 1.0 are not the same column value).
void expectSame(const Row& cells, const Row& expected) {
    ASSERT_EQ(cells.keys(), expected.keys());
    EXPECT_EQ(cells, expected);
    for (int c = 0; c < cells.size(); ++c) {
        EXPECT_EQ(cells.valueAt(c).typeId(), expected.valueAt(c).typeId()) << cells.keyAt(c).toStdString();
    }
}

// A row of cells holds what the same Row holds: its columns in order, a later value of a column
// in that column's place, each value of its type.
TEST(CellRows, HoldWhatTheSameRowHolds) {
    const std::string nulInside("nul\0inside", 10);
    const std::vector<Row> rows{
        Row{{"Id", qint64(1)}, {"HoleId", QStringLiteral("DH-1")}, {"Depth", 12.5}, {"Note", QVariant()}},
        // Other columns, in another order; the same name twice; an empty text.
        Row{{"Depth", 0.0}, {"Extra", QStringLiteral("")}, {"Id", qint64(2)}, {"Depth", QStringLiteral("later")}},
        Row{},
        Row{{"Texts", QStringLiteral("Pérez ñandú 測試 \U0001F600")},
            {"Nul", QString::fromUtf8(nulInside.data(), static_cast<qsizetype>(nulInside.size()))}},
        // Values of other types are kept whole.
        Row{{"Small", 5}, {"Flag", true}, {"Blob", QByteArray("\x01\x02")}},
    };
    CellRows cells;
    for (const Row& row : rows) cells.append(row);
    ASSERT_EQ(cells.size(), rows.size());
    for (size_t r = 0; r < rows.size(); ++r) {
        SCOPED_TRACE(r);
        expectSame(cells.toRow(r), rows[r]);
    }
    EXPECT_EQ(cells.value(1, cells.column(QStringLiteral("Depth"))), QVariant(QStringLiteral("later")));
    EXPECT_FALSE(cells.value(0, cells.column(QStringLiteral("Extra"))).isValid());
    EXPECT_EQ(cells.find(2, cells.column(QStringLiteral("Id"))), nullptr);
}

// Rows built value by value from UTF-8 (as an answer is read), many more than one block of cells
// holds and of every width, each keep their own values.
TEST(CellRows, ManyRowsKeepTheirOwnValues) {
    CellRows cells;
    const int count = 3000;
    for (int r = 0; r < count; ++r) {
        cells.beginRow();
        const int width = 1 + r % 37;
        for (int c = 0; c < width; ++c) {
            const std::string name = "c" + std::to_string(c);
            const std::uint32_t column = cells.columnAt(static_cast<size_t>(c), name);
            if (c % 3 == 0) {
                cells.setInteger(column, r * 100 + c);
            } else if (c % 3 == 1) {
                cells.setReal(column, r + c / 8.0);
            } else {
                cells.setText(column, std::string(static_cast<size_t>(r % 50), 'a' + static_cast<char>(c % 26)));
            }
        }
        cells.endRow();
    }
    // A long text, kept apart from the shared blocks.
    cells.beginRow();
    cells.setText(cells.column(std::string_view("long")), std::string(100000, 'z'));
    cells.endRow();

    ASSERT_EQ(cells.size(), static_cast<size_t>(count + 1));
    for (int r = 0; r < count; ++r) {
        const int width = 1 + r % 37;
        ASSERT_EQ(cells.cellCount(static_cast<size_t>(r)), static_cast<std::uint32_t>(width)) << r;
        const Row row = cells.toRow(static_cast<size_t>(r));
        for (int c = 0; c < width; ++c) {
            ASSERT_EQ(row.keyAt(c), QStringLiteral("c%1").arg(c)) << r;
            const QVariant expected = c % 3 == 0   ? QVariant::fromValue<qint64>(r * 100 + c)
                                      : c % 3 == 1 ? QVariant(r + c / 8.0)
                                                   : QVariant(QString(r % 50, QChar('a' + c % 26)));
            ASSERT_EQ(row.valueAt(c), expected) << r << " " << c;
            ASSERT_EQ(row.valueAt(c).typeId(), expected.typeId()) << r << " " << c;
        }
    }
    EXPECT_EQ(cells.toRow(static_cast<size_t>(count)).valueAt(0).toString(), QString(100000, QChar('z')));
}

// Rows moved keep their cells and their serial; what is left behind is new rows of their own.
TEST(CellRows, MovedRowsKeepTheirSerialAndLeaveNewRowsBehind) {
    CellRows first;
    first.append(Row{{"a", qint64(1)}, {"b", QStringLiteral("text")}});
    const std::uint64_t serial = first.serial();
    CellRows moved(std::move(first));
    EXPECT_EQ(moved.serial(), serial);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved.value(0, moved.column(QStringLiteral("b"))), QVariant(QStringLiteral("text")));
    EXPECT_NE(first.serial(), serial);  // NOLINT(bugprone-use-after-move): what is left is tested
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(first.columnCount(), 0u);
    CellRows assigned;
    assigned = std::move(moved);
    EXPECT_EQ(assigned.serial(), serial);
    EXPECT_EQ(assigned.toRow(0), (Row{{"a", qint64(1)}, {"b", QStringLiteral("text")}}));
    EXPECT_NE(moved.serial(), serial);  // NOLINT(bugprone-use-after-move)
}

class CellRowsInsertTest : public test::TempHome {
protected:
    std::shared_ptr<SqliteDb> db() { return SqliteDb::open(home() + QStringLiteral("/data/cells.db")); }

    void insertAll(SqliteDb& d, const QString& table, const CellRows& rows) {
        for (size_t r = 0; r < rows.size(); ++r) {
            d.insertRow(table, rows, rows.cells(r), rows.cellCount(r), SqliteDb::Conflict::Replace);
        }
    }

    QStringList stored(SqliteDb& d, const QString& table) {
        QStringList out;
        for (const Row& row :
             d.query(QStringLiteral("SELECT id, typeof(x), substr(x, 1, 20), typeof(y), y FROM %1 ORDER BY id")
                         .arg(table))) {
            QStringList fields;
            for (const auto& [key, value] : row) fields << (value.isValid() ? value.toString() : QStringLiteral("-"));
            out << fields.join(QLatin1Char(':'));
        }
        return out;
    }
};

// Rows of cells land as Rows do: each value in its column and storage class, texts exactly as
// written, whichever rows, tables and statements come between them.
TEST_F(CellRowsInsertTest, StoreEachValueInItsColumnAndClass) {
    auto d = db();
    d->exec(QStringLiteral("CREATE TABLE a (id INTEGER PRIMARY KEY, x, y)"));
    d->exec(QStringLiteral("CREATE TABLE b (id INTEGER PRIMARY KEY, x, y)"));
    CellRows one;
    one.append(Row{{"id", qint64(1)}, {"x", QStringLiteral("línea ñ 日本語")}, {"y", 2.5}});
    one.append(Row{{"y", QVariant()}, {"x", QStringLiteral("")}, {"id", qint64(2)}});  // other order
    one.append(Row{{"id", qint64(3)}, {"x", true}, {"y", QByteArray("\x01")}});        // kept whole
    one.append(Row{{"id", qint64(4)}, {"x", QString(CellRows::kLongestText + 1, QChar('q'))}});
    // Other rows whose first columns have the same numbers but other names.
    CellRows other;
    other.append(Row{{"x", QStringLiteral("x first")}, {"id", qint64(5)}, {"y", qint64(7)}});
    d->transaction([&] {
        insertAll(*d, QStringLiteral("a"), one);
        insertAll(*d, QStringLiteral("a"), other);
        d->insertRow(QStringLiteral("b"), Row{{"id", 1}, {"x", QStringLiteral("a Row")}});
        insertAll(*d, QStringLiteral("b"), other);
        d->exec(QStringLiteral(R"(INSERT INTO "a" ("id","x","y") VALUES (?,?,?))"), {6, QStringLiteral("exec"), 1});
        insertAll(*d, QStringLiteral("a"), one);  // again, replacing
    });
    const QStringList a = stored(*d, QStringLiteral("a"));
    ASSERT_EQ(a.size(), 6);
    EXPECT_EQ(a[0], QStringLiteral("1:text:línea ñ 日本語:real:2.5"));  // under 20 characters
    EXPECT_EQ(a[1], QStringLiteral("2:text::null:-"));
    EXPECT_EQ(a[2], QStringLiteral("3:integer:1:blob:\x01"));
    EXPECT_EQ(a[3], QStringLiteral("4:text:qqqqqqqqqqqqqqqqqqqq:null:-"));
    EXPECT_EQ(d->query(QStringLiteral("SELECT length(x) FROM a WHERE id = 4")).front().valueAt(0).toLongLong(),
              qint64(CellRows::kLongestText + 1));
    EXPECT_EQ(a[4], QStringLiteral("5:text:x first:integer:7"));
    EXPECT_EQ(a[5], QStringLiteral("6:text:exec:integer:1"));
    EXPECT_EQ(stored(*d, QStringLiteral("b")),
              (QStringList{QStringLiteral("1:text:a Row:null:-"), QStringLiteral("5:text:x first:integer:7")}));
}

TEST_F(CellRowsInsertTest, AFailedInsertNamesItsStatement) {
    auto d = db();
    d->exec(QStringLiteral("CREATE TABLE a (id INTEGER PRIMARY KEY, x, y)"));
    CellRows rows;
    rows.append(Row{{"id", qint64(1)}, {"x", QStringLiteral("one")}});
    rows.append(Row{{"id", qint64(1)}, {"x", QStringLiteral("again")}});
    rows.append(Row{{"id", qint64(2)}, {"x", QVariant::fromValue(QPoint(1, 2))}});
    d->insertRow(QStringLiteral("a"), rows, rows.cells(0), rows.cellCount(0));
    try {
        d->insertRow(QStringLiteral("a"), rows, rows.cells(1), rows.cellCount(1));
        FAIL() << "a second row of id 1 went in";
    } catch (const DatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find(R"(cannot run [INSERT OR ABORT INTO "a" ("id","x") VALUES (?,?)])"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_THROW(d->insertRow(QStringLiteral("a"), rows, rows.cells(2), rows.cellCount(2)), DatabaseError);
    EXPECT_EQ(stored(*d, QStringLiteral("a")), QStringList{QStringLiteral("1:text:one:null:-")});
}

}  // namespace CellRowsCases
}  // namespace kelmaro
