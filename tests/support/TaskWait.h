#pragma once

#include "controllers/APIController.h"
#include "support/KitHarness.h"

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>
#include <chrono>
#include <memory>

namespace kelmaro::test {

namespace detail {
template <typename T>
QCoro::Task<> settle(QCoro::Task<T> task, std::shared_ptr<bool> done) {
    co_await std::move(task);
    *done = true;
}
}  // namespace detail

// Runs a task to its end while the event loop turns (a download, a reload), failing the test
// when it has not ended within the time.
template <typename T>
void finishTask(QCoro::Task<T> task, int timeoutMs = 15000) {
    auto done = std::make_shared<bool>(false);
    auto running = detail::settle(std::move(task), done);
    ASSERT_TRUE(waitUntil([&] { return *done; }, timeoutMs));
}

}  // namespace kelmaro::test

namespace kelmaro::test {

// Gives the server calls made from now on a longer time-out while it lives, for tests that move
// much data through the stand-in on a loaded machine.
class PatientServerCalls {
public:
    explicit PatientServerCalls(std::chrono::milliseconds timeout = std::chrono::milliseconds(8000))
        : saved_(APIController::defaultSettings()) {
        APIController::Settings settings = saved_;
        settings.signInTimeout = timeout;
        settings.headerTimeout = timeout;
        APIController::setDefaultSettings(settings);
    }
    ~PatientServerCalls() { APIController::setDefaultSettings(saved_); }
    PatientServerCalls(const PatientServerCalls&) = delete;
    PatientServerCalls& operator=(const PatientServerCalls&) = delete;

private:
    APIController::Settings saved_;
};

}  // namespace kelmaro::test
