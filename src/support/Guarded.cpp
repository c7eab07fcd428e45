#include "support/Guarded.h"

#include "support/Log.h"

#include <exception>

namespace kelmaro {

void callGuarded(const std::function<void()>& callback, const QString& context) {
    if (!callback) return;
    try {
        callback();
    } catch (const std::exception& e) {
        consoleLine(logUi(), QStringLiteral("%1[error]: %2").arg(context, QString::fromUtf8(e.what())));
    } catch (...) {
        consoleLine(logUi(), QStringLiteral("%1[error]: unknown failure").arg(context));
    }
}

}  // namespace kelmaro
