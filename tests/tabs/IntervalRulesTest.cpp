/*
 * Checks the interval rules by calling them directly with literal input, so no window, database or
 * stored state takes part. The rules cover which typed texts count as numbers, how depths are
 * written and rounded, when a field is flagged while typing, when a list cell is black, and the
 * exact wording of the warnings. Two suites are driven by tables of cases, and the colour suite
 * replays rows in order because each cell depends on the GeolTo before it. Texts and doubles are
 * compared exactly, so a change of one digit, space or line break fails here.
 */
#include "support/QtPrinters.h"
#include "tabs/IntervalRules.h"

#include <gtest/gtest.h>
#include <limits>

namespace kelmaro {
namespace IntervalRulesCases {

struct NumericCase {
    const char* text;
    bool numeric;
};

class Numeric : public ::testing::TestWithParam<NumericCase> {};

TEST_P(Numeric, FiniteNumbersInTheUsualNotationOnly) {
    // The typed text is streamed into the failure message because the generated test names carry
    // only an index.
    EXPECT_EQ(IntervalRules::isNumeric(QString::fromUtf8(GetParam().text)), GetParam().numeric) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Texts, Numeric,
                         ::testing::Values(NumericCase{"10", true}, NumericCase{" 10 ", true}, NumericCase{".5", true},
                                           NumericCase{"5.", true}, NumericCase{"+5", true}, NumericCase{"-2.5", true},
                                           NumericCase{"1e3", true}, NumericCase{"", false}, NumericCase{" ", false},
                                           NumericCase{"-", false}, NumericCase{"1,5", false},
                                           NumericCase{"abc", false}, NumericCase{"12abc", false},
                                           // Not numbers anywhere: they would pass every comparison.
                                           NumericCase{"NaN", false}, NumericCase{"Infinity", false},
                                           NumericCase{"-Infinity", false}, NumericCase{"1e400", false}));

TEST(IntervalRules, NumberTexts) {
    struct Case {
        double value;
        const char* shortest;
        const char* fixed3;
    };
    // One value, two formats. 10.3 - 3.1 leaves a binary remainder that the shortest text must
    // show in full, while three decimals hide it as 7.200. 0.0625 is exact in binary and so a true
    // tie at the third decimal: it must go up to 0.063, where rounding to even would give 0.062.
    const Case cases[] = {
        {10, "10.0", "10.000"},
        {12.5, "12.5", "12.500"},
        {150, "150.0", "150.000"},
        {10.3 - 3.1, "7.200000000000001", "7.200"},
        {0.0625, "0.0625", "0.063"},
        {10.0004, "10.0004", "10.000"},
        {12.3456, "12.3456", "12.346"},
        {1234567.891234, "1234567.891234", "1234567.891"},
        {0, "0.0", "0.000"},
        {1.5e-7, "1.5e-7", "0.000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IntervalRules::doubleText(c.value), QString::fromLatin1(c.shortest));
        EXPECT_EQ(IntervalRules::fixed3(c.value), QString::fromLatin1(c.fixed3));
    }
    EXPECT_EQ(IntervalRules::round3(10.0004), 10.0);
    // Another exact tie, which goes up as in fixed3. The comparison is exact, so the result must
    // be the very double that the literal 2.063 gives.
    EXPECT_EQ(IntervalRules::round3(2.0625), 2.063);
    // Interval lengths are compared after rounding to six decimals.
    EXPECT_EQ(IntervalRules::intervalLength(0.1, 0.3), 0.2);
    // This difference is exact in binary, unlike the pair before it: 0.3 - 0.1 gives
    // 0.19999999999999998, which equals 0.2 only once it is rounded.
    EXPECT_EQ(IntervalRules::intervalLength(10, 12.5), 2.5);
}

TEST(IntervalRules, LiveFlags) {
    // GeolFrom: numeric, lastGeolTo not 0, and different.
    EXPECT_TRUE(IntervalRules::geolFromMismatch(QStringLiteral("12"), 10));
    EXPECT_FALSE(IntervalRules::geolFromMismatch(QStringLiteral("10"), 10));
    // The comparison is by value, not by text: "10.0" and 10 are the same depth.
    EXPECT_FALSE(IntervalRules::geolFromMismatch(QStringLiteral("10.0"), 10));
    // A last GeolTo of 0 switches the flag off, whatever number is typed.
    EXPECT_FALSE(IntervalRules::geolFromMismatch(QStringLiteral("12"), 0));
    EXPECT_FALSE(IntervalRules::geolFromMismatch(QStringLiteral("x"), 10));
    // NaN is unequal to every number, so without the numeric check it would be flagged as a
    // difference.
    EXPECT_FALSE(IntervalRules::geolFromMismatch(QStringLiteral("NaN"), 10));
    // GeolTo: both numeric and not greater than GeolFrom; with a depth limit also beyond it.
    EXPECT_TRUE(IntervalRules::geolToInvalid(QStringLiteral("10"), QStringLiteral("10")));
    EXPECT_TRUE(IntervalRules::geolToInvalid(QStringLiteral("10"), QStringLiteral("8")));
    EXPECT_FALSE(IntervalRules::geolToInvalid(QStringLiteral("10"), QStringLiteral("12")));
    // With GeolFrom empty there is no order to judge, so 8 is not flagged.
    EXPECT_FALSE(IntervalRules::geolToInvalid(QStringLiteral(""), QStringLiteral("8")));
    // Without the third argument no depth applies, and 160 passes; the next line gives the same
    // texts a limit of 150.
    EXPECT_FALSE(IntervalRules::geolToInvalid(QStringLiteral("10"), QStringLiteral("160")));
    EXPECT_TRUE(IntervalRules::geolToInvalid(QStringLiteral("10"), QStringLiteral("160"), 150.0));
    // The depth limit needs only GeolTo, so an empty GeolFrom does not hide that 160 lies beyond
    // 150.
    EXPECT_TRUE(IntervalRules::geolToInvalid(QStringLiteral(""), QStringLiteral("160"), 150.0));
    // The limit is inclusive: an interval may end exactly at the depth.
    EXPECT_FALSE(IntervalRules::geolToInvalid(QStringLiteral("10"), QStringLiteral("150"), 150.0));
}

// Rows given as (GeolFrom, GeolTo); each cell compared with the GeolTo before it.
struct ColourCase {
    std::vector<std::pair<double, double>> rows;
    // Expected results for rules A, B and C, each with one entry per row.
    std::vector<bool> a, b, c;  // black per row
};

// Walks the rows as a list would, handing each GeolFrom to the rule together with the GeolTo of
// the row before. For rows 0-5 and 6-10 it asks about 0 after 0, then 6 after 5, and returns true,
// false.
std::vector<bool> colours(CellRule rule, const std::vector<std::pair<double, double>>& rows) {
    std::vector<bool> out;
    // The first row is measured against 0, so one starting at 0 continues and one starting at 2
    // does not, unless the rule makes an exception for first rows.
    double last = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        out.push_back(IntervalRules::continues(rule, rows[i].first, last, i == 0));
        // Carried over unrounded and only after the cell is judged. Rounding it here would turn
        // the row that starts at 10.0004 after 10.0004 black, and the table expects it red.
        last = rows[i].second;
    }
    return out;
}

class Colours : public ::testing::TestWithParam<ColourCase> {};

TEST_P(Colours, RulesABAndC) {
    const ColourCase& c = GetParam();
    EXPECT_EQ(colours(CellRule::A, c.rows), c.a);
    EXPECT_EQ(colours(CellRule::B, c.rows), c.b);
    EXPECT_EQ(colours(CellRule::C, c.rows), c.c);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Colours,
    ::testing::Values(ColourCase{{{0, 5}, {5, 10}}, {true, true}, {true, true}, {true, true}},
                      // A first row above 0 is red, except under rule C.
                      ColourCase{{{2, 5}, {5, 10}}, {false, true}, {false, true}, {true, true}},
                      ColourCase{{{0, 5}, {6, 10}}, {true, false}, {true, false}, {true, false}},
                      // 10.000 (rounded) is not the unrounded 10.0004 before it.
                      ColourCase{{{0, 10.0004}, {10.0004, 12}}, {true, false}, {true, false}, {true, false}},
                      // 10.0004 rounds to the 10.0 before it.
                      ColourCase{{{0, 10}, {10.0004, 12}}, {true, true}, {true, true}, {true, true}},
                      // An overlap is red too.
                      ColourCase{{{0, 10}, {8, 12}}, {true, false}, {true, false}, {true, false}}));

TEST(IntervalRules, WarningLinesAndConfirmationTexts) {
    EXPECT_EQ(IntervalRules::depthLine(QStringLiteral("GeolTo"), 150),
              QStringLiteral("\u2022 The value of GeolTo cannot be greater than TotalDepth(150.0) of Collar.\n"));
    EXPECT_EQ(IntervalRules::depthLine(QStringLiteral("GeolFrom"), 250.5),
              QStringLiteral("\u2022 The value of GeolFrom cannot be greater than TotalDepth(250.5) of Collar.\n"));
    // The two values are written differently: the last GeolTo is a number and becomes "0.0", while
    // GeolFrom is quoted as typed and stays "5".
    EXPECT_EQ(
        IntervalRules::gapLine(0, QStringLiteral("5")),
        QStringLiteral("\u2022 Your last GeolTo was \"0.0\" and your GeolFrom is \"5\", so there is a difference.\n"));
    EXPECT_EQ(IntervalRules::overlapLine(10, QStringLiteral("5")),
              QStringLiteral("\u2022 Your last GeolTo was \"10.0\" and your GeolFrom is \"5\", therefore you are "
                             "overlapping values.\n"));
    const QString lines = IntervalRules::gapLine(10, QStringLiteral("12.50"));
    EXPECT_EQ(IntervalRules::confirmationText(lines, Confirmation::Blocking),
              QStringLiteral("The following errors have been detected:\n\n") + lines);
    // The warning line already ends in a line break, so the question follows after three of them
    // in a row.
    EXPECT_EQ(IntervalRules::confirmationText(lines, Confirmation::RecordAnyway),
              QStringLiteral("The following errors have been detected:\n\n") + lines +
                  QStringLiteral("\n\nDo you want to proceed to record the data?"));
}

TEST(IntervalRules, StoredTextsOfTheEditFill) {
    // A NULL shows as an empty field, never as the text "null".
    EXPECT_EQ(IntervalRules::storedText(QVariant()), QStringLiteral(""));
    // The type of the stored value decides the format: an integer stays "52", while a double keeps
    // at least one decimal, as 10.0 does below.
    EXPECT_EQ(IntervalRules::storedText(QVariant::fromValue<qint64>(52)), QStringLiteral("52"));
    EXPECT_EQ(IntervalRules::storedText(QVariant(10.0)), QStringLiteral("10.0"));
    EXPECT_EQ(IntervalRules::storedText(QVariant(12.5)), QStringLiteral("12.5"));
    EXPECT_EQ(IntervalRules::storedText(QVariant(QStringLiteral("Sharp"))), QStringLiteral("Sharp"));
    EXPECT_EQ(IntervalRules::storedText(QVariant(QStringLiteral(""))), QStringLiteral(""));
}

}  // namespace
}  // namespace kelmaro
