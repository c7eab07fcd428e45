/*
 * Wraps a month calendar in the dialog's card and turns the user's pick into the route's result.
 * OK and the calendar's activated signal both end in choose(), which clamps the day and closes the
 * route, while CANCEL closes it with a null result. The range is fixed at construction, and first_
 * is its lower end from then on.
 */
#include "widgets/DatePickerDialog.h"

#include <QCalendarWidget>
#include <algorithm>

namespace kelmaro {

// Clamping a valid first day keeps first_ at or before lastDate(), which the later std::clamp
// calls need: 2150-05-01 becomes 2100-01-01, leaving one day to pick.
DatePickerDialog::DatePickerDialog(const QDate& initial, const QString& title, const QDate& first)
    : DialogRoute(title, 420), first_(first.isValid() ? std::clamp(first, firstDate(), lastDate()) : firstDate()) {
    setObjectName(QStringLiteral("datePickerDialog"));
    if (title.isEmpty()) setAccessibleName(QStringLiteral("Choose a date"));
    calendar_ = new QCalendarWidget;
    calendar_->setObjectName(QStringLiteral("datePickerCalendar"));
    calendar_->setDateRange(first_, lastDate());
    calendar_->setGridVisible(false);
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    const QDate start = initial.isValid() ? initial : QDate::currentDate();
    calendar_->setSelectedDate(std::clamp(start, first_, lastDate()));
    calendar_->setMinimumHeight(260);
    // The calendar's own controls, named for a screen reader.
    const std::pair<const char*, const char*> names[] = {{"qt_calendar_calendarview", "Days"},
                                                         {"qt_calendar_prevmonth", "Previous month"},
                                                         {"qt_calendar_nextmonth", "Next month"},
                                                         {"qt_calendar_yearedit", "Year"}};
    for (const auto& [objectName, name] : names) {
        // These are object names inside Qt's own calendar; a control that is not found keeps its
        // default name.
        if (auto* control = calendar_->findChild<QWidget*>(QString::fromLatin1(objectName)))
            control->setAccessibleName(QString::fromLatin1(name));
    }
    setContent(calendar_);
    addCloseButton(QStringLiteral("CANCEL"), QStringLiteral("datePickerCancelButton"));
    addButton(QStringLiteral("OK"), QStringLiteral("datePickerOkButton"),
              [this] { choose(calendar_->selectedDate()); });
    connect(calendar_, &QCalendarWidget::activated, this, [this](const QDate& date) { choose(date); });
    setFocusProxy(calendar_);
}

void DatePickerDialog::choose(const QDate& date) {
    // An invalid date leaves the dialog open.
    if (!date.isValid()) return;
    close(std::clamp(date, first_, lastDate()));
}

}  // namespace kelmaro
