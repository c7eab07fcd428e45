#include "support/Tasks.h"

#include "support/Log.h"

#include <exception>

namespace kelmaro {

namespace {

QCoro::Task<> guarded(QCoro::Task<> task, QString context) {
    try {
        co_await std::move(task);
    } catch (const std::exception& e) {
        consoleLine(logApp(), QStringLiteral("%1[error]: %2").arg(context, QString::fromUtf8(e.what())));
    } catch (...) {
        consoleLine(logApp(), QStringLiteral("%1[error]: unknown failure").arg(context));
    }
}

}  // namespace

void runDetached(QCoro::Task<> task, const QString& context) {
    guarded(std::move(task), context);
}

}  // namespace kelmaro
