#pragma once

#include "pages/Init.h"
#include "support/Row.h"
#include "support/ServerHome.h"

#include <QStringList>
#include <memory>

namespace kelmaro {
class Alert;
class LoginFullPage;
class MyApp;
class Navigator;
}  // namespace kelmaro

namespace kelmaro::test {

// A ServerHome whose application is started with no token stored, so that the start-up page
// opens the sign-in frame; with helpers that drive the sign-in form as a user would.
class SignInHome : public ServerHome {
protected:
    void SetUp() override;
    void TearDown() override;

    MyApp& app() const { return *app_; }
    // The background parts the application starts with (none here: a test sets going what it
    // needs).
    virtual InitHooks appHooks() const { return {}; }
    // Ends the application as a closed window does (every page and its state go), and starts it
    // again from the same home, as the next start of the program would.
    void stopApp();
    void startApp();
    // The navigator of the innermost sign-in frame.
    Navigator* loginNavigator() const;
    // The form, while the frame shows it.
    LoginFullPage* form() const;

    // Types the text into the widget key by key, as a user would.
    static void typeText(QWidget* edit, const QString& text);
    // Types into the two fields by their objectNames and presses "Log in".
    void signIn(const QString& userName, const QString& password);
    // Waits until the sign-in has ended: the overlay is gone and an alert or the home shell is on
    // top of the frame's navigator. False when it did not end in time.
    bool waitForOutcome(int timeoutMs = 15000) const;
    // The alert on top of the frame's navigator, if one is.
    Alert* topAlert() const;

    // Every schema entry and every row of every table of the local database, and the files of its
    // folder, to tell whether anything on disk changed.
    static QStringList diskSnapshot();

private:
    std::unique_ptr<MyApp> app_;
};

}  // namespace kelmaro::test
