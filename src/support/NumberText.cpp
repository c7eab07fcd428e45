#include "support/NumberText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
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
        // Appended in place: GCC 12 at -O2 took '"." + digits.substr(1)' for a copy larger than
        // any object (a false -Wstringop-overflow).
        if (k > 1) out.append(1, '.').append(digits, 1);
        out += shown < 0 ? "e-" : "e+";
        out += std::to_string(std::abs(shown));
    }
    if (std::signbit(value)) out.insert(out.begin(), '-');
    return QString::fromStdString(out);
}

namespace {

// Whether the exact binary value lies halfway between two texts of `decimals` decimals. A double
// is odd x 2^k; times 10^d that is odd x 5^d x 2^(k+d), a half exactly when k = -(d + 1).
bool isTie(double value, int decimals) {
    if (value == 0) return false;
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(value), &exponent);
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));  // exact: 53 bits
    return exponent - 53 + std::countr_zero(mantissa) == -(decimals + 1);
}

// The text of a finite value below 1e21 with exactly `decimals` decimals, written into `out`.
std::string_view fixedText(double value, int decimals, std::array<char, 1200>& out) {
    // Away from a tie, the nearest text is the answer, which to_chars gives at once.
    if (!isTie(value, decimals)) {
        const auto res = std::to_chars(out.data(), out.data() + out.size(), value, std::chars_format::fixed, decimals);
        return std::string_view(out.data(), static_cast<size_t>(res.ptr - out.data()));
    }
    // A tie goes away from zero: the exact expansion has one digit more, a 5, and is rounded up.
    // Two places are kept in front for a carry (9.995 -> 10.00) and the sign.
    char* start = out.data() + 2;
    const auto res =
        std::to_chars(start, out.data() + out.size(), std::fabs(value), std::chars_format::fixed, decimals + 1);
    char* end = res.ptr - 1;    // drops the 5
    if (decimals == 0) --end;  // and the point before it
    char* digit = end - 1;
    while (digit >= start && (*digit == '9' || *digit == '.')) {
        if (*digit == '9') *digit = '0';
        --digit;
    }
    if (digit < start) {
        *--start = '1';
    } else {
        ++*digit;
    }
    if (std::signbit(value)) *--start = '-';
    return std::string_view(start, static_cast<size_t>(end - start));
}

}  // namespace

QString fixed(double value, int decimals) {
    if (!std::isfinite(value)) return nonFinite(value);
    if (std::fabs(value) >= 1e21) return shortest(value);
    decimals = std::clamp(decimals, 0, 100);
    std::array<char, 1200> buf;
    const std::string_view text = fixedText(value, decimals, buf);
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

double rounded(double value, int decimals) {
    if (!std::isfinite(value) || std::fabs(value) >= 1e21) return value;
    decimals = std::clamp(decimals, 0, 100);
    std::array<char, 1200> buf;
    const std::string_view text = fixedText(value, decimals, buf);
    double out = value;
    std::from_chars(text.data(), text.data() + text.size(), out);
    return out;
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
