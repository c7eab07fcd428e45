#pragma once

#include <QString>
#include <functional>

namespace kelmaro {

// Runs a screen's callback from a widget's event handler. Whatever it throws is caught and
// printed as "context[error]: what", so no exception reaches Qt's event loop (which would end the
// program and lose what the user typed).
void callGuarded(const std::function<void()>& callback, const QString& context);

}  // namespace kelmaro
