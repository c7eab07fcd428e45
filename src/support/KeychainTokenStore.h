#pragma once

#include "support/TokenStore.h"

#include <chrono>

namespace kelmaro {

// The token in the system secret store (QtKeychain). Where no secret store answers, the token goes
// to a file in the application's config folder that only the user may read or write (0600 from its
// creation, in a folder of mode 0700); such a file, when present, is the newest copy and is read
// first. It is never put in the preferences. A store that does not answer a clear in time has not
// forgotten the token.
class KeychainTokenStore : public TokenStore {
public:
    struct Options {
        QString service = QStringLiteral("Kelmaro");
        QString key = QStringLiteral("token");
        // False: the file only (machines, and tests, that must not touch a secret store).
        bool useKeychain = true;
        // A secret store that does not answer in this time counts as absent.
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
