#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace kelmaro {

// Server answers read into a tree with a bound on their nesting. Copying, printing and comparing
// a tree recurse once per level, so an answer of a few hundred kilobytes of "[" would exhaust the
// stack of whatever touched it first; the bound is checked while the text is parsed, so such a
// tree is never built (and never freed either).
namespace BoundedJson {

// The deepest nesting taken: a container inside 255 others.
inline constexpr int kMaxDepth = 256;

// The answer nests deeper than kMaxDepth.
class TooDeepError : public std::runtime_error {
public:
    TooDeepError();
};

// Parses UTF-8 JSON text as nlohmann::ordered_json::parse does (a syntax error throws its
// parse_error), and throws TooDeepError where a container would open past kMaxDepth.
nlohmann::ordered_json parse(const char* begin, const char* end);

}  // namespace BoundedJson

}  // namespace kelmaro
