#include "pages/Init.h"

#include "pages/InitState.h"

namespace kelmaro {

Init::Init(InitHooks hooks, QWidget* parent) : Route(Kind::Page, parent) {
    setObjectName(QStringLiteral("initPage"));
    setPopAllowed(false);
    state_ = new InitState(this, std::move(hooks));
}

Init::~Init() {
    state_->stop();
}

void Init::onFirstShown() {
    state_->start();
}

}  // namespace kelmaro
