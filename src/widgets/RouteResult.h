#pragma once

#include <QPointer>
#include <QVariant>
#include <coroutine>
#include <memory>
#include <vector>

namespace kelmaro {

class Route;

// The result a route leaves with when it is taken off its navigator. Awaitable:
//     const QVariant picked = co_await navigator->push(dialog);
// resumes the awaiting coroutine on the next turn of the event loop after the route left (never
// inside the call that removed it), with the value given to pop()/close(), or a null QVariant
// when the route was dismissed, replaced or destroyed with its navigator. Copies share one result.
class RouteResult {
public:
    // An already finished result, for a route that could not be shown.
    explicit RouteResult(const QVariant& value = {});

    bool isFinished() const;
    // The result; null while the route is still on its navigator.
    QVariant value() const;
    // The route while it exists.
    Route* route() const;

    bool await_ready() const noexcept;
    void await_suspend(std::coroutine_handle<> waiter) const;
    QVariant await_resume() const;

private:
    friend class Route;
    struct State {
        bool finished = false;
        QVariant value;
        QPointer<Route> route;
        std::vector<std::coroutine_handle<>> waiters;
    };
    explicit RouteResult(std::shared_ptr<State> state) : state_(std::move(state)) {}
    // Finishes the result once; later calls change nothing.
    static void finish(const std::shared_ptr<State>& state, const QVariant& value);

    std::shared_ptr<State> state_;
};

}  // namespace kelmaro
