#pragma once

#include <qcoro/qcorotask.h>
#include <QDate>
#include <QDateTime>
#include <QFrame>

class QLineEdit;
class QToolButton;

namespace kelmaro {

// A date field: a calendar icon, a text that shows the date as "MM/dd/yyyy" (its hint is its
// caption) and a clear button while it shows a text. A tap on the icon or the field opens the date
// picker (F4 or Alt+Down too); the user may also type the date, and once typing (or back from the
// picker) a tap on the text places the cursor.
//
// It reports every change of its displayed text through dateChanged(), whoever made it: typed,
// picked, cleared, or set by the program (setDate, setText, clear). A text that reads as a date
// reports that day at midnight (local time); any other text, the empty one included, reports an
// invalid QDateTime ("no date"). A pick reports even when it repeats the shown date.
class DateField : public QFrame {
    Q_OBJECT
public:
    explicit DateField(const QString& caption, QWidget* parent = nullptr);

    static QString format() { return QStringLiteral("MM/dd/yyyy"); }
    // The date-time a text stands for: that day at midnight, or an invalid QDateTime.
    static QDateTime dateOf(const QString& text);

    QString text() const;
    // The shown date at midnight, or an invalid QDateTime when the text is no date.
    QDateTime date() const { return dateOf(text()); }
    void setDate(const QDate& date);
    void setText(const QString& text);
    void clear() { setText(QString()); }

    // The first day the picker offers (invalid: the picker's own first day).
    void setMinimumDate(const QDate& date) { minimum_ = date; }
    QDate minimumDate() const { return minimum_; }

    // Opens the picker over the route that holds the field; a chosen day replaces the text.
    QCoro::Task<> openPicker();

    QLineEdit* lineEdit() const { return edit_; }
    QToolButton* calendarButton() const { return calendar_; }
    QToolButton* clearButton() const { return clear_; }

signals:
    void dateChanged(const QDateTime& date);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void textChanged(const QString& text);

    QLineEdit* edit_ = nullptr;
    QToolButton* calendar_ = nullptr;
    QToolButton* clear_ = nullptr;
    QDate minimum_;
    bool picking_ = false;
    bool typing_ = false;
};

}  // namespace kelmaro
