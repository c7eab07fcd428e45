/*
 * Runs the application against the local server and drives its sign-in form. The form, the alert
 * and the outcome are looked up through loginNavigator() on each call, so they follow a frame that
 * was replaced and come out null or false while no frame is on top. These lookups need a running
 * application: between stopApp() and startApp() there is none to ask.
 */
#include "support/SignInHome.h"

#include "controllers/DBKelmaro.h"
#include "pages/LoginFullPage.h"
#include "pages/LoginPage.h"
#include "pages/MyApp.h"
#include "support/DatabaseSnapshot.h"
#include "support/KitHarness.h"
#include "support/PreferencesStore.h"
#include "widgets/Alert.h"
#include "widgets/Assets.h"
#include "widgets/Navigator.h"
#include "widgets/OverlayLoader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace kelmaro::test {

void SignInHome::SetUp() {
    ServerHome::SetUp();
    // The base fixture has just stored a token; it has to go before startApp(), which reads the
    // start-up state.
    tokens().setToken(QString());
    Assets::loadFonts();  // as the program's start does
    startApp();
    ASSERT_TRUE(waitUntil([this] { return form() != nullptr && form()->isVisible(); }));
}

void SignInHome::stopApp() {
    app_.reset();
    // Handles events still queued when the window went, so they do not run into the next start.
    QCoreApplication::processEvents();
}

void SignInHome::startApp() {
    app_ = std::make_unique<MyApp>(appHooks());
    app_->show();
}

void SignInHome::TearDown() {
    // The application goes first, while the server and token store its pages use still exist.
    app_.reset();
    QCoreApplication::processEvents();
    ServerHome::TearDown();
}

Navigator* SignInHome::loginNavigator() const {
    auto* frame = qobject_cast<LoginPage*>(app_->navigator()->top());
    if (!frame) return nullptr;
    // Signing out of a home shell inside a frame puts a new frame in its place, inside the old one.
    while (auto* inner = qobject_cast<LoginPage*>(frame->frameNavigator()->topPage())) frame = inner;
    return frame->frameNavigator();
}

LoginFullPage* SignInHome::form() const {
    Navigator* nav = loginNavigator();
    return nav ? qobject_cast<LoginFullPage*>(nav->topPage()) : nullptr;
}

void SignInHome::typeText(QWidget* edit, const QString& text) {
    for (const QChar c : text) {
        // Printable ASCII is 0x20 to 0x7E: "a" takes this branch, "ñ" (0xF1) the other.
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F) {
            QTest::keyClicks(edit, QString(c));
        } else {
            // Test's key tables know ASCII only; a character beyond comes as the text of a key.
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

void SignInHome::signIn(const QString& userName, const QString& password) {
    LoginFullPage* page = form();
    ASSERT_NE(page, nullptr);
    auto* user = page->findChild<QLineEdit*>(QStringLiteral("userNameEdit"));
    auto* pass = page->findChild<QLineEdit*>(QStringLiteral("passwordEdit"));
    auto* logIn = page->findChild<QPushButton*>(QStringLiteral("logInButton"));
    ASSERT_TRUE(user && pass && logIn);
    typeText(user, userName);
    typeText(pass, password);
    tap(logIn);
}

bool SignInHome::waitForOutcome(int timeoutMs) const {
    return waitUntil(
        [this] {
            Navigator* nav = loginNavigator();
            // An alert or home page counts as the outcome only once the overlay is gone; a missing
            // frame means waiting on.
            if (!nav || OverlayLoader::of(app_.get())->isLoaderShown()) return false;
            return topAlert() != nullptr ||
                   (nav->topPage() && nav->topPage()->objectName() == QLatin1String("homePage"));
        },
        timeoutMs);
}

Alert* SignInHome::topAlert() const {
    Navigator* nav = loginNavigator();
    return nav ? qobject_cast<Alert*>(nav->top()) : nullptr;
}

QStringList SignInHome::diskSnapshot() {
    QStringList out;
    const QString path = DBKelmaro::databasePath();
    for (const QFileInfo& file : QDir(QFileInfo(path).absolutePath()).entryInfoList(QDir::Files, QDir::Name)) {
        // SQLite's shared-memory file can appear when a database is merely read, so listing it
        // would show a change where nothing was written.
        if (!file.fileName().endsWith(QLatin1String("-shm"))) out << QStringLiteral("file ") + file.fileName();
    }
    if (QFile::exists(path)) out << databaseSnapshot();
    QFile prefs(PreferencesStore::filePath());
    out << QStringLiteral("preferences: ") +
               (prefs.open(QIODevice::ReadOnly) ? QString::fromUtf8(prefs.readAll()) : QStringLiteral("<none>"));
    return out;
}

}  // namespace kelmaro::test
