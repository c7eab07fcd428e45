#include "support/PreferencesStore.h"

#include "support/Log.h"
#include "support/PrivateFiles.h"
#include "support/Tasks.h"
#include "support/TokenStore.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

namespace kelmaro {

namespace {

std::chrono::milliseconds& signOutLimitValue() {
    static std::chrono::milliseconds limit{30000};
    return limit;
}

bool isReserved(const QString& key) {
    return key == QLatin1String("token");
}

}  // namespace

const QString PreferencesStore::kUserInfo = QStringLiteral("userInfo");

PreferencesStore::PreferencesStore() : settings_(std::make_unique<QSettings>(filePath(), QSettings::IniFormat)) {
    // A file an earlier build left readable by all is narrowed at its first read, not its next write.
    if (QFileInfo::exists(settings_->fileName())) makePrivate();
}

PreferencesStore::~PreferencesStore() = default;

QString PreferencesStore::filePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Kelmaro/Kelmaro.ini");
}

bool PreferencesStore::contains(const QString& key) const {
    return settings_->contains(key);
}

QString PreferencesStore::getString(const QString& key) const {
    const QVariant value = settings_->value(key);
    // An INI value written by hand with commas reads back as a list.
    if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

bool PreferencesStore::setString(const QString& key, const QString& value) {
    if (isReserved(key)) {
        failureLine(logApp(), QStringLiteral("preferences: \"%1\" belongs in the token store").arg(key));
        return false;
    }
    if (!makePrivate()) return false;
    settings_->setValue(key, value);
    return flush();
}

bool PreferencesStore::remove(const QString& key) {
    if (!makePrivate()) return false;
    settings_->remove(key);
    return flush();
}

bool PreferencesStore::clear() {
    if (!makePrivate()) return false;
    settings_->clear();
    return flush();
}

bool PreferencesStore::makePrivate() {
    // The file holds the user's name, e-mail and company. It exists, 0600 in a 0700 folder, before
    // QSettings first writes it: QSettings writes a new copy with the mode of the file it
    // replaces, so no text of it is ever open to another user. Nothing is changed (QSettings
    // would write it when it ends) where that cannot be had.
    const QString path = settings_->fileName();
    if (PrivateFiles::ensureFolder(QFileInfo(path).absolutePath()) && PrivateFiles::createFile(path)) return true;
    failureLine(logApp(), QStringLiteral("preferences: %1 cannot be made private; nothing is written").arg(path));
    return false;
}

bool PreferencesStore::flush() {
    settings_->sync();
    return settings_->status() == QSettings::NoError;
}

std::chrono::milliseconds PreferencesStore::signOutLimit() {
    return signOutLimitValue();
}

void PreferencesStore::setSignOutLimit(std::chrono::milliseconds limit) {
    signOutLimitValue() = limit;
}

void PreferencesStore::clearAfterToken() {
    if (!PreferencesStore().clear()) {
        // Without the token the next start shows the sign-in, which writes "userInfo" again.
        failureLine(logApp(), QStringLiteral("preferences: the entries could not all be removed"));
    }
}

QCoro::Task<bool> PreferencesStore::clearAll(std::function<void()> lateCleared) {
    // The token goes first: a sign-out stopped in the secret store's wait (the process killed, the
    // store refusing) must not leave a token without the "userInfo" that the home shell reads.
    // A store that forgets the token only after the limit has signed the user out all the same:
    // the preferences follow then; a late refusal changes nothing.
    auto late = [lateCleared = std::move(lateCleared)](bool cleared) {
        if (!cleared) return;
        consoleLine(logApp(), QStringLiteral("preferences: the token store answered late; signed out"));
        clearAfterToken();
        if (lateCleared) lateCleared();
    };
    // Every argument named, none a temporary of the co_await: g++ 12 may destroy such a
    // temporary twice.
    QCoro::Task<bool> clearing = TokenStore::clearHolding(TokenStore::instance());
    QCoro::Task<std::optional<bool>> waiting =
        awaitWithin(std::move(clearing), signOutLimit(), QStringLiteral("PreferencesStore.clearAll"), std::move(late));
    const std::optional<bool> cleared = co_await std::move(waiting);
    if (!cleared) {
        failureLine(logApp(), QStringLiteral("preferences: the token store did not answer; still signed in"));
        co_return false;
    }
    if (!*cleared) co_return false;
    clearAfterToken();
    co_return true;
}

}  // namespace kelmaro
