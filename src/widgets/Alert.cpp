/*
 * Builds a modal alert card from its options and turns the user's choice into an AlertOutcome.
 * showAlert finds the navigator of the anchor and pushes a new Alert, whose constructor lays out
 * header, title, text and buttons once from options_. A click on either button, or Enter, goes
 * through pressed, which either runs the caller's action or calls finish. finish closes the route
 * with the outcome as an int, and outcomeOf turns that int back into an outcome for AlertResult,
 * so the two must keep the same encoding.
 */
#include "widgets/Alert.h"

#include "support/Guarded.h"
#include "support/Log.h"
#include "support/OutsideText.h"
#include "themes/KelmaroTheme.h"
#include "widgets/Glyphs.h"
#include "widgets/Navigator.h"
#include "widgets/StyledLabel.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelmaro {

namespace {

Glyphs::Name glyphOf(AlertKind kind) {
    switch (kind) {
        case AlertKind::Success:
            return Glyphs::Name::Success;
        case AlertKind::Info:
            return Glyphs::Name::Info;
        case AlertKind::Warning:
            return Glyphs::Name::Warning;
        case AlertKind::Error:
            return Glyphs::Name::Error;
        case AlertKind::Confirm:
            return Glyphs::Name::Confirm;
    }
    // Reached only by a value outside the five kinds. The switch has no default label, so a
    // compiler that checks enum switches can point here when a kind is added.
    return Glyphs::Name::Info;
}

QColor kindColor(AlertKind kind) {
    switch (kind) {
        case AlertKind::Success:
            return KelmaroTheme::kmAlertSuccess();
        case AlertKind::Info:
            return KelmaroTheme::kmAlertInfo();
        case AlertKind::Warning:
            return KelmaroTheme::kmAlertWarning();
        case AlertKind::Error:
            return KelmaroTheme::kmAlertError();
        case AlertKind::Confirm:
            return KelmaroTheme::kmGrayDark();
    }
    return KelmaroTheme::kmGrayDark();
}

// The word becomes the front of the alert's object name: Warning gives "warningAlert", while a
// value outside the enum leaves just "Alert".
QString objectKind(AlertKind kind) {
    switch (kind) {
        case AlertKind::Success:
            return QStringLiteral("success");
        case AlertKind::Info:
            return QStringLiteral("info");
        case AlertKind::Warning:
            return QStringLiteral("warning");
        case AlertKind::Error:
            return QStringLiteral("error");
        case AlertKind::Confirm:
            return QStringLiteral("confirm");
    }
    return {};
}

}  // namespace

// Static, so that showAlert can name an alert in its console line without having built one.
QString Alert::defaultTitle(AlertKind kind) {
    switch (kind) {
        case AlertKind::Success:
            return QStringLiteral("Success!!!");
        case AlertKind::Info:
            return QStringLiteral("Info!");
        case AlertKind::Warning:
            return QStringLiteral("Warning!!!");
        case AlertKind::Error:
            return QStringLiteral("Error!!!");
        case AlertKind::Confirm:
            return QStringLiteral("Are you sure?");
    }
    return {};
}

