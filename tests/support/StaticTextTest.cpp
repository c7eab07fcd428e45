#include "support/StaticText.h"

#include <gtest/gtest.h>
#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>

namespace kelmaro {
namespace StaticTextCases {

// A kept text reads as its Latin-1 source, equal texts share their characters, and copies of
// one share them too, made on any thread.
TEST(StaticText, KeepsOneCopyOfEachTextForGood) {
    const QString id = StaticText::of(QLatin1String("Lith1Abund"));
    EXPECT_EQ(id, QStringLiteral("Lith1Abund"));
    EXPECT_EQ(id.size(), 10);
    const QString again = StaticText::of(QLatin1String("Lith1Abund"));
    EXPECT_EQ(again.constData(), id.constData());
    const QString copy = id;  // NOLINT(performance-unnecessary-copy-initialization): the copy is tested
    EXPECT_EQ(copy.constData(), id.constData());
    EXPECT_NE(StaticText::of(QLatin1String("Lith2Abund")).constData(), id.constData());
    EXPECT_EQ(StaticText::of(QLatin1String("Pe\xf1\xf3n")), QString::fromUtf8("Peñón"));
    EXPECT_TRUE(StaticText::of(QLatin1String("")).isEmpty());

    QFuture<QString> other = QtConcurrent::run([] { return StaticText::of(QLatin1String("Lith1Abund")); });
    EXPECT_EQ(other.result().constData(), id.constData());
    // Changed, a copy gets characters of its own; the kept text stays as it was.
    QString changed = id;
    changed[0] = QLatin1Char('X');
    EXPECT_EQ(StaticText::of(QLatin1String("Lith1Abund")), QStringLiteral("Lith1Abund"));
}

}  // namespace StaticTextCases
}  // namespace kelmaro
