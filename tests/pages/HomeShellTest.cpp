// The home shell: what each opening runs, the side menu and its entries, the header, the back
// action and signing out.
#include "DevServer.h"
#include "controllers/BackgroundController.h"
#include "controllers/CatalogoController.h"
#include "controllers/DBKelmaro.h"
#include "pages/HomePage.h"
#include "pages/HomePageState.h"
#include "pages/LoginPage.h"
#include "pages/ProfilePage.h"
#include "pages/partials/EstatusConexionPage.h"
#include "support/DatabaseSnapshot.h"
#include "support/DbHome.h"
#include "support/ExpectedErrors.h"
#include "support/HomeFixture.h"
#include "support/KitHarness.h"
#include "support/PortLog.h"
#include "support/PreferencesStore.h"
#include "support/ServerHome.h"
#include "support/ShortSignOutLimit.h"
#include "support/StatusValuesGuard.h"
#include "widgets/Alert.h"
#include "widgets/AppBar.h"
#include "widgets/Navigator.h"
#include "widgets/OverlayLoader.h"
#include "widgets/SideMenu.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace kelmaro {
namespace HomeShellCases {

using test::DbHome;
using test::HomeFixture;
using test::PortLog;

class HomeShellTest : public test::ServerHome {
protected:
    // The slide duration is static, and at 0 the tests can check isOpen() straight after a tap
    // instead of waiting for a slide to end. The tables and the user are put in place here because
    // a shell reads them as soon as it opens.
    void SetUp() override {
        ServerHome::SetUp();
        SideMenu::setSlideDuration(0);
        DBKelmaro().fnInitDataBaseLocal();
        HomeFixture::storeUser(HomeFixture::ana());
    }
    // The window goes first, so the shell and its pages are gone before the base class takes its
    // own set-up down. The static slide duration is put back to 180 for the tests that run after
    // this one in the same process.
    void TearDown() override {
        window_.reset();
        SideMenu::setSlideDuration(180);
        ServerHome::TearDown();
    }

    // Puts a new window in window_, which destroys the window of an earlier call together with its
    // shell. The wait is an EXPECT because the ASSERT macros need a function that returns void, so
    // after a failed wait the caller still gets the shell.
    HomePage* openShell() {
        window_ = std::make_unique<test::NavWindow>();
        auto* shell = new HomePage;
        window_->navigator()->push(shell);
        EXPECT_TRUE(test::waitUntil([shell] { return shell->state()->profile().has_value(); }));
        return shell;
    }
    Navigator* nav() const { return window_->navigator(); }

    // Opens the shell signed in as Ana and presses the side menu's exit, with a secret store that
    // holds its answer (a refusal when `storeRefuses`) until released: the sign-out waits on it.
    QPointer<HomePage> signOutWithTheStoreHeld(bool storeRefuses) {
        // The user and the token are stored again here because the callers loop over cases, and a
        // completed sign-out in the case before has removed both.
        HomeFixture::storeUser(HomeFixture::ana());
        tokens().setToken(token());
        tokens().setFailClears(storeRefuses);
        QPointer<HomePage> shell = openShell();
        // The hold must be in place before the exit is tapped, or the clear could be answered
        // before the caller has looked at the waiting state.
        tokens().holdClears();
        test::tap(shell->findChild<QToolButton*>("menuButton"));
        test::tap(shell->sideMenu()->findChild<QPushButton*>("exitButton"));
        EXPECT_TRUE(test::waitUntil([&] { return tokens().clearWaiting(); }));
        return shell;
    }

    // Waits until one message of each trigger has come, then lets every queued event run, so a
    // second one would have come too.
    static void settleTriggers(PortLog& catalogs, PortLog& projects) {
        // The bound is >= 1 and not == 1, so that a trigger fired twice still gets through to the
        // caller's own count and fails there. A failed ASSERT leaves this helper but not the test,
        // which goes on to those counts.
        ASSERT_TRUE(test::waitUntil([&] { return catalogs.size() >= 1 && projects.size() >= 1; }, 10000));
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
    }

