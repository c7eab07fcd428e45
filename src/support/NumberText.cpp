#include "support/NumberText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace kelmaro::NumberText {

namespace {

QString nonFinite(double value) {
    if (std::isnan(value)) return QStringLiteral("NaN");
    return value < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
}

}  // namespace

QString shortest(double value) {
    if (!std::isfinite(value)) return nonFinite(value);
    if (value == 0) return std::signbit(value) ? QStringLiteral("-0.0") : QStringLiteral("0.0");

    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
    const std::string sci(buf, res.ptr);
    const size_t e = sci.find('e');
    std::string digits;
    for (size_t i = 0; i < e; ++i) {
        if (sci[i] != '.') digits += sci[i];
    }
    const int exponent = std::stoi(sci.substr(e + 1));
    const int k = static_cast<int>(digits.size());
    const int n = exponent + 1;  // position of the decimal point relative to the digits

    std::string out;
    if (k <= n && n <= 21) {
        out = digits + std::string(static_cast<size_t>(n - k), '0') + ".0";
    } else if (0 < n && n <= 21) {
        out = digits.substr(0, static_cast<size_t>(n)) + "." + digits.substr(static_cast<size_t>(n));
    } else if (-6 < n && n <= 0) {
        out = "0." + std::string(static_cast<size_t>(-n), '0') + digits;
    } else {
        const int shown = n - 1;
        out = digits.substr(0, 1);
        if (k > 1) out += "." + digits.substr(1);
        out += shown < 0 ? "e-" : "e+";
        out += std::to_string(std::abs(shown));
    }
    if (std::signbit(value)) out.insert(out.begin(), '-');
    return QString::fromStdString(out);
}

QString fixed(double value, int decimals) {
    if (!std::isfinite(value)) return nonFinite(value);
    if (std::fabs(value) >= 1e21) return shortest(value);
    decimals = std::clamp(decimals, 0, 100);

    // The exact decimal expansion of the binary value. Below 2^e a double has at most 53 - e
    // fraction bits, and so as many fraction digits; past them every digit is 0 (1074 at most).
    int exponent = 0;
    std::frexp(value, &exponent);
    const int digits = std::clamp(53 - exponent, decimals + 1, 1074);
    std::array<char, 1200> buf;  // 21 whole digits, the point and 1074 fraction digits
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(value), std::chars_format::fixed, digits);
    const std::string_view exact(buf.data(), static_cast<size_t>(res.ptr - buf.data()));
    const size_t point = exact.find('.');
    if (point == std::string_view::npos) return shortest(value);  // never: fixed writes a point

    const bool roundUp = exact[point + 1 + static_cast<size_t>(decimals)] >= '5';
    std::string kept(exact.substr(0, point));
    kept.append(exact.substr(point + 1, static_cast<size_t>(decimals)));
    if (roundUp) {
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0 && kept[static_cast<size_t>(i)] == '9') kept[static_cast<size_t>(i--)] = '0';
        if (i < 0) {
            kept.insert(kept.begin(), '1');
        } else {
            ++kept[static_cast<size_t>(i)];
        }
    }
    const size_t wholeDigits = kept.size() - static_cast<size_t>(decimals);
    std::string out = kept.substr(0, wholeDigits);
    if (decimals > 0) out += "." + kept.substr(wholeDigits);
    if (std::signbit(value)) out.insert(out.begin(), '-');
    return QString::fromStdString(out);
}

std::optional<double> parse(const QString& text) {
    const QByteArray s = text.trimmed().toLatin1();
    const char* p = s.constData();
    const char* end = p + s.size();
    // [+-]? (digits [. digits?] | . digits) ([eE] [+-]? digits)?
    const char* q = p;
    if (q < end && (*q == '+' || *q == '-')) ++q;
    int intDigits = 0;
    int fracDigits = 0;
    while (q < end && *q >= '0' && *q <= '9') ++q, ++intDigits;
    if (q < end && *q == '.') {
        ++q;
        while (q < end && *q >= '0' && *q <= '9') ++q, ++fracDigits;
    }
    if (intDigits + fracDigits == 0) return std::nullopt;
    if (q < end && (*q == 'e' || *q == 'E')) {
        ++q;
        if (q < end && (*q == '+' || *q == '-')) ++q;
        int expDigits = 0;
        while (q < end && *q >= '0' && *q <= '9') ++q, ++expDigits;
        if (expDigits == 0) return std::nullopt;
    }
    if (q != end || s.isEmpty()) return std::nullopt;

    double value = 0;
    const char* start = (*p == '+') ? p + 1 : p;
    const auto res = std::from_chars(start, end, value);
    if (res.ec == std::errc::result_out_of_range) {
        // Underflow reads as zero; overflow is not a number.
        double probe = std::strtod(start, nullptr);
        if (std::isinf(probe)) return std::nullopt;
        value = probe;
    } else if (res.ec != std::errc() || res.ptr != end) {
        return std::nullopt;
    }
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

bool isNumeric(const QString& text) {
    return parse(text).has_value();
}

std::optional<qint64> parseInteger(const QString& text) {
    const QByteArray s = text.trimmed().toLatin1();
    if (s.isEmpty()) return std::nullopt;
    const char* start = s.constData();
    const char* end = start + s.size();
    if (*start == '+') {
        ++start;
        if (start == end || *start == '-') return std::nullopt;
    }
    qint64 value = 0;
    const auto res = std::from_chars(start, end, value);
    if (res.ec != std::errc() || res.ptr != end) return std::nullopt;
    return value;
}

}  // namespace kelmaro::NumberText
