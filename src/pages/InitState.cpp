#include "pages/InitState.h"

#include "pages/HomePage.h"
#include "pages/LoginPage.h"
#include "support/Tasks.h"
#include "support/TokenStore.h"
#include "widgets/Navigator.h"

namespace kelmaro {

InitState::InitState(Init* page, InitHooks hooks) : QObject(page), page_(page), hooks_(std::move(hooks)) {}

void InitState::start() {
    // Each runs on until its own first wait; none waits for another. The database start is
    // synchronous, so a first page pushed before it ends is first shown only after it.
    runDetached(init(), QStringLiteral("_InitState.init"));
    db_.fnInitDataBaseLocal();
    if (hooks_.startConnectionWorker && page_) {
        hooks_.startConnectionWorker(*page_);
        workerStarted_ = true;
    }
    if (hooks_.subscribePortListeners && page_) hooks_.subscribePortListeners(*page_);
}

QCoro::Task<> InitState::init() {
    QPointer<InitState> self(this);
    // Held across the wait, so a store replaced meanwhile is not pulled from under the read.
    const std::shared_ptr<TokenStore> store = TokenStore::instance();
    const QString token = co_await store->read();
    if (!self || !self->page_) co_return;
    Navigator* nav = self->page_->navigator();
    if (!nav) co_return;
    if (!token.isEmpty()) {
        nav->push(new HomePage);
    } else {
        nav->push(new LoginPage);
    }
}

void InitState::stop() {
    if (!workerStarted_) return;
    workerStarted_ = false;
    if (hooks_.stopConnectionWorker) hooks_.stopConnectionWorker();
}

}  // namespace kelmaro
