#include "pages/InitState.h"

#include "controllers/BackgroundController.h"
#include "support/Log.h"
#include "support/Tasks.h"
#include "support/TokenStore.h"

#include <stdexcept>

namespace kelmaro {

namespace {

RequestMap mapOf(const QVariant& message) {
    if (message.metaType() != QMetaType::fromType<RequestMap>()) {
        throw std::invalid_argument(QStringLiteral("the message is %1, not a request map")
                                        .arg(QString::fromLatin1(message.typeName()))
                                        .toStdString());
    }
    return message.value<RequestMap>();
}

}  // namespace

InitHooks InitHooks::background() {
    InitHooks hooks;
    hooks.startConnectionWorker = [](InitState&) { BackgroundController::initChecarConexionIternet(); };
    hooks.subscribePortListeners = [](InitState& state) { state.subscribePortListeners(); };
    hooks.stopConnectionWorker = [] { BackgroundController::stopConnectionWorker(); };
    return hooks;
}

InitState::InitState(PageUiPtr ui, InitHooks hooks, QObject* parent)
    : QObject(parent), ui_(ui ? std::move(ui) : PageUi::none()), hooks_(std::move(hooks)) {}

void InitState::start() {
    // Each runs on until its own first wait; none waits for another. The database start is
    // synchronous, so a first page pushed before it ends is first shown only after it.
    runDetached(init(), QStringLiteral("_InitState.init"));
    db_.fnInitDataBaseLocal();
    if (hooks_.startConnectionWorker) {
        hooks_.startConnectionWorker(*this);
        workerStarted_ = true;
    }
    if (hooks_.subscribePortListeners) hooks_.subscribePortListeners(*this);
}

QCoro::Task<> InitState::init() {
    QPointer<InitState> self(this);
    // Held across the wait, so a store replaced meanwhile is not pulled from under the read.
    const std::shared_ptr<TokenStore> store = TokenStore::instance();
    const QString token = co_await store->read();
    if (!self) co_return;
    if (!token.isEmpty()) {
        self->ui_->open(PageRoute::home);
    } else {
        self->ui_->open(PageRoute::signIn);
    }
}

void InitState::stop() {
    if (!workerStarted_) return;
    workerStarted_ = false;
    if (hooks_.stopConnectionWorker) hooks_.stopConnectionWorker();
}

void InitState::subscribePortListeners() {
    // The state is the context of each subscription: they end with it, never before.
    connect(&BackgroundController::receivePortConexion(), &ReceivePort::received, this,
            [this](const QVariant& message) { onConexion(message); });
    connect(&BackgroundController::receivePortDatosBase(), &ReceivePort::received, this,
            [this](const QVariant& message) { runDetached(onDatosBase(message), QStringLiteral("datosBase")); });
    connect(&CatalogoController::receivePortCatalogo(), &ReceivePort::received, this,
            [this](const QVariant& message) { runDetached(onCatalogo(message), QStringLiteral("catalogo")); });
    connect(&BackgroundController::receivePortProjects(), &ReceivePort::received, this,
            [this](const QVariant& message) { runDetached(onProjects(message), QStringLiteral("projects")); });
}

void InitState::onConexion(const QVariant& message) {
    if (message.typeId() != QMetaType::Bool) {
        errorLine(logSync(), "conexion",
                  QStringLiteral("the message is %1, not a boolean").arg(QString::fromLatin1(message.typeName())));
        return;
    }
    BackgroundController::conexion = message.toBool() ? 1 : 0;
}

QCoro::Task<> InitState::onDatosBase(QVariant message) {
    BackgroundController::datosBase = 1;
    bool done = false;
    try {
        QCoro::Task<bool> download = datosBase_.fnDescargaDatos(mapOf(message));
        done = co_await std::move(download);
    } catch (const std::exception& e) {
        errorLine(logSync(), "datosBase", e);
    }
    BackgroundController::datosBase = done ? 0 : 2;
}

QCoro::Task<> InitState::onCatalogo(QVariant message) {
    CatalogoController::catalogo = 1;
    bool done = false;
    try {
        QCoro::Task<bool> download = catalogo_.fnSincronizarCatalogos(mapOf(message));
        done = co_await std::move(download);
    } catch (const std::exception& e) {
        errorLine(logSync(), "catalogo", e);
    }
    CatalogoController::catalogo = done ? 0 : 2;
}

QCoro::Task<> InitState::onProjects(QVariant message) {
    Q_UNUSED(message);  // its content is not read
    BackgroundController::setProjects(1);
    bool done = false;
    try {
        QCoro::Task<bool> download = datosBase_.fnDescargaDatosProjectosSubProyetos();
        done = co_await std::move(download);
    } catch (const std::exception& e) {
        errorLine(logSync(), "projects", e);
    }
    BackgroundController::setProjects(done ? 0 : 2);
}

}  // namespace kelmaro
