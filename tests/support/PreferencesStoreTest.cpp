/*
 * Checks the preferences file and its tie to the token store: entries survive from one store
 * object to the next, the token is kept out, and signing out clears both or neither. Each test
 * runs in a temporary home, since the file's path follows HOME. The sign-out tests put a
 * MemoryTokenStore in place and steer its clear() to succeed, fail or answer late. The last tests
 * read the permission bits from disk, with the umask lifted so that it cannot hide a mode that is
 * too wide.
 */
#include "support/ExpectedErrors.h"
#include "support/MemoryTokenStore.h"
#include "support/PreferencesStore.h"
#include "support/ShortSignOutLimit.h"
#include "support/TempHome.h"

#include <qcoro/qcorotask.h>
#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

namespace kelmaro {
namespace PreferencesStoreCases {

class PreferencesStoreTest : public test::TempHome {};

// Answers the permission bits alone, without the file type. A path that cannot be read gives 0,
// which no test expects, so a missing file fails the comparison. lstat() looks at a symbolic link
// itself, not at its target.
unsigned modeOf(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return 0;
    return st.st_mode & 0777u;
}

// No umask narrows what is created while it lives: only the modes asked for count.
class NoUmask {
public:
    // umask() sets the mask for the whole process and returns the old one, which has to be kept
    // for the destructor. Under a mask of 0077 a folder asked for as 0777 would come out as 0700
    // and pass unnoticed.
    NoUmask() : old_(::umask(0)) {}
    ~NoUmask() { ::umask(old_); }
    NoUmask(const NoUmask&) = delete;
    NoUmask& operator=(const NoUmask&) = delete;

private:
    mode_t old_;
};

QString preferencesFolder() {
    return QFileInfo(PreferencesStore::filePath()).absolutePath();
}

TEST_F(PreferencesStoreTest, LivesUnderTheHomeFolderAndKeepsJsonTextsWhole) {
    EXPECT_TRUE(PreferencesStore::filePath().startsWith(home() + QLatin1Char('/')));
    // Quotes, commas, semicolons, equals signs, an at sign and accented letters can all have a
    // meaning or need escaping in a settings file, so the text must come back unchanged through a
    // second store.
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
    // From here to the restoring qputenv() there are only EXPECT checks. An ASSERT would leave the
    // test early, with HOME still pointing at a folder about to be removed.
    qputenv("HOME", other.path().toUtf8());
    EXPECT_TRUE(PreferencesStore::filePath().startsWith(other.path()));
    EXPECT_FALSE(PreferencesStore().contains(QStringLiteral("userInfo")));
    qputenv("HOME", mine);
    EXPECT_EQ(PreferencesStore().getString(QStringLiteral("userInfo")), QStringLiteral("first"));
}

TEST_F(PreferencesStoreTest, RefusesToHoldTheToken) {
    test::ExpectedErrors expectedErrors(QStringLiteral("belongs in the token store"));
    EXPECT_FALSE(PreferencesStore().setString(QStringLiteral("token"), QStringLiteral("12|secret=")));
    EXPECT_FALSE(PreferencesStore().contains(QStringLiteral("token")));
}

TEST_F(PreferencesStoreTest, ClearAllForgetsEveryEntryAndTheToken) {
    // The guard has to stay in scope: when it goes, the previous token store comes back and
    // clearAll() would no longer reach this one.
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

// A token store that answers after the sign-out stopped waiting: the first answer was "still
// signed in", and only a late "cleared" changes that, removing the preferences then.
TEST_F(PreferencesStoreTest, ClearAllCompletesWhenTheStoreForgetsTheTokenLate) {
    test::ExpectedErrors expectedErrors(QStringLiteral("the token store did not answer; still signed in"));
    const test::ShortSignOutLimit shortLimit(std::chrono::milliseconds(50));
    struct Case {
        const char* name;
        bool storeRefuses;
    };
    // Both cases time out alike at first; they differ in what the store answers once it is
    // released.
    for (const Case c : {Case{"forgets late", false}, Case{"refuses late", true}}) {
        SCOPED_TRACE(c.name);
        auto tokens = test::MemoryTokenStore::install(QStringLiteral("12|secret="));
        tokens->setFailClears(c.storeRefuses);
        // Keeps clear() waiting past the 50 ms limit, so clearAll() has to answer false while the
        // clear is still pending.
        tokens->holdClears();
        ASSERT_TRUE(PreferencesStore().setString(QStringLiteral("userInfo"), QStringLiteral("{}")));
        int lateCalls = 0;
        EXPECT_FALSE(QCoro::waitFor(PreferencesStore::clearAll([&lateCalls] { ++lateCalls; })));
        EXPECT_TRUE(tokens->clearWaiting());
        EXPECT_TRUE(PreferencesStore().contains(QStringLiteral("userInfo")));

        tokens->releaseClears();
        // qWaitFor() runs the event loop, which the held clear needs in order to go on; a plain
        // sleep would block it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !tokens->clearWaiting(); }, 3000));
        QCoreApplication::processEvents();
        // The callback runs once, and only if the token went after all. On a late refusal it stays
        // silent, and the token and the preferences both remain.
        EXPECT_EQ(lateCalls, c.storeRefuses ? 0 : 1);
        EXPECT_EQ(tokens->token().isEmpty(), !c.storeRefuses);
        EXPECT_EQ(PreferencesStore().contains(QStringLiteral("userInfo")), c.storeRefuses);
    }
}

// The file holds the user's name, e-mail and company. Whichever write makes it first, it is 0600
// in a 0700 folder, and stays so through the rewrites that follow.
TEST_F(PreferencesStoreTest, TheFileAndItsFolderAreTheUsersAloneWhateverTheUmask) {
    const NoUmask noUmask;
    // Three ways to make the file for the first time. remove() and clear() have nothing to delete
    // here, yet must leave a file with the right mode.
    const std::pair<const char*, std::function<bool(PreferencesStore&)>> firstWrites[] = {
        {"set",
         [](PreferencesStore& store) { return store.setString(PreferencesStore::kUserInfo, QStringLiteral("{}")); }},
        {"remove", [](PreferencesStore& store) { return store.remove(QStringLiteral("userInfo")); }},
        {"clear", [](PreferencesStore& store) { return store.clear(); }},
    };
    for (const auto& [name, firstWrite] : firstWrites) {
        SCOPED_TRACE(name);
        // Without this the second and third writes would find the file and folder of the first and
        // test nothing about creation.
        ASSERT_TRUE(QDir(home() + QStringLiteral("/.config")).removeRecursively());
        {
            PreferencesStore store;
            ASSERT_TRUE(firstWrite(store));
        }
        EXPECT_EQ(modeOf(preferencesFolder()), 0700u);
        EXPECT_EQ(modeOf(PreferencesStore::filePath()), 0600u);

        const QString userInfo = QStringLiteral(R"({"name":"Ana","email":"ana@example.test","company":"Minera"})");
        ASSERT_TRUE(PreferencesStore().setString(PreferencesStore::kUserInfo, userInfo));
        ASSERT_TRUE(PreferencesStore().setString(QStringLiteral("other"), QStringLiteral("x")));
        // A rewrite may replace the file by a new one, which would not take over the old mode by
        // itself.
        EXPECT_EQ(modeOf(PreferencesStore::filePath()), 0600u) << "a rewrite keeps the mode";
        EXPECT_EQ(PreferencesStore().getString(PreferencesStore::kUserInfo), userInfo);
        // The exact list shows that the rewrites leave no second file behind; Hidden is needed for
        // names that start with a dot to be seen.
        EXPECT_EQ(QDir(preferencesFolder()).entryList(QDir::Files | QDir::Hidden), QStringList({"Kelmaro.ini"}));
    }
}

// An earlier build left them open to all: the next store that reads them narrows both.
TEST_F(PreferencesStoreTest, AFileAndFolderLeftWideAreNarrowedAtTheirNextRead) {
    const NoUmask noUmask;
    ASSERT_TRUE(QDir().mkpath(preferencesFolder()));
    // Written by hand, not through a store, because a store would narrow the modes before the test
    // could widen them.
    QFile old(PreferencesStore::filePath());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("[General]\nuserInfo=\"{}\"\n");
    old.close();
    // Set explicitly, so the starting modes are known whatever the creation calls asked for.
    ASSERT_EQ(::chmod(QFile::encodeName(preferencesFolder()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(PreferencesStore::filePath()).constData(), 0644), 0);

    // A read alone must narrow both, so it has to come before the modes are checked.
    EXPECT_EQ(PreferencesStore().getString(PreferencesStore::kUserInfo), QStringLiteral("{}"));
    EXPECT_EQ(modeOf(preferencesFolder()), 0700u);
    EXPECT_EQ(modeOf(PreferencesStore::filePath()), 0600u);
}

}  // namespace PreferencesStoreCases
}  // namespace kelmaro
