// The sign-in form as a new user meets it: a huge server message, a field filled by an
// accessibility tool, the eye button's colour, a sign-in cut short at each of its steps, and the
// names of the buttons that show only an icon.
#include "DevServer.h"
#include "controllers/DBKelmaro.h"
#include "models/ProfileTabsFieldsModel.h"
#include "pages/HomePage.h"
#include "pages/LoginFullPage.h"
#include "pages/LoginFullPageState.h"
#include "pages/MyApp.h"
#include "support/DbHome.h"
#include "support/DetachedWorkCheck.h"
#include "support/ExpectedErrors.h"
#include "support/KitHarness.h"
#include "support/OutsideText.h"
#include "support/PreferencesStore.h"
#include "support/SignInHome.h"
#include "support/TextHolder.h"
#include "support/TokenStore.h"
#include "themes/KelmaroTheme.h"
#include "widgets/Alert.h"
#include "widgets/Navigator.h"
#include "widgets/OverlayLoader.h"
#include "widgets/ValidatedField.h"

#include <gtest/gtest.h>
#include <qcoro/qcorosignal.h>
#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace kelmaro {
namespace SignInMendsCases {

using test::DbHome;

class SignInMendsTest : public test::SignInHome {
protected:
    // Sets the field's text the way an accessibility tool (a screen reader, an automation client)
    // does: through the field's accessible interface, with no key event.
    static void setThroughAccessibility(QLineEdit* edit, const QString& text) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(edit);
        ASSERT_NE(accessible, nullptr);
        accessible->setText(QAccessible::Value, text);
    }
    bool onHome() const {
        Navigator* nav = loginNavigator();
        return nav && nav->topPage() && nav->topPage()->objectName() == "homePage";
    }
};

TEST_F(SignInMendsTest, AMegabyteServerMessageShowsCutAtOnce) {
    const std::string huge(3 * 1024 * 1024, 'x');
    server().setAnswer("api/sign_in", 200,
                       std::string(R"({"status":false,"message":"Refused: )") + huge + R"(","data":"","code":401})");
    signIn(QStringLiteral("geo1"), QStringLiteral("whatever"));
    ASSERT_TRUE(waitForOutcome(30000));
    Alert* alert = topAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "Oops!");
    EXPECT_EQ(alert->text().size(), OutsideText::kShownLength + 1);
    EXPECT_TRUE(alert->text().startsWith("Refused: xxx"));
    EXPECT_TRUE(alert->text().endsWith(QStringLiteral("\u2026")));
    auto* label = alert->findChild<QLabel*>("alertTextLabel");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), alert->text());  // the whole text is never laid out
    EXPECT_TRUE(tokens().token().isEmpty());
}

TEST_F(SignInMendsTest, TextsSetThroughTheAccessibilityInterfaceAreWhatTheFormSends) {
    LoginFullPage* page = form();
    auto* user = page->findChild<QLineEdit*>("userNameEdit");
    auto* pass = page->findChild<QLineEdit*>("passwordEdit");
    setThroughAccessibility(user, QStringLiteral("geo1"));
    setThroughAccessibility(pass, QStringLiteral("Geo1-demo!"));
    EXPECT_EQ(user->text(), "geo1");
    EXPECT_EQ(page->userNameField()->errorText(), "");  // the checks saw the change too
    test::tap(page->findChild<QPushButton*>("logInButton"));
    ASSERT_TRUE(waitForOutcome());
    ASSERT_EQ(topAlert(), nullptr) << topAlert()->text().toStdString();
    const auto signIns = requestsTo("api/sign_in");
    ASSERT_EQ(signIns.size(), 1u);
    EXPECT_EQ(signIns[0].field("username"), "geo1");
    EXPECT_EQ(signIns[0].field("password"), "Geo1-demo!");
    EXPECT_TRUE(onHome());
}

TEST_F(SignInMendsTest, TheEyeIsDrawnInTheFieldIconsOrange) {
    auto* eye = form()->findChild<QToolButton*>("passwordEyeButton");
    ASSERT_NE(eye, nullptr);
    for (int press = 0; press < 2; ++press) {
        const QImage picture = eye->icon().pixmap(24).toImage();
        int orange = 0;
        int grey = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QColor c = picture.pixelColor(x, y);
                if (c.alpha() < 250) continue;  // edges blend with the background
                if (c.rgb() == KelmaroTheme::kmOrangeDark().rgb()) ++orange;
                if (c.rgb() == KelmaroTheme::kmGrayDark().rgb()) ++grey;
            }
        }
        EXPECT_GT(orange, 10) << "press " << press;
        EXPECT_EQ(grey, 0) << "press " << press;
        EXPECT_EQ(eye->accessibleName(), press == 0 ? "Show password" : "Hide password");
        test::tap(eye);
    }
}

// A token store whose writes wait until released, as a slow secret store would.
class HeldTokenStore : public QObject, public TokenStore {
    Q_OBJECT
public:
    QCoro::Task<QString> read() override { co_return token_; }
    QCoro::Task<bool> write(QString token) override {
        ++writes_;
        co_await qCoro(this, &HeldTokenStore::released);
        token_ = token;
        co_return true;
    }
    QCoro::Task<bool> clear() override {
        token_.clear();
        co_return true;
    }
    int writes() const { return writes_; }
    QString token() const { return token_; }

signals:
    void released();

private:
    QString token_;
    int writes_ = 0;
};