    test::StatusValuesGuard values_;
    HomeFixture::SlowWatches slow_;
    // Declared after the two guards, so even without the reset in TearDown() it would be destroyed
    // before them.
    std::unique_ptr<test::NavWindow> window_;
};

// Calls the opening step directly, with no shell, once for each kind of server answer. Both
// triggers must fire once in the refused and offline cases too, since the downloads they start do
// not depend on a CREATE having run.
TEST_F(HomeShellTest, EachOpeningRunsTheServersCreateTextsThenFiresBothTriggersOnce) {
    test::ExpectedErrors expectedErrors(
        {QStringLiteral("fnCrearTabla[error]: refused"), QStringLiteral("fnCrearTodasLasTablas[error]")});
    struct Case {
        const char* name;
        std::string answer;  // empty: the stand-in is stopped
        QStringList created;
    };
    // Of the four entries only tb_good may have an effect: tb_bad carries a second statement after
    // its CREATE, tb_view creates a view and not a table, and tb_none has no text. The good entry
    // must run although its neighbours are refused.
    const std::string listed = R"json({"status":true,"message":"Tables","code":200,"data":{"tablas":[
        {"nombre_tabla":"tb_good","create_tabla_sqllite":"CREATE TABLE IF NOT EXISTS tb_good (id INTEGER, status INTEGER)"},
        {"nombre_tabla":"tb_bad","create_tabla_sqllite":"CREATE TABLE tb_bad (id INTEGER); DROP TABLE tb_keep"},
        {"nombre_tabla":"tb_view","create_tabla_sqllite":"CREATE VIEW tb_view AS SELECT * FROM tb_keep"},
        {"nombre_tabla":"tb_none"}]}})json";
    const Case cases[] = {
        {"one valid, the others refused", listed, {"tb_good"}},
        {"the list refused", R"({"status":false,"message":"no","data":"","code":401})", {}},
        {"offline", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case leaves tb_good behind. If it stayed, `before` would list it while the
        // loop further down strips it from `after`, and the two would differ in the later cases.
        DbHome::db()->exec(QStringLiteral("DROP TABLE IF EXISTS tb_good"));
        DbHome::db()->exec(QStringLiteral("CREATE TABLE IF NOT EXISTS tb_keep (id INTEGER)"));
        // Emptied and filled again, so the table holds exactly one row however many cases ran
        // before; the count of 1 at the end then shows that neither the DROP in tb_bad nor
        // anything else touched it.
        DbHome::db()->exec(QStringLiteral("DELETE FROM tb_keep"));
        DbHome::db()->exec(QStringLiteral("INSERT INTO tb_keep VALUES (1)"));
        const QStringList before = DbHome::schema();
        if (c.answer.empty()) {
            server().stop();
        } else {
            server().setAnswer("sincronizar/lista_tablas", 200, c.answer);
        }
        // The logs are made inside the loop and before the call, so their sizes count this case's
        // messages alone and miss none.
        PortLog catalogs(CatalogoController::receivePortCatalogo());
        PortLog projects(BackgroundController::receivePortProjects());
        QCoro::waitFor(HomePageState::fnCrearTodasLasTablas());
        settleTriggers(catalogs, projects);

        for (const QString& table : c.created) {
            EXPECT_TRUE(DBKelmaro().fnExiste(table)) << table.toStdString();
        }
        QStringList after = DbHome::schema();
        // Walks a second reading of the schema because `after` is changed inside the loop. Where
        // tb_good was not created nothing is removed, and the whole schema must equal `before`.
        for (const QString& entry : DbHome::schema()) {
            if (entry.contains(QLatin1String("tb_good"))) after.removeAll(entry);
        }
        EXPECT_EQ(after, before);  // nothing else changed
        EXPECT_EQ(DbHome::count(QStringLiteral("tb_keep")), 1);
        // An ASSERT, as the next line reads the first message and needs it to exist.
        ASSERT_EQ(catalogs.size(), 1);
        EXPECT_TRUE(catalogs.messages[0].value<RequestMap>().isEmpty());
        EXPECT_EQ(projects.size(), 1);
    }
}

// Checks that one opening asks for the table list once and fires each trigger once, and that the
// shell cannot be left by going back.
TEST_F(HomeShellTest, TheShellOpensOnTheProjectListAndRunsItsOpeningOnce) {
    PortLog catalogs(CatalogoController::receivePortCatalogo());
    PortLog projects(BackgroundController::receivePortProjects());
    HomePage* shell = openShell();
    // openShell() waits for the profile alone, so the triggers may still be on their way when it
    // returns; the counts mean something only after this.
    settleTriggers(catalogs, projects);
    EXPECT_EQ(catalogs.size(), 1);
    EXPECT_EQ(projects.size(), 1);
    EXPECT_EQ(requestsTo("sincronizar/lista_tablas").size(), 1u);
    EXPECT_EQ(shell->titleLabel()->text(), "Project List");
    EXPECT_EQ(shell->contentPage()->objectName(), "projectPage");
    EXPECT_FALSE(shell->sideMenu()->isOpen());
    // Every CREATE text the stand-in serves ran.
    for (const auto& d : DevServer::tableDefinitions())
        EXPECT_TRUE(DBKelmaro().fnExiste(QString::fromStdString(d["nombre_tabla"].get<std::string>())));
    // Going back from the shell is refused.
    EXPECT_FALSE(nav()->maybePop());
    // Escape is tried as well as maybePop(), and the routes are compared after both, so either one
    // removing the shell would show.
    QTest::keyClick(shell, Qt::Key_Escape);
    EXPECT_EQ(test::routeNames(nav()), QStringList({"homeTestPage", "homePage"}));
}

