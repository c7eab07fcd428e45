// A second start of the application for the same user: it must not open the database that the
// first one writes. The application runs as its own processes here, each on the home folder of
// its test, so that runs side by side never share a data folder.
#include "support/KitHarness.h"
#include "support/LeftLock.h"
#include "support/SingleInstance.h"
#include "support/SqliteDb.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <iostream>
#include <memory>

namespace kelmaro::test {
namespace SecondStartCases {

const QString kRaisedHere = QStringLiteral("another start for this data folder brought this window to the front");

// One start of the application, its console kept as it comes.
struct App {
    std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
    QString console;

    QString read() {
        console += QString::fromUtf8(process->readAllStandardError());
        return console;
    }
    bool running() const { return process->state() == QProcess::Running; }
    ~App() {
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished(30000);
        }
    }
};

// This test process's XDG_RUNTIME_DIR while it lives, for a start made in the test itself.
class RuntimeFolderHere {
public:
    explicit RuntimeFolderHere(const QString& folder)
        : old_(qgetenv("XDG_RUNTIME_DIR")), had_(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) {
        qputenv("XDG_RUNTIME_DIR", folder.toUtf8());
    }
    ~RuntimeFolderHere() {
        if (had_) {
            qputenv("XDG_RUNTIME_DIR", old_);
        } else {
            qunsetenv("XDG_RUNTIME_DIR");
        }
    }
    RuntimeFolderHere(const RuntimeFolderHere&) = delete;
    RuntimeFolderHere& operator=(const RuntimeFolderHere&) = delete;

private:
    QByteArray old_;
    bool had_;
};

class SecondStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        ASSERT_TRUE(runtime_.isValid());  // 0700, as the user's runtime folder is
    }

    // Where the application keeps its data with HOME at the test's home and no XDG folders.
    QString dataFolder() const { return home_.path() + QStringLiteral("/.local/share/Kelmaro/Kelmaro"); }
    QString databasePath() const { return dataFolder() + QStringLiteral("/databases/kelmaro_db.db"); }
    QString runtimeFolder() const { return runtime_.path(); }

    std::unique_ptr<App> launch() const {
        auto app = std::make_unique<App>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home_.path());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        // Neither the person's own folders nor their secret store.
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "DBUS_SESSION_BUS_ADDRESS"})
            environment.remove(QString::fromLatin1(name));
        app->process->setProcessEnvironment(environment);
        app->process->setProgram(QStringLiteral(KELMARO_APP_BINARY));
        app->process->start();
        EXPECT_TRUE(app->process->waitForStarted(30000));
        return app;
    }

    // The start is up: it holds the lock, listens, and its start-up page has opened the database.
    bool upAndRunning(App& app) const {
        return waitUntil([&] { return !app.running() || QFileInfo::exists(databasePath()); }, 60000) && app.running();
    }

    static qint64 lockHolder(const QString& folder) { return LeftLock::recordedPid(folder); }

    static ino_t inodeOf(const QString& path) {
        struct stat st {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
    }

    // Runs a later start to its end; answers how long it ran.
    static qint64 runToEnd(App& app) {
        QElapsedTimer clock;
        clock.start();
        EXPECT_TRUE(waitUntil([&] { return !app.running(); }, 60000)) << "the second start kept running";
        app.read();
        return clock.elapsed();
    }

private:
    QTemporaryDir home_;
    QTemporaryDir runtime_;
};

