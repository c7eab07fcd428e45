#pragma once

#include <stdexcept>
#include <string>

namespace kelmaro {

// The server answered, but not in the shape the client reads: a body that is not a JSON object,
// or an envelope member of another type. Endpoint calls turn it into a failed result.
class ServerAnswerError : public std::runtime_error {
public:
    explicit ServerAnswerError(const std::string& what);
};

}  // namespace kelmaro
