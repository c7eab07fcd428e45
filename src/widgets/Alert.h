#pragma once

#include "support/AlertOptions.h"
#include "widgets/Route.h"
#include "widgets/RouteResult.h"

#include <QString>
#include <functional>

class QLabel;
class QPushButton;

namespace kelmaro {

class Alert;

// A modal alert route of one of the five kinds: a header with the kind's picture, the title, the
// text, and the confirm button (with the cancel button before it when shown).
class Alert : public Route {
    Q_OBJECT
public:
    explicit Alert(AlertOptions options);

    static QString defaultTitle(AlertKind kind);

    const AlertOptions& options() const { return options_; }
    AlertKind alertKind() const { return options_.kind; }
    QString title() const;
    QString text() const { return options_.text; }
    bool showsCancel() const;
    QPushButton* confirmButton() const { return confirm_; }
    QPushButton* cancelButton() const { return cancel_; }

    // Closes the alert with the outcome.
    void finish(AlertOutcome outcome);
    // The outcome a route result holds (a null result is Dismissed).
    static AlertOutcome outcomeOf(const QVariant& result);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void pressed(bool confirm);

    AlertOptions options_;
    QPushButton* confirm_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

// The awaitable outcome of an alert: `const AlertOutcome o = co_await showAlert(this, {...});`.
class AlertResult {
public:
    explicit AlertResult(RouteResult result) : result_(std::move(result)) {}
    // The alert while it is open.
    Alert* alert() const;
    bool isFinished() const { return result_.isFinished(); }
    AlertOutcome outcome() const { return Alert::outcomeOf(result_.value()); }

    bool await_ready() const noexcept { return result_.await_ready(); }
    void await_suspend(std::coroutine_handle<> waiter) const { result_.await_suspend(waiter); }
    AlertOutcome await_resume() const { return Alert::outcomeOf(result_.await_resume()); }

private:
    RouteResult result_;
};

// Opens the alert above the route that holds `anchor`, on the navigator that holds it. Without a
// navigator nothing shows, a console line says so and the result is Dismissed at once.
AlertResult showAlert(QWidget* anchor, AlertOptions options);

}  // namespace kelmaro
