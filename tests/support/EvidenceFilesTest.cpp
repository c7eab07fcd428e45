// The photographs' copies on disk: their names, the copy itself and the removal.
#include "support/EvidenceFiles.h"
#include "support/EvidenceHome.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <chrono>
#include <sys/stat.h>
#include <thread>

namespace kelmaro::test {
namespace EvidenceFilesCases {

// A fixed time, so that the expected names can be written out in full.
constexpr qint64 kMicros = 1718000000123456;

struct NameCase {
    const char* holeId;
    const char* chosen;
    const char* expected;
};

class CopyName : public ::testing::TestWithParam<NameCase> {};

// The name is built from the strings alone; none of the chosen paths needs to exist.
TEST_P(CopyName, IsTheReducedHoleIdTheTimeAndTheExtension) {
    const NameCase& c = GetParam();
    const QString name = EvidenceFiles::copyName(QString::fromUtf8(c.holeId), QString::fromUtf8(c.chosen), kMicros);
    EXPECT_EQ(name, QString::fromUtf8(c.expected));
    // Whatever the HoleId, the name is one plain component.
    EXPECT_FALSE(name.contains(QLatin1Char('/')));
    EXPECT_FALSE(name.contains(QLatin1Char('\\')));
    EXPECT_FALSE(name.contains(QLatin1Char(':')));
    EXPECT_FALSE(name.startsWith(QLatin1Char('.')));
}

// The extension is what follows the last dot of the last path component: x.tar.gz gives gz, while
// dir.v1/file, .bashrc and a trailing dot give none. In "odd.j p/g" the last component is just g,
// so it has none either, but "odd.j$p%g" keeps its letters and gives jpg. A hole id loses dots,
// separators, colons, blanks and wildcards but keeps accented letters, - and _. One with nothing
// left still gives a valid name that starts with the underscore.
INSTANTIATE_TEST_SUITE_P(
    Names, CopyName,
    ::testing::Values(
        NameCase{"DDH-001", "/media/card/DCIM/IMG_12.JPG", "DDH-001_1718000000123456.JPG"},
        NameCase{"RC_22", "photo.png", "RC_22_1718000000123456.png"}, NameCase{"A", "/tmp/noext", "A_1718000000123456"},
        NameCase{"A", "/home/geo/.bashrc", "A_1718000000123456"},
        NameCase{"A", "/tmp/x.tar.gz", "A_1718000000123456.gz"},
        NameCase{"A", "/tmp/dir.v1/file", "A_1718000000123456"}, NameCase{"A", "/tmp/trailing.", "A_1718000000123456"},
        NameCase{"A", "/tmp/odd.j p/g", "A_1718000000123456"},
        NameCase{"A", "/tmp/odd.j$p%g", "A_1718000000123456.jpg"}, NameCase{"A", "", "A_1718000000123456"},
        NameCase{"../evil", "a.jpg", "evil_1718000000123456.jpg"}, NameCase{"a/b", "a.jpg", "ab_1718000000123456.jpg"},
        NameCase{"C:x", "a.jpg", "Cx_1718000000123456.jpg"},
        NameCase{"..\\..\\Windows\\x", "a.jpg", "Windowsx_1718000000123456.jpg"},
        NameCase{"DDH 01\t\n*?", "a.jpg", "DDH01_1718000000123456.jpg"},
        NameCase{"Perú-7", "a.jpg", "Perú-7_1718000000123456.jpg"}, NameCase{"", "a.jpg", "_1718000000123456.jpg"},
        NameCase{"../", "a.jpg", "_1718000000123456.jpg"}));

struct InsideCase {
    const char* relative;  // below the home folder
    bool inside;
};

// TempHome already brings the GoogleTest fixture, so the parameter is added through
// WithParamInterface; TestWithParam would bring a second fixture base.
class IsInside : public TempHome, public ::testing::WithParamInterface<InsideCase> {};

TEST_P(IsInside, ResolvesDotsBeforeDeciding) {
    const QString folder = home() + QStringLiteral("/Documents/Kelmaro");
    ASSERT_TRUE(QDir().mkpath(folder));
    // This neighbour's name begins with the folder's own name, so a comparison of the bare text
    // prefix would wrongly take its files as inside.
    ASSERT_TRUE(QDir().mkpath(home() + QStringLiteral("/Documents/KelmaroOther")));
    const QString path = home() + QLatin1Char('/') + QString::fromUtf8(GetParam().relative);
    // The files themselves are never created, so the answer has to hold for paths that do not
    // exist.
    EXPECT_EQ(EvidenceFiles::isInside(folder, path), GetParam().inside) << path.toStdString();
}

// Inside means strictly below: the folder itself is not inside, with or without a final slash.
// Dots count only after they are resolved, so Kelmaro/./a.jpg is inside, while
// Kelmaro/sub/../../a.jpg ends up in Documents and is not.
INSTANTIATE_TEST_SUITE_P(
    Paths, IsInside,
    ::testing::Values(InsideCase{"Documents/Kelmaro/a.jpg", true}, InsideCase{"Documents/Kelmaro/sub/a.jpg", true},
                      InsideCase{"Documents/Kelmaro/./a.jpg", true}, InsideCase{"Documents/Kelmaro/../a.jpg", false},
                      InsideCase{"Documents/Kelmaro/sub/../../a.jpg", false},
                      InsideCase{"Documents/KelmaroOther/a.jpg", false}, InsideCase{"Documents/Kelmaro", false},
                      InsideCase{"Documents/Kelmaro/", false}, InsideCase{"a.jpg", false}));

class EvidenceCopy : public EvidenceHome {};

TEST_F(EvidenceCopy, StaysInTheDocumentsFolderWithTheSourcesBytes) {
    QByteArray bytes;
    // The length is odd, 3145745 bytes, so a copy made in blocks of a power of two ends on a
    // partial block. Since 31 and 256 share no factor, each run of 256 bytes holds every byte
    // value, zero included.
    for (int i = 0; i < 3 * 1024 * 1024 + 17; ++i) bytes.append(static_cast<char>(i * 31 % 256));
    const QString source = writeFile(QStringLiteral("IMG_12.JPG"), bytes);
    // The ids reduce to DDH-001, evil, ab and Cx. They differ from each other, so the four copies
    // get four names even if they were made in the same microsecond.
    for (const char* holeId : {"DDH-001", "../evil", "a/b", "C:x"}) {
        const EvidenceFiles::CopyResult copy = EvidenceFiles().copy(source, QString::fromUtf8(holeId));
        ASSERT_TRUE(copy.ok) << holeId << ": " << copy.error.toStdString();
        // Compares the parent folder exactly, which also rules out a copy in a subfolder, as an
        // unreduced a/b would give.
        EXPECT_EQ(QFileInfo(copy.path).absolutePath(), QFileInfo(documents()).absoluteFilePath()) << holeId;
        EXPECT_TRUE(copy.path.startsWith(documents() + QLatin1Char('/'))) << copy.path.toStdString();
        // The capital JPG of the source must survive in the copy's name.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("/[A-Za-z0-9_-]*_\\d+\\.JPG$")).match(copy.path).hasMatch())
            << copy.path.toStdString();
        EXPECT_EQ(bytesOf(copy.path), bytes) << holeId;
    }
    EXPECT_EQ(documentNames().size(), 4);
    EXPECT_EQ(bytesOf(source), bytes) << "the chosen file stays as it was";
    EXPECT_FALSE(QFileInfo::exists(home() + QStringLiteral("/Documents/evil_1")));
}

TEST_F(EvidenceCopy, NeverOverwritesAFileOfTheSameName) {
    const QString source = writeFile(QStringLiteral("new.jpg"), "new bytes");
    ASSERT_TRUE(QDir().mkpath(documents()));
    // The names the first two tries would take are already there.
    const QString taken1 = documents() + QStringLiteral("/DDH_100.jpg");
    const QString taken2 = documents() + QStringLiteral("/DDH_101.jpg");
    for (const QString& taken : {taken1, taken2}) {
        QFile file(taken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("older photograph");
    }
    // The clock is replaced by one that stands still at 100, so the first name tried is known:
    // DDH_100.jpg.
    const EvidenceFiles files(documents(), [] { return qint64(100); });
    const EvidenceFiles::CopyResult copy = files.copy(source, QStringLiteral("DDH"));
    ASSERT_TRUE(copy.ok) << copy.error.toStdString();
    // 100 and 101 are taken, so the number goes up by one for each try until 102 is free.
    EXPECT_EQ(copy.path, documents() + QStringLiteral("/DDH_102.jpg"));
    EXPECT_EQ(bytesOf(taken1), QByteArray("older photograph"));
    EXPECT_EQ(bytesOf(taken2), QByteArray("older photograph"));
    EXPECT_EQ(bytesOf(copy.path), QByteArray("new bytes"));
}

TEST_F(EvidenceCopy, TwoCopiesAtTheSameMomentGetTwoNames) {
    const QString source = writeFile(QStringLiteral("a.png"), "x");
    // With the clock fixed at 5, the second copy finds A_5.png taken by the first and moves on to
    // A_6.png.
    const EvidenceFiles files(documents(), [] { return qint64(5); });
    const auto first = files.copy(source, QStringLiteral("A"));
    const auto second = files.copy(source, QStringLiteral("A"));
    ASSERT_TRUE(first.ok && second.ok);
    EXPECT_NE(first.path, second.path);
    EXPECT_EQ(documentNames(), (QStringList{QStringLiteral("A_5.png"), QStringLiteral("A_6.png")}));
}

TEST_F(EvidenceCopy, AnUnusableSourceCopiesNothingAndSaysWhy) {
    ASSERT_TRUE(QDir().mkpath(home() + QStringLiteral("/folder.jpg")));
    const QString unreadable = writeFile(QStringLiteral("locked.jpg"), "secret");
    // Leaves the owner write permission alone, so that opening the file for reading fails for an
    // ordinary user.
    ASSERT_TRUE(QFile::setPermissions(unreadable, QFileDevice::WriteOwner));
    struct Source {
        QString path;
        const char* why;
    };
    // `why` only labels a failed check; the text of the copy's own error is not compared, just
    // required to be there.
    std::vector<Source> sources = {
        {QString(), "empty path"},
        {home() + QStringLiteral("/missing.jpg"), "missing file"},
        {home() + QStringLiteral("/folder.jpg"), "a folder"},
    };
    // A superuser reads it all the same.
    if (QFile probe(unreadable); !probe.open(QIODevice::ReadOnly))
        sources.push_back({unreadable, "no read permission"});
    for (const Source& s : sources) {
        const EvidenceFiles::CopyResult copy = EvidenceFiles().copy(s.path, QStringLiteral("DDH-1"));
        EXPECT_FALSE(copy.ok) << s.why;
        EXPECT_FALSE(copy.error.isEmpty()) << s.why;
        EXPECT_TRUE(copy.path.isEmpty()) << s.why;
    }
    // A refused source must leave no file behind, not even an empty or partial one.
    EXPECT_TRUE(documentNames().isEmpty());
}

TEST_F(EvidenceCopy, ASourceWhoseBytesComeLateIsCopiedWhole) {
    // A pipe says it is at its end before its writer has written: the copy must wait for the
    // bytes instead of storing an empty photograph.
    const QString pipe = home() + QStringLiteral("/late.jpg");
    // A named pipe stands in for a source whose content is still arriving when the copy opens it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QByteArray bytes(70000, 'x');
    // Opening a pipe for writing blocks until a reader opens the other end. The writer therefore
    // needs its own thread, or the test would stop before it reached the copy.
    std::thread writer([&] {
        QFile out(pipe);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // The first 100 bytes go out alone and the other 69900 follow after a pause, so a copy
        // that stops at the first gap comes out short. The flush is needed because QFile buffers:
        // without it both parts could leave together.
        out.write(bytes.left(100));
        out.flush();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        out.write(bytes.mid(100));
    });
    const EvidenceFiles::CopyResult copy = EvidenceFiles().copy(pipe, QStringLiteral("DDH-1"));
    // Joined before the first ASSERT, which returns on failure: destroying a thread that is still
    // joinable ends the process.
    writer.join();
    ASSERT_TRUE(copy.ok) << copy.error.toStdString();
    EXPECT_EQ(bytesOf(copy.path), bytes);
}

// Goes through all four outcomes in an order that matters: the copy has to exist for Removed and
// has to be gone for AlreadyGone.
TEST_F(EvidenceCopy, RemovesOnlyInsideTheDocumentsFolder) {
    const QString source = writeFile(QStringLiteral("a.jpg"), "x");
    const EvidenceFiles files;
    const QString copy = files.copy(source, QStringLiteral("A")).path;
    ASSERT_FALSE(copy.isEmpty());
    ASSERT_TRUE(QDir().mkpath(documents() + QStringLiteral("/folder")));

    EXPECT_EQ(files.remove(source).outcome, EvidenceFiles::RemoveOutcome::Outside);
    EXPECT_TRUE(QFileInfo::exists(source));
    // The path begins with the documents folder but climbs out of it, so it must be judged after
    // the dots are resolved.
    EXPECT_EQ(files.remove(documents() + QStringLiteral("/../a.jpg")).outcome, EvidenceFiles::RemoveOutcome::Outside);
    // A folder inside is within bounds but is not a file to remove: the outcome is Failed, not
    // Outside, and the folder stays.
    EXPECT_EQ(files.remove(documents() + QStringLiteral("/folder")).outcome, EvidenceFiles::RemoveOutcome::Failed);
    EXPECT_TRUE(QFileInfo(documents() + QStringLiteral("/folder")).isDir());

    EXPECT_EQ(files.remove(copy).outcome, EvidenceFiles::RemoveOutcome::Removed);
    EXPECT_FALSE(QFileInfo::exists(copy));
    // Removing the same copy again is told apart from a failure, so a caller can treat a file that
    // is already gone as done.
    EXPECT_EQ(files.remove(copy).outcome, EvidenceFiles::RemoveOutcome::AlreadyGone);
}

// The dots are not the only way out: a link inside the folder can lead elsewhere, so the real
// location of the file has to decide.
TEST_F(EvidenceCopy, ALinkOutOfTheFolderDoesNotCountAsInside) {
    const QString outside = home() + QStringLiteral("/outside");
    ASSERT_TRUE(QDir().mkpath(outside));
    const QString victim = writeFile(QStringLiteral("outside/victim.jpg"), "keep me");
    ASSERT_TRUE(QDir().mkpath(documents()));
    // QFile::link takes the target first and the link's own path second.
    ASSERT_TRUE(QFile::link(outside, documents() + QStringLiteral("/linked")));
    const EvidenceFiles::RemoveResult removed =
        EvidenceFiles().remove(documents() + QStringLiteral("/linked/victim.jpg"));
    // As text, the path lies below the documents folder; through the link it is
    // outside/victim.jpg. The outcome alone would not show that the file survived, hence the check
    // of its bytes.
    EXPECT_EQ(removed.outcome, EvidenceFiles::RemoveOutcome::Outside);
    EXPECT_EQ(bytesOf(victim), QByteArray("keep me"));
}

}  // namespace
}  // namespace kelmaro::test
