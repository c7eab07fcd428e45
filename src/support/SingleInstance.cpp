/*
 * Lets one process per data folder be the first, and lets later starts ask it to show itself.
 * claim() tries the folder's lock: the winner listens on a local socket, the others connect to it
 * and write a fixed request. Both sides work out the socket's path from the data folder, so they
 * meet without sharing anything else. Requests arrive through serve(), which needs a running event
 * loop and emits raiseRequested().
 */
#include "support/SingleInstance.h"

#include "support/Log.h"
#include "support/PrivateFiles.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

namespace kelmaro {

namespace {

// Writer and reader share this text: serve() reads exactly its six bytes and compares them whole.
const QByteArray kRaise = QByteArrayLiteral("raise\n");

// The user's runtime folder when it is theirs alone (their own, mode 0700), else nothing.
QString privateRuntimeFolder() {
    const QByteArray folder = qgetenv("XDG_RUNTIME_DIR");
    struct stat st {};
    // lstat reports a link as a link, so one in the folder's place is refused. Mode 0700 passes;
    // 0750 does not, as 0750 & 077 leaves 050.
    if (folder.isEmpty() || ::lstat(folder.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() ||
        (st.st_mode & 077) != 0) {
        return {};
    }
    return QFile::decodeName(folder);
}

// Two spellings of one folder, say through a link, must give one socket path. The canonical path
// is empty while the folder does not exist, hence the absolute one then.
QString canonicalOf(const QString& folder) {
    const QFileInfo info(folder);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

// Whether the process at the other end of the connection runs as this user.
bool peerIsThisUser(const QLocalSocket& socket) {
    // The kernel fills in these credentials, not the sender. A failed query counts as another
    // user.
    struct ucred peer {};
    socklen_t size = sizeof peer;
    const auto fd = static_cast<int>(socket.socketDescriptor());
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer &&
           peer.uid == ::getuid();
}

}  // namespace

SingleInstance::SingleInstance(QString dataFolder, QObject* parent)
    : QObject(parent),
      dataFolder_(std::move(dataFolder)),
      lock_(QDir(dataFolder_).filePath(QStringLiteral("kelmaro.lock"))) {}

SingleInstance::~SingleInstance() {
    // The socket file goes before the lock is released. The other way round, a new holder could
    // already be listening at the same path and lose its socket file to this close.
    if (server_) {
        server_->close();  // removes the socket file
        delete server_;
    }
    lock_.unlock();
}

QString SingleInstance::applicationDataFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString SingleInstance::socketPathFor(const QString& dataFolder) {
    const QString canonical = canonicalOf(dataFolder);
    const QString runtime = privateRuntimeFolder();
    if (runtime.isEmpty()) return canonical + QStringLiteral("/instance/socket");
    // The hash keeps the path short however long the folder's is: under /run/user/1000 it comes to
    // 55 characters. A Unix socket address has room for only about a hundred bytes.
    const QByteArray digest = QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha256).toHex();
    return runtime + QStringLiteral("/kelmaro-") + QString::fromLatin1(digest.left(32));
}

SingleInstance::Claim SingleInstance::claim(int waitMs) {
    if (lock_.isLocked()) return Claim::First;
    if (!QDir().mkpath(dataFolder_)) return Claim::Failed;
    switch (lock_.tryLock()) {
        case FolderLock::Result::Taken:
            // The lock alone decides who is first, so a failure to listen is logged and the claim
            // still stands.
            if (!listen()) {
                failureLine(logApp(),
                            QStringLiteral("Kelmaro: later starts for %1 cannot reach this window").arg(dataFolder_));
            }
            return Claim::First;
        case FolderLock::Result::Failed:
            return Claim::Failed;
        case FolderLock::Result::Held:
            break;
    }

    // The holder may be starting still: it takes its lock just before it listens.
    const QString path = socketPathFor(dataFolder_);
    const QDeadlineTimer deadline(waitMs);
    // At least one attempt is made, even with a wait of 0. The deadline is checked between
    // attempts, so a slow one can run past it.
    do {
        QLocalSocket socket;
        socket.connectToServer(path);
        if (socket.waitForConnected(250)) {
            socket.write(kRaise);
            const bool sent = socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
            if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(1000);
            // Raised means that the request was written; no answer is awaited. A failed write
            // leads to another attempt while time remains.
            if (sent) return Claim::Raised;
        }
        QThread::msleep(100);
    } while (!deadline.hasExpired());
    return Claim::Unreached;
}

bool SingleInstance::listen() {
    const QString path = socketPathFor(dataFolder_);
    // The socket sits in a folder only this user may enter (and is itself the user's alone).
    if (!PrivateFiles::ensureFolder(QFileInfo(path).absolutePath())) return false;
    // The lock is ours: a socket file left there belongs to a process that is gone.
    QLocalServer::removeServer(path);
    server_ = new QLocalServer;
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(path)) {
        delete server_;
        // The destructor deletes server_ when it is set, so it must not keep the deleted address.
        server_ = nullptr;
        return false;
    }
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::serve);
    return true;
}

void SingleInstance::serve() {
    // One signal may stand for several waiting connections, so the queue is emptied each time.
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!peerIsThisUser(*socket)) {
            failureLine(logApp(), QStringLiteral("Kelmaro: a start of another user was turned away"));
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // A sender that says nothing is not waited for.
        QTimer::singleShot(5000, socket, &QLocalSocket::abort);
        const auto readRequest = [this, socket] {
            // "rai" is three bytes without a line end, so it waits for the next readyRead. "x\n"
            // is a whole line: it is read, fails the comparison and is dropped.
            if (!socket->canReadLine() && socket->bytesAvailable() < kRaise.size()) return;
            const QByteArray request = socket->read(kRaise.size());
            // Ending the connection here discards any further bytes. The socket is deleted through
            // deleteLater, so it outlives this call.
            socket->abort();
            if (request == kRaise) emit raiseRequested();
        };
        connect(socket, &QLocalSocket::readyRead, this, readRequest);
        // The bytes may have come before readyRead was connected, and no further signal would
        // announce them.
        readRequest();
    }
}

}  // namespace kelmaro
