#include "support/Tasks.h"

#include "support/Log.h"

#include <exception>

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

}  // namespace

void runDetached(QCoro::Task<> task, const QString& context) {
    guarded(std::move(task), context);
}

}  // namespace kelmaro
