#pragma once

#include <qcoro/qcorotask.h>
#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>

namespace kelmaro {

// Starts a task nobody awaits. Whatever it throws is caught and printed as "context[error]: what",
// so no exception reaches Qt's event loop and the screen stays usable.
void runDetached(QCoro::Task<> task, const QString& context);

// The contexts of the tasks started with runDetached or awaitWithin that have not ended yet,
// oldest first: the work that goes on with nobody owning it.
QStringList runningDetached();

// Awaits `task` for at most `limit`: its answer, or nothing when it has not answered by then. A
// task that overruns goes on to its end unawaited; a task that throws answers false, its failure
// printed as "context[error]: what".
QCoro::Task<std::optional<bool>> awaitWithin(QCoro::Task<bool> task, std::chrono::milliseconds limit, QString context);

}  // namespace kelmaro
