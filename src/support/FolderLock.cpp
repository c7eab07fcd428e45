#include "support/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
#include <cerrno>

namespace kelmaro {

namespace {

int openLockFile(const QByteArray& name) {
    int fd = -1;
    do {
        // Created for the user alone; a link planted in its place is never followed.
        fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool isRegularFile(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

int lockWithoutWaiting(int fd) {
    int result = 0;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    return result == 0 ? 0 : errno;
}

// The record is for people only: a record that cannot be written leaves the lock as good.
void record(int fd, const QByteArray& text) {
    if (::ftruncate(fd, 0) != 0 || text.isEmpty()) return;
    [[maybe_unused]] const ssize_t written = ::pwrite(fd, text.constData(), static_cast<size_t>(text.size()), 0);
}

}  // namespace

FolderLock::FolderLock(QString path) : path_(std::move(path)) {}

FolderLock::~FolderLock() {
    unlock();
}

FolderLock::Result FolderLock::tryLock() {
    if (fd_ >= 0) return Result::Taken;
    const int fd = openLockFile(QFile::encodeName(path_));
    if (fd < 0) return Result::Failed;
    if (!isRegularFile(fd)) {
        ::close(fd);
        return Result::Failed;
    }
    const int error = lockWithoutWaiting(fd);
    if (error != 0) {
        ::close(fd);
        return error == EWOULDBLOCK ? Result::Held : Result::Failed;
    }
    fd_ = fd;
    record(fd_, QByteArray::number(::getpid()) + '\n');
    return Result::Taken;
}

void FolderLock::unlock() {
    if (fd_ < 0) return;
    // Emptied while still held: a process id in the file means a holder that did not let go.
    record(fd_, {});
    ::close(fd_);  // the kernel drops the lock with the last descriptor of the open file
    fd_ = -1;
}

}  // namespace kelmaro
