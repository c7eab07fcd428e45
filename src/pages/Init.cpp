#include "pages/Init.h"

#include "pages/InitState.h"
#include "pages/PageView.h"

namespace kelmaro {

Init::Init(InitHooks hooks, QWidget* parent) : Route(Kind::Page, parent) {
    setObjectName(QStringLiteral("initPage"));
    setPopAllowed(false);
    state_ = new InitState(PageView::of(this, PageView::Routes::ownRoute), std::move(hooks), this);
}

Init::~Init() {
    state_->stop();
}

void Init::onFirstShown() {
    state_->start();
}

}  // namespace kelmaro
