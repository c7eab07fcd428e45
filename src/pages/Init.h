#pragma once

#include "pages/InitState.h"
#include "widgets/Route.h"

#include <QString>
#include <functional>

class QLabel;
class QPushButton;

namespace kelmaro {

class InitState;
class LoadingView;

// The start-up page, at the bottom of the main navigator for the whole run. It draws nothing once
// the first page is open. When first shown it starts, in this order and without waiting for any
// of them: the choice of the first page by the stored token (InitState::init, reading
// TokenStore::instance()), the local database (DBKelmaro::fnInitDataBaseLocal), the connection
// worker and the port listeners. While a signed-in user's token store is slow to answer, it shows
// the loading view, then the waiting text, then "Try again" and "Sign in again".
class Init : public Route {
    Q_OBJECT
public:
    explicit Init(InitHooks hooks = {}, QWidget* parent = nullptr);
    ~Init() override;

    InitState* state() const { return state_; }
    LoadingView* loadingView() const { return loading_; }
    QLabel* waitingLabel() const { return waiting_; }
    QPushButton* tryAgainButton() const { return tryAgain_; }
    QPushButton* signInAgainButton() const { return signInAgain_; }

protected:
    void onFirstShown() override;

private:
    // Shows what the state's wait for the token store says.
    void redraw();

    InitState* state_ = nullptr;
    LoadingView* loading_ = nullptr;
    QLabel* waiting_ = nullptr;
    QPushButton* tryAgain_ = nullptr;
    QPushButton* signInAgain_ = nullptr;
};

}  // namespace kelmaro
