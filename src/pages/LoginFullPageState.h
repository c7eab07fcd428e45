#pragma once

#include "controllers/DBKelmaro.h"
#include "controllers/SincronizarController.h"
#include "controllers/UserController.h"
#include "pages/PageUi.h"

#include <qcoro/qcorotask.h>
#include <QObject>
#include <QPointer>
#include <QString>

namespace kelmaro {

class TextHolder;

// The state of the sign-in form: the password-hidden flag, the texts of its two fields and the
// database and server objects the sign-in uses.
class LoginFullPageState : public QObject {
    Q_OBJECT
public:
    // `ui` is the sign-in form: its alerts, the overlay and the route the home shell replaces.
    explicit LoginFullPageState(PageUiPtr ui, QObject* parent = nullptr);

    // The title of every refusal's alert.
    static QString oopsTitle() { return QStringLiteral("Oops!"); }

    bool passwordHidden() const { return passwordHidden_; }
    void togglePasswordHidden();
    TextHolder* userNameHolder() const { return userName_; }
    TextHolder* passwordHolder() const { return password_; }

    // The "Log in" action. Signs in with the fields' texts as typed, under the loading overlay.
    // A refusal or a failed exchange shows "Oops!" with the result's message and changes nothing.
    // An answer without a usable token or user is refused the same way before anything changes.
    // On success: the database is wiped (kept as a backup when it holds changes not yet uploaded)
    // and rebuilt, "userInfo" goes to the preferences, the server's tables are created, the
    // user's Default profile made, then the token goes to the token store, last, and the home
    // shell takes the form's place. A failure on the way shows "Oops!" and leaves no token
    // stored; so does a sign-in interrupted at any moment before the end.
    QCoro::Task<> fnLogin();

signals:
    // The form must be drawn again (the password-hidden flag changed).
    void changed();

private:
    PageUiPtr ui_;
    bool passwordHidden_ = true;
    TextHolder* userName_ = nullptr;
    TextHolder* password_ = nullptr;
    DBKelmaro db_;
    UserController users_;
};

}  // namespace kelmaro
