/*
 * Logs a callback's exception under the caller's context; an empty callback is skipped, as calling
 * it would throw std::bad_function_call.
 */
#include "support/Guarded.h"

#include "support/Log.h"

#include <exception>

namespace kelmaro {

void callGuarded(const std::function<void()>& callback, const QString& context) {
    if (!callback) return;
    try {
        callback();
    } catch (const std::exception& e) {
        errorLine(logUi(), context, e);
    } catch (...) {
        errorLine(logUi(), context, QStringLiteral("unknown failure"));
    }
}

}  // namespace kelmaro
