#pragma once

#include <QString>
#include <optional>

namespace kelmaro {

// The texts of numbers as the user sees and the rules compare them.
namespace NumberText {

// Shortest text that reads back as the same double, with at least one decimal ("150.0",
// "7.200000000000001"); exponent form from 1e21 up and below 1e-6 ("1e+21", "1.5e-7");
// "NaN", "Infinity", "-Infinity" for the non-finite values.
QString shortest(double value);

// The value with exactly `decimals` decimals, a tie on the exact binary value rounded away from
// zero (0.125 -> "0.13"). Values of 1e21 and more fall back to shortest().
QString fixed(double value, int decimals);
// The value fixed() writes, read back: the value rounded to `decimals` decimals as the user
// sees it. NaN, the infinities and values of 1e21 and more are their own.
double rounded(double value, int decimals);

// The finite number the text holds (white space around it allowed, decimal point and exponent
// allowed), or nothing: "NaN", "Infinity" and values that overflow are not numbers.
std::optional<double> parse(const QString& text);
bool isNumeric(const QString& text);

// A whole number in decimal digits with an optional sign (white space around it allowed).
std::optional<qint64> parseInteger(const QString& text);

}  // namespace NumberText

}  // namespace kelmaro
