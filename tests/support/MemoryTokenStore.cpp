#include "support/MemoryTokenStore.h"

#include <qcoro/qcorotimer.h>
#include <chrono>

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
    if (readGate_.isActive()) {
        ++waitingReads_;
        co_await readGate_;
        --waitingReads_;
    }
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
    if (gate_.isActive()) {
        ++waitingClears_;
        co_await gate_;
        --waitingClears_;
    }
    if (failClears_) co_return false;
    token_.clear();
    co_return true;
}

void MemoryTokenStore::holdClears() {
    gate_.setSingleShot(true);
    // Far beyond any test: only releaseClears() opens it.
    gate_.start(std::chrono::hours(24));
}

void MemoryTokenStore::releaseClears() {
    if (gate_.isActive()) gate_.start(0);
}

void MemoryTokenStore::holdReads() {
    readGate_.setSingleShot(true);
    readGate_.start(std::chrono::hours(24));
}

void MemoryTokenStore::releaseReads() {
    if (readGate_.isActive()) readGate_.start(0);
}

}  // namespace kelmaro::test
