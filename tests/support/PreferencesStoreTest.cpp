#include "support/MemoryTokenStore.h"
#include "support/PreferencesStore.h"
#include "support/TempHome.h"

#include <qcoro/qcorotask.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace kelmaro {
namespace PreferencesStoreCases {

class PreferencesStoreTest : public test::TempHome {};

TEST_F(PreferencesStoreTest, LivesUnderTheHomeFolderAndKeepsJsonTextsWhole) {
    EXPECT_TRUE(PreferencesStore::filePath().startsWith(home() + QLatin1Char('/')));
    const QString userInfo = QStringLiteral(
        R"({"id":"7","name":"Ana","last_name":"Pérez, \"la geóloga\"","company":"A; B = C @x","email":"a@b.test"})");
    ASSERT_TRUE(PreferencesStore().setString(PreferencesStore::kUserInfo, userInfo));

    PreferencesStore later;
    EXPECT_TRUE(later.contains(QStringLiteral("userInfo")));
    EXPECT_EQ(later.getString(QStringLiteral("userInfo")), userInfo);
    EXPECT_EQ(later.getString(QStringLiteral("absent")), QString());
    EXPECT_TRUE(QFile::exists(PreferencesStore::filePath()));
}

TEST_F(PreferencesStoreTest, FollowsAChangedHomeAtOnce) {
    ASSERT_TRUE(PreferencesStore().setString(QStringLiteral("userInfo"), QStringLiteral("first")));
    QTemporaryDir other;
    ASSERT_TRUE(other.isValid());
    const QByteArray mine = qgetenv("HOME");
    qputenv("HOME", other.path().toUtf8());
    EXPECT_TRUE(PreferencesStore::filePath().startsWith(other.path()));
    EXPECT_FALSE(PreferencesStore().contains(QStringLiteral("userInfo")));
    qputenv("HOME", mine);
    EXPECT_EQ(PreferencesStore().getString(QStringLiteral("userInfo")), QStringLiteral("first"));
}

TEST_F(PreferencesStoreTest, RefusesToHoldTheToken) {
    EXPECT_FALSE(PreferencesStore().setString(QStringLiteral("token"), QStringLiteral("12|secret=")));
    EXPECT_FALSE(PreferencesStore().contains(QStringLiteral("token")));
}

TEST_F(PreferencesStoreTest, ClearAllForgetsEveryEntryAndTheToken) {
    auto tokens = test::MemoryTokenStore::install(QStringLiteral("12|secret="));
    {
        PreferencesStore store;
        ASSERT_TRUE(store.setString(QStringLiteral("userInfo"), QStringLiteral("{}")));
        ASSERT_TRUE(store.setString(QStringLiteral("other"), QStringLiteral("x")));
    }
    EXPECT_TRUE(QCoro::waitFor(PreferencesStore::clearAll()));
    PreferencesStore after;
    EXPECT_FALSE(after.contains(QStringLiteral("userInfo")));
    EXPECT_FALSE(after.contains(QStringLiteral("other")));
    EXPECT_EQ(tokens->token(), QString());
}

TEST_F(PreferencesStoreTest, ClearAllKeepsThePreferencesWhenTheTokenRemains) {
    auto tokens = test::MemoryTokenStore::install(QStringLiteral("12|secret="));
    tokens->setFailClears(true);
    ASSERT_TRUE(PreferencesStore().setString(QStringLiteral("userInfo"), QStringLiteral("{}")));
    EXPECT_FALSE(QCoro::waitFor(PreferencesStore::clearAll()));
    // Still signed in whole: the next start opens the home shell with its user.
    EXPECT_EQ(tokens->token(), QStringLiteral("12|secret="));
    EXPECT_EQ(PreferencesStore().getString(QStringLiteral("userInfo")), QStringLiteral("{}"));
}

}  // namespace
}  // namespace kelmaro
