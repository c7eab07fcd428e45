#include "support/ReceivePort.h"

#include <QCoreApplication>
#include <QThread>

namespace kelmaro {

ReceivePort::ReceivePort(QObject* parent) : QObject(parent) {}

ReceivePort* ReceivePort::createProcessWide(const QString& name) {
    // Never deleted: workers may hold its send port until the process ends.
    auto* port = new ReceivePort;
    port->setObjectName(name);
    if (QCoreApplication* app = QCoreApplication::instance()) {
        if (port->thread() != app->thread()) port->moveToThread(app->thread());
    }
    return port;
}

}  // namespace kelmaro
