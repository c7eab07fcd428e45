/*
 * Checks that a watch reads its interval once, when it is made, and ticks only between start and
 * stop. Ticks are counted while the event loop turns, so each wait has to process events. An
 * interval of ten hours serves as proof in both tests: a watch that had taken it could not tick
 * while the test runs. The watches belong to a local QObject, which deletes them.
 */
#include "support/KitHarness.h"
#include "support/StatusWatch.h"

#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QObject>

namespace kelmaro::test {
namespace StatusWatchCases {

using namespace std::chrono_literals;

TEST(StatusWatch, TicksAtItsIntervalFromStartUntilStopped) {
    StatusWatch::Interval interval;
    EXPECT_EQ(interval.value(), 500ms);
    interval.set(20ms);
    QObject owner;
    auto* watch = new StatusWatch(interval, &owner);
    int ticks = 0;
    QObject::connect(watch, &StatusWatch::ticked, &owner, [&ticks] { ++ticks; });
    EXPECT_FALSE(watch->isRunning());

    // Set after the watch was made: this watch keeps the interval it read.
    interval.set(10h);
    QElapsedTimer clock;
    clock.start();
    watch->start();
    EXPECT_TRUE(watch->isRunning());
    ASSERT_TRUE(waitUntil([&ticks] { return ticks >= 3; }));
    // Three ticks of 20 ms take about 60 ms; the 5 ms taken off allow for timers that fire
    // slightly early, so the bound is 55.
    EXPECT_GE(clock.elapsed(), 3 * 20 - 5);

    watch->stop();
    EXPECT_FALSE(watch->isRunning());
    const int stoppedAt = ticks;
    // The pause spans five intervals of 20 ms with events processed, so a timer still running
    // would raise the count.
    QElapsedTimer pause;
    pause.start();
    while (pause.elapsed() < 100) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(ticks, stoppedAt);
}

TEST(StatusWatch, WatchesMadeAfterAChangeUseIt) {
    StatusWatch::Interval interval;
    interval.set(10h);
    QObject owner;
    auto* slow = new StatusWatch(interval, &owner);
    interval.set(10ms);
    auto* fast = new StatusWatch(interval, &owner);
    int slowTicks = 0;
    int fastTicks = 0;
    QObject::connect(slow, &StatusWatch::ticked, &owner, [&slowTicks] { ++slowTicks; });
    QObject::connect(fast, &StatusWatch::ticked, &owner, [&fastTicks] { ++fastTicks; });
    slow->start();
    fast->start();
    ASSERT_TRUE(waitUntil([&fastTicks] { return fastTicks >= 2; }));
    EXPECT_EQ(slowTicks, 0);
}

}  // namespace StatusWatchCases
}  // namespace kelmaro::test