TEST_F(SignInMendsTest, ASignInCutShortAtAnyStepLeavesTheUserSignedOut) {
    enum class Step { Answer, Mirroring, TokenWrite };
    struct Case {
        const char* name;
        Step step;
    };
    const Case cases[] = {
        {"waiting for the sign-in answer", Step::Answer},
        {"database rebuilt, user stored, tables being mirrored", Step::Mirroring},
        {"tables mirrored, profile made, token being written", Step::TokenWrite},
    };
    const std::shared_ptr<TokenStore> memory = TokenStore::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server().clearRequests();
        auto held = std::make_shared<HeldTokenStore>();
        if (c.step == Step::Answer) server().setFailure("api/sign_in", 'g');
        if (c.step == Step::Mirroring) server().setFailure("sincronizar/lista_tablas", 'g');
        if (c.step == Step::TokenWrite) TokenStore::setInstance(held);
        signIn(QStringLiteral("geo1"), QStringLiteral("Geo1-demo!"));
        switch (c.step) {
            case Step::Answer:
                ASSERT_TRUE(test::waitUntil([&] { return requestsTo("api/sign_in").size() == 1; }));
                break;
            case Step::Mirroring:
                ASSERT_TRUE(test::waitUntil([&] { return requestsTo("sincronizar/lista_tablas").size() == 1; }));
                EXPECT_TRUE(DBKelmaro().fnExiste(QStringLiteral("cat_status_sync")));
                EXPECT_TRUE(PreferencesStore().contains(PreferencesStore::kUserInfo));
                // The mirroring's call carries the new token itself.
                EXPECT_FALSE(requestsTo("sincronizar/lista_tablas")[0].header("Authorization").empty());
                break;
            case Step::TokenWrite:
                ASSERT_TRUE(test::waitUntil([&] { return held->writes() == 1; }, 15000));
                EXPECT_EQ(ProfileTabsFieldsModel().selectActivos().size(), 1u);
                EXPECT_EQ(DbHome::count(QStringLiteral("tb_sincronizacion_local_app")), 15);
                break;
        }
        EXPECT_TRUE(tokens().token().isEmpty());
        EXPECT_TRUE(held->token().isEmpty());

        // The window goes (the process ends) here; the next start finds no token.
        stopApp();
        {
            // The sign-in the window left ends before the next case: the stand-in's stall with the
            // stand-in, the held write once released. Its mirroring, cut off, says so.
            test::ExpectedErrors cutOff(QStringLiteral("fnDescargarYCrearTablaLocal[error]"));
            stopServer();
            emit held->released();
            EXPECT_EQ(test::DetachedWorkCheck::settle(), QStringList());
            startServer();
        }
        server().clearFailures();
        TokenStore::setInstance(memory);
        EXPECT_TRUE(tokens().token().isEmpty());
        startApp();
        ASSERT_TRUE(test::waitUntil([this] { return form() != nullptr && form()->isVisible(); }));
        EXPECT_EQ(test::routeNames(app().navigator()), QStringList({"initPage", "loginPage"}));
    }
    // Whole, the sign-in stores the token and the next start opens the home shell.
    signIn(QStringLiteral("geo1"), QStringLiteral("Geo1-demo!"));
    ASSERT_TRUE(waitForOutcome());
    ASSERT_TRUE(onHome());
    EXPECT_FALSE(tokens().token().isEmpty());
    stopApp();
    startApp();
    ASSERT_TRUE(test::waitUntil([this] { return app().navigator()->depth() == 2; }));
    EXPECT_EQ(test::routeNames(app().navigator()), QStringList({"initPage", "homePage"}));
}

TEST_F(SignInMendsTest, EveryButtonThatShowsOnlyAnIconSaysWhatItDoes) {
    const auto check = [](QWidget* root, const char* where) {
        int iconOnly = 0;
        for (QAbstractButton* button : root->findChildren<QAbstractButton*>()) {
            if (!button->isVisibleTo(root) || !button->text().trimmed().isEmpty()) continue;
            ++iconOnly;
            EXPECT_FALSE(button->accessibleName().isEmpty()) << where << ": " << button->objectName().toStdString();
        }
        return iconOnly;
    };
    EXPECT_GE(check(form(), "sign-in form"), 1);  // the eye
    signIn(QStringLiteral("geo1"), QStringLiteral("Geo1-demo!"));
    ASSERT_TRUE(waitForOutcome());
    ASSERT_TRUE(onHome());
    auto* shell = qobject_cast<HomePage*>(loginNavigator()->topPage());
    ASSERT_NE(shell, nullptr);
    EXPECT_GE(check(shell, "home shell"), 2);  // menu and sync; the closed menu's cross is hidden
    const QString names[] = {"menuButton", "syncButton", "sideMenuCloseButton"};
    for (const QString& name : names)
        EXPECT_FALSE(shell->findChild<QAbstractButton*>(name)->accessibleName().isEmpty()) << name.toStdString();
}

}  // namespace SignInMendsCases
}  // namespace kelmaro

#include "SignInMendsTest.moc"
