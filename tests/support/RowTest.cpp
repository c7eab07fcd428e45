#include "support/Row.h"

#include <gtest/gtest.h>

namespace kelmaro {
namespace RowCases {

TEST(Row, KeepsTheOrderInWhichColumnsWereAdded) {
    Row row{{QStringLiteral("zeta"), 1}, {QStringLiteral("Alpha"), 2}, {QStringLiteral("mid"), 3}};
    EXPECT_EQ(row.keys(), (QStringList{QStringLiteral("zeta"), QStringLiteral("Alpha"), QStringLiteral("mid")}));
    row.set(QStringLiteral("beta"), 4);
    EXPECT_EQ(row.keyAt(3), QStringLiteral("beta"));
    EXPECT_EQ(row.size(), 4);
}

TEST(Row, ALaterValueForAKeyReplacesTheEarlierInPlace) {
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
    EXPECT_EQ(row.value(QStringLiteral("ID"), 3).toInt(), 3);
}

TEST(Row, ASearchFromAHintFindsWhatAFullSearchFinds) {
    const Row row{{QStringLiteral("a"), 1}, {QStringLiteral("b"), 2}, {QStringLiteral("c"), 3}};
    for (const QString key : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("B")}) {
        for (int hint = -1; hint <= row.size() + 1; ++hint) {
            EXPECT_EQ(row.indexOf(key, hint), row.indexOf(key)) << key.toStdString() << " from " << hint;
        }
    }
}

TEST(Row, RemovesAndCompares) {
    Row a{{QStringLiteral("a"), 1}, {QStringLiteral("b"), QVariant()}};
    Row b{{QStringLiteral("a"), 1}, {QStringLiteral("b"), QVariant()}};
    EXPECT_EQ(a, b);
    Row reordered{{QStringLiteral("b"), QVariant()}, {QStringLiteral("a"), 1}};
    EXPECT_NE(a, reordered);  // order is part of a row
    EXPECT_TRUE(b.remove(QStringLiteral("b")));
    EXPECT_FALSE(b.remove(QStringLiteral("b")));
    EXPECT_NE(a, b);
    Row nullVsZero{{QStringLiteral("a"), 1}, {QStringLiteral("b"), 0}};
    EXPECT_NE(a, nullVsZero);
}

}  // namespace
}  // namespace kelmaro
