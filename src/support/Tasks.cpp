/*
 * Keeps unawaited tasks going and known: a wrapper coroutine awaits each one and prints what it
 * throws, while an entry in its frame lists the context. The process-wide list is read and changed
 * only under its mutex.
 */
#include "support/Tasks.h"

#include "support/Log.h"

#include <QMutex>
#include <QMutexLocker>

namespace kelmaro {

namespace {

struct Running {
    QMutex mutex;
    QStringList contexts;
};

// Never destroyed: a task may still end while the process ends.
Running& running() {
    static Running* r = new Running;
    return *r;
}

QCoro::Task<> guarded(QCoro::Task<> task, QString context) {
    // Declared outside the try, so the context stays listed until the failure is printed.
    const detail::RunningEntry entry(context);
    try {
        co_await std::move(task);
    } catch (const std::exception& e) {
        errorLine(logApp(), context, e);
    } catch (...) {
        errorLine(logApp(), context, QStringLiteral("unknown failure"));
    }
}

}  // namespace

namespace detail {

RunningEntry::RunningEntry(QString context) : context_(std::move(context)) {
    QMutexLocker lock(&running().mutex);
    running().contexts << context_;
}

RunningEntry::~RunningEntry() {
    QMutexLocker lock(&running().mutex);
    // Removes one equal text: two tasks sharing a context leave one entry when the first ends.
    running().contexts.removeOne(context_);
}

void printTaskFailure(const QString& context, const std::exception* e) {
    if (e) {
        errorLine(logApp(), context, *e);
    } else {
        errorLine(logApp(), context, QStringLiteral("unknown failure"));
    }
}

}  // namespace detail

void runDetached(QCoro::Task<> task, const QString& context) {
    guarded(std::move(task), context);
}

QStringList runningDetached() {
    QMutexLocker lock(&running().mutex);
    return running().contexts;
}

}  // namespace kelmaro
