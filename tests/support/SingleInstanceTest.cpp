/*
 * Checks that a data folder has one holder at a time: the first claim wins, later ones raise it,
 * and another folder is independent. Several SingleInstance objects in this one process play the
 * separate starts, and destroying one plays the end of its program. The tests run once with a
 * private runtime folder and once with none.
 */
#include "support/KitHarness.h"
#include "support/LeftLock.h"
#include "support/SingleInstance.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace kelmaro {
namespace SingleInstanceCases {

// Gives the permission bits of the path itself, without following a symbolic link: a folder's
// 040700 masked with 0777 gives 0700. A path that cannot be read gives 0, which fails the
// comparison with 0700.
unsigned modeOf(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return 0;
    return st.st_mode & 0777u;
}

// Two runtime settings: the user's private runtime folder, and none (the socket then goes into a
// private folder of the data folder).
class SingleInstanceTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        ASSERT_TRUE(homes_.isValid());
        ASSERT_TRUE(runtime_.isValid());  // made 0700, as a runtime folder is
        oldRuntime_ = qgetenv("XDG_RUNTIME_DIR");
        // qgetenv() returns an empty array for an unset variable and for an empty one alike, so
        // TearDown() needs this flag to restore the right one.
        hadRuntime_ = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
        if (GetParam()) {
            qputenv("XDG_RUNTIME_DIR", runtime_.path().toUtf8());
        } else {
            qunsetenv("XDG_RUNTIME_DIR");
        }
    }
    void TearDown() override {
        if (hadRuntime_) {
            qputenv("XDG_RUNTIME_DIR", oldRuntime_);
        } else {
            qunsetenv("XDG_RUNTIME_DIR");
        }
    }
    QString folder(const char* name) const { return homes_.filePath(QString::fromLatin1(name)); }

private:
    QTemporaryDir homes_;
    QTemporaryDir runtime_;
    QByteArray oldRuntime_;
    bool hadRuntime_ = false;
};

TEST_P(SingleInstanceTest, ALaterStartForTheSameFolderRaisesTheFirstAndAnotherFolderStartsOnItsOwn) {
    SingleInstance first(folder("a"));
    ASSERT_EQ(first.claim(), SingleInstance::Claim::First);
    QSignalSpy raised(&first, &SingleInstance::raiseRequested);
    const QString socket = SingleInstance::socketPathFor(folder("a"));
    ASSERT_TRUE(QFileInfo::exists(socket));
    EXPECT_EQ(modeOf(QFileInfo(socket).absolutePath()), 0700u) << "only this user may reach the socket";
    EXPECT_NE(socket, SingleInstance::socketPathFor(folder("b")));

    // The second pass also shows that the end of a later start leaves the first one's socket in
    // place: the count must go on from 1 to 2.
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        SingleInstance later(folder("a"));
        EXPECT_EQ(later.claim(2000), SingleInstance::Claim::Raised);
        ASSERT_TRUE(test::waitUntil([&] { return raised.count() == start; }));
    }

    SingleInstance elsewhere(folder("b"));
    EXPECT_EQ(elsewhere.claim(), SingleInstance::Claim::First);
    EXPECT_EQ(raised.count(), 2);
}

TEST_P(SingleInstanceTest, TheFolderIsFreeAgainOnceTheFirstHasEnded) {
    {
        // The block ends this start, and its destructor has to remove the socket and release the
        // lock before the checks below.
        SingleInstance first(folder("a"));
        ASSERT_EQ(first.claim(), SingleInstance::Claim::First);
    }
    EXPECT_FALSE(QFileInfo::exists(SingleInstance::socketPathFor(folder("a"))));
    EXPECT_EQ(test::LeftLock::recordedPid(folder("a")), 0) << "a start that let go names no holder";
    SingleInstance next(folder("a"));
    EXPECT_EQ(next.claim(), SingleInstance::Claim::First);
}

// A killed start's lock file names a process id that the system has since given to the process
// now starting: that start takes the folder over, and holds it for real.
TEST_P(SingleInstanceTest, ALockNamingThisProcessFromAStartThatEndedIsTakenOver) {
    using test::LeftLock;
    for (const LeftLock::Form form : {LeftLock::Form::ThisBuild, LeftLock::Form::EarlierBuild}) {
        SCOPED_TRACE(LeftLock::nameOf(form));
        // Each form gets a folder of its own, so the lock of one pass cannot affect the next.
        const QString data = folder(LeftLock::nameOf(form));
        ASSERT_TRUE(LeftLock::plant(data, form));
        ASSERT_EQ(LeftLock::recordedPid(data), QCoreApplication::applicationPid());

        SingleInstance next(data);
        const SingleInstance::Claim claim = next.claim(500);
        EXPECT_EQ(claim, SingleInstance::Claim::First);
        // Skips just this form, so the other is still tested.
        if (claim != SingleInstance::Claim::First) continue;
        EXPECT_EQ(LeftLock::recordedPid(data), QCoreApplication::applicationPid());
        QSignalSpy raised(&next, &SingleInstance::raiseRequested);
        // The recorded id is this process's before and after the takeover, so it proves little
        // alone. A further start being turned into a raise shows that the folder is really held.
        SingleInstance later(data);
        EXPECT_EQ(later.claim(2000), SingleInstance::Claim::Raised);
        EXPECT_TRUE(test::waitUntil([&] { return raised.count() == 1; }));
    }
}

TEST_P(SingleInstanceTest, AFolderThatCannotBeWrittenFailsTheClaim) {
    // With a plain file where the parent folder should be, nothing can be created below it,
    // whatever rights the user running the tests has.
    QFile plain(folder("file"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    SingleInstance blocked(folder("file") + QStringLiteral("/data"));
    EXPECT_EQ(blocked.claim(), SingleInstance::Claim::Failed);
}

INSTANTIATE_TEST_SUITE_P(Runtime, SingleInstanceTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "PrivateRuntimeFolder" : "NoRuntimeFolder"; });

}  // namespace SingleInstanceCases
}  // namespace kelmaro
