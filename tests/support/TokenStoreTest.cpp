#include "support/KeychainTokenStore.h"
#include "support/MemoryTokenStore.h"
#include "support/PreferencesStore.h"
#include "support/TempHome.h"

#include <qcoro/qcorotask.h>
#include <sys/stat.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kelmaro {
namespace TokenStoreCases {

// The file's mode bits as the system has them (Qt also reports the current user's access).
unsigned modeOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return 0;
    return st.st_mode & 0777u;
}

class TokenStoreTest : public test::TempHome {
protected:
    static KeychainTokenStore fileOnly() {
        KeychainTokenStore::Options options;
        options.useKeychain = false;
        return KeychainTokenStore(options);
    }
};

const QString kToken = QStringLiteral("12|Ab=cd+/é\u00e9 x");

TEST_F(TokenStoreTest, FileFallbackIsReadableByTheUserAloneAndKeepsTheTokenExactly) {
    KeychainTokenStore store = fileOnly();
    EXPECT_EQ(QCoro::waitFor(store.read()), QString());

    ASSERT_TRUE(QCoro::waitFor(store.write(kToken)));
    const QString path = KeychainTokenStore::fallbackFilePath();
    EXPECT_TRUE(path.startsWith(home() + QLatin1Char('/')));
    EXPECT_EQ(modeOf(path), 0600u);
    EXPECT_EQ(QCoro::waitFor(store.read()), kToken);

    // A file someone widened is narrowed again when the token is next written.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
    ASSERT_TRUE(QCoro::waitFor(store.write(QStringLiteral("next"))));
    EXPECT_EQ(modeOf(path), 0600u);
    EXPECT_EQ(QCoro::waitFor(store.read()), QStringLiteral("next"));

    EXPECT_TRUE(QCoro::waitFor(store.clear()));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(QCoro::waitFor(store.read()), QString());
}

// Whatever the umask, the file is never wider than 0600, not even while it is being written,
// and its folder is 0700 (narrowed again when someone widened it).
TEST_F(TokenStoreTest, TheFileAndItsFolderAreTheUsersAloneWhateverTheUmask) {
    const mode_t oldMask = ::umask(0);
    KeychainTokenStore store = fileOnly();
    const QString path = KeychainTokenStore::fallbackFilePath();
    const QString folder = QFileInfo(path).absolutePath();
    ASSERT_FALSE(QFileInfo::exists(folder));
    EXPECT_TRUE(QCoro::waitFor(store.write(kToken)));
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(modeOf(path), 0600u);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList({"token"}));

    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    EXPECT_TRUE(QCoro::waitFor(store.write(QStringLiteral("next"))));
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(modeOf(path), 0600u);
    EXPECT_EQ(QCoro::waitFor(store.read()), QStringLiteral("next"));
    ::umask(oldMask);
}

// A write killed between its new copy and the rename leaves "token.XXXXXX" beside the file, the
// token in it. Signing out removes those too, with or without a token file, and nothing else.
TEST_F(TokenStoreTest, ClearingRemovesTheCopiesThatKilledWritesLeft) {
    for (const bool withFile : {true, false}) {
        SCOPED_TRACE(withFile ? "beside a token file" : "without a token file");
        KeychainTokenStore store = fileOnly();
        const QString path = KeychainTokenStore::fallbackFilePath();
        QDir folder = QFileInfo(path).absoluteDir();
        if (withFile) {
            ASSERT_TRUE(QCoro::waitFor(store.write(kToken)));
        } else {
            ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
        }
        const QStringList leftovers = {QStringLiteral("token.Ab3xY9"), QStringLiteral("token.000000")};
        const QStringList others = {QStringLiteral("token.bak"),     QStringLiteral("token.Ab3xY"),
                                    QStringLiteral("token.Ab3xY9z"), QStringLiteral("token.Ab-xY9"),
                                    QStringLiteral("tokens.Ab3xY9"), QStringLiteral("other.Ab3xY9")};
        for (const QString& name : leftovers + others) {
            QFile file(folder.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("12|half-written");
        }

        EXPECT_TRUE(QCoro::waitFor(store.clear()));
        QStringList expected = others;
        expected.sort();
        EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
        EXPECT_EQ(QCoro::waitFor(store.read()), QString());
        ASSERT_TRUE(folder.removeRecursively());
    }
}

TEST_F(TokenStoreTest, NeverWritesThePreferencesFile) {
    ASSERT_TRUE(QCoro::waitFor(fileOnly().write(kToken)));
    QFile preferences(PreferencesStore::filePath());
    if (preferences.open(QIODevice::ReadOnly)) {
        EXPECT_FALSE(preferences.readAll().contains("12|Ab"));
    }
}

// With the system's secret store where one answers (the token then never reaches a file), else
// the file; either way the token reads back and clearing forgets it. A service of its own keeps
// the user's real entry out of reach. The system store belongs to the person running the tests,
// so this runs only when KELMARO_TEST_SYSTEM_SECRET_STORE=1 asks for it; every other test uses
// the file-only store or the in-memory one.
TEST_F(TokenStoreTest, SystemStoreOrItsFallbackRoundTrips) {
    if (qEnvironmentVariable("KELMARO_TEST_SYSTEM_SECRET_STORE") != QLatin1String("1")) {
        GTEST_SKIP() << "set KELMARO_TEST_SYSTEM_SECRET_STORE=1 to test the system's secret store";
    }
    KeychainTokenStore::Options options;
    options.service = QStringLiteral("Kelmaro-test-%1").arg(QCoreApplication::applicationPid());
    options.keychainTimeout = std::chrono::milliseconds(10000);
    KeychainTokenStore store(options);
    ASSERT_TRUE(QCoro::waitFor(store.write(kToken)));
    EXPECT_EQ(QCoro::waitFor(store.read()), kToken);
    const QString path = KeychainTokenStore::fallbackFilePath();
    if (QFile::exists(path)) {
        EXPECT_EQ(modeOf(path), 0600u);
    }
    EXPECT_TRUE(QCoro::waitFor(store.clear()));
    EXPECT_EQ(QCoro::waitFor(store.read()), QString());
}

TEST_F(TokenStoreTest, TestsCanPutAnotherStoreInPlace) {
    const std::shared_ptr<TokenStore> system = TokenStore::instance();
    {
        auto memory = test::MemoryTokenStore::install(QStringLiteral("t"));
        EXPECT_EQ(TokenStore::instance().get(), &*memory);
        EXPECT_EQ(QCoro::waitFor(TokenStore::instance()->read()), QStringLiteral("t"));
    }
    EXPECT_EQ(TokenStore::instance(), system);
}

}  // namespace
}  // namespace kelmaro
