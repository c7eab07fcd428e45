#pragma once

#include "pages/InitState.h"
#include "widgets/Route.h"

#include <QString>
#include <functional>

namespace kelmaro {

class InitState;

// The start-up page, at the bottom of the main navigator for the whole run. It draws nothing.
// When first shown it starts, in this order and without waiting for any of them: the choice of
// the first page by the stored token (InitState::init, reading TokenStore::instance()), the local
// database (DBKelmaro::fnInitDataBaseLocal), the connection worker and the port listeners.
class Init : public Route {
    Q_OBJECT
public:
    explicit Init(InitHooks hooks = {}, QWidget* parent = nullptr);
    ~Init() override;

    InitState* state() const { return state_; }

protected:
    void onFirstShown() override;

private:
    InitState* state_ = nullptr;
};

}  // namespace kelmaro
