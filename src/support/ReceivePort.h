#pragma once

#include "support/SendPort.h"

#include <QObject>
#include <QVariant>

namespace kelmaro {

// The receiving end of a message port: what a background worker sends through its SendPort
// reaches received() on the event loop, one message at a time, in the order sent. Listeners
// connect to received(); a listener's context object ends its subscription when it goes.
class ReceivePort : public QObject {
    Q_OBJECT
public:
    // A port for the process's whole life, owned by no one (never closed). Call on the event loop.
    static ReceivePort* createProcessWide(const QString& name);

    explicit ReceivePort(QObject* parent = nullptr);

    SendPort sendPort() { return SendPort(this); }

signals:
    void received(const QVariant& message);

private:
    friend class SendPort;
    void deliver(const QVariant& message) { emit received(message); }
};

}  // namespace kelmaro
