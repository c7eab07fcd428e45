#include "support/SendPort.h"

#include "support/ReceivePort.h"

#include <QMetaObject>

namespace kelmaro {

bool SendPort::send(const QVariant& message) const {
    if (!port_) return false;
    ReceivePort* port = port_;
    // Queued even when sent from the port's own thread: a message never runs inside its sender.
    return QMetaObject::invokeMethod(
        port, [port, message] { port->deliver(message); }, Qt::QueuedConnection);
}

}  // namespace kelmaro
