#include "support/Worker.h"

#include "support/Log.h"

#include <QCoreApplication>
#include <condition_variable>
#include <list>
#include <mutex>
#include <system_error>
#include <thread>

namespace kelmaro {

struct Worker::Control::State {
    std::mutex mutex;
    std::condition_variable wake;
    bool stopped = false;
    int live = 0;  // the routine and its tasks that have not returned
};

namespace {

using State = std::shared_ptr<Worker::Control::State>;

// The process's worker threads. Each is joined here once it has ended; the set itself is never
// destroyed, so a thread that ends while the process exits still finds it, and no joinable
// thread is ever destroyed.
class Threads {
public:
    static Threads& instance() {
        static Threads* threads = new Threads;
        return *threads;
    }

    // Runs the body on a new thread counted in `state`. False when no thread can be started.
    bool run(const State& state, std::function<void()> body) {
        std::lock_guard lock(mutex_);
        reapEnded();
        entries_.push_back(Entry{{}, state, false});
        Entry* entry = &entries_.back();
        try {
            // The body marks its entry only once the lock is free, so after the assignment.
            entry->thread = std::thread([this, entry, body = std::move(body)] {
                body();
                std::lock_guard ended(mutex_);
                entry->ended = true;
                endedOne_.notify_all();
            });
        } catch (const std::system_error&) {
            entries_.pop_back();
            return false;
        }
        return true;
    }

    void stopAll(std::chrono::milliseconds grace) {
        std::unique_lock lock(mutex_);
        for (const Entry& entry : entries_) {
            std::lock_guard stateLock(entry.state->mutex);
            entry.state->stopped = true;
            entry.state->wake.notify_all();
        }
        endedOne_.wait_for(lock, grace, [this] { return liveLocked() == 0; });
        reapEnded();
    }

    int live() {
        std::lock_guard lock(mutex_);
        reapEnded();
        return liveLocked();
    }

private:
    struct Entry {
        std::thread thread;
        State state;
        bool ended = false;
    };

    int liveLocked() const {
        int count = 0;
        for (const Entry& entry : entries_) count += entry.ended ? 0 : 1;
        return count;
    }

    // Joins the threads whose bodies have returned (each is past its last step, so at once).
    void reapEnded() {
        for (auto it = entries_.begin(); it != entries_.end();) {
            if (!it->ended) {
                ++it;
                continue;
            }
            it->thread.join();
            it = entries_.erase(it);
        }
    }

    std::mutex mutex_;
    std::condition_variable endedOne_;
    std::list<Entry> entries_;
};

void stopEveryWorker() {
    Worker::stopAll();
}

// Runs `body` on a worker thread of `state`, counting it as live until it returns.
bool runCounted(const State& state, std::function<void()> body, const QString& what) {
    {
        std::lock_guard lock(state->mutex);
        if (state->stopped) return false;
        ++state->live;
    }
    auto counted = [state, body = std::move(body), what] {
        bool stopped = false;
        {
            std::lock_guard lock(state->mutex);
            stopped = state->stopped;
        }
        try {
            // A task or routine whose worker was stopped before its thread got going does nothing.
            if (!stopped) body();
        } catch (const std::exception& e) {
            errorLine(logSync(), what, e);
        } catch (...) {
            errorLine(logSync(), what, QStringLiteral("unknown failure"));
        }
        std::lock_guard lock(state->mutex);
        --state->live;
        state->wake.notify_all();
    };
    if (Threads::instance().run(state, std::move(counted))) return true;
    std::lock_guard lock(state->mutex);
    --state->live;
    state->wake.notify_all();
    return false;
}

}  // namespace

bool Worker::Control::stopped() const {
    std::lock_guard lock(state_->mutex);
    return state_->stopped;
}

bool Worker::Control::sleepFor(std::chrono::milliseconds time) const {
    std::unique_lock lock(state_->mutex);
    return !state_->wake.wait_for(lock, time, [this] { return state_->stopped; });
}

bool Worker::Control::post(const SendPort& port, const QVariant& message) const {
    std::lock_guard lock(state_->mutex);
    if (state_->stopped) return false;
    return port.send(message);
}

bool Worker::Control::spawn(std::function<void()> task) const {
    return runCounted(state_, std::move(task), QStringLiteral("worker task"));
}

Worker Worker::start(Routine routine, const QString& what) {
    // Quitting the application stops every worker before the application object goes.
    static const bool stopsAtQuit = [] {
        if (QCoreApplication::instance()) qAddPostRoutine(&stopEveryWorker);
        return true;
    }();
    (void)stopsAtQuit;
    auto state = std::make_shared<Control::State>();
    Control control(state);
    if (!runCounted(
            state, [routine = std::move(routine), control] { routine(control); }, what)) {
        failureLine(logSync(), QStringLiteral("%1: the worker could not be started").arg(what));
        return Worker();
    }
    Worker worker;
    worker.state_ = std::move(state);
    return worker;
}

void Worker::stop() const {
    if (!state_) return;
    std::lock_guard lock(state_->mutex);
    state_->stopped = true;
    state_->wake.notify_all();
}

bool Worker::wait(std::chrono::milliseconds time) const {
    if (!state_) return true;
    std::unique_lock lock(state_->mutex);
    return state_->wake.wait_for(lock, time, [this] { return state_->live == 0; });
}

void Worker::stopAll(std::chrono::milliseconds grace) {
    Threads::instance().stopAll(grace);
}

int Worker::liveThreads() {
    return Threads::instance().live();
}

}  // namespace kelmaro
