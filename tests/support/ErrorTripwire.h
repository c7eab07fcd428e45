#pragma once

#include <gtest/gtest.h>

namespace kelmaro::test {

class ExpectedErrors;

// Fails the running test on a console line at critical level, the level of every failure line
// (errorLine's "context[error]: what" and failureLine's fixed texts alike), which the test did not
// declare with ExpectedErrors: such a line is a fault that the test's own checks may never look
// at. A line is told by its level, not by its text. The test mains install it once; lines outside
// a test are not checked.
class ErrorTripwire : public ::testing::EmptyTestEventListener {
public:
    // Installs the message handler (before any capture, which forwards to it) and the listener.
    static void install();

    void OnTestStart(const ::testing::TestInfo& test) override;
    void OnTestEnd(const ::testing::TestInfo& test) override;

private:
    friend class ExpectedErrors;
    static void declare(const ExpectedErrors* expected);
    static void withdraw(const ExpectedErrors* expected);
};

}  // namespace kelmaro::test
