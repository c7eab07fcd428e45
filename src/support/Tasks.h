#pragma once

#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotask.h>
#include <QObject>
#include <QString>
#include <QStringList>
#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace kelmaro {

// Starts a task nobody awaits. Whatever it throws is caught and printed as "context[error]: what",
// so no exception reaches Qt's event loop and the screen stays usable.
void runDetached(QCoro::Task<> task, const QString& context);

// The contexts of the tasks started with runDetached or awaitWithin that have not ended yet,
// oldest first: the work that goes on with nobody owning it.
QStringList runningDetached();

namespace detail {

// Counts a task among the running ones for as long as its coroutine frame holds this.
class RunningEntry {
public:
    explicit RunningEntry(QString context);
    ~RunningEntry();
    RunningEntry(const RunningEntry&) = delete;
    RunningEntry& operator=(const RunningEntry&) = delete;

private:
    QString context_;
};

// Where a task that runs on its own leaves its answer for the one that awaits it within a limit.
class TaskEndSignal : public QObject {
    Q_OBJECT
signals:
    void ended();
};

template <typename T>
class TaskEnd : public TaskEndSignal {
public:
    std::optional<T> answer;
    // Set once the awaiting side stopped waiting: the answer then goes to `late`.
    bool gaveUp = false;
    std::function<void(T)> late;
};

void printTaskFailure(const QString& context, const std::exception* e);

template <typename T>
QCoro::Task<> answerInto(QCoro::Task<T> task, std::shared_ptr<TaskEnd<T>> end, QString context) {
    const RunningEntry entry(context);
    T answer{};
    try {
        answer = co_await std::move(task);
    } catch (const std::exception& e) {
        printTaskFailure(context, &e);
    } catch (...) {
        printTaskFailure(context, nullptr);
    }
    end->answer = answer;
    if (end->gaveUp && end->late) {
        try {
            end->late(answer);
        } catch (const std::exception& e) {
            printTaskFailure(context, &e);
        } catch (...) {
            printTaskFailure(context, nullptr);
        }
    }
    emit end->ended();
}

}  // namespace detail

// Awaits `task` for at most `limit`: its answer, or nothing when it has not answered by then. A
// task that overruns goes on to its end unawaited and hands its answer to `late` (when given); a
// task that throws answers T's empty value (false, ""), its failure printed as
// "context[error]: what".
template <typename T>
QCoro::Task<std::optional<T>> awaitWithin(QCoro::Task<T> task, std::chrono::milliseconds limit, QString context,
                                          std::type_identity_t<std::function<void(T)>> late = {}) {
    auto end = std::make_shared<detail::TaskEnd<T>>();
    end->late = std::move(late);
    detail::answerInto<T>(std::move(task), end, context);
    // A task that needed no wait has answered already.
    if (!end->answer)
        co_await qCoro(static_cast<detail::TaskEndSignal*>(end.get()), &detail::TaskEndSignal::ended, limit);
    if (!end->answer) end->gaveUp = true;
    co_return end->answer;
}

}  // namespace kelmaro
