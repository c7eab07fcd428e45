#include "support/ErrorTripwire.h"

#include "support/ExpectedErrors.h"

#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QtMessageHandler>
#include <algorithm>

namespace kelmaro::test {

namespace {

// The tripwire's state, shared with the threads that write console lines (the stand-in, the
// thread pool) and with the declarations of the running test.
struct Watch {
    QMutex mutex;
    bool inTest = false;
    QStringList unexpected;
    QList<const ExpectedErrors*> expected;
    QtMessageHandler previous = nullptr;
};

// Never destroyed: a thread may still write a line while the process ends.
Watch& watch() {
    static Watch* w = new Watch;
    return *w;
}

void handler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    Watch& w = watch();
    QtMessageHandler forward = nullptr;
    {
        QMutexLocker lock(&w.mutex);
        forward = w.previous;
        if (w.inTest && type == QtCriticalMsg) {
            const bool declared = std::any_of(w.expected.cbegin(), w.expected.cend(),
                                              [&](const ExpectedErrors* e) { return e->covers(message); });
            if (!declared) w.unexpected << message;
        }
    }
    if (forward) forward(type, context, message);
}

}  // namespace

void ErrorTripwire::install() {
    watch().previous = qInstallMessageHandler(&handler);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ErrorTripwire);
}

void ErrorTripwire::OnTestStart(const ::testing::TestInfo&) {
    Watch& w = watch();
    QMutexLocker lock(&w.mutex);
    w.inTest = true;
    w.unexpected.clear();
}

void ErrorTripwire::OnTestEnd(const ::testing::TestInfo&) {
    Watch& w = watch();
    QStringList unexpected;
    {
        QMutexLocker lock(&w.mutex);
        w.inTest = false;
        unexpected.swap(w.unexpected);
    }
    // Listeners end a test in the reverse order of their addition, so this failure is counted
    // (and printed) before the default printer reports the test.
    if (!unexpected.isEmpty()) {
        ADD_FAILURE() << "console failure line(s) the test did not declare with ExpectedErrors:\n  "
                      << unexpected.join(QStringLiteral("\n  ")).toStdString();
    }
}

void ErrorTripwire::declare(const ExpectedErrors* expected) {
    Watch& w = watch();
    QMutexLocker lock(&w.mutex);
    w.expected << expected;
}

void ErrorTripwire::withdraw(const ExpectedErrors* expected) {
    Watch& w = watch();
    QMutexLocker lock(&w.mutex);
    w.expected.removeOne(expected);
}

}  // namespace kelmaro::test
