#pragma once

#include "controllers/CatalogoController.h"
#include "controllers/DBKelmaro.h"
#include "controllers/DatosBaseController.h"
#include "pages/PageUi.h"

#include <qcoro/qcorotask.h>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <chrono>
#include <functional>
#include <memory>

namespace kelmaro {

class InitState;

// The background parts the start-up page sets going, filled in by the background workers.
// Unset hooks do nothing.
struct InitHooks {
    // Starts the connection worker (a host look-up every 3 seconds posting whether the machine
    // is connected).
    std::function<void(InitState& state)> startConnectionWorker;
    // Subscribes the four port listeners (connection, base data, catalogs, projects) that run the
    // background downloads on the event loop.
    std::function<void(InitState& state)> subscribePortListeners;
    // Kills the connection worker; called when the page goes, if the worker was started.
    std::function<void()> stopConnectionWorker;

    // The application's own: BackgroundController's connection worker and the state's four
    // port handlers (InitState::subscribePortListeners).
    static InitHooks background();
};

class TokenStore;

// The state of the start-up page: its database object, hooks and the two controllers that the
// background download handlers use, for the whole run; and its wait for the token store, which
// decides the first page.
class InitState : public QObject {
    Q_OBJECT
public:
    // Where the wait for the token store stands.
    enum class TokenWait {
        idle,      // not asked yet
        reading,   // asked, no answer yet
        noticed,   // a signed-in user's store is slow: the page says so
        choosing,  // it is slower still: the page also offers to ask again or to sign in again
        decided,   // the first page is open
    };
    // How long the wait for a signed-in user's store lasts before the page says so, and before it
    // offers the choice. Without a stored "userInfo" nobody is signed in whose work could be
    // lost: at the choice time the sign-in form opens instead.
    struct WaitTimes {
        std::chrono::milliseconds notice{5000};
        std::chrono::milliseconds choice{30000};
    };
    static WaitTimes waitTimes();
    // For tests, which do not wait that long.
    static void setWaitTimes(WaitTimes times);
    static QString waitingText();

    // `ui` is the start-up page: the first page goes above it.
    InitState(PageUiPtr ui, InitHooks hooks, QObject* parent = nullptr);

    // The start sequence of the page's first showing.
    void start();
    // Reads the token from the token store and pushes the home shell when it is not empty, else
    // the sign-in screen, above the page (which stays below). No server call. While a "userInfo"
    // is stored, only the store's answer (a refusal reads as no token) or the user's choice
    // decides, however long the store takes; the task ends with the first answer to this ask.
    QCoro::Task<> init();
    // While choosing: asks the store again, and the wait starts over (the notice stays).
    void tryAgain();
    // While choosing: opens the sign-in form; a later answer of the store changes nothing.
    void signInAgain();
    TokenWait tokenWait() const { return tokenWait_; }
    // Whether the preferences held a "userInfo" when the wait began: the page shows its loading
    // view while it waits.
    bool waitsForSignedInUser() const { return signedInUser_; }

    // Kills the connection worker if it was started.
    void stop();

    // Listens, in this order, on the connection, base-data, catalogs and projects ports, for as
    // long as the state lives. Each message runs its handler on the event loop.
    void subscribePortListeners();

    // The handlers. A message that is not a boolean leaves `conexion` as it was (printed).
    void onConexion(const QVariant& message);
    // Each sets its status value to 1, runs its download with the message's map and sets 0 when
    // it answers true, else 2; a download that ends in an exception, or a message that is not a
    // map, also gives 2. Nothing of the state is used once the download waits.
    QCoro::Task<> onDatosBase(QVariant message);
    QCoro::Task<> onCatalogo(QVariant message);
    QCoro::Task<> onProjects(QVariant message);

    bool workerStarted() const { return workerStarted_; }
    const DBKelmaro& database() const { return db_; }
    const DatosBaseController& datosBaseController() const { return datosBase_; }
    const CatalogoController& catalogoController() const { return catalogo_; }

signals:
    void tokenWaitChanged();

private:
    // Reads the token and hands it to the state, if it is still there; the store is held for as
    // long as the read runs.
    static QCoro::Task<> ask(QPointer<InitState> self, std::shared_ptr<TokenStore> store);
    void answered(const QString& token);
    void onNoticeTime();
    void onChoiceTime();
    void decide(PageRoute route);
    void setTokenWait(TokenWait wait);

    PageUiPtr ui_;
    InitHooks hooks_;
    DBKelmaro db_;
    DatosBaseController datosBase_;
    CatalogoController catalogo_;
    bool workerStarted_ = false;
    TokenWait tokenWait_ = TokenWait::idle;
    bool signedInUser_ = false;
    QTimer noticeTimer_;
    QTimer choiceTimer_;
};

}  // namespace kelmaro
