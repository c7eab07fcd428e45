#pragma once

#include "pages/LoginFullPageState.h"
#include "widgets/Route.h"

class QAction;
class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace kelmaro {

class ValidatedField;

// The sign-in form, the first page of the sign-in frame: the logo, "SIGN IN,", the user-name
// and password fields with their checks shown from the first display, the eye button, the
// "Did you forget your password?" link (which does nothing) and "Log in".
class LoginFullPage : public Route {
    Q_OBJECT
public:
    explicit LoginFullPage(QWidget* parent = nullptr);

    LoginFullPageState* state() const { return state_; }
    ValidatedField* userNameField() const { return userName_; }
    ValidatedField* passwordField() const { return password_; }
    QToolButton* eyeButton() const { return eye_; }
    QPushButton* forgotPasswordButton() const { return forgot_; }
    QPushButton* logInButton() const { return logIn_; }

    static QString oopsTitle() { return LoginFullPageState::oopsTitle(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Draws what depends on the state (the password's echo and the eye's picture).
    void redraw();
    // The logo's height and the form's side margins follow the page's size.
    void fitToSize();

    LoginFullPageState* state_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QLabel* logo_ = nullptr;
    QVBoxLayout* form_ = nullptr;
    ValidatedField* userName_ = nullptr;
    ValidatedField* password_ = nullptr;
    QAction* eyeAction_ = nullptr;
    QToolButton* eye_ = nullptr;
    QPushButton* forgot_ = nullptr;
    QPushButton* logIn_ = nullptr;
};

}  // namespace kelmaro
