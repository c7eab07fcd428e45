#include "pages/Init.h"

#include "controllers/BackgroundController.h"
#include "pages/InitState.h"
#include "pages/PageView.h"

#include <QPointer>

namespace kelmaro {

namespace {

// The hook called with the page, while the page lives; none for an unset hook.
std::function<void()> boundTo(Init* page, std::function<void(Init&)> hook) {
    if (!hook) return {};
    return [page = QPointer<Init>(page), hook = std::move(hook)] {
        if (page) hook(*page);
    };
}

}  // namespace

InitHooks InitHooks::background() {
    InitHooks hooks;
    hooks.startConnectionWorker = [](Init&) { BackgroundController::initChecarConexionIternet(); };
    hooks.subscribePortListeners = [](Init& page) { page.state()->subscribePortListeners(); };
    hooks.stopConnectionWorker = [] { BackgroundController::stopConnectionWorker(); };
    return hooks;
}

Init::Init(InitHooks hooks, QWidget* parent) : Route(Kind::Page, parent) {
    setObjectName(QStringLiteral("initPage"));
    setPopAllowed(false);
    InitState::Hooks bound;
    bound.startConnectionWorker = boundTo(this, std::move(hooks.startConnectionWorker));
    bound.subscribePortListeners = boundTo(this, std::move(hooks.subscribePortListeners));
    bound.stopConnectionWorker = std::move(hooks.stopConnectionWorker);
    state_ = new InitState(PageView::of(this, PageView::Routes::ownRoute), std::move(bound), this);
}

Init::~Init() {
    state_->stop();
}

void Init::onFirstShown() {
    state_->start();
}

}  // namespace kelmaro
