#include "support/KeychainTokenStore.h"

#include "support/Log.h"
#include "support/PrivateFiles.h"

#include <qcoro/qcorosignal.h>
#include <qt6keychain/keychain.h>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>
#include <optional>

namespace kelmaro {

namespace {

struct JobResult {
    bool answered = false;
    QKeychain::Error error = QKeychain::OtherError;
    QString errorString;
    QString text;
};

// A wait that lasts until the store answers: a locked store waits for its unlock prompt, which is
// the user's to answer, and the caller bounds the wait where it cannot wait that long.
constexpr std::chrono::milliseconds kUntilAnswered{-1};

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
    result.answered = true;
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

QString described(const QString& what, const JobResult& result) {
    return QStringLiteral("token store: %1 (%2)").arg(what, result.errorString);
}

// The store did not do what was asked.
void reportFailure(const QString& what, const JobResult& result) {
    failureLine(logApp(), described(what, result));
}

std::optional<QString> readFile(const QString& path) {
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
    return QString::fromUtf8(file.readAll());
}

// The token's folder and file are the user's alone from their first byte.
bool writeFile(const QString& path, const QString& token) {
    return PrivateFiles::ensureFolder(QFileInfo(path).absolutePath()) && PrivateFiles::writeWhole(path, token.toUtf8());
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
    const JobResult result = co_await runJob(job, kUntilAnswered);
    if (result.error == QKeychain::NoError) co_return result.text;
    if (isRefusal(result.error)) reportFailure(QStringLiteral("the secret store refused to give the token"), result);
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
        // Kept all the same: a note, not a failure.
        consoleLine(
            logApp(),
            described(QStringLiteral("no secret store took the token; it is kept in a file only this user can read"),
                      result));
    }
    co_return writeFile(path, token);
}

QCoro::Task<bool> KeychainTokenStore::clear() {
    const Options options = options_;
    const QString path = fallbackFilePath();
    // The secret store first: while it has not forgotten the token, the file copy stays too, so a
    // sign-out that does not complete leaves the user signed in as before.
    if (options.useKeychain) {
        auto* job = new QKeychain::DeletePasswordJob(options.service);
        job->setKey(options.key);
        const JobResult result = co_await runJob(job, kUntilAnswered);
        if (!result.answered) {
            reportFailure(QStringLiteral("the secret store did not answer; the token may remain"), result);
            co_return false;
        }
        if (isRefusal(result.error)) {
            reportFailure(QStringLiteral("the secret store refused to forget the token"), result);
            co_return false;
        }
    }
    // A write killed before its rename leaves its new copy beside the file, the token in it: while
    // such a copy remains, the token is still on disk and the clear has failed.
    if (!PrivateFiles::removeLeftovers(path)) {
        failureLine(logApp(), QStringLiteral("token store: a stopped write's copy of the token cannot be removed"));
        co_return false;
    }
    co_return removeFile(path);
}

}  // namespace kelmaro