Alert::Alert(AlertOptions options) : Route(Kind::Modal), options_(std::move(options)) {
    // A server's message may be of any length: only its cut form is ever laid out.
    options_.text = OutsideText::shown(options_.text);
    // Cut before title() is first read, so that the accessible name and the title label carry the
    // same short form. If the cut title is empty, title() answers the kind's default.
    options_.title = OutsideText::shown(options_.title);
    setObjectName(objectKind(options_.kind) + QStringLiteral("Alert"));
    // A screen reader meets the alert, which takes the focus, by its title.
    setAccessibleName(title());
    setBarrierDismissible(options_.barrierDismissible);
    const bool grey = options_.scheme == AlertScheme::Grey;

    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("alertCard"));
    // The selector names the card itself because a style sheet also reaches child widgets, and
    // QLabel is a QFrame: a bare QFrame rule would paint and round the labels too.
    card->setStyleSheet(QStringLiteral("QFrame#alertCard { background: %1; border-radius: 10px; }")
                            .arg(KelmaroTheme::kmWhite().name()));
    auto* column = new QVBoxLayout(card);
    // No margin at the top and sides lets the header reach the card's edges; the other rows bring
    // their own side space where they need it.
    column->setContentsMargins(0, 0, 0, 20);
    column->setSpacing(12);

    auto* header = new QLabel;
    header->setObjectName(QStringLiteral("alertHeader"));
    header->setAlignment(Qt::AlignCenter);
    header->setFixedHeight(120);
    const QColor kindTone = kindColor(options_.kind);
    // A pale wash of the kind's colour behind its picture.
    const QColor wash = QColor::fromRgbF(0.86 + 0.14 * kindTone.redF(), 0.86 + 0.14 * kindTone.greenF(),
                                         0.86 + 0.14 * kindTone.blueF());
    // The grey scheme drops the kind's colour altogether, so there only the picture and the title
    // tell the kinds apart.
    const QColor headerBackground = grey ? KelmaroTheme::kmGrayLight() : wash;
    const QColor glyphColor = grey ? KelmaroTheme::kmWhite() : kindColor(options_.kind);
    header->setPixmap(Glyphs::pixmap(glyphOf(options_.kind), glyphColor, 72));
    // The header covers the card's upper corners, so it repeats their 10 px radius; square corners
    // here would hide the card's rounded ones.
    header->setStyleSheet(QStringLiteral("QLabel#alertHeader { background: %1; border-top-left-radius: 10px;"
                                         " border-top-right-radius: 10px; }")
                              .arg(headerBackground.name()));
    column->addWidget(header);

    auto* titleLabel = new QLabel(title());
    titleLabel->setObjectName(QStringLiteral("alertTitleLabel"));
    titleLabel->setAlignment(Qt::AlignCenter);
    titleLabel->setWordWrap(true);
    StyledLabel::applyFont(titleLabel, KelmaroTheme::textAlertTitle());
    titleLabel->setStyleSheet(QStringLiteral("color: %1;").arg(KelmaroTheme::kmBlack().name()));
    column->addWidget(titleLabel);

    auto* textLabel = new QLabel(options_.text);
    textLabel->setObjectName(QStringLiteral("alertTextLabel"));
    textLabel->setAlignment(Qt::AlignCenter);
    textLabel->setWordWrap(true);
    // A QLabel otherwise guesses whether its text is rich text; as plain text, any markup in the
    // message is shown as written.
    textLabel->setTextFormat(Qt::PlainText);
    textLabel->setStyleSheet(QStringLiteral("color: %1; padding: 0 20px;").arg(KelmaroTheme::kmBlack().name()));
    column->addWidget(textLabel);
    // A hidden label takes no room in the column. This comes after addWidget, which makes the
    // label a child of the card: showing a label that has no parent would open it as a window of
    // its own.
    textLabel->setVisible(!options_.text.isEmpty());

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(20, 8, 20, 0);
    buttons->setSpacing(12);
    const QString radius = QStringLiteral("border-radius: 6px; padding: 9px 14px;");
    // Without a cancel button cancel_ stays null, and so does what cancelButton() answers. Both
    // buttons have stretch 1, so they share the row equally and a lone confirm button fills it.
    if (showsCancel()) {
        cancel_ = new QPushButton(options_.cancelText.isEmpty() ? QStringLiteral("Cancel") : options_.cancelText);
        cancel_->setObjectName(QStringLiteral("alertCancelButton"));
        const QColor cancelColor = grey ? KelmaroTheme::kmBlack() : KelmaroTheme::kmGrayDark();
        cancel_->setStyleSheet(
            QStringLiteral("QPushButton { background: transparent; color: %1; border: none; font-weight: bold; %2 }")
                .arg(cancelColor.name(), radius));
        connect(cancel_, &QPushButton::clicked, this, [this] { pressed(false); });
        buttons->addWidget(cancel_, 1);
    }
    confirm_ = new QPushButton(options_.confirmText.isEmpty() ? QStringLiteral("Ok") : options_.confirmText);
    confirm_->setObjectName(QStringLiteral("alertConfirmButton"));
    const QColor confirmBackground = grey ? KelmaroTheme::kmGrayDark() : KelmaroTheme::kmGrayMedium();
    const QColor confirmText = grey ? KelmaroTheme::kmGrayLight() : KelmaroTheme::kmWhite();
    confirm_->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %2; border: none; font-weight: bold; %3 }")
            .arg(confirmBackground.name(), confirmText.name(), radius));
    connect(confirm_, &QPushButton::clicked, this, [this] { pressed(true); });
    buttons->addWidget(confirm_, 1);
    // The row has no parent until here; adding it to the card's column makes the buttons children
    // of the card.
    column->addLayout(buttons);

    setCard(card, Placement::Center, 400);
}

