#pragma once

#include "widgets/DialogRoute.h"

#include <QDate>

class QCalendarWidget;

namespace kelmaro {

// The modal date picker of the date fields: a month calendar from 1900-01-01 (or a later first
// day) to 2100-01-01 that starts at the given date (today when it is not valid; a start outside
// the range moves into it), with "CANCEL" and "OK". "OK" or a double-click on a day closes it with
// that QDate as its result; cancel, Escape or a tap beside it with a null result.
class DatePickerDialog : public DialogRoute {
    Q_OBJECT
public:
    explicit DatePickerDialog(const QDate& initial, const QString& title = QString(), const QDate& first = QDate());

    static QDate firstDate() { return QDate(1900, 1, 1); }
    static QDate lastDate() { return QDate(2100, 1, 1); }

    QCalendarWidget* calendar() const { return calendar_; }
    // The first day offered (firstDate() unless a later one was given).
    QDate firstOffered() const { return first_; }
    // Closes the dialog with the date (clamped to the range), as "OK" does after a click on it.
    void choose(const QDate& date);

private:
    QCalendarWidget* calendar_ = nullptr;
    QDate first_;
};

}  // namespace kelmaro
