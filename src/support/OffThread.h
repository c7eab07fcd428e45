#pragma once

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotask.h>
#include <QFuture>
#include <QPromise>
#include <QThreadPool>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>

namespace kelmaro {

// Runs work that touches no database, no widget and nothing else of the window's thread (the
// text of a large upload) on a thread of Qt's global pool; the awaiting coroutine resumes on its
// own thread with the result, or with the work's exception thrown there. The work gets what it
// needs by value: the database stays on the window's thread.
//
//     const std::string text = co_await offThread([rows] { return toJson(rows).dump(); });
template <typename F>
auto offThread(F work) -> QCoro::Task<std::invoke_result_t<F&>> {
    using Result = std::invoke_result_t<F&>;
    struct Outcome {
        std::optional<Result> value;
        std::exception_ptr error;
    };
    auto outcome = std::make_shared<Outcome>();
    auto promise = std::make_shared<QPromise<void>>();
    const QFuture<void> done = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, outcome, work = std::move(work)]() mutable {
        try {
            outcome->value.emplace(work());
        } catch (...) {
            outcome->error = std::current_exception();
        }
        promise->finish();
    });
    co_await done;
    if (outcome->error) std::rethrow_exception(outcome->error);
    co_return std::move(*outcome->value);
}

}  // namespace kelmaro
