#pragma once

#include "support/SendPort.h"

#include <QString>
#include <QVariant>
#include <chrono>
#include <functional>
#include <memory>

namespace kelmaro {

// A background worker: a QThread of its own running one routine. It shares nothing with the
// event loop: the routine gets what it needs by value and reaches the event loop only by posting
// to ports. The handle stops it at once from the event loop; a stopped worker never posts again.
class Worker {
public:
    // What the routine sees of its worker.
    class Control {
    public:
        bool stopped() const;
        // Waits for the time; false as soon as the worker is stopped (then at once).
        bool sleepFor(std::chrono::milliseconds time) const;
        // Posts the message unless the worker was stopped. Posting and stopping exclude each
        // other, so nothing is posted once stop() has returned.
        bool post(const SendPort& port, const QVariant& message) const;

    private:
        friend class Worker;
        struct State;
        explicit Control(std::shared_ptr<State> state) : state_(std::move(state)) {}
        std::shared_ptr<State> state_;
    };

    using Routine = std::function<void(const Control&)>;

    // An empty handle.
    Worker() = default;

    // Starts a thread running the routine; the thread goes away when the routine returns. A
    // thread that cannot be started gives an empty handle, with a console line naming `what`.
    static Worker start(Routine routine, const QString& what);

    bool isEmpty() const { return !state_; }
    // Stops the worker: its routine sees stopped() and its waits end. Does nothing to an empty
    // handle or a worker that has ended.
    void stop() const;
    // Waits up to `time` for the routine to return; true when it has (or the handle is empty).
    bool wait(std::chrono::milliseconds time) const;

private:
    std::shared_ptr<Control::State> state_;
};

}  // namespace kelmaro
