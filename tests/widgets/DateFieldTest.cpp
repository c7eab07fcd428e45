/*
 * Tests a date field that can be changed by typing, by its picker, by its clear button and from
 * code, and that reports these changes through one signal. DatePage puts the field on a page in a
 * window and records the signal, so the tests read both the number of reports and the last value.
 * An invalid date in a report means that the field holds no readable date.
 */
#include "support/KitHarness.h"
#include "widgets/DateField.h"
#include "widgets/DatePickerDialog.h"

#include <gtest/gtest.h>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace kelmaro::test {
namespace DateFieldCases {

struct DatePage {
    NavWindow window;
    DateField* field = nullptr;
    std::unique_ptr<QSignalSpy> reports;

    DatePage() {
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("tabPage"));
        // The field belongs to the page, so the pointer kept here is good only while the page
        // lives.
        field = new DateField(QStringLiteral("Logged Date"), page);
        field->setObjectName(QStringLiteral("loggedDateField"));
        field->setGeometry(20, 20, 300, 40);
        window.navigator()->push(page);
        // Recording starts once the page is set up, so the counts cover only what the test does.
        reports = std::make_unique<QSignalSpy>(field, &DateField::dateChanged);
    }
    // Needs at least one report: last() is undefined on an empty list.
    QDateTime last() const { return reports->last().at(0).toDateTime(); }
    // Null while something other than the picker is on top, which is how the tests wait for it to
    // open and close.
    DatePickerDialog* picker() const { return qobject_cast<DatePickerDialog*>(window.navigator()->top()); }
    // Opens the picker, selects the day and confirms. An ASSERT that fails in here leaves only
    // this method, not the calling test. The picker being gone does not mean that the report has
    // arrived, so callers wait for that separately.
    void pick(const QDate& day) {
        tap(field->calendarButton());
        ASSERT_TRUE(waitUntil([&] { return picker() != nullptr; }));
        picker()->calendar()->setSelectedDate(day);
        tap(picker()->findChild<QPushButton*>(QStringLiteral("datePickerOkButton")));
        ASSERT_TRUE(waitUntil([&] { return picker() == nullptr; }));
    }
};

const QDateTime kMay1 = QDateTime(QDate(2024, 5, 1), QTime(0, 0));

TEST(DateField, TypedTextReportsEachChangeAndADateOnceItReadsAsOne) {
    DatePage p;
    EXPECT_EQ(p.field->lineEdit()->placeholderText(), QStringLiteral("Logged Date"));
    p.field->lineEdit()->setFocus();  // focused: a tap no longer opens the picker
    QTest::keyClicks(p.field->lineEdit(), QStringLiteral("05/01/2024"));
    // One report per typed character, and 05/01/2024 has ten. Index 8 is the ninth, when the year
    // is still 202, and the tenth completes the date.
    EXPECT_EQ(p.reports->count(), 10);
    EXPECT_FALSE(p.reports->at(8).at(0).toDateTime().isValid());  // "05/01/202" is no date
    EXPECT_EQ(p.last(), kMay1);
    EXPECT_EQ(p.field->date(), kMay1);
    EXPECT_TRUE(p.field->clearButton()->isVisible());

    // The text is now 05/01/2024x, so the date reported before is withdrawn by an invalid one, not
    // kept as the last good value.
    QTest::keyClicks(p.field->lineEdit(), QStringLiteral("x"));
    EXPECT_FALSE(p.last().isValid());
}

TEST(DateField, PickedDateShowsAsMonthDayYearAndAPickReportsEvenWhenRepeated) {
    DatePage p;
    tap(p.field->calendarButton());
    ASSERT_TRUE(waitUntil([&] { return p.picker() != nullptr; }));
    QCalendarWidget* calendar = p.picker()->calendar();
    EXPECT_EQ(calendar->selectedDate(), QDate::currentDate());  // no date yet: today
    EXPECT_EQ(calendar->minimumDate(), QDate(1900, 1, 1));
    EXPECT_EQ(calendar->maximumDate(), QDate(2100, 1, 1));
    tap(p.picker()->findChild<QPushButton*>(QStringLiteral("datePickerCancelButton")));
    ASSERT_TRUE(waitUntil([&] { return p.picker() == nullptr; }));
    // Opening the picker and cancelling it is not a change, so nothing is reported.
    EXPECT_EQ(p.reports->count(), 0);

    p.pick(QDate(2024, 5, 10));
    ASSERT_TRUE(waitUntil([&] { return p.reports->count() == 1; }));
    EXPECT_EQ(p.field->text(), QStringLiteral("05/10/2024"));
    EXPECT_EQ(p.last(), QDateTime(QDate(2024, 5, 10), QTime(0, 0)));

    // The picker starts at the shown date; picking it again is a choice all the same.
    tap(p.field->calendarButton());
    ASSERT_TRUE(waitUntil([&] { return p.picker() != nullptr; }));
    EXPECT_EQ(p.picker()->calendar()->selectedDate(), QDate(2024, 5, 10));
    tap(p.picker()->findChild<QPushButton*>(QStringLiteral("datePickerOkButton")));
    // The text stays 05/10/2024, so this second report comes from the confirmation itself and not
    // from a change of text.
    ASSERT_TRUE(waitUntil([&] { return p.reports->count() == 2; }));
    EXPECT_EQ(p.last(), QDateTime(QDate(2024, 5, 10), QTime(0, 0)));
}

TEST(DateField, ClearButtonAndProgramChangesReportToo) {
    DatePage p;
    // Changes made from code report as well, and at once: the count is checked without waiting.
    p.field->setDate(QDate(2024, 5, 1));  // the edit fill
    EXPECT_EQ(p.field->text(), QStringLiteral("05/01/2024"));
    ASSERT_EQ(p.reports->count(), 1);
    EXPECT_EQ(p.last(), kMay1);

    tap(p.field->clearButton());
    ASSERT_EQ(p.reports->count(), 2);
    EXPECT_FALSE(p.last().isValid());
    EXPECT_TRUE(p.field->text().isEmpty());
    EXPECT_FALSE(p.field->clearButton()->isVisible());

    // This is the third report and the clear below the fourth, after setDate and the clear button.
    p.field->setText(QStringLiteral("12/31/2023"));
    EXPECT_EQ(p.last(), QDateTime(QDate(2023, 12, 31), QTime(0, 0)));
    p.field->clear();  // the clear after a save
    ASSERT_EQ(p.reports->count(), 4);
    EXPECT_FALSE(p.last().isValid());
}

TEST(DateField, FirstTapOnTheTextOpensThePickerThenTypingWorks) {
    DatePage p;
    // The field has no focus yet, which is why this tap opens the picker and the later one does
    // not.
    tap(p.field->lineEdit());
    ASSERT_TRUE(waitUntil([&] { return p.picker() != nullptr; }));
    tap(p.picker()->findChild<QPushButton*>(QStringLiteral("datePickerCancelButton")));
    // Closing the picker must give the focus to the text. Tapping before that has happened would
    // open the picker again.
    ASSERT_TRUE(waitUntil([&] { return p.field->lineEdit()->hasFocus(); }));
    tap(p.field->lineEdit());
    // Gives a picker time to appear, so its absence below is not just a check made too early.
    settle();
    EXPECT_EQ(p.picker(), nullptr);
}

}  // namespace
}  // namespace kelmaro::test
