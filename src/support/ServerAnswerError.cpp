/*
 * Hands the message to std::runtime_error, so what() returns it.
 */
#include "support/ServerAnswerError.h"

namespace kelmaro {

ServerAnswerError::ServerAnswerError(const std::string& what) : std::runtime_error(what) {}

}  // namespace kelmaro
