#include "support/TokenStore.h"

#include "support/KeychainTokenStore.h"
#include "support/ProcessWide.h"

namespace kelmaro {

std::shared_ptr<TokenStore> TokenStore::instance() {
    return ProcessWide<TokenStore, KeychainTokenStore>::get();
}

void TokenStore::setInstance(std::shared_ptr<TokenStore> store) {
    ProcessWide<TokenStore, KeychainTokenStore>::set(std::move(store));
}

}  // namespace kelmaro