QString Alert::title() const {
    return options_.title.isEmpty() ? defaultTitle(options_.kind) : options_.title;
}

bool Alert::showsCancel() const {
    // A Confirm alert has its cancel button even when showCancel is false, since its question
    // needs a second answer.
    return options_.showCancel || options_.kind == AlertKind::Confirm;
}

void Alert::pressed(bool confirm) {
    // An empty action is the common short way: the press itself then closes the alert with the
    // matching outcome.
    const AlertStep& step = confirm ? options_.onConfirm : options_.onCancel;
    if (step) {
        // The caller's action decides whether and when the alert closes.
        const AlertStep copy = step;  // the action may close (and so later delete) the alert
        // The guarded pointer turns null when the alert is destroyed, so an action may keep this
        // function and call it late, for example after a network reply; with the alert gone the
        // call does nothing.
        const AlertClose close = [shown = QPointer<Alert>(this)](AlertOutcome outcome) {
            if (shown) shown->finish(outcome);
        };
        callGuarded([&copy, &close] { copy(close); }, QStringLiteral("Alert"));
        // Returning here keeps finish from running as well. An action that never calls close
        // therefore leaves the alert open after the press.
        return;
    }
    finish(confirm ? AlertOutcome::Confirmed : AlertOutcome::Cancelled);
}

void Alert::finish(AlertOutcome outcome) {
    // Stored as a plain int because outcomeOf compares ints.
    close(QVariant::fromValue(static_cast<int>(outcome)));
}

AlertOutcome Alert::outcomeOf(const QVariant& result) {
    // Tested before the conversion, because an invalid variant converts to 0, which could be the
    // number of a real outcome.
    if (!result.isValid()) return AlertOutcome::Dismissed;
    const int value = result.toInt();
    if (value == static_cast<int>(AlertOutcome::Confirmed)) return AlertOutcome::Confirmed;
    if (value == static_cast<int>(AlertOutcome::Cancelled)) return AlertOutcome::Cancelled;
    // Any other number also counts as Dismissed, so a caller never takes an unknown result for a
    // consent.
    return AlertOutcome::Dismissed;
}

void Alert::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Clicking the button, rather than calling finish, sends the key through pressed(true), so
        // the caller's onConfirm runs just as for the mouse. Nothing after this line touches the
        // alert, only the event, as the action may have closed it.
        confirm_->click();
        event->accept();
        return;
    }
    Route::keyPressEvent(event);
}

Alert* AlertResult::alert() const {
    // Null when the result has no route, or when the route is not an Alert.
    return qobject_cast<Alert*>(result_.route());
}

AlertResult showAlert(QWidget* anchor, AlertOptions options) {
    Navigator* nav = Navigator::of(anchor);
    if (!nav) {
        // The options have not been moved from yet, so their title can still be read for the
        // message.
        failureLine(logUi(), QStringLiteral("showAlert: no navigator holds the widget; the alert \"%1\" is not shown")
                                 .arg(options.title.isEmpty() ? Alert::defaultTitle(options.kind) : options.title));
        return AlertResult(RouteResult());
    }
    // The options are moved into the alert, so they must not be read after this line.
    return AlertResult(nav->push(new Alert(std::move(options))));
}

}  // namespace kelmaro
