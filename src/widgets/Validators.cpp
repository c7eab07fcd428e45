/*
 * Builds checks that carry their own copy of the message, so the caller's string need not outlive
 * the call.
 */
#include "widgets/Validators.h"

#include "support/NumberText.h"

namespace kelmaro::Validators {

Validator required(const QString& message) {
    return [message](const QString& text) { return text.isEmpty() ? message : QString(); };
}

Validator numeric(const QString& message) {
    return [message](const QString& text) { return NumberText::isNumeric(text) ? QString() : message; };
}

}  // namespace kelmaro::Validators
