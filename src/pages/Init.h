#pragma once

#include "widgets/Route.h"

#include <QString>
#include <functional>
#include <qcoro/qcorotask.h>

namespace kelmaro {

class Init;
class InitState;

// What the start-up page needs from the parts that are not its own. Unset hooks do nothing (an
// unset token reader counts as no stored token). Hooks must not be capturing lambda coroutines:
// write a plain lambda that returns a coroutine taking its values by value.
struct InitHooks {
    // Reads the stored sign-in token, waiting for the store to be ready; "" when none.
    std::function<QCoro::Task<QString>()> readToken;
    // Starts the connection worker (a host look-up every 3 seconds posting whether the machine
    // is connected).
    std::function<void(Init& page)> startConnectionWorker;
    // Subscribes the four port listeners (connection, base data, catalogs, projects) that run the
    // background downloads on the event loop.
    std::function<void(Init& page)> subscribePortListeners;
    // Kills the connection worker; called when the page goes, if the worker was started.
    std::function<void()> stopConnectionWorker;
};

// The start-up page, at the bottom of the main navigator for the whole run. It draws nothing.
// When first shown it starts, in this order and without waiting for any of them: the choice of
// the first page (InitState::init), the local database (DBKelmaro::fnInitDataBaseLocal), the
// connection worker and the port listeners.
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
