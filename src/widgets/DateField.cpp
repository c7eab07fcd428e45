/*
 * Joins a calendar button, a text edit and a clear button into one date input. The edit's text
 * carries the date: setDate, setText and a pick write it, and textChanged turns each change into a
 * dateChanged signal. The picker opens from the button, a tap or a key as a detached coroutine
 * that waits for the dialog's result. Two flags steer this: picking_ keeps a second picker from
 * opening, and typing_ decides whether a tap opens the picker or places the cursor.
 */
#include "widgets/DateField.h"

#include "support/DateText.h"
#include "support/Tasks.h"
#include "themes/KelmaroTheme.h"
#include "widgets/DatePickerDialog.h"
#include "widgets/Glyphs.h"
#include "widgets/IconButton.h"
#include "widgets/Navigator.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QToolButton>

namespace kelmaro {

DateField::DateField(const QString& caption, QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("dateField"));
    setAttribute(Qt::WA_StyledBackground);
    // Qt style sheets write the namespace separator as two dashes; naming the class keeps the
    // border off the child widgets.
    setStyleSheet(
        QStringLiteral("kelmaro--DateField { background: %1; border: 1px solid #BDBDBD; border-radius: 4px; }")
            .arg(KelmaroTheme::kmWhite().name()));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(2);

    calendar_ = new QToolButton;
    calendar_->setObjectName(QStringLiteral("dateCalendarButton"));
    calendar_->setIcon(Glyphs::icon(Glyphs::Name::Calendar, KelmaroTheme::kmGrayDark(), 20));
    calendar_->setAutoRaise(true);
    calendar_->setCursor(Qt::PointingHandCursor);
    nameIconButton(calendar_, QStringLiteral("Choose a date"));
    row->addWidget(calendar_);

    edit_ = new QLineEdit;
    edit_->setObjectName(QStringLiteral("dateEdit"));
    edit_->setPlaceholderText(caption);
    edit_->setAccessibleName(caption);
    edit_->setFrame(false);
    edit_->setStyleSheet(QStringLiteral("QLineEdit { border: none; background: transparent; padding: 6px 2px; }"));
    edit_->installEventFilter(this);
    row->addWidget(edit_, 1);

    clear_ = new QToolButton;
    clear_->setObjectName(QStringLiteral("dateClearButton"));
    clear_->setIcon(Glyphs::icon(Glyphs::Name::Clear, KelmaroTheme::kmGrayDark(), 18));
    clear_->setAutoRaise(true);
    clear_->setCursor(Qt::PointingHandCursor);
    nameIconButton(clear_, QStringLiteral("Clear date"));
    clear_->setVisible(false);
    row->addWidget(clear_);

    connect(edit_, &QLineEdit::textChanged, this, &DateField::textChanged);
    connect(clear_, &QToolButton::clicked, this, [this] { clear(); });
    connect(calendar_, &QToolButton::clicked, this, [this] { runDetached(openPicker(), QStringLiteral("DateField")); });
}

// Text that does not read as a date, such as one half typed, gives a null QDateTime; a readable
// one gives midnight of that day.
QDateTime DateField::dateOf(const QString& text) {
    const QDate day = DateText::readDisplay(text);
    if (!day.isValid()) return {};
    return QDateTime(day, QTime(0, 0));
}

QString DateField::text() const {
    return edit_->text();
}

// An invalid date empties the field.
void DateField::setDate(const QDate& date) {
    setText(date.isValid() ? DateText::display(date) : QString());
}

void DateField::setText(const QString& text) {
    edit_->setText(text);
}

// Runs for typed text and for text set by code alike, so setDate and setText also emit dateChanged
// when they change the text.
void DateField::textChanged(const QString& text) {
    clear_->setVisible(!text.isEmpty());
    emit dateChanged(dateOf(text));
}

QCoro::Task<> DateField::openPicker() {
    // The field can be destroyed while the dialog is open, so after the wait its members are
    // reached only through this guarded pointer.
    QPointer<DateField> self(this);
    Navigator* nav = Navigator::of(this);
    // Nothing suspends between this check and setting picking_, so two quick presses cannot both
    // open a dialog.
    if (!nav || picking_) co_return;
    picking_ = true;
    auto* dialog = new DatePickerDialog(date().date(), QString(), minimum_);
    // With the field as context object, the connection ends with the field and the lambda never
    // touches a destroyed one.
    connect(dialog, &Route::removed, this, [this] {
        picking_ = false;
        typing_ = true;  // back in the field, the next tap places the cursor
    });
    const QVariant result = co_await nav->push(dialog);
    if (!self) co_return;
    self->edit_->setFocus(Qt::OtherFocusReason);
    // A null result means the dialog closed without a pick; the text stays as it was.
    if (!result.isValid()) co_return;
    const QString shown = DateText::display(result.toDate());
    // QLineEdit emits no textChanged when it is given the text it already holds, so the signal has
    // to be sent by hand in that case.
    if (shown == self->text()) {
        emit self->dateChanged(dateOf(shown));  // a pick is a choice even when it repeats the date
    } else {
        self->setText(shown);
    }
}

bool DateField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_) {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
                if (!typing_) {
                    // A tap opens the picker; once the user is typing in the field (or came back to
                    // it from the picker), taps place the cursor.
                    runDetached(openPicker(), QStringLiteral("DateField"));
                    return true;
                }
                break;
            case QEvent::KeyPress: {
                auto* key = static_cast<QKeyEvent*>(event);
                // These keys open the picker even while typing_ is set, when a tap would not.
                if (key->key() == Qt::Key_F4 || (key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier))) {
                    runDetached(openPicker(), QStringLiteral("DateField"));
                    return true;
                }
                // Keys without text, such as the arrows or a lone Shift, do not count as typing;
                // Backspace and Delete are named so that they count whatever text they carry.
                if (!key->text().isEmpty() || key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete)
                    typing_ = true;
                break;
            }
            case QEvent::FocusOut:
                // Losing the focus while a picker is open does not count as leaving the field. Any
                // other loss does, and the next tap opens the picker again.
                if (!picking_) typing_ = false;
                break;
            default:
                break;
        }
    }
    return QFrame::eventFilter(watched, event);
}

}  // namespace kelmaro
