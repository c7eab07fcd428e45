#pragma once

#include "controllers/CatalogoController.h"
#include "controllers/DBKelmaro.h"
#include "controllers/DatosBaseController.h"
#include "pages/PageUi.h"

#include <qcoro/qcorotask.h>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <functional>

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

// The state of the start-up page: its database object, hooks and the two controllers that the
// background download handlers use, for the whole run.
class InitState : public QObject {
    Q_OBJECT
public:
    // `ui` is the start-up page: the first page goes above it.
    InitState(PageUiPtr ui, InitHooks hooks, QObject* parent = nullptr);

    // The start sequence of the page's first showing.
    void start();
    // Reads the token from the token store, waiting for it, and pushes the home shell when it is
    // not empty, else the sign-in screen, above the page (which stays below). No server call.
    QCoro::Task<> init();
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

private:
    PageUiPtr ui_;
    InitHooks hooks_;
    DBKelmaro db_;
    DatosBaseController datosBase_;
    CatalogoController catalogo_;
    bool workerStarted_ = false;
};

}  // namespace kelmaro
