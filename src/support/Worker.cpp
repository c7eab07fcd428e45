#include "support/Worker.h"

#include "support/Log.h"

#include <QThread>
#include <condition_variable>
#include <mutex>

namespace kelmaro {

struct Worker::Control::State {
    std::mutex mutex;
    std::condition_variable wake;
    bool stopped = false;
    bool ended = false;
};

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

Worker Worker::start(Routine routine, const QString& what) {
    auto state = std::make_shared<Control::State>();
    QThread* thread = QThread::create([routine = std::move(routine), state] {
        try {
            routine(Control(state));
        } catch (const std::exception& e) {
            consoleLine(logSync(), QStringLiteral("worker[error]: %1").arg(QString::fromUtf8(e.what())));
        } catch (...) {
            consoleLine(logSync(), QStringLiteral("worker[error]: unknown failure"));
        }
        std::lock_guard lock(state->mutex);
        state->ended = true;
        state->wake.notify_all();
    });
    thread->setObjectName(what);
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
    if (!thread->isRunning() && !thread->isFinished()) {
        consoleLine(logSync(), QStringLiteral("%1: the worker could not be started").arg(what));
        delete thread;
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
    return state_->wake.wait_for(lock, time, [this] { return state_->ended; });
}

}  // namespace kelmaro
