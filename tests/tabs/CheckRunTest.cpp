/*
 * Tests the chain of checks behind the tabs' forms on plain values, without a window or a
 * database. A row map and a CheckContext go into a CheckRun, the check methods are chained on it,
 * and verdict() gives the outcome: a hard message, or a list of warning lines. The chain's order
 * matters, because the first hard failure decides the verdict and the warning lines appear in the
 * order of the calls. Two tables of cases cover intervals and dates; the single tests cover an
 * empty list, a collar without depth, and custom titles and wording.
 */
#include "support/QtPrinters.h"
#include "tabs/CheckRun.h"

#include <gtest/gtest.h>

namespace kelmaro {
namespace CheckRunCases {

// Every warning line starts with this. The case tables spell it out, as they hold plain char
// literals.
const QString kBullet = QStringLiteral("\u2022 ");

// Both values are text, the form in which the tabs hand over what was typed, so that unreadable
// numbers can be tested too.
Row interval(const QString& from, const QString& to) {
    return Row{{QStringLiteral("GeolFrom"), from}, {QStringLiteral("GeolTo"), to}};
}

// The standard checks in their order: numbers, order, depth warnings, gap, overlap.
Verdict standard(const Row& map, double depth, double last, bool editMode = false) {
    // The last three members are the collar's start date, its end date and the present moment. The
    // interval checks work without them, so they stay empty.
    CheckRun run(map, CheckContext{depth, last, editMode, {}, {}, {}});
    // The order of these calls is the order of the lines in errorList.
    run.geolFromNumeric().geolToNumeric().order().depthWarnings().gapWarning().overlapWarning();
    return run.verdict();
}

// Holds the typed interval, the mode and both possible outcomes. The depth of 150 and the last
// GeolTo of 10 are fixed in the test.
struct StandardCase {
    const char* from;
    const char* to;
    bool editMode;
    const char* hard;      // the error alert's text; empty when none
    const char* warnings;  // the errorList
};

class StandardChecks : public ::testing::TestWithParam<StandardCase> {};

// Compares both texts in every case, so a warning that appears beside a hard error fails the test
// as well.
TEST_P(StandardChecks, MessagesAndLinesAtDepth150AfterALastGeolToOf10) {
    const StandardCase& c = GetParam();
    const Verdict v = standard(interval(QString::fromUtf8(c.from), QString::fromUtf8(c.to)), 150, 10, c.editMode);
    EXPECT_EQ(v.hardText, QString::fromUtf8(c.hard));
    // The title is empty unless a hard check failed.
    EXPECT_EQ(v.hardTitle, v.hardFailed() ? QStringLiteral("Incorrect data") : QString());
    EXPECT_EQ(v.errorList, QString::fromUtf8(c.warnings));
    // passed() requires both texts to be empty. Dereferencing gives the first character, which is
    // 0 for "".
    EXPECT_EQ(v.passed(), !*c.hard && !*c.warnings);
}

// 12-10 shows the stop at a hard error: 12 after 10 is also a gap, yet no warning line is
// expected. 155-160 shows the full order, with both depth lines before the gap line. Depths from
// the context are printed as numbers, "10.0", while the typed " 12.50" keeps its space and its
// zeros. Edit mode silences gap and overlap but not the depth lines.
INSTANTIATE_TEST_SUITE_P(
    Rows, StandardChecks,
    ::testing::Values(
        StandardCase{"", "12", false, "Please enter the GeolFrom (numeric)", ""},
        StandardCase{"abc", "12", false, "Please enter the GeolFrom (numeric)", ""},
        StandardCase{"NaN", "12", false, "Please enter the GeolFrom (numeric)", ""},
        StandardCase{"10", "x", false, "Please enter the GeolTo (numeric)", ""},
        StandardCase{"10", "Infinity", false, "Please enter the GeolTo (numeric)", ""},
        StandardCase{"12", "10", false, "The value of GeolFrom cannot be greater than GeolTo.", ""},
        StandardCase{"10", "10", false, "", ""}, StandardCase{"10", "12", false, "", ""},
        StandardCase{"12", "14", false, "",
                     "\u2022 Your last GeolTo was \"10.0\" and your GeolFrom is \"12\", so there is a difference.\n"},
        StandardCase{"8", "12", false, "",
                     "\u2022 Your last GeolTo was \"10.0\" and your GeolFrom is \"8\", therefore you are overlapping "
                     "values.\n"},
        // In edit mode neither the gap nor the overlap is raised.
        StandardCase{"8", "12", true, "", ""}, StandardCase{"12", "14", true, "", ""},
        // The typed text goes into the line as typed.
        StandardCase{" 12.50", "14", false, "",
                     "\u2022 Your last GeolTo was \"10.0\" and your GeolFrom is \" 12.50\", so there is a "
                     "difference.\n"},
        StandardCase{"155", "160", false, "",
                     "\u2022 The value of GeolFrom cannot be greater than TotalDepth(150.0) of Collar.\n"
                     "\u2022 The value of GeolTo cannot be greater than TotalDepth(150.0) of Collar.\n"
                     "\u2022 Your last GeolTo was \"10.0\" and your GeolFrom is \"155\", so there is a difference.\n"},
        StandardCase{"10", "160", true, "",
                     "\u2022 The value of GeolTo cannot be greater than TotalDepth(150.0) of Collar.\n"}));

// An empty list counts as ending at 0, so a first interval from 5 is a gap and one from 0 is not.
TEST(CheckRun, FirstIntervalOfAnEmptyListWarnsAgainstZero) {
    EXPECT_EQ(standard(interval(QStringLiteral("5"), QStringLiteral("10")), 150, 0).errorList,
              kBullet + QStringLiteral("Your last GeolTo was \"0.0\" and your GeolFrom is \"5\", so there is a "
                                       "difference.\n"));
    EXPECT_TRUE(standard(interval(QStringLiteral("0"), QStringLiteral("10")), 150, 0).passed());
    // The gap of the tabs that skip it while lastGeolTo is 0.
    CheckRun run(interval(QStringLiteral("5"), QStringLiteral("8")), CheckContext{150, 0, false, {}, {}, {}});
    // With true, the gap is skipped while the last GeolTo is 0; the same kind of start at 5 warned
    // above.
    EXPECT_TRUE(run.gapWarning(true).verdict().passed());
}

TEST(CheckRun, ACollarWithoutDepthBlocksEveryIntervalAboveZero) {
    // 1 is greater than the depth of 0, but GeolFrom at 0 is not, so there is one line. Starting
    // at 0 also avoids a gap.
    const Verdict v = standard(interval(QStringLiteral("0"), QStringLiteral("1")), 0, 0);
    EXPECT_EQ(v.errorList, kBullet + QStringLiteral("The value of GeolTo cannot be greater than TotalDepth(0.0) of "
                                                    "Collar.\n"));
}

TEST(CheckRun, AHardCheckAfterWarningsIsTheOnlyOutcomeShown) {
    // 12 after 10 raises a gap warning first, so the hard check that follows has something to
    // override.
    CheckRun run(interval(QStringLiteral("12"), QStringLiteral("14")), CheckContext{150, 10, false, {}, {}, {}});
    run.gapWarning().hard(true, QStringLiteral("The Struc_Angle data cannot be greater than 90."));
    // Once a hard check has failed, the rest of the chain changes nothing: the second hard message
    // does not replace the first.
    run.overlapWarning().warn(true, QStringLiteral("later\n")).hard(true, QStringLiteral("not reached"));
    EXPECT_EQ(run.verdict().hardText, QStringLiteral("The Struc_Angle data cannot be greater than 90."));
    EXPECT_FALSE(run.verdict().passed());
    // A tab's own title (the samples tab's duplicate check says "Incorrect Data").
    CheckRun titled(Row{}, CheckContext{});
    // The third argument replaces the usual title, "Incorrect data". The empty row and context
    // suffice, because hard() is given its condition ready-made.
    titled.hard(true, QStringLiteral("Sample ID is duplicate."), QStringLiteral("Incorrect Data"));
    EXPECT_EQ(titled.verdict().hardTitle, QStringLiteral("Incorrect Data"));
}

// A record's date, the two collar dates that bound it, and the expected message, which is empty
// when the date is accepted.
struct DateCase {
    const char* record;
    const char* start;
    const char* end;
    const char* message;
};

class DateChecks : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateChecks, AgainstTheCollarsDatesWithTheTimeOfDay) {
    const DateCase& c = GetParam();
    // A fixed present moment keeps the cases without a usable end date repeatable: 2 June is after
    // it and 20 May before it, whenever the test runs.
    const QDateTime now(QDate(2024, 6, 1), QTime(12, 0));
    CheckRun run(Row{{QStringLiteral("DateLogged"), QString::fromUtf8(c.record)}},
                 CheckContext{0, 0, false, QString::fromUtf8(c.start), QString::fromUtf8(c.end), now});
    run.dateChecks(QStringLiteral("DateLogged"));
    EXPECT_EQ(run.verdict().hardText, QString::fromUtf8(c.message)) << c.record;
}

// The start is at 08:00, so a record of the same day at 00:00 is already too early. The end is at
// midnight, so 09:00 on that day is too late.
const char* kStart = "2024-05-01 08:00:00.000";
const char* kEnd = "2024-05-10 00:00:00.000";
const char* kBefore = "The date is before the Date of the collar";
const char* kAfter = "The date is After the Date of the collar";

// Both bounds are inclusive: a record exactly at the start or at the end passes. An empty record
// date is not compared at all.
INSTANTIATE_TEST_SUITE_P(Dates, DateChecks,
                         ::testing::Values(DateCase{"2024-05-01 00:00:00.000", kStart, kEnd, kBefore},
                                           DateCase{"2024-05-01 08:00:00.000", kStart, kEnd, ""},
                                           DateCase{"2024-05-10 00:00:00.000", kStart, kEnd, ""},
                                           DateCase{"2024-05-10 09:00:00.000", kStart, kEnd, kAfter},
                                           DateCase{"", kStart, kEnd, ""},
                                           // An empty end: the present moment bounds the dates.
                                           DateCase{"2024-06-02 00:00:00.000", kStart, "", kAfter},
                                           DateCase{"2024-05-20 00:00:00.000", kStart, "", ""},
                                           // A start that is empty or no date sets no lower bound.
                                           DateCase{"1990-01-01 00:00:00.000", "null", kEnd, ""},
                                           DateCase{"1990-01-01 00:00:00.000", "", kEnd, ""},
                                           // An end that is no date stands for the present moment.
                                           DateCase{"2024-06-02 00:00:00.000", kStart, "null", kAfter}));

TEST(CheckRun, TheLoggedByWordingOfTheDateChecks) {
    CheckRun run(Row{{QStringLiteral("DateLogged"), QStringLiteral("2024-04-01 00:00:00.000")}},
                 CheckContext{0, 0, false, QString::fromLatin1(kStart), QString::fromLatin1(kEnd), {}});
    // The two texts replace the default wording, the first for a date too early and the second for
    // one too late. 1 April lies before the start on 1 May, so the first is expected.
    run.dateChecks(QStringLiteral("DateLogged"), QStringLiteral("The date Logged is before the Date of the collar"),
                   QStringLiteral("The date Logged is After the Date of the collar"));
    EXPECT_EQ(run.verdict().hardText, QStringLiteral("The date Logged is before the Date of the collar"));
}

}  // namespace
}  // namespace kelmaro
