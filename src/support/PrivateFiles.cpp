#include "support/PrivateFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <cstdlib>

namespace kelmaro {

namespace {

constexpr mode_t kFolderMode = 0700;
constexpr mode_t kFileMode = 0600;
// What mkstemp replaces in a whole write's new copy: "<name>.XXXXXX", six letters or digits.
constexpr char kCopySuffix[] = ".XXXXXX";
constexpr int kCopyLetters = static_cast<int>(sizeof kCopySuffix) - 2;  // less the dot and the closing zero

QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

// Narrows a file or folder to `mode` when it grants more; never widens. True when it already was.
bool narrowTo(const QByteArray& path, mode_t mode) {
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0) return errno == ENOENT;
    if (S_ISLNK(st.st_mode)) return false;  // a link planted in its place is never followed
    if ((st.st_mode & 0777) == ((st.st_mode & 0777) & mode)) return true;
    return ::chmod(path.constData(), st.st_mode & 0777 & mode) == 0;
}

bool writeAll(int fd, const QByteArray& bytes) {
    const char* at = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, at, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        at += written;
        left -= written;
    }
    return true;
}

}  // namespace

bool PrivateFiles::makeFolder(const QString& path) {
    const QFileInfo info(path);
    if (info.isDir()) return true;
    if (!QDir().mkpath(info.absolutePath())) return false;
    if (::mkdir(native(info.absoluteFilePath()).constData(), kFolderMode) == 0) return true;
    return errno == EEXIST && QFileInfo(path).isDir();
}

bool PrivateFiles::ensureFolder(const QString& path) {
    return makeFolder(path) && narrowTo(native(QFileInfo(path).absoluteFilePath()), kFolderMode);
}

bool PrivateFiles::createFile(const QString& path) {
    const QByteArray name = native(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, kFileMode);
    if (fd >= 0) return ::close(fd) == 0;
    return errno == EEXIST && narrowTo(name, kFileMode);
}

bool PrivateFiles::narrow(const QString& path) {
    return narrowTo(native(path), kFileMode);
}

bool PrivateFiles::writeWhole(const QString& path, const QByteArray& bytes) {
    const QFileInfo info(path);
    // mkstemp creates its file with mode 0600 and O_EXCL, under a name nobody can have taken.
    QByteArray temp = native(info.absoluteFilePath()) + kCopySuffix;
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fchmod(fd, kFileMode) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temp.constData(), native(info.absoluteFilePath()).constData()) == 0;
    if (!ok) {
        ::unlink(temp.constData());
        return false;
    }
    // The rename itself reaches the disk with its folder.
    const int folder = ::open(native(info.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

bool PrivateFiles::removeLeftovers(const QString& path) {
    const QFileInfo info(path);
    const QRegularExpression copy(QLatin1Char('^') + QRegularExpression::escape(info.fileName()) +
                                  QStringLiteral("\\.[A-Za-z0-9]{%1}$").arg(kCopyLetters));
    bool removed = true;
    QDirIterator entries(info.absolutePath(), QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        const QString name = entries.next();
        if (!copy.match(entries.fileName()).hasMatch()) continue;
        // unlink, not a follow: a link in that name goes, never what it points to.
        if (::unlink(native(name).constData()) != 0 && errno != ENOENT) removed = false;
    }
    return removed;
}

}  // namespace kelmaro
