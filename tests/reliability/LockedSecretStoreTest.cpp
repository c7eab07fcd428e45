// A secret store locked behind its unlock prompt when the application starts: while a user is
// signed in, the start waits for the store's answer on its loading view, says so, and offers a
// choice, but never reads the silence as a sign-out (a sign-in would set the database aside).
// The times are shortened a hundredfold: the notice at 5 s, the choice at 30 s, the answer at 40 s.
#include "pages/HomePage.h"
#include "pages/Init.h"
#include "pages/InitState.h"
#include "pages/LoginPage.h"
#include "pages/MyApp.h"
#include "support/HomeFixture.h"
#include "support/KeyDrive.h"
#include "support/KitHarness.h"
#include "support/ServerHome.h"
#include "widgets/LoadingView.h"
#include "widgets/Navigator.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace kelmaro::test {
namespace LockedSecretStoreCases {

constexpr int kWait = 10000;

class LockedSecretStore : public ServerHome {
protected:
    void SetUp() override {
        ServerHome::SetUp();
        QString text = configText();
        text.replace(QRegularExpression(QStringLiteral("^URL_BASE=.*$"), QRegularExpression::MultilineOption),
                     QStringLiteral("URL_BASE=") + QString::fromStdString(server().baseUrl()));
        envPath_ = home() + QStringLiteral("/assets/.env");
        QDir().mkpath(home() + QStringLiteral("/assets"));
        QFile env(envPath_);
        ASSERT_TRUE(env.open(QIODevice::WriteOnly));
        env.write(text.toUtf8());
        env.close();
        HomeFixture::storeUser(HomeFixture::ana());
        saved_ = InitState::waitTimes();
        InitState::setWaitTimes({std::chrono::milliseconds(50), std::chrono::milliseconds(300)});
        tokens().holdReads();
    }
    void TearDown() override {
        tokens().releaseReads();
        waitUntil([this] { return tokens().readsWaiting() == 0; });
        app_.reset();
        // The routes' results resume their awaiting tasks from the event loop.
        test::settle();
        InitState::setWaitTimes(saved_);
        ServerHome::TearDown();
    }

    // Starts the application frame and keeps the name of every route it ever shows.
    void start() {
        app_ = MyApp::start(envPath_);
        ASSERT_NE(app_, nullptr);
        Navigator* nav = app_->navigator();
        QObject::connect(nav, &Navigator::routesChanged, app_.get(), [this, nav] {
            for (const QString& name : routeNames(nav)) seen_.insert(name);
        });
        app_->show();
        QApplication::setActiveWindow(app_.get());
        ASSERT_TRUE(waitUntil([this] { return tokens().readsWaiting() == 1; }, kWait));
    }
    Init* init() const { return app_->initPage(); }
    bool choiceShown() const {
        return init()->tryAgainButton()->isVisible() && init()->signInAgainButton()->isVisible();
    }
    QString topName() const {
        const auto* top = app_->navigator()->top();
        return top ? top->objectName() : QString();
    }

    std::unique_ptr<MyApp> app_;
    QSet<QString> seen_;
    QString envPath_;
    InitState::WaitTimes saved_;
};

TEST_F(LockedSecretStore, AStoreThatAnswersAfterTheChoiceOpensTheShellAndNeverTheSignInForm) {
    start();
    // At first only the loading view: most stores answer at once, and nothing more is to be said.
    EXPECT_TRUE(init()->isVisible());
    EXPECT_TRUE(init()->loadingView()->isVisible());
    EXPECT_FALSE(init()->waitingLabel()->isVisible());
    EXPECT_FALSE(init()->tryAgainButton()->isVisible());

    ASSERT_TRUE(waitUntil([this] { return init()->waitingLabel()->isVisible(); }, kWait));
    EXPECT_EQ(init()->waitingLabel()->text(), QStringLiteral("Waiting for the system's secret store\u2026"));
    EXPECT_TRUE(init()->loadingView()->isVisible());
    ASSERT_TRUE(waitUntil([this] { return choiceShown(); }, kWait));
    EXPECT_EQ(init()->tryAgainButton()->text(), QStringLiteral("Try again"));
    EXPECT_EQ(init()->signInAgainButton()->text(), QStringLiteral("Sign in again"));
    for (QPushButton* button : {init()->tryAgainButton(), init()->signInAgainButton()}) {
        EXPECT_EQ(button->accessibleName(), button->text());
        EXPECT_EQ(button->focusPolicy(), Qt::StrongFocus);
    }
    EXPECT_EQ(app_->navigator()->depth(), 1);

    // The user answers the unlock prompt after the choice is offered.
    QTest::qWait(100);
    EXPECT_EQ(tokens().reads(), 1) << "asked once";
    tokens().releaseReads();
    ASSERT_TRUE(waitUntil([this] { return topName() == QStringLiteral("homePage"); }, kWait));
    EXPECT_EQ(routeNames(app_->navigator()), QStringList({"initPage", "homePage"}));
    EXPECT_FALSE(seen_.contains(QStringLiteral("loginPage"))) << "the sign-in form never showed";
    EXPECT_EQ(tokens().token(), token());
    EXPECT_FALSE(init()->loadingView()->isVisible());
    EXPECT_FALSE(init()->waitingLabel()->isVisible());
    EXPECT_FALSE(init()->tryAgainButton()->isVisible());
}

TEST_F(LockedSecretStore, TryAgainAndSignInAgainWorkByKeysAlone) {
    start();
    ASSERT_TRUE(waitUntil([this] { return choiceShown(); }, kWait));
    ASSERT_EQ(KeyDrive::focused(), init()->tryAgainButton()) << KeyDrive::describeFocused().toStdString();

    // Space asks the store again; the wait starts over, its notice kept.
    ASSERT_TRUE(KeyDrive::key(Qt::Key_Space));
    EXPECT_EQ(tokens().reads(), 2);
    EXPECT_EQ(tokens().readsWaiting(), 2);
    EXPECT_FALSE(choiceShown());
    EXPECT_TRUE(init()->waitingLabel()->isVisible());
    ASSERT_TRUE(waitUntil([this] { return choiceShown(); }, kWait));

    // Enter on "Sign in again" opens the form, above the start-up page.
    ASSERT_TRUE(KeyDrive::tabToNamed(QStringLiteral("signInAgainButton"), 4));
    ASSERT_TRUE(KeyDrive::key(Qt::Key_Return));
    ASSERT_TRUE(waitUntil([this] { return topName() == QStringLiteral("loginPage"); }, kWait));
    EXPECT_EQ(routeNames(app_->navigator()), QStringList({"initPage", "loginPage"}));

    // The store's answer after that choice changes nothing.
    tokens().releaseReads();
    ASSERT_TRUE(waitUntil([this] { return tokens().readsWaiting() == 0; }, kWait));
    test::settle();
    EXPECT_EQ(routeNames(app_->navigator()), QStringList({"initPage", "loginPage"}));
    EXPECT_FALSE(seen_.contains(QStringLiteral("homePage")));
}

}  // namespace LockedSecretStoreCases
}  // namespace kelmaro::test
