#pragma once

#include <qcoro/qcorotask.h>
#include <QString>

namespace kelmaro {

// Starts a task nobody awaits. Whatever it throws is caught and printed as "context[error]: what",
// so no exception reaches Qt's event loop and the screen stays usable.
void runDetached(QCoro::Task<> task, const QString& context);

}  // namespace kelmaro
