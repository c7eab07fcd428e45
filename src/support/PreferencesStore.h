#pragma once

#include <qcoro/qcorotask.h>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>

class QSettings;

namespace kelmaro {

// The persistent preferences ("userInfo" and the like): QSettings in INI format at
// <GenericConfigLocation>/Kelmaro/Kelmaro.ini. Make one per use: the path is worked out when it
// is made, never kept, so a changed home folder (tests) takes effect at once. The file is 0600 in
// a 0700 folder from its first byte, whatever the umask. The sign-in token does not live here
// (TokenStore): the key "token" is refused.
class PreferencesStore {
public:
    static const QString kUserInfo;  // "userInfo"

    PreferencesStore();
    ~PreferencesStore();
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    static QString filePath();

    bool contains(const QString& key) const;
    // The stored text; the empty text when absent.
    QString getString(const QString& key) const;
    // Writes the entry to the file; false when it was not stored.
    bool setString(const QString& key, const QString& value);
    bool remove(const QString& key);
    // Removes every entry of the file.
    bool clear();

    // Signing out: the stored token first, then every preference. False when the token may
    // remain (the token store refused, or gave no answer within signOutLimit()): the preferences
    // are then kept, and the user stays signed in. A store that answers "cleared" after the limit
    // completes the sign-out then: the preferences are removed and `lateCleared` is called; a
    // late failure changes nothing.
    static QCoro::Task<bool> clearAll(std::function<void()> lateCleared = {});
    // How long a sign-out waits for the token store: 30 seconds unless a test sets another.
    static std::chrono::milliseconds signOutLimit();
    static void setSignOutLimit(std::chrono::milliseconds limit);

private:
    bool makePrivate();
    bool flush();
    // Every preference, once the token is gone.
    static void clearAfterToken();

    std::unique_ptr<QSettings> settings_;
};

}  // namespace kelmaro
