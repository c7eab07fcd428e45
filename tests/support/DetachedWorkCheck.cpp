#include "support/DetachedWorkCheck.h"

#include "support/Tasks.h"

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
    const QStringList left = settle();
    if (!left.isEmpty()) {
        ADD_FAILURE() << "detached work still running at the end of the test: "
                      << left.join(QStringLiteral(", ")).toStdString();
    }
}

}  // namespace kelmaro::test
