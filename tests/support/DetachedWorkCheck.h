#pragma once

#include <gtest/gtest.h>
#include <QStringList>

namespace kelmaro::test {

// Fails the test whose detached work (a download, a sign-in, a reload started with runDetached)
// is still running when the test ends: such work would go on into the next test of the same
// process, print there and write into its home, or be left suspended when the process ends. The
// test mains install it once, after the ErrorTripwire, so that a line the work prints while it is
// waited for still counts for its own test.
class DetachedWorkCheck : public ::testing::EmptyTestEventListener {
public:
    static void install();

    // Turns the event loop until every detached task has ended, for at most `timeoutMs`: the
    // contexts of those still running then. The home fixtures wait so before they take the home
    // away, once they have ended what the work waits for (the window, the stand-in).
    static QStringList settle(int timeoutMs = kLimitMs);

    void OnTestEnd(const ::testing::TestInfo& test) override;

private:
    // Only a guard against a hang: work that ends returns at once.
    static constexpr int kLimitMs = 30000;
};

}  // namespace kelmaro::test
