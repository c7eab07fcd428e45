#include "support/TokenStore.h"

#include "support/KeychainTokenStore.h"

namespace kelmaro {

namespace {

std::shared_ptr<TokenStore>& current() {
    static std::shared_ptr<TokenStore> store;
    return store;
}

}  // namespace

std::shared_ptr<TokenStore> TokenStore::instance() {
    if (!current()) current() = std::make_shared<KeychainTokenStore>();
    return current();
}

void TokenStore::setInstance(std::shared_ptr<TokenStore> store) {
    current() = std::move(store);
}

}  // namespace kelmaro
