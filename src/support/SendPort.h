#pragma once

#include <QVariant>

namespace kelmaro {

class ReceivePort;

// The sending end of a ReceivePort. A plain value that any thread may hold and send through:
// the message is copied and delivered later on the thread of the receiving port (the event
// loop), never run on the sender's thread. An empty send port drops what is sent.
class SendPort {
public:
    SendPort() = default;

    // Queues the message for the port's listeners; answers false for an empty send port.
    bool send(const QVariant& message) const;
    bool isEmpty() const { return port_ == nullptr; }

private:
    friend class ReceivePort;
    explicit SendPort(ReceivePort* port) : port_(port) {}

    // Ports live for the whole process, so the address stays valid for every holder.
    ReceivePort* port_ = nullptr;
};

}  // namespace kelmaro
