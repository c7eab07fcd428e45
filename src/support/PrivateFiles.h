#pragma once

#include <QByteArray>
#include <QString>

namespace kelmaro {

// Files and folders that only the user may read: the token, the database and its backups. A file
// made here is private from the moment it exists (created with mode 0600, never wider, whatever
// the umask), so no other user can open it in the moment before it would have been narrowed.
class PrivateFiles {
public:
    PrivateFiles() = delete;

    // Makes the folder (its missing parents as usual, the folder itself with mode 0700); an
    // existing folder is narrowed to 0700. False when it cannot be made or narrowed.
    static bool ensureFolder(const QString& path);
    // Makes a missing folder with mode 0700 (its missing parents as usual) and leaves an existing
    // one as it is: for folders that may be shared ones. False when it cannot be made.
    static bool makeFolder(const QString& path);
    // Creates the file empty with mode 0600 when it does not exist; an existing one is narrowed.
    static bool createFile(const QString& path);
    // Narrows an existing file to 0600 (group and others lose every right); true when it is absent.
    static bool narrow(const QString& path);
    // Replaces the file's content whole: written to a new 0600 file beside it, put on disk, then
    // renamed into place, so the file holds the old text or the new one and is never wider.
    static bool writeWhole(const QString& path, const QByteArray& bytes);
    // Removes the new copies that whole writes of the file left beside it when they were stopped
    // before their rename (the process killed, the power lost). The file itself stays. False when
    // one of them remains.
    static bool removeLeftovers(const QString& path);
};

}  // namespace kelmaro
