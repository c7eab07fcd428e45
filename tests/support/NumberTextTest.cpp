/*
 * Pins down how doubles become text and how text becomes numbers again. Tables of cases drive
 * shortest(), fixed() and parse(), and plain tests cover rounded() and parseInteger(). The
 * functions are also checked against each other: what shortest() prints for a finite value must
 * parse back to it, and rounded() must equal the text of fixed() read back. Text that is not a
 * finite number gives an empty optional, so a caller has to test the result before using it.
 */
#include "support/NumberText.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace kelmaro {
namespace NumberTextCases {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct ShortestCase {
    double value;
    const char* text;
};

// Each table has a fixture class of its own because GoogleTest fixes the parameter type, and the
// suite name, by the fixture.
class NumberTextShortest : public ::testing::TestWithParam<ShortestCase> {};

TEST_P(NumberTextShortest, PrintsTheShortestRoundTripForm) {
    const auto& c = GetParam();
    EXPECT_EQ(NumberText::shortest(c.value), QString::fromLatin1(c.text));
    // parse() refuses "NaN" and "Infinity", so only finite values can make the round trip.
    if (std::isfinite(c.value)) {
        // Whatever we print must read back as the very same double.
        const auto back = NumberText::parse(NumberText::shortest(c.value));
        ASSERT_TRUE(back.has_value());
        // This comparison cannot tell -0.0 from 0.0, which are equal as doubles; the sign of zero
        // is held by the text comparison above.
        EXPECT_EQ(*back, c.value);
    }
}

// The cases sit on both sides of the switch to exponent form: 1e20 is written out in full and 1e21
// is not, 0.000001 is written out and 1e-7 is not. A whole value written out gets ".0", as in
// "150.0", but an exponent form does not, as in "1e+21".
INSTANTIATE_TEST_SUITE_P(Cases, NumberTextShortest,
                         ::testing::Values(ShortestCase{150.0, "150.0"}, ShortestCase{0.0, "0.0"},
                                           ShortestCase{-0.0, "-0.0"},
                                           ShortestCase{7.200000000000001, "7.200000000000001"},
                                           ShortestCase{0.1 + 0.2, "0.30000000000000004"}, ShortestCase{-2.5, "-2.5"},
                                           ShortestCase{1e21, "1e+21"}, ShortestCase{1e20, "100000000000000000000.0"},
                                           ShortestCase{123456789012345680000.0, "123456789012345680000.0"},
                                           ShortestCase{1.5e-7, "1.5e-7"}, ShortestCase{1e-7, "1e-7"},
                                           ShortestCase{0.000001, "0.000001"}, ShortestCase{0.0000015, "0.0000015"},
                                           ShortestCase{1.23e-18, "1.23e-18"}, ShortestCase{2.5e22, "2.5e+22"},
                                           ShortestCase{1.7976931348623157e308, "1.7976931348623157e+308"},
                                           ShortestCase{5e-324, "5e-324"}, ShortestCase{kNaN, "NaN"},
                                           ShortestCase{kInf, "Infinity"}, ShortestCase{-kInf, "-Infinity"}));

struct FixedCase {
    double value;
    int decimals;
    const char* text;
};

class NumberTextFixed : public ::testing::TestWithParam<FixedCase> {};

TEST_P(NumberTextFixed, RoundsTiesAwayFromZeroOnTheExactBinaryValue) {
    const auto& c = GetParam();
    EXPECT_EQ(NumberText::fixed(c.value, c.decimals), QString::fromLatin1(c.text)) << c.value << " to " << c.decimals;
}

// The stored binary value decides, not the decimal in the source. 0.125 is exact, so at 2 decimals
// it is a true tie and goes to 0.13; the double nearest 1.005 lies a little below it, so it goes
// down to 1.00. A negative value that rounds to zero keeps its sign, as in "-0.000".
INSTANTIATE_TEST_SUITE_P(Cases, NumberTextFixed,
                         ::testing::Values(
                             // Exact ties (representable in binary) go away from zero.
                             FixedCase{0.125, 2, "0.13"}, FixedCase{-0.125, 2, "-0.13"}, FixedCase{2.5, 0, "3"},
                             FixedCase{-2.5, 0, "-3"}, FixedCase{0.5, 0, "1"}, FixedCase{999.5, 0, "1000"},
                             FixedCase{-99.5, 0, "-100"}, FixedCase{9.875, 2, "9.88"}, FixedCase{-0.9375, 3, "-0.938"},
                             FixedCase{2.0 + 1.0 / 16, 3, "2.063"},
                             // Decimal "ties" whose binary value lies below or above the tie.
                             FixedCase{1.005, 2, "1.00"}, FixedCase{9.995, 2, "9.99"}, FixedCase{2.675, 2, "2.67"},
                             FixedCase{1.45, 1, "1.4"}, FixedCase{1.55, 1, "1.6"}, FixedCase{0.035, 2, "0.04"},
                             // Carries and padding.
                             FixedCase{9.9999, 2, "10.00"}, FixedCase{7.0, 3, "7.000"}, FixedCase{0.0, 2, "0.00"},
                             FixedCase{123.456, 0, "123"}, FixedCase{0.001, 2, "0.00"}, FixedCase{-0.0001, 3, "-0.000"},
                             FixedCase{1234.5678, 1, "1234.6"},
                             // Out of the fixed range, and not numbers.
                             FixedCase{1e21, 2, "1e+21"}, FixedCase{kNaN, 2, "NaN"}, FixedCase{kInf, 1, "Infinity"},
                             FixedCase{-kInf, 1, "-Infinity"}));

// rounded() is the number fixed() writes, read back: the value the user sees.
TEST(NumberTextRounded, IsTheFixedTextReadBack) {
    // The text field stays empty here because the expected value is worked out from fixed()
    // instead.
    for (const FixedCase& c : {FixedCase{0.125, 2, ""}, FixedCase{-2.5, 0, ""}, FixedCase{10.0004, 3, ""},
                               FixedCase{2.675, 2, ""}, FixedCase{1e-9, 6, ""}, FixedCase{123456.7891, 3, ""},
                               FixedCase{-0.0001, 3, ""}, FixedCase{9.9999, 2, ""}}) {
        // value() throws on an empty optional, so a text from fixed() that parse() could not read
        // would fail the test here. The loop therefore holds finite values only.
        const double expected = NumberText::parse(NumberText::fixed(c.value, c.decimals)).value();
        const double rounded = NumberText::rounded(c.value, c.decimals);
        EXPECT_EQ(rounded, expected) << c.value << " to " << c.decimals;
        // The equality above passes for zeros of either sign, so the sign is compared apart:
        // -0.0001 at 3 decimals is "-0.000", which reads back as -0.0.
        EXPECT_EQ(std::signbit(rounded), std::signbit(expected)) << c.value;
    }
    EXPECT_EQ(NumberText::rounded(0.125, 2), 0.13);
    EXPECT_EQ(NumberText::rounded(1e21, 2), 1e21);
    // NaN is unequal even to itself, hence isnan(). parse() refuses the texts of NaN and the
    // infinities, so rounded() has to hand these values back without reading them from text.
    EXPECT_TRUE(std::isnan(NumberText::rounded(kNaN, 3)));
    EXPECT_EQ(NumberText::rounded(-kInf, 3), -kInf);
}

// value counts only when valid is true; the refused rows fill it with 0.
struct ParseCase {
    const char* text;
    bool valid;
    double value;
};

class NumberTextParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(NumberTextParse, ReadsOnlyFiniteNumbers) {
    const auto& c = GetParam();
    const auto result = NumberText::parse(QString::fromLatin1(c.text));
    EXPECT_EQ(result.has_value(), c.valid) << '"' << c.text << '"';
    EXPECT_EQ(NumberText::isNumeric(QString::fromLatin1(c.text)), c.valid);
    // The second condition keeps an unexpected empty result from being dereferenced; that mismatch
    // has been reported already.
    if (c.valid && result) {
        EXPECT_EQ(*result, c.value) << c.text;
    }
}

// White space around a number is accepted, but not inside it. The two ends of the range differ:
// 1e-400 is too small for a double and reads as 0, while 1e999 is too large and is refused instead
// of becoming infinity.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberTextParse,
    ::testing::Values(ParseCase{"0", true, 0}, ParseCase{"  7 ", true, 7}, ParseCase{"55.5", true, 55.5},
                      ParseCase{"1e2", true, 100}, ParseCase{"1E-3", true, 0.001}, ParseCase{"-1", true, -1},
                      ParseCase{"+5", true, 5}, ParseCase{".5", true, 0.5}, ParseCase{"5.", true, 5},
                      ParseCase{"\t12.25\n", true, 12.25}, ParseCase{"1e-400", true, 0}, ParseCase{"", false, 0},
                      ParseCase{" ", false, 0}, ParseCase{"abc", false, 0}, ParseCase{"NaN", false, 0},
                      ParseCase{"nan", false, 0}, ParseCase{"Infinity", false, 0}, ParseCase{"-Infinity", false, 0},
                      ParseCase{"inf", false, 0}, ParseCase{"1e999", false, 0}, ParseCase{"-1e999", false, 0},
                      ParseCase{"1e", false, 0}, ParseCase{"1e+", false, 0}, ParseCase{"--1", false, 0},
                      ParseCase{"+-1", false, 0}, ParseCase{"1.2.3", false, 0}, ParseCase{"0x10", false, 0},
                      ParseCase{"1,5", false, 0}, ParseCase{"1 2", false, 0}, ParseCase{"e5", false, 0},
                      ParseCase{".", false, 0}, ParseCase{"+", false, 0}, ParseCase{"-", false, 0},
                      ParseCase{"12abc", false, 0}));

TEST(NumberTextParseInteger, ReadsWholeDecimalNumbersOnly) {
    EXPECT_EQ(NumberText::parseInteger(QStringLiteral("12")), 12);
    EXPECT_EQ(NumberText::parseInteger(QStringLiteral(" -3 ")), -3);
    EXPECT_EQ(NumberText::parseInteger(QStringLiteral("+4")), 4);
    EXPECT_EQ(NumberText::parseInteger(QStringLiteral("007")), 7);
    EXPECT_EQ(NumberText::parseInteger(QStringLiteral("9223372036854775807")), std::numeric_limits<qint64>::max());
    // A whole value is not enough, the form counts too: "1e2" is refused here although parse()
    // reads it as 100. The last text is one above the largest qint64 and must be refused, not
    // wrapped round to a negative number.
    for (const char* bad : {"", " ", "1.0", "1e2", "+-1", "+", "-", "abc", "12a", "9223372036854775808"}) {
        EXPECT_FALSE(NumberText::parseInteger(QString::fromLatin1(bad)).has_value()) << '"' << bad << '"';
    }
}

}  // namespace
}  // namespace kelmaro
