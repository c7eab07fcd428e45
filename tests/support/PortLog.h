#pragma once

#include "support/ReceivePort.h"

#include <QList>
#include <QObject>
#include <QThread>
#include <QVariant>

namespace kelmaro::test {

// Records what reaches a port, and on which thread, while it lives.
class PortLog {
public:
    explicit PortLog(ReceivePort& port) {
        QObject::connect(&port, &ReceivePort::received, &context_, [this](const QVariant& message) {
            messages << message;
            threads << QThread::currentThread();
        });
    }

    int size() const { return messages.size(); }

    QList<QVariant> messages;
    QList<QThread*> threads;

private:
    QObject context_;
};

}  // namespace kelmaro::test
