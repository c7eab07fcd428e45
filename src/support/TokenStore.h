#pragma once

#include <qcoro/qcorotask.h>
#include <QString>
#include <memory>

namespace kelmaro {

// Where the sign-in token lives. The rest of the code reads and writes it only through here, at
// the moment it needs it; nothing keeps a copy. Implementations never print the token.
class TokenStore {
public:
    virtual ~TokenStore() = default;

    // The stored token, once the store answers, however long that takes (a locked store waits for
    // the user to answer its unlock prompt); the empty text when there is none or the store
    // refused. A caller that cannot wait that long bounds its wait (awaitWithin).
    virtual QCoro::Task<QString> read() = 0;
    // Stores the token in place of any earlier one; false when it could not be stored.
    virtual QCoro::Task<bool> write(QString token) = 0;
    // Forgets the token, once the store answers (as read() waits); false when a copy may remain.
    virtual QCoro::Task<bool> clear() = 0;

    // read() and clear() of `store`, which stays alive for as long as the call runs, also once its
    // caller stopped waiting for it (awaitWithin).
    static QCoro::Task<QString> readHolding(std::shared_ptr<TokenStore> store);
    static QCoro::Task<bool> clearHolding(std::shared_ptr<TokenStore> store);

    // The process-wide store: the system secret store (see KeychainTokenStore) unless replaced.
    // Callers hold the pointer across their wait, so replacing it never pulls it from under them.
    static std::shared_ptr<TokenStore> instance();
    // For tests: puts another store in place; nullptr brings back the system store.
    static void setInstance(std::shared_ptr<TokenStore> store);
};

}  // namespace kelmaro