// Takes one shell through all the cases, telling pages shown inside it (the title and content
// change, the routes stay) from pages pushed above it (the routes grow, the content stays).
TEST_F(HomeShellTest, MenuEntriesShowTheirPageInsideTheShellAndSyncUpIsPushed) {
    struct Case {
        const char* entry;  // a menu entry, or the app bar's sync button
        const char* content;
        const char* title;
        QStringList routes;
    };
    const QStringList shell{"homeTestPage", "homePage"};
    // The order matters, since a pushed page leaves the content of the case before.
    // "syncUpEntryButton" expects "projectPage" because the entry above it showed that page, while
    // the bar's "syncButton" shows "dataConfigPage" as content. The last case leaves the settings
    // on show for the check after the loop.
    const Case cases[] = {
        {"dashboardEntryButton", "dashboardPage", "Dashboard", shell},
        {"settingsEntryButton", "configListPage", "Settings", shell},
        {"evidenceEntryButton", "evidenceConfigPage", "Evidence", shell},
        {"projectListEntryButton", "projectPage", "Project List", shell},
        {"syncUpEntryButton", "projectPage", "Project List", shell + QStringList{"dataConfigPage"}},
        {"syncButton", "dataConfigPage", "Sync up", shell},
        {"settingsEntryButton", "configListPage", "Settings", shell},
    };
    HomePage* page = openShell();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        if (QString(c.entry) == "syncButton") {
            test::tap(page->findChild<QToolButton*>("syncButton"));
        } else {
            auto* menuButton = page->findChild<QToolButton*>("menuButton");
            EXPECT_EQ(menuButton->accessibleName(), "Open menu");
            test::tap(menuButton);
            ASSERT_TRUE(page->sideMenu()->isOpen());
            // The same button opens and closes the menu, so its accessible name has to follow the
            // menu's state.
            EXPECT_EQ(menuButton->accessibleName(), "Close menu");
            auto* entry = page->sideMenu()->findChild<QPushButton*>(c.entry);
            ASSERT_NE(entry, nullptr);
            test::tap(entry);
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(page->contentPage()->objectName(), c.content);
        EXPECT_EQ(page->titleLabel()->text(), c.title);
        EXPECT_EQ(test::routeNames(nav()), c.routes);
        // The test page and the shell make a depth of 2, so 3 means that the entry pushed a page.
        // It is popped and the menu closed by hand, so that the next case can open the menu again
        // with one tap.
        if (nav()->depth() > 2) {
            nav()->pop();
            ASSERT_TRUE(test::waitUntil([&] { return nav()->depth() == 2; }));
            page->sideMenu()->close();
        }
        EXPECT_FALSE(page->sideMenu()->isOpen());
    }

    // Choosing the page already shown keeps it as it was.
    QPointer<QWidget> settings = page->contentPage();
    test::tap(page->findChild<QToolButton*>("menuButton"));
    test::tap(page->sideMenu()->findChild<QPushButton*>("settingsEntryButton"));
    QCoreApplication::processEvents();
    // Compares the objects and not their names: a page built anew would also be called
    // "configListPage" but would be another widget.
    EXPECT_EQ(page->contentPage(), settings.data());
    EXPECT_FALSE(page->sideMenu()->isOpen());
    // The menu's texts.
    EXPECT_EQ(page->sideMenu()->findChild<QPushButton*>("profileButton")->text(), " Profile");
    EXPECT_EQ(page->sideMenu()->findChild<QPushButton*>("exitButton")->text(), "Exit ");
    const char* texts[][2] = {{"dashboardEntryButton", "Dashboard"},
                              {"projectListEntryButton", "Project List"},
                              {"syncUpEntryButton", "Sync up"},
                              {"evidenceEntryButton", "Evidence"},
                              {"settingsEntryButton", "Settings"}};
    for (const auto& t : texts) EXPECT_EQ(page->sideMenu()->findChild<QPushButton*>(t[0])->text(), t[1]);
    // The menu's own cross closes it; " Profile" pushes the profile page above the shell.
    test::tap(page->findChild<QToolButton*>("menuButton"));
    test::tap(page->sideMenu()->closeButton());
    EXPECT_FALSE(page->sideMenu()->isOpen());
    test::tap(page->findChild<QToolButton*>("menuButton"));
    test::tap(page->sideMenu()->findChild<QPushButton*>("profileButton"));
    EXPECT_EQ(test::routeNames(nav()), shell + QStringList{"profilePage"});
}