TEST_F(SecondStartTest, ASecondStartRaisesTheFirstWindowAndEndsWhileTheFirstKeepsItsDatabase) {
    std::unique_ptr<App> first = launch();
    ASSERT_TRUE(upAndRunning(*first)) << first->read().toStdString();
    const ino_t database = inodeOf(databasePath());

    std::unique_ptr<App> second = launch();
    const qint64 ms = runToEnd(*second);
    std::cout << "the second start ended after " << ms << " ms\n";
    EXPECT_LT(ms, 15000);
    EXPECT_EQ(second->process->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->process->exitCode(), 0) << second->console.toStdString();
    EXPECT_TRUE(second->console.contains(QStringLiteral("Kelmaro is already running for ") + dataFolder() +
                                         QStringLiteral(": its window was brought to the front")))
        << second->console.toStdString();
    EXPECT_TRUE(waitUntil([&] { return first->read().contains(kRaisedHere); }, 30000)) << first->console.toStdString();

    EXPECT_TRUE(first->running());
    EXPECT_EQ(lockHolder(dataFolder()), first->process->processId());
    EXPECT_EQ(inodeOf(databasePath()), database) << "the database is still the one the first opened";
    EXPECT_TRUE(
        QDir(QFileInfo(databasePath()).absolutePath()).entryList({QStringLiteral("*.bak*")}, QDir::Files).isEmpty());
    first->process->kill();
    first->process->waitForFinished(30000);
    auto db = SqliteDb::open(databasePath());
    EXPECT_EQ(db->query(QStringLiteral("PRAGMA integrity_check")).front().valueAt(0).toString(), QStringLiteral("ok"));
    EXPECT_TRUE(db->tableExists(QStringLiteral("cat_status_sync")));
    SqliteDb::closeAll();
}

TEST_F(SecondStartTest, ALockLeftByAKilledStartIsTakenOver) {
    {
        std::unique_ptr<App> killed = launch();
        ASSERT_TRUE(upAndRunning(*killed)) << killed->read().toStdString();
        killed->process->kill();
        ASSERT_TRUE(killed->process->waitForFinished(30000));
    }
    ASSERT_NE(lockHolder(dataFolder()), 0) << "the killed start left its lock behind";

    std::unique_ptr<App> next = launch();
    const qint64 pid = next->process->processId();
    ASSERT_TRUE(waitUntil([&] { return !next->running() || lockHolder(dataFolder()) == pid; }, 60000));
    ASSERT_TRUE(next->running()) << next->read().toStdString();

    // It holds the folder for real: a start after it is sent to its window.
    std::unique_ptr<App> third = launch();
    runToEnd(*third);
    EXPECT_EQ(third->process->exitCode(), 0) << third->console.toStdString();
    EXPECT_TRUE(waitUntil([&] { return next->read().contains(kRaisedHere); }, 30000)) << next->console.toStdString();
    EXPECT_TRUE(next->running());
}

// The running start's lock file is made to name this test process, as a pid that came again
// would: the kernel's lock, not the name, keeps the folder, so the test's own start is sent to
// the running window and the running start keeps its database.
TEST_F(SecondStartTest, ALiveHolderKeepsTheFolderWhateverItsLockFileNames) {
    std::unique_ptr<App> first = launch();
    ASSERT_TRUE(upAndRunning(*first)) << first->read().toStdString();
    const ino_t database = inodeOf(databasePath());
    const RuntimeFolderHere runtime(runtimeFolder());

    int raises = 0;
    for (const LeftLock::Form form : {LeftLock::Form::ThisBuild, LeftLock::Form::EarlierBuild}) {
        SCOPED_TRACE(LeftLock::nameOf(form));
        ASSERT_TRUE(LeftLock::plant(dataFolder(), form));
        ASSERT_EQ(lockHolder(dataFolder()), QCoreApplication::applicationPid());
        SingleInstance starting(dataFolder());
        EXPECT_EQ(starting.claim(), SingleInstance::Claim::Raised);
        ++raises;
        EXPECT_TRUE(waitUntil([&] { return first->read().count(kRaisedHere) == raises; }, 30000))
            << first->console.toStdString();
    }
    EXPECT_TRUE(first->running());
    EXPECT_EQ(inodeOf(databasePath()), database);
}

// Here the test holds the folder itself: the later start reaches it and ends before it has made
// so much as the databases folder.
TEST_F(SecondStartTest, ASecondStartOpensNoDatabase) {
    const RuntimeFolderHere runtime(runtimeFolder());
    SingleInstance holder(dataFolder());
    ASSERT_EQ(holder.claim(), SingleInstance::Claim::First);
    QSignalSpy raised(&holder, &SingleInstance::raiseRequested);
    std::unique_ptr<App> second = launch();
    runToEnd(*second);
    EXPECT_EQ(second->process->exitCode(), 0) << second->console.toStdString();
    EXPECT_TRUE(waitUntil([&] { return raised.count() == 1; }));
    EXPECT_FALSE(QFileInfo::exists(dataFolder() + QStringLiteral("/databases")));
}

}  // namespace SecondStartCases
}  // namespace kelmaro::test
