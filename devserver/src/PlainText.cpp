/*
 * Lower-cases and trims text byte by byte with the C character functions, which need their
 * argument as an unsigned char because a negative value is undefined there.
 */
#include "PlainText.h"

#include <algorithm>
#include <cctype>

namespace kelmaro {

std::string PlainText::lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string PlainText::trim(const std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.substr(begin, end - begin);
}

}  // namespace kelmaro
