#pragma once

#include "support/SendPort.h"

#include <QString>
#include <QVariant>
#include <chrono>
#include <functional>
#include <memory>

namespace kelmaro {

// A background worker: a thread of its own running one routine, plus the side tasks (look-ups)
// that the routine starts. It shares nothing with the event loop: the routine gets what it needs
// by value and reaches the event loop only by posting to ports. The handle stops it at once from
// the event loop; a stopped worker never posts again and starts no task.
//
// Every thread belongs to the process's one set of worker threads and is joined there once it
// has ended; none is ever detached. When the application quits, every worker is stopped, so no
// thread posts or touches the application afterwards. A thread still blocked in a call that
// cannot be cancelled (a resolver with no network) holds nothing but its own state and ends
// with the process.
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
        // Runs the task on a thread of its own that belongs to this worker, without waiting for
        // it. False, and nothing runs, once the worker is stopped (or when no thread can be had).
        bool spawn(std::function<void()> task) const;

        // The worker's own state, shared by its handle, its routine and its tasks only.
        struct State;

    private:
        friend class Worker;
        explicit Control(std::shared_ptr<State> state) : state_(std::move(state)) {}
        std::shared_ptr<State> state_;
    };

    using Routine = std::function<void(const Control&)>;

    // An empty handle.
    Worker() = default;

    // Starts a thread running the routine; the thread ends when the routine returns. A thread
    // that cannot be started gives an empty handle, with a console line naming `what`.
    static Worker start(Routine routine, const QString& what);

    bool isEmpty() const { return !state_; }
    // Stops the worker: its routine sees stopped() and its waits end. Never waits. Does nothing
    // to an empty handle or a worker that has ended.
    void stop() const;
    // Waits up to `time` for the routine and every task it started to return; true when they
    // have (or the handle is empty).
    bool wait(std::chrono::milliseconds time) const;

    // What quitting the application does (run when the application object goes): stops every
    // worker of the process, then waits up to `grace` for their threads to end and joins them.
    static void stopAll(std::chrono::milliseconds grace = std::chrono::milliseconds(500));
    // The worker threads (routines and tasks) of the process that have not ended yet.
    static int liveThreads();

private:
    std::shared_ptr<Control::State> state_;
};

}  // namespace kelmaro
