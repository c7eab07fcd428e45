// Renders the home shell and its pages to PNG under <build>/screenshots for a person to look at:
// the shell with the menu closed and open, the dashboard in its states, the project and
// sub-project lists, the profile page in edit mode and the settings page. Each file must be
// written and not blank.
#include "controllers/BackgroundController.h"
#include "controllers/CatalogoController.h"
#include "controllers/DBKelmaro.h"
#include "pages/ConfigListPage.h"
#include "pages/DashboardPage.h"
#include "pages/DashboardPageState.h"
#include "pages/HomePage.h"
#include "pages/HomePageState.h"
#include "pages/ProfilePage.h"
#include "pages/ProfilePageState.h"
#include "pages/ProjectPage.h"
#include "pages/ProjectPageState.h"
#include "pages/SubProjectPage.h"
#include "support/HomeFixture.h"
#include "support/KitHarness.h"
#include "support/PreferencesStore.h"
#include "support/ServerHome.h"
#include "support/StatusValuesGuard.h"
#include "themes/KelmaroTheme.h"
#include "widgets/Assets.h"
#include "widgets/Navigator.h"
#include "widgets/SideMenu.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QTest>
#include <QToolButton>

namespace kelmaro::test {
namespace HomeScreenshotsCases {

// Walks the home shell through its pages in one window and saves a picture at each stop. Set-up
// fills the database, the stored user and the server's answers before the window exists; the tests
// then switch pages through the shell's state or push them on the navigator. Loads are waited for,
// while changes in the background status are made by writing its static values and calling tick()
// by hand, so the moment of each picture is fixed.
class HomeScreenshots : public ServerHome {
protected:
    void SetUp() override {
        ServerHome::SetUp();
        Assets::loadFonts();
        // With no slide, the menu is fully open or closed at once and is not caught halfway. The
        // setting is static, so TearDown puts 180 back for later tests.
        SideMenu::setSlideDuration(0);
        DBKelmaro().fnInitDataBaseLocal();
        HomeFixture::seedProjects();
        nlohmann::ordered_json user = HomeFixture::ana();
        user["id_rol"] = "2";
        HomeFixture::storeUser(user);
        server().setFailure("sincronizar/lista_tablas", 'a', -1);  // the shell creates nothing
        window_ = std::make_unique<NavWindow>(QSize(1100, 760));
        KelmaroTheme::lightTheme().applyTo(window_->window());
    }
    void TearDown() override {
        // The window and its pages go first, while the server and the storage they may use are
        // still up.
        window_.reset();
        SideMenu::setSlideDuration(180);
        ServerHome::TearDown();
    }

    // Saves the window and checks the file holds a picture of more than one colour.
    void shoot(const QString& name) {
        // Handles pending updates so that the picture shows the latest state.
        QCoreApplication::processEvents();
        saveScreenshot(window_->window(), name);
        const QImage image(QStringLiteral(KELMARO_SCREENSHOT_DIR) + QLatin1Char('/') + name + QStringLiteral(".png"));
        ASSERT_FALSE(image.isNull()) << name.toStdString();
        // Compares the samples with the top left pixel and stops at the first that differs, so a
        // single other colour among them is enough.
        const QRgb first = image.pixel(0, 0);
        bool varied = false;
        for (int y = 0; y < image.height() && !varied; y += 7) {
            for (int x = 0; x < image.width() && !varied; x += 7) varied = image.pixel(x, y) != first;
        }
        EXPECT_TRUE(varied) << name.toStdString() << " is blank";
    }

    // Clears both static status values, which marks the background work as finished; a page shows
    // the change at its next tick().
    static void done() {
        BackgroundController::setProjects(0);
        CatalogoController::catalogo = 0;
    }

    // As a member it is built before SetUp and destroyed after TearDown, so it spans all the
    // writes the tests make to the static status values.
    StatusValuesGuard values_;
    HomeFixture::SlowWatches slow_;
    std::unique_ptr<NavWindow> window_;
};

TEST_F(HomeScreenshots, TheShellAndItsPages) {
    auto* home = new HomePage;
    Navigator* nav = window_->navigator();
    nav->push(home);
    auto* list = qobject_cast<ProjectPage*>(home->contentPage());
    ASSERT_TRUE(waitUntil([&] { return list->state()->loadsEnded() == 1; }));
    // Taken before done() and tick(), so the list has ended its load but still shows its waiting
    // look.
    shoot(QStringLiteral("home_projects_waiting"));
    done();
    list->state()->tick();
    shoot(QStringLiteral("home_projects"));
    home->sideMenu()->open();
    shoot(QStringLiteral("home_menu_open"));
    home->sideMenu()->close();

    home->state()->fnChangeToPage(EnumPages::dashboard);
    auto* dashboard = qobject_cast<DashboardPage*>(home->contentPage());
    ASSERT_NE(dashboard, nullptr);
    ASSERT_TRUE(waitUntil([&] { return dashboard->state()->profile().has_value(); }));
    dashboard->state()->tick();
    shoot(QStringLiteral("home_dashboard_ready"));
    BackgroundController::setProjects(1);
    CatalogoController::catalogo = 1;
    dashboard->state()->tick();
    shoot(QStringLiteral("home_dashboard_updating"));
    // Reset here, or the pages that follow would be pictured as still updating.
    done();

    home->state()->fnChangeToPage(EnumPages::setting);
    shoot(QStringLiteral("home_settings"));

    // The first list page was left when the dashboard opened, so its pointer must not be used
    // again. The newly made page counts its own loads, which is why the wait is again for one.
    list = nullptr;
    home->state()->fnChangeToPage(EnumPages::project_List);
    list = qobject_cast<ProjectPage*>(home->contentPage());
    ASSERT_TRUE(waitUntil([&] { return list->state()->loadsEnded() == 1; }));
    list->state()->tick();
    list->fnIrSubProyecto(10);
    // Project 10 is seeded with three sub-projects, and the picture waits until all three cards
    // are shown.
    ASSERT_TRUE(waitUntil([&] { return HomeFixture::shown(nav->top(), "subProjectCard").size() == 3; }));
    shoot(QStringLiteral("home_subprojects"));
    nav->pop();

    auto* profile = new ProfilePage;
    nav->push(profile);
    // The button and the profile must both be there before the click; the save button appearing
    // then confirms edit mode.
    ASSERT_TRUE(waitUntil([&] {
        return profile->findChild<QToolButton*>("editProfileButton") && profile->state()->profile().has_value();
    }));
    profile->findChild<QToolButton*>("editProfileButton")->click();
    ASSERT_TRUE(waitUntil([&] { return profile->findChild<QToolButton*>("saveProfileButton") != nullptr; }));
    shoot(QStringLiteral("home_profile_edit"));
}

TEST_F(HomeScreenshots, TheDashboardWithoutAUser) {
    // Removes the user stored by SetUp, and has to come before the page is built and loads its
    // profile.
    PreferencesStore().clear();
    auto* dashboard = new DashboardPage([](EnumPages) {});
    window_->navigator()->push(dashboard);
    // The load still ends with a value when no user is stored, so this wait works for the error
    // picture too.
    ASSERT_TRUE(waitUntil([&] { return dashboard->state()->profile().has_value(); }));
    shoot(QStringLiteral("home_dashboard_error"));
}

}  // namespace
}  // namespace kelmaro::test
