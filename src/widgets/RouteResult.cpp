#include "widgets/RouteResult.h"

#include "widgets/Route.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace kelmaro {

RouteResult::RouteResult(const QVariant& value) : state_(std::make_shared<State>()) {
    state_->finished = true;
    state_->value = value;
}

bool RouteResult::isFinished() const {
    return state_->finished;
}
QVariant RouteResult::value() const {
    return state_->value;
}
Route* RouteResult::route() const {
    return state_->route.data();
}

bool RouteResult::await_ready() const noexcept {
    return state_->finished;
}

void RouteResult::await_suspend(std::coroutine_handle<> waiter) const {
    state_->waiters.push_back(waiter);
}

QVariant RouteResult::await_resume() const {
    return state_->value;
}

void RouteResult::finish(const std::shared_ptr<State>& state, const QVariant& value) {
    if (state->finished) return;
    state->finished = true;
    state->value = value;
    auto waiters = std::move(state->waiters);
    state->waiters.clear();
    // Resumed from the event loop, so the code after the await never runs inside the navigator
    // call that removed the route. QCoro keeps a suspended coroutine's frame alive until it ends,
    // even when nobody holds its task any more, so the handles stay valid.
    for (auto waiter : waiters) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [waiter] { waiter.resume(); }, Qt::QueuedConnection);
    }
}

}  // namespace kelmaro
