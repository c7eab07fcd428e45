#include "support/KeychainTokenStore.h"

#include "support/Log.h"

#include <qcoro/qcorosignal.h>
#include <qt6keychain/keychain.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>
#include <optional>

namespace kelmaro {

namespace {

struct JobResult {
    QKeychain::Error error = QKeychain::OtherError;
    QString errorString;
    QString text;
};

// Runs one keychain job and waits for it without blocking the event loop. The job is started
// from the event loop, after the wait is in place, so an answer given at once is not missed.
QCoro::Task<JobResult> runJob(QKeychain::Job* job, std::chrono::milliseconds timeout) {
    job->setAutoDelete(false);
    job->setInsecureFallback(false);  // its fallback is a plain-text settings file
    QTimer::singleShot(0, job, &QKeychain::Job::start);
    const auto finished = co_await qCoro(job, &QKeychain::Job::finished, timeout);
    JobResult result;
    if (!finished) {
        // The store did not answer: leave the job to end on its own and delete itself then.
        job->setAutoDelete(true);
        result.errorString = QStringLiteral("the secret store did not answer");
        co_return result;
    }
    result.error = job->error();
    result.errorString = job->errorString();
    if (auto* reader = qobject_cast<QKeychain::ReadPasswordJob*>(job)) result.text = reader->textData();
    job->deleteLater();
    co_return result;
}

// The store answered and refused (as opposed to: no store on this machine, nothing stored, or no
// answer at all, which QtKeychain reports as OtherError where no session bus runs).
bool isRefusal(QKeychain::Error error) {
    return error == QKeychain::CouldNotDeleteEntry || error == QKeychain::AccessDenied ||
           error == QKeychain::AccessDeniedByUser;
}

void report(const QString& what, const JobResult& result) {
    consoleLine(logApp(), QStringLiteral("token store: %1 (%2)").arg(what, result.errorString));
}

std::optional<QString> readFile(const QString& path) {
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
    return QString::fromUtf8(file.readAll());
}

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

bool writeFile(const QString& path, const QString& token) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    // Narrowed before the token is written, so no other user can ever read it.
    if (!file.setPermissions(kOwnerOnly)) {
        file.cancelWriting();
        return false;
    }
    if (file.write(token.toUtf8()) < 0 || !file.commit()) return false;
    constexpr QFileDevice::Permissions kOthers =
        QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
        QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    return !(QFile::permissions(path) & kOthers) || QFile::setPermissions(path, kOwnerOnly);
}

bool removeFile(const QString& path) {
    return !QFile::exists(path) || QFile::remove(path);
}

}  // namespace

KeychainTokenStore::KeychainTokenStore() : KeychainTokenStore(Options{}) {}

KeychainTokenStore::KeychainTokenStore(Options options) : options_(std::move(options)) {}

QString KeychainTokenStore::fallbackFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/token");
}

QCoro::Task<QString> KeychainTokenStore::read() {
    const Options options = options_;
    if (const auto fromFile = readFile(fallbackFilePath())) co_return *fromFile;
    if (!options.useKeychain) co_return QString();
    auto* job = new QKeychain::ReadPasswordJob(options.service);
    job->setKey(options.key);
    const JobResult result = co_await runJob(job, options.keychainTimeout);
    if (result.error == QKeychain::NoError) co_return result.text;
    if (isRefusal(result.error)) report(QStringLiteral("the secret store refused to give the token"), result);
    co_return QString();
}

QCoro::Task<bool> KeychainTokenStore::write(QString token) {
    const Options options = options_;
    const QString path = fallbackFilePath();
    if (options.useKeychain) {
        auto* job = new QKeychain::WritePasswordJob(options.service);
        job->setKey(options.key);
        job->setTextData(token);
        const JobResult result = co_await runJob(job, options.keychainTimeout);
        // Stored in the secret store: an older file copy would be read first, so it goes.
        if (result.error == QKeychain::NoError) co_return removeFile(path);
        report(QStringLiteral("no secret store took the token; it is kept in a file only this user can read"), result);
    }
    co_return writeFile(path, token);
}

QCoro::Task<bool> KeychainTokenStore::clear() {
    const Options options = options_;
    bool cleared = removeFile(fallbackFilePath());
    if (options.useKeychain) {
        auto* job = new QKeychain::DeletePasswordJob(options.service);
        job->setKey(options.key);
        const JobResult result = co_await runJob(job, options.keychainTimeout);
        if (isRefusal(result.error)) {
            report(QStringLiteral("the secret store refused to forget the token"), result);
            cleared = false;
        }
    }
    co_return cleared;
}

}  // namespace kelmaro
