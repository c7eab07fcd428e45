// A start without a connection leaves the catalogs download failed (2). Once the machine is back
// online, the dashboard's catalogs card and Settings -> "Catalogs" open the catalogs page, so the
// user can reload catalogs by hand: a failed download is no process running.
#include "controllers/BackgroundController.h"
#include "controllers/CatalogoController.h"
#include "controllers/DBKelmaro.h"
#include "pages/HomePage.h"
#include "pages/Init.h"
#include "pages/MyApp.h"
#include "pages/SincroCatalogosPage.h"
#include "pages/SincroCatalogosPageState.h"
#include "support/ExpectedErrors.h"
#include "support/FakeNetwork.h"
#include "support/HomeFixture.h"
#include "support/KitHarness.h"
#include "support/ServerHome.h"
#include "support/StatusValuesGuard.h"
#include "widgets/AppBar.h"
#include "widgets/Navigator.h"
#include "widgets/SideMenu.h"
#include "widgets/TapCard.h"

#include <gtest/gtest.h>
#include <QPushButton>
#include <QToolButton>

namespace kelmaro::test {
namespace CatalogsAfterOfflineStartCases {

class CatalogsAfterOfflineStart : public ServerHome {
protected:
    void SetUp() override {
        ServerHome::SetUp();
        SideMenu::setSlideDuration(0);
        DBKelmaro().fnInitDataBaseLocal();
        HomeFixture::storeUser(HomeFixture::ana());
        // The stored token opens the home shell, whose catalogs run finds no connection.
        network_.setTransport(Connectivity::Transport::none);
        app_ = std::make_unique<MyApp>(InitHooks::background());
        app_->show();
        ASSERT_TRUE(waitUntil([&] { return shell() != nullptr; }, 30000));
        ASSERT_TRUE(waitUntil([] { return CatalogoController::catalogo == 2; }, 30000));
        network_.setTransport(Connectivity::Transport::ethernet);
    }
    void TearDown() override {
        app_.reset();
        SideMenu::setSlideDuration(180);
        ServerHome::TearDown();
    }

    Navigator* nav() const { return app_->navigator(); }
    HomePage* shell() const { return qobject_cast<HomePage*>(nav()->top()); }

    // Shows a page of the shell through its side menu.
    void showFromMenu(HomePage* home, const char* entry) {
        tap(home->findChild<QToolButton*>("menuButton"));
        tap(home->sideMenu()->findChild<QPushButton*>(entry));
    }

    // The catalogs page on top loads the server's catalogs; its back arrow returns to the shell.
    void expectCatalogsPageAndGoBack(HomePage* home) {
        ASSERT_TRUE(
            waitUntil([&] { return nav()->top() && nav()->top()->content()->objectName() == "sincroCatalogosPage"; }));
        auto* page = qobject_cast<SincroCatalogosPage*>(nav()->top()->content());
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(waitUntil([&] { return !page->state()->disabled(); }, 30000));
        EXPECT_TRUE(page->state()->conectado());
        EXPECT_FALSE(page->state()->listTablas().empty());
        tap(page->appBar()->backButton());
        ASSERT_TRUE(waitUntil([&] { return nav()->top() == home; }));
    }

    // The start's catalogs run, in the set-up, finds no connection.
    test::ExpectedErrors expectedErrors_{QStringLiteral("Conexión: false")};
    StatusValuesGuard values_;
    FakeNetwork network_;
    std::unique_ptr<MyApp> app_;
};

TEST_F(CatalogsAfterOfflineStart, TheDashboardCardAndTheSettingsCardOpenTheCatalogsPage) {
    HomePage* home = shell();
    ASSERT_NE(home, nullptr);

    showFromMenu(home, "dashboardEntryButton");
    // From the watch's first tick on, the failed download shows the card's open button.
    ASSERT_TRUE(waitUntil([&] {
        return HomeFixture::shown(home, "catalogsOpenButton").size() == 1 &&
               HomeFixture::shown(home, "catalogsUpdatingWidget").isEmpty();
    }));
    ASSERT_EQ(CatalogoController::catalogo, 2);
    tap(HomeFixture::shown(home, "catalogsOpenButton").front());
    expectCatalogsPageAndGoBack(home);
    if (HasFatalFailure()) return;

    showFromMenu(home, "settingsEntryButton");
    ASSERT_TRUE(waitUntil([&] { return home->findChild<TapCard*>("catalogsCardButton") != nullptr; }));
    ASSERT_EQ(CatalogoController::catalogo, 2);
    tap(home->findChild<TapCard*>("catalogsCardButton"));
    expectCatalogsPageAndGoBack(home);
}

}  // namespace CatalogsAfterOfflineStartCases
}  // namespace kelmaro::test
