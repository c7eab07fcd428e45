#pragma once

#include <QString>

namespace kelmaro {

// An exclusive lock on a file that the kernel holds for the open file itself (flock): it ends the
// moment its holder ends, however it ends (killed, crashed, the power lost). Nothing written in
// the file decides who holds it, so a process id left there by a killed start, even one that the
// system has since handed to the process now starting (a sandbox's own process ids), never keeps
// a start out. The holder records its process id in the file for whoever reads it, and empties
// it when it lets go. The file itself is never removed: a start that opened it just before would
// then lock a file that no later start sees.
class FolderLock {
public:
    enum class Result {
        Taken,   // this object holds the lock
        Held,    // another open of the file holds it (another process, or another object)
        Failed,  // the file cannot be opened or locked
    };

    explicit FolderLock(QString path);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Takes the lock without waiting; Taken again when this object holds it already.
    Result tryLock();
    bool isLocked() const { return fd_ >= 0; }
    void unlock();

    const QString& path() const { return path_; }

private:
    QString path_;
    int fd_ = -1;
};

}  // namespace kelmaro
