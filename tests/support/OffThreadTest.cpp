/*
 * Checks that offThread() runs a callable on another thread and resumes the awaiting coroutine on
 * the application's thread, with either the returned value or the thrown exception. Both sides
 * write what they saw into one shared record, which the test reads once ended is set.
 */
#include "support/KitHarness.h"
#include "support/OffThread.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QThread>
#include <memory>
#include <stdexcept>
#include <string>

namespace kelmaro {
namespace {

struct Seen {
    bool ended = false;
    QThread* workThread = nullptr;
    QThread* resumedThread = nullptr;
    std::string value;
    std::string error;
};

// The record is taken by value, so the coroutine and the work share ownership and it outlives a
// test that gives up waiting.
QCoro::Task<> runWork(std::shared_ptr<Seen> seen, bool fail) {
    try {
        seen->value = co_await offThread([seen, fail] {
            seen->workThread = QThread::currentThread();
            if (fail) throw std::runtime_error("the text cannot be written");
            return std::string(100000, 'x');
        });
    } catch (const std::exception& e) {
        seen->error = e.what();
    }
    seen->resumedThread = QThread::currentThread();
    // Set last, because the test reads the other fields as soon as it sees this one.
    seen->ended = true;
}

// The work runs away from the window's thread; the awaiting flow goes on there, with the value
// or with the work's own exception.
TEST(OffThreadTest, RunsTheWorkElsewhereAndResumesOnTheCallersThread) {
    for (const bool fail : {false, true}) {
        auto seen = std::make_shared<Seen>();
        runWork(seen, fail);
        ASSERT_TRUE(test::waitUntil([&] { return seen->ended; }, 15000)) << fail;
        EXPECT_NE(seen->workThread, nullptr);
        EXPECT_NE(seen->workThread, QCoreApplication::instance()->thread());
        EXPECT_EQ(seen->resumedThread, QCoreApplication::instance()->thread());
        EXPECT_EQ(seen->value, fail ? std::string() : std::string(100000, 'x'));
        EXPECT_EQ(seen->error, fail ? "the text cannot be written" : "");
    }
}

}  // namespace
}  // namespace kelmaro
