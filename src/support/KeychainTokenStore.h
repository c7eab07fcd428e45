#pragma once

#include "support/TokenStore.h"

#include <chrono>

namespace kelmaro {

// The token in the system secret store (QtKeychain). Where no secret store answers, the token goes
// to a file in the application's config folder that only the user may read or write (0600 from its
// creation, in a folder of mode 0700); such a file, when present, is the newest copy and is read
// first. It is never put in the preferences. A read and a clear wait for the secret store's answer
// however long it takes (its unlock prompt is the user's to answer); a caller that cannot wait
// bounds its wait itself, and a clear that has not answered has not forgotten the token.
class KeychainTokenStore : public TokenStore {
public:
    struct Options {
        QString service = QStringLiteral("Kelmaro");
        QString key = QStringLiteral("token");
        // False: the file only (machines, and tests, that must not touch a secret store).
        bool useKeychain = true;
        // A secret store that does not take a write in this time counts as absent: the token goes
        // to the file.
        std::chrono::milliseconds keychainTimeout{30000};
    };

    KeychainTokenStore();
    explicit KeychainTokenStore(Options options);

    // <AppConfigLocation>/token, worked out at each call.
    static QString fallbackFilePath();

    QCoro::Task<QString> read() override;
    QCoro::Task<bool> write(QString token) override;
    QCoro::Task<bool> clear() override;

private:
    Options options_;
};

}  // namespace kelmaro
