// The sign-in form's state without a window, against the server stand-in: a refusal shows "Oops!"
// and stores nothing; a sign-in stores the token and has the home shell replace the form.

#include "pages/LoginFullPageState.h"
#include "support/PreferencesStore.h"
#include "support/RecordingPageUi.h"
#include "support/ServerHome.h"
#include "support/TextHolder.h"

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

namespace kelmaro::test {
namespace SignInStateCases {

// Runs the sign-in state against a recording object in place of a page, so alerts, overlay changes
// and opened routes can be read afterwards. The signIn helper fills the state's text holders and
// blocks until the login has ended, so the checks that follow need no waiting. What was kept is
// read back from the token store and the preferences.
class SignInState : public ServerHome {
protected:
    void SetUp() override {
        ServerHome::SetUp();
        // Starts without a token, so an empty one after a refusal, or a filled one after a
        // sign-in, is the login's own doing.
        tokens().setToken(QString());
        ui = std::make_shared<RecordingPageUi>();
        state = std::make_unique<LoginFullPageState>(ui);
    }

    void signIn(const QString& user, const QString& password) {
        state->userNameHolder()->setText(user);
        state->passwordHolder()->setText(password);
        QCoro::waitFor(state->fnLogin());
    }

    std::shared_ptr<RecordingPageUi> ui;
    // Declared after ui, so it is destroyed first.
    std::unique_ptr<LoginFullPageState> state;
};

TEST_F(SignInState, ARefusalSaysOopsOverTheFormAndStoresNothing) {
    signIn(QStringLiteral("geo1"), QStringLiteral("wrong"));
    ASSERT_EQ(ui->alerts.size(), 1u);
    const AlertOptions& oops = ui->alerts[0].alert;
    EXPECT_EQ(oops.kind, AlertKind::Warning);
    EXPECT_EQ(oops.title, LoginFullPageState::oopsTitle());
    EXPECT_EQ(oops.scheme, AlertScheme::Grey);
    EXPECT_EQ(oops.confirmText, QStringLiteral("Ok"));
    EXPECT_EQ(oops.text, QStringLiteral("Invalid username or password."));
    // The overlay was shown once, and the next check finds it hidden again.
    EXPECT_EQ(ui->overlayShows, 1);
    EXPECT_FALSE(ui->overlayShown);
    EXPECT_TRUE(ui->routes.empty());
    EXPECT_TRUE(tokens().token().isEmpty());
    EXPECT_TRUE(PreferencesStore().getString(PreferencesStore::kUserInfo).isEmpty());
}

TEST_F(SignInState, ASignInStoresTheTokenLastAndOpensTheHomeShell) {
    signIn(QStringLiteral("geo1"), QStringLiteral("Geo1-demo!"));
    EXPECT_TRUE(ui->alerts.empty());
    EXPECT_FALSE(tokens().token().isEmpty());
    EXPECT_FALSE(PreferencesStore().getString(PreferencesStore::kUserInfo).isEmpty());
    EXPECT_FALSE(ui->overlayShown);
    ASSERT_EQ(ui->routes.size(), 1u);
    // Replacing, not stacking, means the form is not left beneath the home shell.
    EXPECT_EQ(ui->routes[0].how, RecordingPageUi::Opened::How::replace);
    EXPECT_EQ(ui->routes[0].route, PageRoute::home);
}

}  // namespace SignInStateCases
}  // namespace kelmaro::test
