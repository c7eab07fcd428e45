#include "support/PrivateFiles.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace kelmaro {
namespace PrivateFilesCases {

unsigned modeOf(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return 0;
    return st.st_mode & 0777u;
}

// No umask to narrow what a file is created with: only the mode asked for at creation counts.
class PrivateFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        oldMask_ = ::umask(0);
    }
    void TearDown() override { ::umask(oldMask_); }
    QString at(const QString& name) const { return dir_.filePath(name); }
    QString folder() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    mode_t oldMask_ = 0;
};

TEST_F(PrivateFilesTest, AFileIsTheUsersAloneFromItsCreation) {
    ASSERT_TRUE(PrivateFiles::createFile(at("new.db")));
    EXPECT_EQ(modeOf(at("new.db")), 0600u);
    EXPECT_EQ(QFileInfo(at("new.db")).size(), 0);

    // An existing file is narrowed, never widened.
    for (const unsigned mode : {0666u, 0400u}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(::chmod(QFile::encodeName(at("new.db")).constData(), mode), 0);
        ASSERT_TRUE(PrivateFiles::createFile(at("new.db")));
        EXPECT_EQ(modeOf(at("new.db")), mode & 0600u);
    }
    EXPECT_TRUE(PrivateFiles::narrow(at("absent")));
    EXPECT_FALSE(QFile::exists(at("absent")));
}

TEST_F(PrivateFilesTest, AWholeWriteReplacesTheFileAndNeverReachesAWiderOne) {
    // Someone made the old copy readable by all and holds it open.
    QFile old(at("token"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    ASSERT_EQ(::chmod(QFile::encodeName(at("token")).constData(), 0666), 0);
    const int reader = ::open(QFile::encodeName(at("token")).constData(), O_RDONLY);
    ASSERT_GE(reader, 0);

    ASSERT_TRUE(PrivateFiles::writeWhole(at("token"), "secret"));
    EXPECT_EQ(modeOf(at("token")), 0600u);
    QFile now(at("token"));
    ASSERT_TRUE(now.open(QIODevice::ReadOnly));
    EXPECT_EQ(now.readAll(), QByteArray("secret"));
    char seen[16] = {};
    EXPECT_EQ(::read(reader, seen, sizeof seen), 3);
    EXPECT_STREQ(seen, "old") << "what the open reader sees never becomes the new text";
    ::close(reader);
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden), QStringList({"token"})) << "no copy left beside it";

    // A write that cannot be made fails and leaves nothing behind.
    EXPECT_FALSE(PrivateFiles::writeWhole(at("absent/token"), "other"));
    EXPECT_FALSE(QFileInfo::exists(at("absent")));
}

// The copies that stopped whole writes leave go; the file, other names and what a link in a
// copy's name points to stay.
TEST_F(PrivateFilesTest, TheCopiesOfStoppedWholeWritesAreRemoved) {
    ASSERT_TRUE(PrivateFiles::writeWhole(at("token"), "secret"));
    QByteArray copy = QFile::encodeName(at("token")) + ".XXXXXX";
    const int fd = ::mkstemp(copy.data());  // what a write stopped before its rename leaves
    ASSERT_GE(fd, 0);
    ::close(fd);
    ASSERT_TRUE(PrivateFiles::writeWhole(at("outside"), "keep"));
    ASSERT_EQ(
        ::symlink(QFile::encodeName(at("outside")).constData(), QFile::encodeName(at("token.L1nk00")).constData()), 0);
    ASSERT_TRUE(PrivateFiles::writeWhole(at("token.Ab3xY9.db"), "other"));

    EXPECT_TRUE(PrivateFiles::removeLeftovers(at("token")));
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name),
              QStringList({"outside", "token", "token.Ab3xY9.db"}));
    EXPECT_TRUE(PrivateFiles::removeLeftovers(at("absent/token"))) << "a folder that is not there holds none";
}

TEST_F(PrivateFilesTest, AFolderIsMadeOrNarrowedTo0700) {
    ASSERT_TRUE(PrivateFiles::ensureFolder(at("a/b/private")));
    EXPECT_EQ(modeOf(at("a/b/private")), 0700u);

    ASSERT_EQ(::chmod(QFile::encodeName(at("a/b/private")).constData(), 0755), 0);
    ASSERT_TRUE(PrivateFiles::ensureFolder(at("a/b/private")));
    EXPECT_EQ(modeOf(at("a/b/private")), 0700u);

    // A folder that may be a shared one is made private when new and otherwise left alone.
    ASSERT_TRUE(PrivateFiles::makeFolder(at("made")));
    EXPECT_EQ(modeOf(at("made")), 0700u);
    ASSERT_EQ(::chmod(QFile::encodeName(at("made")).constData(), 0755), 0);
    ASSERT_TRUE(PrivateFiles::makeFolder(at("made")));
    EXPECT_EQ(modeOf(at("made")), 0755u);
}

}  // namespace PrivateFilesCases
}  // namespace kelmaro
