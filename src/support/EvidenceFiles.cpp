/*
 * Copies a chosen file into one folder under a name made of a hole id and a time in microseconds,
 * and removes files from that folder. A copy opens the source, creates a new private file, streams
 * the data and pushes it to the disk, and reports success only after all of that. Both copying and
 * removing first test that the path they would change lies inside the folder. The clock and the
 * flush step are functions handed to the constructor.
 */
#include "support/EvidenceFiles.h"

#include "support/PrivateFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <chrono>

namespace kelmaro {

namespace {

// Bytes read per step, 1 MiB, so a large file is not held in memory whole.
constexpr qint64 kChunk = 1 << 20;
// Names tried before a copy gives up: each try moves the time on by one microsecond.
constexpr int kNameTries = 1000;

#ifdef Q_OS_WIN
constexpr Qt::CaseSensitivity kPathCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity kPathCase = Qt::CaseSensitive;
#endif

// The folder's path with its links resolved, or its cleaned absolute path while it does not exist.
QString resolvedFolder(const QString& folder) {
    const QFileInfo info(folder);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

EvidenceFiles::CopyResult copyFailed(const QString& error) {
    return EvidenceFiles::CopyResult{false, QString(), error};
}

EvidenceFiles::Flush& flushInUse() {
    static EvidenceFiles::Flush flush;
    return flush;
}

// A new file only the user may read, created so whatever the umask: -1 when the name is taken or
// the file cannot be made (errno says which).
int createPrivate(const QString& path) {
    // O_EXCL makes the open fail on a name already taken, even by a link to nothing, so an
    // existing file is not overwritten. O_CLOEXEC keeps the descriptor from programs this process
    // starts.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                          S_IRUSR | S_IWUSR);
    if (fd < 0) return -1;
    // The umask can only have narrowed it; this makes it exactly 0600.
    if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0) {
        // Saved because close and unlink may change errno, which the caller reads.
        const int error = errno;
        ::close(fd);
        ::unlink(QFile::encodeName(path).constData());
        errno = error;
        return -1;
    }
    return fd;
}

}  // namespace

QString EvidenceFiles::documentsFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/Kelmaro");
}

qint64 EvidenceFiles::nowMicros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

