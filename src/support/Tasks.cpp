#include "support/Tasks.h"

#include "support/Log.h"

#include <qcoro/qcorosignal.h>
#include <QObject>
#include <exception>
#include <memory>

namespace kelmaro {

namespace {

QCoro::Task<> guarded(QCoro::Task<> task, QString context) {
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

}  // namespace kelmaro

#include "Tasks.moc"
