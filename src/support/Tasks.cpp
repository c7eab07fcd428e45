#include "support/Tasks.h"

#include "support/Log.h"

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

namespace detail {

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

}  // namespace kelmaro
