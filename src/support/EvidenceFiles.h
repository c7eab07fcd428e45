#pragma once

#include <QString>
#include <functional>

namespace kelmaro {

// The photographs of evidence on disk: the copies kept in the application's documents folder,
// their names, and their removal. A copy's name is "<HoleId>_<microseconds><extension>" with the
// HoleId reduced to letters, digits, '-' and '_' and the extension to letters and digits, so no
// HoleId (typed by a user or sent by a server) can steer a copy out of the folder. A copy never
// replaces an existing file, and only files inside the folder are ever removed. The folder is
// private (0700) and so is every copy (0600), whatever the umask; a copy is on the disk, its bytes
// and its name, before copy() answers, so a row registered after it never names an empty file.
//
// The operations touch nothing but the file system, so they may run on a worker thread.
class EvidenceFiles {
public:
    // Microseconds since 1970-01-01 00:00 UTC.
    using Clock = std::function<qint64()>;
    // Puts a written copy on the disk: its open file and the folder that holds its name; false
    // when the disk did not take it.
    using Flush = std::function<bool(int fileDescriptor, const QString& folder)>;

    struct CopyResult {
        bool ok = false;
        QString path;   // the copy's full path (folder, "/", name) when ok
        QString error;  // why nothing was copied, when not ok
    };

    enum class RemoveOutcome {
        Removed,      // the file was there and is gone now
        AlreadyGone,  // no file at the path: nothing changed
        Outside,      // the path lies outside the documents folder: refused, nothing changed
        Failed,       // the file is there but could not be removed
    };
    struct RemoveResult {
        RemoveOutcome outcome = RemoveOutcome::Failed;
        QString error;  // for Failed
    };

    // `<DocumentsLocation>/Kelmaro`.
    static QString documentsFolder();
    static qint64 nowMicros();

    // The HoleId as it goes into a name: only its letters, digits, '-' and '_'.
    static QString holeIdPart(const QString& holeId);
    // The extension of a file's name (its last path component): from its last dot to the end,
    // the dot included, keeping only letters and digits after it; empty when the name has no dot,
    // only a leading one, or nothing usable after the dot.
    static QString extensionOf(const QString& chosenPath);
    // "<holeIdPart>_<micros><extension>".
    static QString copyName(const QString& holeId, const QString& chosenPath, qint64 micros);
    // True when the path names an entry of the folder or of a folder below it, after resolving
    // "..", "." and links of the folders on the way.
    static bool isInside(const QString& folder, const QString& path);

    // fsync of the file, then of the folder.
    static bool flushToDisk(int fileDescriptor, const QString& folder);
    // The flush that new instances take: flushToDisk unless another was put in place (a test
    // that watches the order of a copy and its registration); null puts flushToDisk back. Only
    // on the window's thread.
    static Flush defaultFlush();
    static void setDefaultFlush(Flush flush);

    explicit EvidenceFiles(QString folder = documentsFolder(), Clock clock = nowMicros, Flush flush = defaultFlush());

    const QString& folder() const { return folder_; }

    // Copies the chosen file's bytes unchanged into the folder (created when missing, narrowed to
    // 0700) under a new name for the collar, as a 0600 file flushed to the disk. When a file of that
    // name exists the time is moved on by a microsecond until the name is free; an existing file is
    // never written. A failed copy (a failed flush too) leaves no file.
    CopyResult copy(const QString& chosenPath, const QString& holeId) const;
    // Removes the file at the path when it lies inside the folder.
    RemoveResult remove(const QString& path) const;

private:
    QString folder_;
    Clock clock_;
    Flush flush_;
};

}  // namespace kelmaro
