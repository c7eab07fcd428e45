/*
 * Checks what becomes of coroutine tasks that nobody owns: a failure turns into one console line
 * that starts with the context, and a waiting task stays listed under its context until it ends.
 * The small tasks throw or finish at chosen points, and a Gate keeps them suspended until the test
 * emits its signal. The event loop then has to turn before they go on. Console capture and
 * expected errors are set up before a task starts, since it may fail at once.
 */
#include "support/ConsoleCapture.h"
#include "support/ExpectedErrors.h"
#include "support/Tasks.h"

#include <gtest/gtest.h>
#include <qcoro/qcorosignal.h>
#include <QCoreApplication>
#include <QObject>
#include <QTest>
#include <chrono>
#include <optional>
#include <stdexcept>

namespace kelmaro {
namespace TasksCases {

// Something a task can wait on, released by the test.
class Gate : public QObject {
    Q_OBJECT
signals:
    void opened();
};

// The co_return is never reached but makes this a coroutine. Without it the exception would leave
// the call itself, before runDetached had a task to take.
QCoro::Task<> throwAtOnce(QString what) {
    throw std::runtime_error(what.toStdString());
    co_return;
}

// The suspended task keeps only these two pointers, so the gate and the flag have to outlive it.
QCoro::Task<> throwAfterWaiting(Gate* gate, bool* resumed) {
    co_await qCoro(gate, &Gate::opened);
    *resumed = true;
    throw std::runtime_error("lost the connection");
}

QCoro::Task<> throwSomethingElse() {
    // An int does not derive from std::exception and has no what(), which is why the line for it
    // reads "unknown failure".
    throw 42;
    co_return;
}

QCoro::Task<> finishAfterWaiting(Gate* gate, int* done) {
    co_await qCoro(gate, &Gate::opened);
    ++*done;
}

TEST(RunDetached, PrintsAnErrorThrownBeforeTheFirstSuspension) {
    test::ConsoleCapture console;
    test::ExpectedErrors expectedErrors(QStringLiteral("fnCargar[error]"));
    // The task runs as soon as it is called and has already failed when runDetached receives it;
    // the error still has to be printed and not thrown on.
    EXPECT_NO_THROW(runDetached(throwAtOnce(QStringLiteral("no such table: tb_x")), QStringLiteral("fnCargar")));
    EXPECT_EQ(console.lines(), QStringList{QStringLiteral("fnCargar[error]: no such table: tb_x")});
}

TEST(RunDetached, PrintsAnErrorThrownAfterASuspension) {
    test::ConsoleCapture console;
    test::ExpectedErrors expectedErrors(QStringLiteral("fnDescargaDatos[error]"));
    Gate gate;
    bool resumed = false;
    runDetached(throwAfterWaiting(&gate, &resumed), QStringLiteral("fnDescargaDatos"));
    // The task is still waiting at the gate, so nothing has failed yet.
    EXPECT_TRUE(console.lines().isEmpty());
    emit gate.opened();
    QCoreApplication::processEvents();  // the awaiting task resumes from the event loop
    EXPECT_TRUE(resumed);
    EXPECT_EQ(console.lines(), QStringList{QStringLiteral("fnDescargaDatos[error]: lost the connection")});
}

TEST(RunDetached, PrintsAFailureThatIsNotAStandardException) {
    test::ConsoleCapture console;
    test::ExpectedErrors expectedErrors(QStringLiteral("ctx[error]"));
    runDetached(throwSomethingElse(), QStringLiteral("ctx"));
    EXPECT_EQ(console.lines(), QStringList{QStringLiteral("ctx[error]: unknown failure")});
}

TEST(RunDetached, LetsATaskFinishQuietlyAfterItsStarterIsGone) {
    test::ConsoleCapture console;
    Gate gate;
    int done = 0;
    // Each task object is a temporary that is gone after its statement, while the coroutine stays
    // suspended. One signal resumes all three, which brings done to 3.
    for (int i = 0; i < 3; ++i) runDetached(finishAfterWaiting(&gate, &done), QStringLiteral("ctx"));
    emit gate.opened();
    QCoreApplication::processEvents();
    EXPECT_EQ(done, 3);
    EXPECT_TRUE(console.lines().isEmpty());
}

QCoro::Task<bool> answerAfterWaiting(Gate* gate) {
    co_await qCoro(gate, &Gate::opened);
    co_return true;
}

// With the gate closed the 1 ms limit passes first, and the answer is set to an empty optional.
QCoro::Task<> awaitBriefly(Gate* gate, std::optional<bool>* answer) {
    *answer = co_await awaitWithin(answerAfterWaiting(gate), std::chrono::milliseconds(1), QStringLiteral("clearAll"));
}

// What runs unowned is listed by its context until it ends, however it ends; a task that ended
// before its first wait is never listed.
TEST(RunningDetached, ListsEachTaskUntilItEnds) {
    test::ExpectedErrors expectedErrors(
        QStringList{QStringLiteral("fnDescargaDatos[error]"), QStringLiteral("ctx[error]")});
    // Other tasks of the process may still be listed, so the checks compare with this list instead
    // of an empty one.
    const QStringList before = runningDetached();
    Gate gate;
    int done = 0;
    bool resumed = false;
    runDetached(finishAfterWaiting(&gate, &done), QStringLiteral("fnLogin"));
    runDetached(throwAfterWaiting(&gate, &resumed), QStringLiteral("fnDescargaDatos"));
    runDetached(throwSomethingElse(), QStringLiteral("ctx"));
    // The third task threw before any wait and is absent; the other two follow in the order they
    // were started.
    EXPECT_EQ(runningDetached(), before + QStringList({QStringLiteral("fnLogin"), QStringLiteral("fnDescargaDatos")}));
    emit gate.opened();
    QCoreApplication::processEvents();
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(resumed);
    EXPECT_EQ(runningDetached(), before);
}

TEST(RunningDetached, ListsATaskThatOutlivedItsLimitUntilItEnds) {
    const QStringList before = runningDetached();
    Gate gate;
    // Starts with a value, so that an empty optional can only mean that the time limit has passed.
    std::optional<bool> answer{false};
    const QCoro::Task<> waiting = awaitBriefly(&gate, &answer);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !answer.has_value(); }, 5000));
    // The wait is over, but the task it waited for is still suspended at the gate and is now
    // listed under the context given to awaitWithin.
    EXPECT_EQ(runningDetached(), before + QStringList{QStringLiteral("clearAll")});
    emit gate.opened();
    QCoreApplication::processEvents();
    EXPECT_EQ(runningDetached(), before);
}

}  // namespace TasksCases
}  // namespace kelmaro

#include "TasksTest.moc"