// The name is the three parts joined by single blanks, with a missing part taken as empty. Without
// a middle name "Ana" and "Ruiz" therefore stand two blanks apart, and a last name alone is shown
// after two leading blanks.
TEST_F(HomeShellTest, TheHeaderShowsTheFullNameOrTheError) {
    test::ExpectedErrors expectedErrors(QStringLiteral("fnCargarProyectos[error]: the stored user has no decimal"));
    struct Case {
        const char* name;
        std::optional<QString> stored;
        QString shown;  // the whole text, or its start after "Error: "
    };
    const Case cases[] = {
        {"no middle name", QString::fromStdString(HomeFixture::ana().dump()), QStringLiteral("Ana  Ruiz")},
        {"whole", QStringLiteral(R"({"name":"Luis","middle_name":"Andrés","last_name":"Rojas"})"),
         QStringLiteral("Luis Andrés Rojas")},
        {"members missing", QStringLiteral(R"({"last_name":"Ruiz"})"), QStringLiteral("  Ruiz")},
        {"absent", std::nullopt, QStringLiteral("Error: ")},
        {"not an object", QStringLiteral("[1,2]"), QStringLiteral("Error: ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the user of SetUp() or of the case before; without this the "absent" case would
        // find one.
        PreferencesStore().clear();
        if (c.stored) HomeFixture::storeUserText(*c.stored);
        HomePage* shell = openShell();
        auto* name = shell->sideMenu()->findChild<QLabel*>("menuUserNameLabel");
        ASSERT_NE(name, nullptr);
        if (c.shown == QLatin1String("Error: ")) {
            EXPECT_TRUE(name->text().startsWith(c.shown)) << name->text().toStdString();
            // The prefix alone is not enough: some text must follow it.
            EXPECT_GT(name->text().size(), c.shown.size());
        } else {
            EXPECT_EQ(name->text(), c.shown);
        }
    }
}

TEST_F(HomeShellTest, SigningOutRemovesEveryPreferenceAndTheTokenAndKeepsTheDatabase) {
    // A key that the shell has no knowledge of shows that signing out empties the whole store and
    // not just "userInfo".
    ASSERT_TRUE(PreferencesStore().setString(QStringLiteral("another"), QStringLiteral("kept by someone")));
    HomePage* shell = openShell();
    // The opening creates tables in the background. The snapshot has to wait for them, or a table
    // made after it would look like a change caused by signing out.
    ASSERT_TRUE(test::waitUntil([&] { return requestsTo("sincronizar/lista_tablas").size() == 1; }));
    ASSERT_TRUE(test::waitUntil([&] { return DBKelmaro().fnExiste(QStringLiteral("tb_collar")); }, 10000));
    QCoreApplication::processEvents();
    const QStringList before = test::databaseSnapshot();
    test::tap(shell->findChild<QToolButton*>("menuButton"));
    test::tap(shell->sideMenu()->findChild<QPushButton*>("exitButton"));
    ASSERT_TRUE(test::waitUntil([&] { return nav()->top() && nav()->top()->objectName() == "loginPage"; }));
    // The sign-in page takes the shell's place, so there is no shell left below it to go back to.
    EXPECT_EQ(test::routeNames(nav()), QStringList({"homeTestPage", "loginPage"}));
    EXPECT_FALSE(PreferencesStore().contains(QStringLiteral("another")));
    EXPECT_FALSE(PreferencesStore().contains(PreferencesStore::kUserInfo));
    EXPECT_TRUE(tokens().token().isEmpty());
    EXPECT_EQ(test::databaseSnapshot(), before);
}

TEST_F(HomeShellTest, TheTitleStaysCentredOverTheWholeBarAsTheStatusSignsComeAndGo) {
    const std::chrono::milliseconds slow = EstatusConexionPageState::pollInterval();
    // The interval is static, so it is shortened for the opening of this shell and then put back,
    // to keep the change from reaching other tests.
    EstatusConexionPageState::setPollInterval(std::chrono::milliseconds(10));
    HomePage* shell = openShell();
    EstatusConexionPageState::setPollInterval(slow);
    AppBar* bar = shell->appBar();
    EXPECT_EQ(bar->surface(), AppBar::Surface::whiteFlat);
    EXPECT_EQ(bar->leading(), shell->findChild<QToolButton*>("menuButton"));
    EXPECT_FALSE(bar->backButton()->isVisible());
    auto* panel = bar->findChild<EstatusConexionPage*>();
    ASSERT_NE(panel, nullptr);
    struct Case {
        const char* name;
        int datosBase;
        int catalogo;
        int conexion;
    };
    const Case cases[] = {
        {"downloads running, connected", 1, 1, 1},
        {"downloads idle, disconnected", 0, 0, 0},
        {"downloads failed", 2, 2, 1},
    };
    std::optional<QRect> first;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The panel learns of these static values by polling, so the geometry is read only after
        // its own state shows all three.
        BackgroundController::datosBase = c.datosBase;
        CatalogoController::catalogo = c.catalogo;
        BackgroundController::conexion = c.conexion;
        ASSERT_TRUE(test::waitUntil([&] {
            return panel->state().datosBase() == c.datosBase && panel->state().catalogo() == c.catalogo &&
                   panel->state().conexion() == c.conexion;
        }));
        test::settle();
        const QRect title = shell->titleLabel()->geometry();
        // One pixel of tolerance covers the rounding of QRect::center() to whole pixels.
        // geometry() is relative to the label's parent and rect() to the bar itself, so the
        // comparison needs that parent to start at the bar's left edge.
        EXPECT_NEAR(title.center().x(), bar->rect().center().x(), 1);
        // The first case has nothing to compare with. From then on each title must match the one
        // before it, in size as well as in place.
        if (first) {
            EXPECT_EQ(title, *first);
        }
        first = title;
    }
}

// Holds the store's answer to look at the state in between, then releases it as a success or a
// refusal. The token and the preferences must go together or stay together.
TEST_F(HomeShellTest, SigningOutWaitsForTheSecretStoreUnderTheOverlayThenReplacesTheShell) {
    test::ExpectedErrors expectedErrors(QStringLiteral("fnLogOut[error]"));
    struct Case {
        const char* name;
        bool storeRefuses;
    };
    const Case cases[] = {{"the store forgets the token", false}, {"the store refuses", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<HomePage> shell = signOutWithTheStoreHeld(c.storeRefuses);
        // Checked again because the helper's EXPECT does not stop the test, and the checks below
        // make sense only while the answer is outstanding.
        ASSERT_TRUE(tokens().clearWaiting());
        OverlayLoader* overlay = OverlayLoader::of(shell);

        // While the store answers, the shell is covered, and the user is still signed in whole:
        // a sign-out stopped here leaves the token with its "userInfo".
        EXPECT_TRUE(overlay->isLoaderShown());
        EXPECT_EQ(tokens().token(), token());
        EXPECT_TRUE(PreferencesStore().contains(PreferencesStore::kUserInfo));
        // The overlay lies over the menu, so a tap at the button's place must not reach it; the
        // route check below confirms that no page was pushed.
        EXPECT_FALSE(test::tapWhereShown(shell->sideMenu()->findChild<QPushButton*>("profileButton")));
        test::settle();
        EXPECT_EQ(nav()->top(), shell.data());
        // A page that opens all the same (a background step's) lies above the shell at the end.
        QPointer<ProfilePage> above = new ProfilePage;
        // The navigator takes the page over. The QPointer turns null when the page is deleted,
        // which is how the success case sees that it went together with the shell.
        nav()->push(above);

        tokens().releaseClears();
        if (!c.storeRefuses) {
            ASSERT_TRUE(test::waitUntil([&] { return nav()->top() && nav()->top()->objectName() == "loginPage"; }));
            EXPECT_EQ(test::routeNames(nav()), QStringList({"homeTestPage", "loginPage"}));
            ASSERT_TRUE(test::waitUntil([&] { return shell.isNull() && above.isNull(); }));
            EXPECT_TRUE(tokens().token().isEmpty());
            EXPECT_FALSE(PreferencesStore().contains(PreferencesStore::kUserInfo));
        } else {
            ASSERT_TRUE(test::waitUntil([&] { return qobject_cast<Alert*>(nav()->top()) != nullptr; }));
            auto* alert = qobject_cast<Alert*>(nav()->top());
            EXPECT_EQ(alert->alertKind(), AlertKind::Error);
            EXPECT_EQ(alert->text(), HomePage::logOutFailedText());
            QStringList below = test::routeNames(nav());
            // The alert is the top route. With its name taken off, the rest shows that a refusal
            // left the shell and the page above it where they were.
            below.removeLast();
            EXPECT_EQ(below, QStringList({"homeTestPage", "homePage", "profilePage"}));
            EXPECT_EQ(tokens().token(), token());
            EXPECT_TRUE(PreferencesStore().contains(PreferencesStore::kUserInfo));
        }
        EXPECT_FALSE(overlay->isLoaderShown());
        // openShell() builds its new window before the assignment drops the old one, so the reset
        // here keeps the windows of two cases from existing together.
        window_.reset();
    }
}

// A secret store that does not answer in time (locked, its service hung) does not count as having
// forgotten the token: after the limit the user is still signed in, told so, and the shell is
// usable. Its late answer decides after all: "cleared" completes the sign-out (the preferences
// after the token, the sign-in page in the shell's place, over the alert); a failure changes
// nothing.
TEST_F(HomeShellTest, ASignOutWhoseStoreAnswersLateKeepsTheUserSignedInUntilItForgets) {
    test::ExpectedErrors expectedFailures(QStringLiteral("the token store did not answer; still signed in"));
    test::ExpectedErrors expectedErrors(QStringLiteral("fnLogOut[error]"));
    // A named object, so the limit of 200 ms stays in force until the test ends; it keeps the wait
    // for the alert short.
    const test::ShortSignOutLimit shortLimit(std::chrono::milliseconds(200));
    struct Case {
        const char* name;
        bool storeRefuses;
    };
    const Case cases[] = {{"the store forgets the token late", false}, {"the store refuses late", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<HomePage> shell = signOutWithTheStoreHeld(c.storeRefuses);
        ASSERT_TRUE(tokens().clearWaiting());
        OverlayLoader* overlay = OverlayLoader::of(shell);
        EXPECT_TRUE(overlay->isLoaderShown());

        ASSERT_TRUE(test::waitUntil([&] { return qobject_cast<Alert*>(nav()->top()) != nullptr; }));
        // Kept as a QPointer because a late success deletes the alert along with the shell, and
        // the test waits for both to become null.
        QPointer<Alert> alert = qobject_cast<Alert*>(nav()->top());
        EXPECT_EQ(alert->alertKind(), AlertKind::Error);
        EXPECT_EQ(alert->text(), HomePage::logOutFailedText());
        EXPECT_TRUE(tokens().clearWaiting()) << "the store has still not answered";
        EXPECT_FALSE(overlay->isLoaderShown());
        EXPECT_FALSE(shell.isNull());
        EXPECT_EQ(tokens().token(), token());
        EXPECT_TRUE(PreferencesStore().contains(PreferencesStore::kUserInfo));
        QStringList below = test::routeNames(nav());
        below.removeLast();
        EXPECT_EQ(below, QStringList({"homeTestPage", "homePage"}));

        tokens().releaseClears();
        // Waits until the late answer has been given. Without this the refusing case could run its
        // checks too early and pass merely because nothing had happened yet.
        ASSERT_TRUE(test::waitUntil([&] { return !tokens().clearWaiting(); }));
        if (!c.storeRefuses) {
            ASSERT_TRUE(test::waitUntil([&] { return nav()->top() && nav()->top()->objectName() == "loginPage"; }));
            EXPECT_EQ(test::routeNames(nav()), QStringList({"homeTestPage", "loginPage"}));
            ASSERT_TRUE(test::waitUntil([&] { return shell.isNull() && alert.isNull(); }));
            EXPECT_TRUE(tokens().token().isEmpty());
            EXPECT_FALSE(PreferencesStore().contains(PreferencesStore::kUserInfo));
        } else {
            // Gives a late refusal time to have an effect: a second alert would then be on top in
            // place of the first.
            test::settle();
            EXPECT_EQ(nav()->top(), alert.data()) << "the alert already said so";
            EXPECT_FALSE(shell.isNull());
            EXPECT_EQ(tokens().token(), token());
            EXPECT_TRUE(PreferencesStore().contains(PreferencesStore::kUserInfo));
        }
        window_.reset();
    }
}

}  // namespace HomeShellCases
}  // namespace kelmaro