// Drops blanks, dots and separators, so "DH 12/A" becomes "DH12A" and the id cannot add a folder
// to the path. Different ids can give the same part, and an id without a usable character gives an
// empty one.
QString EvidenceFiles::holeIdPart(const QString& holeId) {
    QString part;
    part.reserve(holeId.size());
    for (const QChar c : holeId) {
        if (c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_')) part.append(c);
    }
    return part;
}

QString EvidenceFiles::extensionOf(const QString& chosenPath) {
    const QString name = QFileInfo(chosenPath).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A name without a dot (-1) or with only a leading one (0), such as ".photo", has no
    // extension. "a.tar.gz" gives ".gz", and "photo." gives nothing.
    if (dot <= 0) return {};
    QString extension;
    for (const QChar c : QStringView(name).mid(dot + 1)) {
        if (c.isLetterOrNumber()) extension.append(c);
    }
    return extension.isEmpty() ? QString() : QLatin1Char('.') + extension;
}

// Hole "DH-7", file "x.JPG" and time 1500 give "DH-7_1500.JPG".
QString EvidenceFiles::copyName(const QString& holeId, const QString& chosenPath, qint64 micros) {
    return holeIdPart(holeId) + QLatin1Char('_') + QString::number(micros) + extensionOf(chosenPath);
}

// Compares resolved paths as text. The parent folder's links are followed but the last part is
// left alone, so a link lying in the folder counts as inside wherever it points. A relative path
// is taken from the current directory, not from the folder.
bool EvidenceFiles::isInside(const QString& folder, const QString& path) {
    if (folder.isEmpty() || path.isEmpty()) return false;
    const QString root = resolvedFolder(folder);
    const QFileInfo entry(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    const QString name = entry.fileName();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
    const QString full = resolvedFolder(entry.absolutePath()) + QLatin1Char('/') + name;
    // The closing slash keeps a sibling out: without it "/data/Kelmaro2/x" would pass as inside
    // "/data/Kelmaro".
    const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    return full.startsWith(prefix, kPathCase) && full.size() > prefix.size();
}

// Syncs the folder as well as the file, because the new name is stored in the folder and could be
// lost in a power cut although the file's bytes had been written.
bool EvidenceFiles::flushToDisk(int fileDescriptor, const QString& folder) {
    if (::fsync(fileDescriptor) != 0) return false;
    const int held = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (held < 0) return false;
    const bool synced = ::fsync(held) == 0;
    // Closing stands first so that the descriptor is released even when the sync failed.
    return ::close(held) == 0 && synced;
}

EvidenceFiles::Flush EvidenceFiles::defaultFlush() {
    return flushInUse() ? flushInUse() : Flush(&EvidenceFiles::flushToDisk);
}

void EvidenceFiles::setDefaultFlush(Flush flush) {
    flushInUse() = std::move(flush);
}

// An empty flush becomes flushToDisk itself, not the function set by setDefaultFlush(). The clock
// has no such fallback and must be callable, since copy() calls it.
EvidenceFiles::EvidenceFiles(QString folder, Clock clock, Flush flush)
    : folder_(std::move(folder)), clock_(std::move(clock)), flush_(flush ? std::move(flush) : Flush(&flushToDisk)) {}

EvidenceFiles::CopyResult EvidenceFiles::copy(const QString& chosenPath, const QString& holeId) const {
    if (chosenPath.isEmpty()) return copyFailed(QStringLiteral("The chosen file has no path."));
    if (QFileInfo(chosenPath).isDir()) return copyFailed(QStringLiteral("The chosen entry is a folder, not a file."));
    QFile source(chosenPath);
    if (!source.open(QIODevice::ReadOnly)) {
        return copyFailed(QStringLiteral("The chosen file could not be read: %1").arg(source.errorString()));
    }
    // Done once the source is open, so a file that cannot be read does not cause a folder to be
    // made.
    if (!PrivateFiles::ensureFolder(folder_)) {
        return copyFailed(QStringLiteral("The documents folder could not be created."));
    }

    qint64 micros = clock_();
    for (int attempt = 0; attempt < kNameTries; ++attempt, ++micros) {
        const QString target = folder_ + QLatin1Char('/') + copyName(holeId, chosenPath, micros);
        if (!isInside(folder_, target))
            return copyFailed(QStringLiteral("The copy's name leaves the documents folder."));
        // Fails when the name is taken, also when another writer took it a moment ago.
        const int fd = createPrivate(target);
        if (fd < 0) {
            // A taken name moves on to the next microsecond; any other failure ends the copy, as a
            // new name would not help.
            if (errno == EEXIST || QFileInfo(target).exists() || QFileInfo(target).isSymLink()) continue;
            return copyFailed(QStringLiteral("The copy could not be created: %1").arg(qt_error_string(errno)));
        }
        QFile copy;
        // From here the QFile owns the descriptor and closes it; only when this open fails must it
        // be closed by hand.
        if (!copy.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            ::unlink(QFile::encodeName(target).constData());
            return copyFailed(QStringLiteral("The copy could not be created: %1").arg(copy.errorString()));
        }
        QString error;
        // Read until the end of the data, not while atEnd() is false: a file that is not a plain
        // file (a pipe) reports its end before its first bytes have come.
        while (error.isEmpty()) {
            const QByteArray chunk = source.read(kChunk);
            // Tested before the empty chunk, because a failed read also returns no bytes and would
            // otherwise pass for the end of the data.
            if (source.error() != QFileDevice::NoError) {
                error = QStringLiteral("The chosen file could not be read: %1").arg(source.errorString());
            } else if (chunk.isEmpty()) {
                break;
            } else if (copy.write(chunk) != chunk.size()) {
                error = QStringLiteral("The copy could not be written: %1").arg(copy.errorString());
            }
        }
        // Moves QFile's own buffer to the system first; the disk flush below works on the
        // descriptor and would miss bytes still held there. That flush in turn needs the file
        // open, so closing comes after both.
        if (error.isEmpty() && !copy.flush()) {
            error = QStringLiteral("The copy could not be written: %1").arg(copy.errorString());
        }
        if (error.isEmpty() && !flush_(copy.handle(), folder_)) {
            error = QStringLiteral("The copy could not be put on the disk: %1").arg(qt_error_string(errno));
        }
        // Closing can still bring up a write error, so success is decided only after it.
        copy.close();
        if (error.isEmpty() && copy.error() != QFileDevice::NoError) {
            error = QStringLiteral("The copy could not be written: %1").arg(copy.errorString());
        }
        if (!error.isEmpty()) {
            // Never leave half a photograph behind.
            ::unlink(QFile::encodeName(target).constData());
            return copyFailed(error);
        }
        return CopyResult{true, target, QString()};
    }
    return copyFailed(QStringLiteral("No free name was found for the copy."));
}

// The inside test comes first, so a path elsewhere is refused before anything is learnt about it
// or removed.
EvidenceFiles::RemoveResult EvidenceFiles::remove(const QString& path) const {
    if (!isInside(folder_, path)) return RemoveResult{RemoveOutcome::Outside, QString()};
    const QFileInfo info(path);
    // exists() follows links and is false for one whose target is missing; the second test keeps
    // such a link from counting as already gone.
    if (!info.exists() && !info.isSymLink()) return RemoveResult{RemoveOutcome::AlreadyGone, QString()};
    // A link to a folder passes this test and is removed as a link, leaving the folder it points
    // to.
    if (info.isDir() && !info.isSymLink()) {
        return RemoveResult{RemoveOutcome::Failed, QStringLiteral("The path names a folder, not a file.")};
    }
    QFile file(path);
    if (!file.remove()) return RemoveResult{RemoveOutcome::Failed, file.errorString()};
    return RemoveResult{RemoveOutcome::Removed, QString()};
}

}  // namespace kelmaro
