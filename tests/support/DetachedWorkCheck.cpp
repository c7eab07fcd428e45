#include "support/DetachedWorkCheck.h"

#include "support/Tasks.h"

#include <QCoreApplication>
#include <QTest>

namespace kelmaro::test {

void DetachedWorkCheck::install() {
    ::testing::UnitTest::GetInstance()->listeners().Append(new DetachedWorkCheck);
}

QStringList DetachedWorkCheck::settle(int timeoutMs) {
    if (QTest::qWaitFor([] { return runningDetached().isEmpty(); }, timeoutMs)) return {};
    return runningDetached();
}

void DetachedWorkCheck::OnTestEnd(const ::testing::TestInfo&) {
    // The routes that went with the test's window resume the coroutines that awaited them from
    // the event loop: a turn of it ends them here, before the next test or the process's end.
    QCoreApplication::processEvents();
    const QStringList left = settle();
    if (!left.isEmpty()) {
        ADD_FAILURE() << "detached work still running at the end of the test: "
                      << left.join(QStringLiteral(", ")).toStdString();
    }
}

}  // namespace kelmaro::test
