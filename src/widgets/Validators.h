#pragma once

#include <QString>
#include <functional>

namespace kelmaro {

// A check of a field's text: the message to show, or the empty text when the text passes.
using Validator = std::function<QString(const QString& text)>;

namespace Validators {

// Fails on the empty text only (a text of spaces passes).
Validator required(const QString& message);
// Fails unless the text is a finite number (white space around it allowed); "NaN", "Infinity"
// and overflowing values fail. The empty text fails too.
Validator numeric(const QString& message);

}  // namespace Validators

}  // namespace kelmaro
