#include "support/Tasks.h"

#include "support/Log.h"

#include <qcoro/qcorosignal.h>
#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <exception>
#include <memory>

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

// Counts a task among the running ones for as long as its coroutine frame holds this.
class RunningEntry {
public:
    explicit RunningEntry(const QString& context) : context_(context) {
        QMutexLocker lock(&running().mutex);
        running().contexts << context_;
    }
    ~RunningEntry() {
        QMutexLocker lock(&running().mutex);
        running().contexts.removeOne(context_);
    }
    RunningEntry(const RunningEntry&) = delete;
    RunningEntry& operator=(const RunningEntry&) = delete;

private:
    QString context_;
};

QCoro::Task<> guarded(QCoro::Task<> task, QString context) {
    const RunningEntry entry(context);
    try {
        co_await std::move(task);
    } catch (const std::exception& e) {
        errorLine(logApp(), context, e);
    } catch (...) {
        errorLine(logApp(), context, QStringLiteral("unknown failure"));
    }
}

// Where a task that runs on its own leaves its answer for the one that awaits it within a limit.
class TaskEnd : public QObject {
    Q_OBJECT
public:
    std::optional<bool> answer;
signals:
    void ended();
};

QCoro::Task<> answerInto(QCoro::Task<bool> task, std::shared_ptr<TaskEnd> end, QString context) {
    const RunningEntry entry(context);
    bool answer = false;
    try {
        answer = co_await std::move(task);
    } catch (const std::exception& e) {
        errorLine(logApp(), context, e);
    } catch (...) {
        errorLine(logApp(), context, QStringLiteral("unknown failure"));
    }
    end->answer = answer;
    emit end->ended();
}

}  // namespace

QCoro::Task<std::optional<bool>> awaitWithin(QCoro::Task<bool> task, std::chrono::milliseconds limit, QString context) {
    auto end = std::make_shared<TaskEnd>();
    answerInto(std::move(task), end, context);
    // A task that needed no wait has answered already.
    if (!end->answer) co_await qCoro(end.get(), &TaskEnd::ended, limit);
    co_return end->answer;
}

void runDetached(QCoro::Task<> task, const QString& context) {
    guarded(std::move(task), context);
}

QStringList runningDetached() {
    QMutexLocker lock(&running().mutex);
    return running().contexts;
}

}  // namespace kelmaro

#include "Tasks.moc"
