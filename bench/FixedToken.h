#pragma once

// A token store that holds the stand-in's token in memory, so that no secret store is asked.
#include "support/TokenStore.h"

#include <qcoro/qcorotask.h>
#include <QString>

namespace kelmaro::bench {

class FixedToken : public TokenStore {
public:
    explicit FixedToken(QString token) : token_(std::move(token)) {}
    QCoro::Task<QString> read() override { co_return QString(token_); }
    QCoro::Task<bool> write(QString token) override {
        token_ = token;
        co_return true;
    }
    QCoro::Task<bool> clear() override {
        token_.clear();
        co_return true;
    }

private:
    QString token_;
};

}  // namespace kelmaro::bench
