// The daily road through the real window against the stand-in: sign in, the project list once
// the downloads end, a project's sub-projects, every menu entry, and signing out; and the start
// with a stored token, with the stand-in running and stopped.
#include "DevServer.h"
#include "controllers/APIController.h"
#include "controllers/BackgroundController.h"
#include "controllers/CatalogoController.h"
#include "controllers/DBKelmaro.h"
#include "pages/HomePage.h"
#include "pages/HomePageState.h"
#include "pages/Init.h"
#include "pages/InitState.h"
#include "pages/LoginFullPage.h"
#include "pages/MyApp.h"
#include "pages/ProjectPage.h"
#include "pages/ProjectPageState.h"
#include "pages/SubProjectPage.h"
#include "support/DatabaseSnapshot.h"
#include "support/DbHome.h"
#include "support/HomeFixture.h"
#include "support/KitHarness.h"
#include "support/PortLog.h"
#include "support/PreferencesStore.h"
#include "support/SignInHome.h"
#include "support/StatusValuesGuard.h"
#include "widgets/Navigator.h"
#include "widgets/SideMenu.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace kelmaro {
namespace HomeRoadCases {

using test::DbHome;
using test::HomeFixture;

class HomeRoadTest : public test::SignInHome {
protected:
    void SetUp() override {
        SideMenu::setSlideDuration(0);
        SignInHome::SetUp();
        // The download handlers' clients are made with the application: it starts again with a
        // time-out that a slowed answer stays well within.
        stopApp();
        APIController::Settings settings = APIController::defaultSettings();
        settings.headerTimeout = std::chrono::seconds(30);
        APIController::setDefaultSettings(settings);
        startApp();
        ASSERT_TRUE(test::waitUntil([this] { return form() != nullptr && form()->isVisible(); }));
    }
    void TearDown() override {
        SignInHome::TearDown();
        SideMenu::setSlideDuration(180);
    }
    HomePage* shell() const {
        Navigator* nav = loginNavigator();
        return nav ? qobject_cast<HomePage*>(nav->topPage()) : nullptr;
    }
    static QStringList cardNames(QWidget* page, const char* card, const char* label) {
        QStringList names;
        for (QWidget* w : page->findChildren<QWidget*>(card)) {
            if (w->isVisibleTo(page)) names << w->findChild<QLabel*>(label)->text();
        }
        return names;
    }
    static bool downloadsDone() { return BackgroundController::projects() == 0 && CatalogoController::catalogo == 0; }

    test::StatusValuesGuard values_;
};

TEST_F(HomeRoadTest, SignInBrowseEveryPageAndSignOut) {
    BackgroundController::setProjects(-1);
    // A projects download that starts and ends between two ticks of the list goes unseen: this
    // one lasts long enough to be seen running, well within the client's time-out.
    server().setDelay("BaseData/project_and_subproject_collar", 1500);
    // The start-up page's download handlers, as the program runs them.
    app().initPage()->state()->subscribePortListeners();
    signIn(QStringLiteral("geo1"), QStringLiteral("Geo1-demo!"));
    ASSERT_TRUE(waitForOutcome());
    HomePage* home = shell();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->contentPage()->objectName(), "projectPage");

    // The project list shows once the catalogs and projects downloads have ended.
    auto* list = qobject_cast<ProjectPage*>(home->contentPage());
    ASSERT_TRUE(test::waitUntil([&] { return cardNames(home, "projectCard", "projectNameLabel").size() == 1; }, 60000))
        << "projects " << BackgroundController::projects() << " catalogo " << CatalogoController::catalogo << " loads "
        << list->state()->loadsStarted() << "/" << list->state()->loadsEnded() << " all "
        << list->state()->allProjects().size() << " copies " << list->state()->projectsCopy() << ","
        << list->state()->catalogCopy() << " watching " << list->state()->isWatching() << " rows "
        << DbHome::count(QStringLiteral("tb_projects")) << "," << DbHome::count(QStringLiteral("tb_asignedproject"))
        << "," << DbHome::count(QStringLiteral("tb_companies")) << " user "
        << PreferencesStore().getString(PreferencesStore::kUserInfo).toStdString();
    EXPECT_TRUE(downloadsDone());
    EXPECT_EQ(cardNames(home, "projectCard", "projectNameLabel"), QStringList({"Project North"}));
    EXPECT_EQ(home->findChild<QLabel*>("projectListCountLabel")->text(), "1 projects.");

    // A project's sub-projects, above the shell.
    test::tap(HomeFixture::shown(home, "projectCard")[0]);
    Navigator* nav = loginNavigator();
    ASSERT_EQ(test::routeNames(nav), QStringList({"homePage", "subProjectPage"}));
    auto* subs = qobject_cast<SubProjectPage*>(nav->top());
    ASSERT_TRUE(test::waitUntil([&] { return cardNames(subs, "subProjectCard", "subProjectNameLabel").size() == 2; }));
    EXPECT_EQ(cardNames(subs, "subProjectCard", "subProjectNameLabel"), QStringList({"Area 1", "Area 2"}));
    test::tap(subs->findChild<QToolButton*>("backButton"));
    ASSERT_TRUE(test::waitUntil([&] { return nav->depth() == 1; }));

