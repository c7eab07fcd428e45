/*
 * Pins down how Row behaves as an ordered set of named values: insertion order, replacement,
 * lookup and equality. Plain lookup by key respects case, whereas the column functions try the
 * exact name, then the name in another case, then a position. Each test builds its own rows, so
 * none depends on another.
 */
#include "support/Row.h"

#include <gtest/gtest.h>

namespace kelmaro {
namespace RowCases {

TEST(Row, KeepsTheOrderInWhichColumnsWereAdded) {
    Row row{{QStringLiteral("zeta"), 1}, {QStringLiteral("Alpha"), 2}, {QStringLiteral("mid"), 3}};
    EXPECT_EQ(row.keys(), (QStringList{QStringLiteral("zeta"), QStringLiteral("Alpha"), QStringLiteral("mid")}));
    // A new key goes to the end, whatever its alphabetical place.
    row.set(QStringLiteral("beta"), 4);
    EXPECT_EQ(row.keyAt(3), QStringLiteral("beta"));
    EXPECT_EQ(row.size(), 4);
}

TEST(Row, ALaterValueForAKeyReplacesTheEarlierInPlace) {
    // The second "Lab" also changes the value's type from number to text, and the key keeps index
    // 0 ahead of "x".
    Row row{{QStringLiteral("Lab"), 7}, {QStringLiteral("x"), 1}, {QStringLiteral("Lab"), QStringLiteral("Acme")}};
    EXPECT_EQ(row.size(), 2);
    EXPECT_EQ(row.keyAt(0), QStringLiteral("Lab"));
    EXPECT_EQ(row.value(QStringLiteral("Lab")).toString(), QStringLiteral("Acme"));
}

TEST(Row, MatchesKeysWithCase) {
    Row row{{QStringLiteral("Id"), 5}, {QStringLiteral("id"), 99}};
    EXPECT_EQ(row.size(), 2);
    EXPECT_EQ(row.value(QStringLiteral("Id")).toInt(), 5);
    EXPECT_EQ(row.value(QStringLiteral("id")).toInt(), 99);
    EXPECT_FALSE(row.contains(QStringLiteral("ID")));
    EXPECT_FALSE(row.value(QStringLiteral("ID")).isValid());
    // The fallback is answered because "ID" matches neither "Id" nor "id" exactly.
    EXPECT_EQ(row.value(QStringLiteral("ID"), 3).toInt(), 3);
}

TEST(Row, ASearchFromAHintFindsWhatAFullSearchFinds) {
    const Row row{{QStringLiteral("a"), 1}, {QStringLiteral("b"), 2}, {QStringLiteral("c"), 3}};
    for (const QString& key : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("B")}) {
        // For three columns the hints run from -1 to 4, covering positions before the start and
        // past the end as well as right and wrong ones. A hint may change where the search begins
        // but not its result, including the -1 for "B", which differs from "b" in case.
        for (int hint = -1; hint <= row.size() + 1; ++hint) {
            EXPECT_EQ(row.indexOf(key, hint), row.indexOf(key)) << key.toStdString() << " from " << hint;
        }
    }
}

TEST(Row, ReadsALayoutsColumnByNameElseByPosition) {
    // The layout puts "Depth" at 1 and "candado" at 3; this table orders its columns otherwise,
    // spells one in capitals and lacks another.
    const Row row{{QStringLiteral("id"), 7},
                  {QStringLiteral("CANDADO"), 1},
                  {QStringLiteral("HoleId"), QStringLiteral("DH-1")},
                  {QStringLiteral("Depth"), 88.5},
                  {QStringLiteral("Extra"), QVariant()}};
    // The first two cases give positions that hold other columns, 1 being "CANDADO" and 3 "Depth",
    // so they fail if position is tried before name. The row has five columns, which makes 4 the
    // last valid position and 5 the first one past the end.
    const struct {
        const char* name;
        int position;
        int expected;
        const char* why;
    } cases[] = {
        {"Depth", 1, 3, "by name, wherever it stands"},
        {"candado", 3, 1, "by name in another case"},
        {"HoleId", -1, 2, "by name without a position"},
        {"DateStart", 4, 4, "no such name: by position"},
        {"DateStart", 0, 0, "no such name: by position, the first"},
        {"DateStart", 5, -1, "no such name, position past the end"},
        {"DateStart", -1, -1, "no such name and no position"},
        {"Extra", 0, 4, "a null value still counts as present"},
    };
    for (const auto& c : cases) {
        // The index is checked as well as the value, since a null "Extra" and a column not found
        // both read as an empty QVariant; only 4 against -1 tells them apart.
        EXPECT_EQ(row.columnIndex(QString::fromLatin1(c.name), c.position), c.expected) << c.why;
        const QVariant expected = c.expected >= 0 ? row.valueAt(c.expected) : QVariant();
        EXPECT_EQ(row.column(QString::fromLatin1(c.name), c.position), expected) << c.why;
    }
    EXPECT_FALSE(Row().column(QStringLiteral("id"), 0).isValid());

    // Where a row holds a name in two cases (a row made by hand can), the exact one wins.
    const Row both{{QStringLiteral("status"), 0}, {QStringLiteral("Status"), 1}};
    // Position 0 and a search that ignores case would both stop at "status", so answering 1 shows
    // that the exact name comes first.
    EXPECT_EQ(both.columnIndex(QStringLiteral("Status"), 0), 1);
    // No exact "STATUS" exists, so the first match in another case is taken, at 0, even though the
    // position given is 1.
    EXPECT_EQ(both.columnIndex(QStringLiteral("STATUS"), 1), 0);
}

TEST(Row, RemovesAndCompares) {
    Row a{{QStringLiteral("a"), 1}, {QStringLiteral("b"), QVariant()}};
    Row b{{QStringLiteral("a"), 1}, {QStringLiteral("b"), QVariant()}};
    EXPECT_EQ(a, b);
    Row reordered{{QStringLiteral("b"), QVariant()}, {QStringLiteral("a"), 1}};
    EXPECT_NE(a, reordered);  // order is part of a row
    EXPECT_TRUE(b.remove(QStringLiteral("b")));
    // Removing an absent key answers false.
    EXPECT_FALSE(b.remove(QStringLiteral("b")));
    EXPECT_NE(a, b);
    // Null and 0 are different values in a row, even though a null converts to 0 when read as a
    // number.
    Row nullVsZero{{QStringLiteral("a"), 1}, {QStringLiteral("b"), 0}};
    EXPECT_NE(a, nullVsZero);
}

}  // namespace
}  // namespace kelmaro
