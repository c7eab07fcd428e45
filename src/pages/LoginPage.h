#pragma once

#include "widgets/Route.h"

namespace kelmaro {

class Navigator;

// The sign-in frame: a page of its own with its own navigator and the light theme. Everything
// opened inside it (the home shell after a sign-in) lives on that navigator. Its first page is
// the sign-in form, LoginFullPage, which a successful sign-in replaces with the home shell.
class LoginPage : public Route {
    Q_OBJECT
public:
    explicit LoginPage(QWidget* parent = nullptr);

    static QString frameTitle() { return QStringLiteral("Login"); }
    Navigator* frameNavigator() const { return navigator_; }

private:
    Navigator* navigator_ = nullptr;
};

}  // namespace kelmaro
