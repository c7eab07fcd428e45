/*
 * Checks DateText in both directions: a table of texts from servers and users is read and compared
 * with the moment it should mean, and fixed dates are written in the stored and the displayed form
 * and read back.
 */
#include "support/DateText.h"

#include <gtest/gtest.h>

namespace kelmaro {
namespace DateTextCases {

// Builds the expected value in the zone of the machine, because a text without a zone is read as
// local time; the cases thus hold wherever the tests run.
QDateTime local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::LocalTime);
}

QDateTime utc(int y, int mo, int d, int h, int mi, int s = 0, int ms = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC);
}

struct ReadCase {
    const char* text;
    QDateTime expected;  // invalid when the text must be refused
};

class DateTextRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(DateTextRead, ReadsTheFormsServersAndUsersSend) {
    const auto& c = GetParam();
    const QDateTime got = DateText::read(QString::fromLatin1(c.text));
    // A refused text must give an invalid date, and the test ends here since there is no moment to
    // compare.
    if (!c.expected.isValid()) {
        EXPECT_FALSE(got.isValid()) << c.text << " read as " << got.toString(Qt::ISODateWithMs).toStdString();
        return;
    }
    ASSERT_TRUE(got.isValid()) << c.text;
    // Both sides are brought to UTC, so the check is on the moment and not on the zone the reader
    // put into its answer.
    EXPECT_EQ(got.toUTC(), c.expected.toUTC())
        << c.text << " read as " << got.toString(Qt::ISODateWithMs).toStdString();
}

// An offset is subtracted to reach UTC: 14:07:09+02:00 is 12:07:09, 14:07:09-0300 is 17:07:09, and
// 00:30+01:00 falls on the day before at 23:30. Rounding can carry: .9996 is 999.6 ms, which
// becomes 1000 and moves second 9 to 10, while .123456 rounds down to 123 ms. Among the refused
// texts are well-formed ones that name no real date or time, such as February 30 or minute 60.
INSTANTIATE_TEST_SUITE_P(Cases, DateTextRead,
                         ::testing::Values(
                             // Our own form and its variants: T or blank, with or without seconds and fraction.
                             ReadCase{"2024-03-05 14:07:09.123", local(2024, 3, 5, 14, 7, 9, 123)},
                             ReadCase{"2024-03-05T14:07:09", local(2024, 3, 5, 14, 7, 9)},
                             ReadCase{"2024-03-05T14:07", local(2024, 3, 5, 14, 7)},
                             ReadCase{"2024-03-05", local(2024, 3, 5)},
                             ReadCase{" 2024-03-05 14:07:09 ", local(2024, 3, 5, 14, 7, 9)},
                             // Fractions of any length, rounded to milliseconds.
                             ReadCase{"2024-03-05T14:07:09.5Z", utc(2024, 3, 5, 14, 7, 9, 500)},
                             ReadCase{"2024-03-05T14:07:09,25Z", utc(2024, 3, 5, 14, 7, 9, 250)},
                             ReadCase{"2024-03-05T14:07:09.123456Z", utc(2024, 3, 5, 14, 7, 9, 123)},
                             ReadCase{"2024-03-05T14:07:09.9996Z", utc(2024, 3, 5, 14, 7, 10)},
                             // Zones: Z and offsets in their three spellings.
                             ReadCase{"2024-03-05T14:07:09Z", utc(2024, 3, 5, 14, 7, 9)},
                             ReadCase{"2024-03-05T14:07:09+02:00", utc(2024, 3, 5, 12, 7, 9)},
                             ReadCase{"2024-03-05T14:07:09-0300", utc(2024, 3, 5, 17, 7, 9)},
                             ReadCase{"2024-03-05 14:07:09 +05", utc(2024, 3, 5, 9, 7, 9)},
                             ReadCase{"2024-03-05T00:30:00+01:00", utc(2024, 3, 4, 23, 30)},
                             // Refused.
                             ReadCase{"", QDateTime()}, ReadCase{"garbage", QDateTime()},
                             ReadCase{"2024-13-01", QDateTime()}, ReadCase{"2024-02-30", QDateTime()},
                             ReadCase{"05/03/2024", QDateTime()}, ReadCase{"2024-03-05T25:00", QDateTime()},
                             ReadCase{"2024-03-05T14:60", QDateTime()}, ReadCase{"2024-03-05X14:00", QDateTime()},
                             ReadCase{"2024-3-5", QDateTime()}));

TEST(DateText, WritesTheStoredFormAndReadsItBack) {
    // Single digits throughout, so that missing padding shows: 5 ms must be written as .005, since
    // .5 would read back as 500 ms.
    const QDateTime value = local(2024, 3, 5, 4, 7, 9, 5);
    EXPECT_EQ(DateText::write(value), QStringLiteral("2024-03-05 04:07:09.005"));
    EXPECT_EQ(DateText::read(DateText::write(value)), value);
    EXPECT_EQ(DateText::write(local(1999, 12, 31, 23, 59, 59, 999)), QStringLiteral("1999-12-31 23:59:59.999"));
}

TEST(DateText, DisplaysDatesAsMonthDayYear) {
    EXPECT_EQ(DateText::display(QDate(2024, 3, 5)), QStringLiteral("03/05/2024"));
    EXPECT_EQ(DateText::readDisplay(QStringLiteral("03/05/2024")), QDate(2024, 3, 5));
    EXPECT_FALSE(DateText::readDisplay(QStringLiteral("2024-03-05")).isValid());
    // Would be valid with the day first; it is refused because 13 is taken as the month.
    EXPECT_FALSE(DateText::readDisplay(QStringLiteral("13/05/2024")).isValid());
}

}  // namespace
}  // namespace kelmaro
