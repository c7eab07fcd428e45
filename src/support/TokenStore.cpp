/*
 * Wraps a store's calls in coroutines that share its ownership, and keeps the process's store in
 * ProcessWide.
 */
#include "support/TokenStore.h"

#include "support/KeychainTokenStore.h"
#include "support/ProcessWide.h"

namespace kelmaro {

QCoro::Task<QString> TokenStore::readHolding(std::shared_ptr<TokenStore> store) {
    // The by-value pointer lives in this coroutine's frame, so the store outlasts the suspended
    // read.
    co_return co_await store->read();
}

QCoro::Task<bool> TokenStore::clearHolding(std::shared_ptr<TokenStore> store) {
    co_return co_await store->clear();
}

std::shared_ptr<TokenStore> TokenStore::instance() {
    return ProcessWide<TokenStore, KeychainTokenStore>::get();
}

void TokenStore::setInstance(std::shared_ptr<TokenStore> store) {
    ProcessWide<TokenStore, KeychainTokenStore>::set(std::move(store));
}

}  // namespace kelmaro
