#pragma once

#include "widgets/Route.h"

#include <QString>
#include <functional>

namespace kelmaro {

class Init;
class InitState;

// The background parts the start-up page sets going, filled in by the background workers.
// Unset hooks do nothing.
struct InitHooks {
    // Starts the connection worker (a host look-up every 3 seconds posting whether the machine
    // is connected).
    std::function<void(Init& page)> startConnectionWorker;
    // Subscribes the four port listeners (connection, base data, catalogs, projects) that run the
    // background downloads on the event loop.
    std::function<void(Init& page)> subscribePortListeners;
    // Kills the connection worker; called when the page goes, if the worker was started.
    std::function<void()> stopConnectionWorker;

    // The application's own: BackgroundController's connection worker and the page state's four
    // port handlers (InitState::subscribePortListeners).
    static InitHooks background();
};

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
