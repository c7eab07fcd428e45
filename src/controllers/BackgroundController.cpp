/*
 * Runs a repeating connectivity check and two one-shot workers that each post a request map, all
 * reaching the event loop through process-wide message ports. Each start takes the same path: stop
 * the previous worker through its static handle, copy what the routine needs into a message, then
 * store the new worker in that handle. The routines work from their message and a control object,
 * so they touch none of the static values kept here. The status numbers change only when a caller
 * sets them.
 */
#include "controllers/BackgroundController.h"

#include "support/Log.h"

#include <mutex>

namespace kelmaro {

namespace {

int& projectsValue() {
    static int value = -1;
    return value;
}

int& projectsRunCount() {
    static int count = 0;
    return count;
}

std::chrono::milliseconds& interval() {
    static std::chrono::milliseconds value{3000};
    return value;
}

Worker& connectionWorker() {
    static Worker handle;
    return handle;
}

Worker& projectsWorker() {
    static Worker handle;
    return handle;
}

Worker& datosBaseWorker() {
    static Worker handle;
    return handle;
}

// Turns whatever the resolver does into a QHostInfo, so no exception leaves the look-up thread. A
// std::exception keeps its text as the error string; an empty resolver or any other exception ends
// in a bare UnknownError, which _checkConnection counts as not connected.
QHostInfo lookUp(const Connectivity::Resolver& resolver, const QString& host) {
    try {
        if (resolver) return resolver(host);
    } catch (const std::exception& e) {
        QHostInfo failed;
        failed.setError(QHostInfo::UnknownError);
        failed.setErrorString(QString::fromUtf8(e.what()));
        return failed;
    } catch (...) {
    }
    QHostInfo failed;
    failed.setError(QHostInfo::UnknownError);
    return failed;
}

}  // namespace

int BackgroundController::projects() {
    return projectsValue();
}

void BackgroundController::setProjects(int value) {
    // Counts starts, not changes: setting 1, 0, 1, 0 leaves projects() at 0 and projectsRuns() at
    // 2. Setting 1 twice in a row also counts two.
    if (value == 1) ++projectsRunCount();
    projectsValue() = value;
}

int BackgroundController::projectsRuns() {
    return projectsRunCount();
}

ReceivePort& BackgroundController::receivePortConexion() {
    static ReceivePort* port = ReceivePort::createProcessWide(QStringLiteral("receivePortConexion"));
    return *port;
}

ReceivePort& BackgroundController::receivePortProjects() {
    static ReceivePort* port = ReceivePort::createProcessWide(QStringLiteral("receivePortProjects"));
    return *port;
}

ReceivePort& BackgroundController::receivePortDatosBase() {
    static ReceivePort* port = ReceivePort::createProcessWide(QStringLiteral("receivePortDatosBase"));
    return *port;
}

std::chrono::milliseconds BackgroundController::connectionInterval() {
    return interval();
}

void BackgroundController::setConnectionInterval(std::chrono::milliseconds value) {
    interval() = value;
}

void BackgroundController::initChecarConexionIternet() {
    Worker& handle = connectionWorker();
    handle.stop();
    // Host, interval and resolver are copied at this point, so a later setConnectionInterval
    // changes nothing until this method runs again.
    ParametroConexion message{receivePortConexion().sendPort(), Connectivity::checkHost(), interval(),
                              Connectivity::resolver()};
    handle = Worker::start([message](const Worker::Control& control) { _checkConnection(message, control); },
                           QStringLiteral("connection worker"));
}

void BackgroundController::stopConnectionWorker() {
    Worker& handle = connectionWorker();
    // It wakes at once and ends; its look-ups still under way post nothing and end on their own
    // threads, which the process's worker threads join. Nothing here waits for them.
    handle.stop();
    handle = Worker();
}

void BackgroundController::initProjects() {
    Worker& handle = projectsWorker();
    handle.stop();
    ParametroProyectos message{RequestMap(), receivePortProjects().sendPort()};
    handle = Worker::start([message](const Worker::Control& control) { _checkProjects(message, control); },
                           QStringLiteral("projects worker"));
}

void BackgroundController::initDatosBase(RequestMap map) {
    Worker& handle = datosBaseWorker();
    handle.stop();
    ParametroDatosBase message{std::move(map), receivePortDatosBase().sendPort()};
    handle = Worker::start([message](const Worker::Control& control) { _checkDatosBase(message, control); },
                           QStringLiteral("base-data worker"));
}

void BackgroundController::_checkConnection(ParametroConexion message, const Worker::Control& control) {
    // The worker's own flag, shared only by the look-ups it starts.
    struct Flag {
        std::mutex mutex;
        bool connected = false;
    };
    // Shared ownership, because a look-up may still be running after this routine has returned and
    // its locals are gone.
    auto flag = std::make_shared<Flag>();
    while (control.sleepFor(message.interval)) {
        // Each look-up runs on a thread of this worker's, so a stalled one never holds the next
        // check back; once the worker is stopped none starts and none posts.
        const bool started = control.spawn([flag, control, message] {
            const QHostInfo answer = lookUp(message.resolver, message.host);
            // Taken only after the look-up, so a slow resolver does not block the others, and held
            // through the post, so the posts go out in the order the flag was updated.
            std::lock_guard lock(flag->mutex);
            if (Connectivity::hasAddress(answer)) {
                flag->connected = true;
            } else if (answer.error() != QHostInfo::NoError) {
                flag->connected = false;
            }
            control.post(message.sendPort, QVariant(flag->connected));
        });
        // A spawn refused because the worker was stopped is the normal end, so only other failures
        // are printed; the loop then tries again after the next interval.
        if (!started && !control.stopped()) {
            errorLine(logSync(), "_checkConnection", QStringLiteral("the look-up could not be started"));
        }
    }
}

void BackgroundController::_checkProjects(ParametroProyectos message, const Worker::Control& control) {
    control.post(message.sendPort, QVariant::fromValue(message.map));
}

void BackgroundController::_checkDatosBase(ParametroDatosBase message, const Worker::Control& control) {
    control.post(message.sendPort, QVariant::fromValue(message.map));
}

}  // namespace kelmaro
