/*
 * Chooses the first page from the stored token while it brings up the local database, the
 * connection worker and the port listeners. The token store's answer, the choice timer when nobody
 * is signed in, and the user's wish to sign in again all end in decide, which opens the route;
 * after that, later answers and timeouts change nothing. Messages on the ports start downloads,
 * each of which leaves its progress in a controller's flag: 1 while it runs, 0 when done, 2 when
 * it failed.
 */
#include "pages/InitState.h"

#include "controllers/BackgroundController.h"
#include "support/Log.h"
#include "support/PreferencesStore.h"
#include "support/Tasks.h"
#include "support/TokenStore.h"

#include <stdexcept>

namespace kelmaro {

namespace {

// Throws on another type because QVariant::value would quietly give an empty map, which could pass
// for a real request. The callers convert inside their try blocks.
RequestMap mapOf(const QVariant& message) {
    if (message.metaType() != QMetaType::fromType<RequestMap>()) {
        throw std::invalid_argument(QStringLiteral("the message is %1, not a request map")
                                        .arg(QString::fromLatin1(message.typeName()))
                                        .toStdString());
    }
    return message.value<RequestMap>();
}

// One set of times shared by all states, made on first use. A change affects timers started
// afterwards, not one already running.
InitState::WaitTimes& waitTimesValue() {
    static InitState::WaitTimes times;
    return times;
}

}  // namespace

InitState::WaitTimes InitState::waitTimes() {
    return waitTimesValue();
}

void InitState::setWaitTimes(WaitTimes times) {
    waitTimesValue() = times;
}

QString InitState::waitingText() {
    return QStringLiteral("Waiting for the system's secret store\u2026");
}

InitHooks InitHooks::background() {
    InitHooks hooks;
    hooks.startConnectionWorker = [](InitState&) { BackgroundController::initChecarConexionIternet(); };
    hooks.subscribePortListeners = [](InitState& state) { state.subscribePortListeners(); };
    hooks.stopConnectionWorker = [] { BackgroundController::stopConnectionWorker(); };
    return hooks;
}

InitState::InitState(PageUiPtr ui, InitHooks hooks, QObject* parent)
    : QObject(parent), ui_(ui ? std::move(ui) : PageUi::none()), hooks_(std::move(hooks)) {
    // Each start gives one timeout; tryAgain starts the choice timer anew for another round.
    noticeTimer_.setSingleShot(true);
    choiceTimer_.setSingleShot(true);
    connect(&noticeTimer_, &QTimer::timeout, this, &InitState::onNoticeTime);
    connect(&choiceTimer_, &QTimer::timeout, this, &InitState::onChoiceTime);
}

void InitState::start() {
    // Each runs on until its own first wait; none waits for another. The database start is
    // synchronous, so a first page pushed before it ends is first shown only after it.
    runDetached(init(), QStringLiteral("_InitState.init"));
    db_.fnInitDataBaseLocal();
    if (hooks_.startConnectionWorker) {
        hooks_.startConnectionWorker(*this);
        // Remembered so that stop ends only a worker started from here.
        workerStarted_ = true;
    }
    if (hooks_.subscribePortListeners) hooks_.subscribePortListeners(*this);
}

QCoro::Task<> InitState::init() {
    // A store that does not answer (locked behind its unlock prompt) is no sign that the user
    // signed out: showing the sign-in form would set the database aside, unsent work and all.
    signedInUser_ = PreferencesStore().contains(PreferencesStore::kUserInfo);
    const WaitTimes times = waitTimes();
    // The timers and the reading stage come before the ask. A store that answers without waiting
    // reaches decide inside ask, which stops the timers and sets decided; in the other order they
    // would start again after the choice was made. The notice is only for a signed-in user, since
    // Init shows nobody else the waiting text.
    if (signedInUser_) noticeTimer_.start(times.notice);
    choiceTimer_.start(times.choice);
    setTokenWait(TokenWait::reading);
    QCoro::Task<> asking = ask(QPointer<InitState>(this), TokenStore::instance());
    co_await std::move(asking);
}

// Goes back to noticed, so the text stays and the buttons hide for another choice time. The
// earlier ask is not cancelled: two reads may be open at once, and either can decide.
void InitState::tryAgain() {
    if (tokenWait_ != TokenWait::choosing) return;
    choiceTimer_.start(waitTimes().choice);
    setTokenWait(TokenWait::noticed);
    runDetached(ask(QPointer<InitState>(this), TokenStore::instance()), QStringLiteral("_InitState.tryAgain"));
}

// The check drops a press that comes after an answer has already decided. The open read goes on,
// but answered ignores its token.
void InitState::signInAgain() {
    if (tokenWait_ != TokenWait::choosing) return;
    consoleLine(logApp(),
                QStringLiteral("start-up: the secret store has not answered; the user chose to sign in again"));
    decide(PageRoute::signIn);
}

// Static, with both pointers by value: the shared pointer keeps the store alive through the read,
// and the QPointer tells afterwards whether the state still exists.
QCoro::Task<> InitState::ask(QPointer<InitState> self, std::shared_ptr<TokenStore> store) {
    const QString token = co_await store->read();
    if (self) self->answered(token);
}

void InitState::answered(const QString& token) {
    // The first answer decides, whichever ask it comes from.
    if (tokenWait_ == TokenWait::decided) return;
    // An empty token leads to the sign-in form even when user data is stored; only a store that
    // has not answered is treated as undecided.
    decide(token.isEmpty() ? PageRoute::signIn : PageRoute::home);
}

// Moves on only from reading. If the choice time were set shorter than the notice time, a late
// notice would otherwise take the stage back from choosing and hide the buttons.
void InitState::onNoticeTime() {
    if (tokenWait_ == TokenWait::reading) setTokenWait(TokenWait::noticed);
}

void InitState::onChoiceTime() {
    if (tokenWait_ == TokenWait::decided) return;
    if (!signedInUser_) {
        consoleLine(logApp(), QStringLiteral("start-up: the secret store has not answered; nobody is signed in"));
        decide(PageRoute::signIn);
        return;
    }
    // For a signed-in user the timer does not decide; the read stays open and may still answer
    // while the buttons show.
    setTokenWait(TokenWait::choosing);
}

// The stage becomes decided before the route opens, so whatever opening it sets off already finds
// the choice made, and Init has hidden its widgets.
void InitState::decide(PageRoute route) {
    noticeTimer_.stop();
    choiceTimer_.stop();
    setTokenWait(TokenWait::decided);
    ui_->open(route);
}

void InitState::setTokenWait(TokenWait wait) {
    if (tokenWait_ == wait) return;
    tokenWait_ = wait;
    emit tokenWaitChanged();
}

// The flag is cleared before the hook runs, so a second call does nothing.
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

// Here 1 stands for true and 0 for false, unlike the progress flags of the downloads below. A
// message of another type is logged and leaves the flag at its last value.
void InitState::onConexion(const QVariant& message) {
    if (message.typeId() != QMetaType::Bool) {
        errorLine(logSync(), "conexion",
                  QStringLiteral("the message is %1, not a boolean").arg(QString::fromLatin1(message.typeName())));
        return;
    }
    BackgroundController::conexion = message.toBool() ? 1 : 0;
}

// The message is taken by value because the coroutine goes on after the signal's call has
// returned, when a reference to it would dangle.
QCoro::Task<> InitState::onDatosBase(QVariant message) {
    BackgroundController::datosBase = 1;
    // Stays false unless the download returns true. For example, a message holding a QString makes
    // mapOf throw; the error is logged, done is still false and the flag ends at 2, the same as
    // for a download that returns false.
    bool done = false;
    try {
        QCoro::Task<bool> download = datosBase_.fnDescargaDatos(mapOf(message));
        done = co_await std::move(download);
    } catch (const std::exception& e) {
        errorLine(logSync(), "datosBase", e);
    }
    BackgroundController::datosBase = done ? 0 : 2;
}

// Follows the same steps as onDatosBase, with the flag kept in CatalogoController.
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

// Needs no map, so a message of any type starts this download, whereas a wrong type ends the two
// above at 2. It shares datosBase_ with onDatosBase.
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
