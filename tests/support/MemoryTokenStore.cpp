#include "support/MemoryTokenStore.h"

namespace kelmaro::test {

MemoryTokenStore::Installed::Installed(std::shared_ptr<MemoryTokenStore> store)
    : store_(std::move(store)), previous_(TokenStore::instance()) {
    TokenStore::setInstance(store_);
}

MemoryTokenStore::Installed::~Installed() {
    TokenStore::setInstance(previous_);
}

MemoryTokenStore::Installed MemoryTokenStore::install(const QString& token) {
    auto store = std::make_shared<MemoryTokenStore>();
    store->setToken(token);
    return Installed(std::move(store));
}

QCoro::Task<QString> MemoryTokenStore::read() {
    ++reads_;
    // QCoro 0.8 moves from a non-const lvalue given to co_return: hand it a copy, or the stored
    // token would be emptied by the first read.
    QString copy = token_;
    co_return copy;
}

QCoro::Task<bool> MemoryTokenStore::write(QString token) {
    if (failWrites_) co_return false;
    token_ = std::move(token);
    co_return true;
}

QCoro::Task<bool> MemoryTokenStore::clear() {
    token_.clear();
    co_return true;
}

}  // namespace kelmaro::test
