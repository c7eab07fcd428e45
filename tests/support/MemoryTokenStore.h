#pragma once

#include "support/TokenStore.h"

#include <QTimer>
#include <memory>

namespace kelmaro::test {

// A token store in memory, for tests. install() puts a new one in place of the process-wide
// store; the scope guard brings the previous one back.
class MemoryTokenStore : public TokenStore {
public:
    class Installed {
    public:
        explicit Installed(std::shared_ptr<MemoryTokenStore> store);
        ~Installed();
        Installed(const Installed&) = delete;
        Installed& operator=(const Installed&) = delete;
        MemoryTokenStore& operator*() const { return *store_; }
        MemoryTokenStore* operator->() const { return store_.get(); }

    private:
        std::shared_ptr<MemoryTokenStore> store_;
        std::shared_ptr<TokenStore> previous_;
    };

    static Installed install(const QString& token = QString());

    QCoro::Task<QString> read() override;
    QCoro::Task<bool> write(QString token) override;
    QCoro::Task<bool> clear() override;

    QString token() const { return token_; }
    void setToken(const QString& token) { token_ = token; }
    int reads() const { return reads_; }
    // Makes write() fail, as a secret store that refuses would.
    void setFailWrites(bool fail) { failWrites_ = fail; }
    // Makes clear() fail and keep the token, as a secret store that refuses to forget it would.
    void setFailClears(bool fail) { failClears_ = fail; }
    // Makes clear() wait until releaseClears(), as a locked secret store waiting for its
    // password does; clearWaiting() tells that a clear is waiting.
    void holdClears();
    void releaseClears();
    bool clearWaiting() const { return waitingClears_ > 0; }
    // The same for read(): a read answers, with the token stored by then, only once released.
    void holdReads();
    void releaseReads();
    int readsWaiting() const { return waitingReads_; }

private:
    QString token_;
    int reads_ = 0;
    bool failWrites_ = false;
    bool failClears_ = false;
    int waitingClears_ = 0;
    int waitingReads_ = 0;
    QTimer gate_;
    QTimer readGate_;
};

}  // namespace kelmaro::test
