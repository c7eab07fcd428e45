#pragma once

#include <string>

namespace kelmaro {

// The stand-in's small text forms for names and header parts; ASCII only, as HTTP and SQL names are.
class PlainText {
public:
    PlainText() = delete;

    // "Content-Type" -> "content-type".
    static std::string lower(std::string text);
    // Without the white space at both ends.
    static std::string trim(const std::string& text);
};

}  // namespace kelmaro