    // Every entry of the menu.
    struct Entry {
        const char* button;
        const char* shown;  // the content page, or the page pushed above the shell
        bool pushed;
    };
    const Entry entries[] = {
        {"dashboardEntryButton", "dashboardPage", false}, {"projectListEntryButton", "projectPage", false},
        {"syncUpEntryButton", "dataConfigPage", true},    {"evidenceEntryButton", "evidenceConfigPage", false},
        {"settingsEntryButton", "configListPage", false}, {"profileButton", "profilePage", true},
    };
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.button);
        test::tap(home->findChild<QToolButton*>("menuButton"));
        ASSERT_TRUE(home->sideMenu()->isOpen());
        test::tap(home->sideMenu()->findChild<QPushButton*>(e.button));
        if (e.pushed) {
            ASSERT_EQ(nav->depth(), 2);
            EXPECT_EQ(nav->top()->content()->objectName(), e.shown);
            ASSERT_TRUE(test::waitUntil([&] { return nav->top()->isVisible(); }));
            nav->pop();
            ASSERT_TRUE(test::waitUntil([&] { return nav->depth() == 1; }));
            home->sideMenu()->close();
        } else {
            ASSERT_TRUE(test::waitUntil([&] { return home->contentPage()->objectName() == e.shown; }));
            EXPECT_TRUE(home->contentPage()->isVisible());
            EXPECT_FALSE(home->sideMenu()->isOpen());
        }
    }
    // The dashboard greets the signed-in user.
    test::tap(home->findChild<QToolButton*>("menuButton"));
    test::tap(home->sideMenu()->findChild<QPushButton*>("dashboardEntryButton"));
    ASSERT_TRUE(test::waitUntil([&] { return home->findChild<QLabel*>("greetingLabel") != nullptr; }));
    EXPECT_EQ(home->findChild<QLabel*>("greetingLabel")->text(), "Hi, Ana.");

    // Signing out: the sign-in form, every preference and the token gone, the database as it was.
    ASSERT_TRUE(test::waitUntil([] { return downloadsDone(); }, 30000));
    QCoreApplication::processEvents();
    const QString dbPath = DBKelmaro::databasePath();
    const QStringList before = test::databaseSnapshot();
    test::tap(home->findChild<QToolButton*>("menuButton"));
    test::tap(home->sideMenu()->findChild<QPushButton*>("exitButton"));
    ASSERT_TRUE(test::waitUntil([&] { return form() != nullptr && form()->isVisible(); }));
    EXPECT_TRUE(tokens().token().isEmpty());
    EXPECT_FALSE(PreferencesStore().contains(PreferencesStore::kUserInfo));
    QFile prefs(PreferencesStore::filePath());
    if (prefs.open(QIODevice::ReadOnly)) {
        EXPECT_FALSE(prefs.readAll().contains("="));
    }
    EXPECT_EQ(test::databaseSnapshot(), before);
    EXPECT_TRUE(QFile::exists(dbPath));
}

class StoredTokenTest : public test::ServerHome {
protected:
    void SetUp() override {
        ServerHome::SetUp();
        DBKelmaro().fnInitDataBaseLocal();
        HomeFixture::seedProjects();
        HomeFixture::storeUser(HomeFixture::ana());
    }
    void TearDown() override {
        app_.reset();
        QCoreApplication::processEvents();
        ServerHome::TearDown();
    }
    HomePage* start() {
        InitHooks hooks;
        hooks.subscribePortListeners = [](InitState& state) { state.subscribePortListeners(); };
        app_ = std::make_unique<MyApp>(hooks);
        app_->show();
        EXPECT_TRUE(test::waitUntil([this] { return app_->navigator()->depth() == 2; }));
        return qobject_cast<HomePage*>(app_->navigator()->top());
    }

    test::StatusValuesGuard values_;
    std::unique_ptr<MyApp> app_;
};

TEST_F(StoredTokenTest, OpensTheShellWithoutSigningIn) {
    HomePage* home = start();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(test::routeNames(app_->navigator()), QStringList({"initPage", "homePage"}));
    ASSERT_TRUE(test::waitUntil([&] { return requestsTo("sincronizar/lista_tablas").size() == 1; }));
    EXPECT_TRUE(requestsTo("api/sign_in").empty());
    EXPECT_EQ(requestsTo("sincronizar/lista_tablas")[0].header("Authorization"), token().toStdString());
}

TEST_F(StoredTokenTest, WorksWithTheStandInStoppedOnTheLocalData) {
    server().stop();
    const QStringList schema = DbHome::schema();
    test::PortLog catalogs(CatalogoController::receivePortCatalogo());
    test::PortLog projects(BackgroundController::receivePortProjects());
    HomePage* home = start();
    ASSERT_NE(home, nullptr);
    // Both triggers fire; without the server their downloads find nothing to do.
    ASSERT_TRUE(test::waitUntil([&] { return catalogs.size() == 1 && projects.size() == 1; }, 10000));
    ASSERT_TRUE(test::waitUntil(
        [] { return BackgroundController::projects() != 1 && CatalogoController::catalogo != 1; }, 20000));
    EXPECT_EQ(DbHome::schema(), schema);  // no CREATE ran
    // The project list shows the local projects, and a project its local sub-projects.
    auto* list = qobject_cast<ProjectPage*>(home->contentPage());
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return HomeFixture::shown(list, "projectCard").size() == 1; }, 5000));
    EXPECT_EQ(HomeFixture::shown(list, "projectCard")[0]->findChild<QLabel*>("projectNameLabel")->text(), "North Pit");
    test::tap(HomeFixture::shown(list, "projectCard")[0]);
    auto* subs = qobject_cast<SubProjectPage*>(app_->navigator()->top());
    ASSERT_NE(subs, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return HomeFixture::shown(subs, "subProjectCard").size() == 3; }));
    // The menu's user is the stored one.
    EXPECT_EQ(home->sideMenu()->findChild<QLabel*>("menuUserNameLabel")->text(), "Ana  Ruiz");
}

}  // namespace HomeRoadCases
}  // namespace kelmaro
