#include "controllers/BackgroundController.h"

#include "support/Log.h"

#include <mutex>
#include <system_error>
#include <thread>

namespace kelmaro {

namespace {

int& projectsValue() {
    static int value = -1;
    return value;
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
    projectsValue() = value;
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
    ParametroConexion message{receivePortConexion().sendPort(), Connectivity::checkHost(), interval(),
                              Connectivity::resolver()};
    handle = Worker::start([message](const Worker::Control& control) { _checkConnection(message, control); },
                           QStringLiteral("connection worker"));
}

void BackgroundController::stopConnectionWorker() {
    Worker& handle = connectionWorker();
    handle.stop();
    // It wakes at once; the look-ups it started end on their own and post nothing.
    handle.wait(std::chrono::seconds(1));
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
    auto flag = std::make_shared<Flag>();
    while (control.sleepFor(message.interval)) {
        try {
            std::thread([flag, control, message] {
                const QHostInfo answer = lookUp(message.resolver, message.host);
                std::lock_guard lock(flag->mutex);
                if (Connectivity::hasAddress(answer)) {
                    flag->connected = true;
                } else if (answer.error() != QHostInfo::NoError) {
                    flag->connected = false;
                }
                control.post(message.sendPort, QVariant(flag->connected));
            }).detach();
        } catch (const std::system_error& e) {
            consoleLine(logSync(), QStringLiteral("_checkConnection[error]: %1").arg(QString::fromUtf8(e.what())));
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
