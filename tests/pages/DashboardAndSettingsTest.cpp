// The dashboard and the settings page over the status values: what each card shows from the
// copies of the last tick, and what each open button does with the live value at the tap.
#include "controllers/BackgroundController.h"
#include "controllers/CatalogoController.h"
#include "pages/ConfigListPage.h"
#include "pages/DashboardPage.h"
#include "pages/DashboardPageState.h"
#include "pages/DataConfigPage.h"
#include "pages/SincroCatalogosPage.h"
#include "pages/partials/IconSyncroAnimate.h"
#include "support/HomeFixture.h"
#include "support/KitHarness.h"
#include "support/PreferencesStore.h"
#include "support/StatusValuesGuard.h"
#include "support/TempHome.h"
#include "themes/KelmaroTheme.h"
#include "widgets/Alert.h"
#include "widgets/Navigator.h"
#include "widgets/TapCard.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace kelmaro {
namespace DashboardAndSettingsCases {

using test::HomeFixture;

// Sets the two status values by hand and checks how the pages answer to them. The values are
// static, shared by the controllers and the pages, so both fixtures hold a StatusValuesGuard. On
// the dashboard a change passes through two steps: setLive() writes the live value, and tick() on
// the page state brings it to the cards, which lets a test put the two out of step on purpose.
// Pages are pushed on the navigator of a NavWindow, whose depth is 1 when empty; the loops pop
// back to that depth before the next case.
class DashboardTest : public test::TempHome {
protected:
    // The dashboard needs a readable user to build its cards, so one is stored before each test,
    // once the base class has done its own setup.
    void SetUp() override {
        TempHome::SetUp();
        HomeFixture::storeUser(HomeFixture::ana());
    }

    DashboardPage* open() {
        auto* page = new DashboardPage([this](EnumPages chosen) { chosen_ << chosen; });
        window_.navigator()->push(page);
        // The cards are not there as soon as the page is pushed, so the wait looks for the
        // greeting card. A timeout is recorded as a failure, but the page is still returned.
        EXPECT_TRUE(test::waitUntil([page] { return page->findChild<QWidget*>("greetingCard") != nullptr; }));
        return page;
    }

    // Changes the live values alone. The cards of an open page keep their look until tick() runs.
    static void setLive(int projects, int catalogo) {
        BackgroundController::setProjects(projects);
        CatalogoController::catalogo = catalogo;
    }

    // "open" when the card shows its open button, "updating" when it shows the turning icon over
    // "Updating...".
    static QString side(DashboardPage* page, const QString& card) {
        // Lets pending show and hide changes take effect before the visible widgets are counted.
        QCoreApplication::processEvents();
        const QList<QWidget*> buttons = HomeFixture::shown(page, card + "OpenButton");
        const QList<QWidget*> updating = HomeFixture::shown(page, card + "UpdatingWidget");
        // One side must show exactly once and the other not at all. A card that shows both or
        // neither ends as "mixed", which no case expects, so it fails whichever side was due.
        if (buttons.size() == 1 && updating.isEmpty()) return "open";
        if (updating.size() == 1 && buttons.isEmpty() && updating[0]->findChild<IconSyncroAnimate*>() &&
            updating[0]->findChild<QLabel*>(card + "UpdatingLabel")->text() == "Updating...")
            return "updating";
        return "mixed";
    }

    // Null when the route on top is something other than an alert, which is also how a test sees
    // that the alert has closed.
    static Alert* topAlert(Navigator* nav) { return qobject_cast<Alert*>(nav->top()); }

    // Members are destroyed in reverse order of declaration, so the window goes before the watches
    // setting and the guard of the values.
    test::StatusValuesGuard values_;
    HomeFixture::SlowWatches slow_;
    test::NavWindow window_;
    QList<EnumPages> chosen_;
};

TEST_F(DashboardTest, TheCardsFollowTheCopiesOfTheLastTick) {
    struct Case {
        int projects;
        int catalogo;
        const char* projectsSide;
        const char* catalogsSide;
    };
    // The two cards read their values differently. Projects is open at 0 alone, so -1, 1 and 2 all
    // show as updating; catalogs is updating at 1 alone. The pair {0, 2} therefore gives open on
    // both cards, while {2, 0} gives updating for projects.
    const Case cases[] = {
        {-1, 0, "updating", "open"},  // before the first projects download
        {2, 0, "updating", "open"},   // after a failed one
        {0, 1, "open", "updating"},
        {0, 2, "open", "open"},  // a failed catalogs download runs no more: the catalogs can be reloaded
        {1, 1, "updating", "updating"},
        {0, 0, "open", "open"},
    };
    // With these live values both cards would show as updating if they read them directly, so the
    // open buttons checked next can only come from the copies.
    setLive(-1, 1);
    DashboardPage* page = open();
    // The copies start at 0: until the first tick both cards offer their open buttons.
    EXPECT_EQ(side(page, "projects"), "open");
    EXPECT_EQ(side(page, "catalogs"), "open");
    // One page serves all the cases, so a card must also turn back: projects goes from updating at
    // {2, 0} to open at {0, 1}, and catalogs from updating at {0, 1} to open at {0, 2}.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.projects << "," << c.catalogo);
        setLive(c.projects, c.catalogo);
        // The tick is run by hand, so the copies are known to match the case when the cards are
        // checked.
        page->state()->tick();
        QCoreApplication::processEvents();
        EXPECT_EQ(side(page, "projects"), c.projectsSide);
        EXPECT_EQ(side(page, "catalogs"), c.catalogsSide);
    }
}

TEST_F(DashboardTest, OpenButtonsTestTheLiveValueNotTheCopy) {
    struct Case {
        const char* card;
        int projects;
        int catalogo;
        const char* outcome;  // "warning", or the route or page it opens
    };
    // Each button tests its own value: catalogs opens at {-1, 0} although projects is not idle,
    // and projects opens at {0, 1} although the catalogs are loading.
    const Case cases[] = {
        {"catalogs", 0, 1, "warning"},
        {"catalogs", 0, 2, "sincroCatalogosPage"},
        {"catalogs", -1, 0, "sincroCatalogosPage"},
        {"projects", -1, 0, "warning"},
        {"projects", 2, 0, "warning"},
        {"projects", 1, 0, "warning"},
        {"projects", 0, 1, "project_List"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.card << " " << c.projects << "," << c.catalogo);
        // The list belongs to the fixture and would otherwise carry the choice of one case into
        // the next.
        chosen_.clear();
        // The order matters: zeros first, then the tick, then the values of the case. A tick after
        // the second setLive() would replace the button of a busy card, and there would be nothing
        // to tap.
        setLive(0, 0);
        DashboardPage* page = open();
        page->state()->tick();            // both copies 0: both open buttons show
        setLive(c.projects, c.catalogo);  // a download starts before the next tick
        QCoreApplication::processEvents();
        const QList<QWidget*> shown = HomeFixture::shown(page, QString::fromLatin1(c.card) + "OpenButton");
        // The button must still show although the live value has changed; the assert also guards
        // the read of shown[0].
        ASSERT_EQ(shown.size(), 1);
        auto* button = qobject_cast<QToolButton*>(shown[0]);
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->accessibleName().isEmpty());
        test::tap(button);
        Navigator* nav = window_.navigator();
        if (QString(c.outcome) == "warning") {
            Alert* alert = topAlert(nav);
            ASSERT_NE(alert, nullptr);
            EXPECT_EQ(alert->alertKind(), AlertKind::Warning);
            EXPECT_EQ(alert->title(), "Warning!!!");
            EXPECT_EQ(alert->text(), "At this moment there is a synchronization process. Please try another time.");
            EXPECT_EQ(alert->confirmButton()->text(), "Ok");
            // A tap that is refused must not reach the callback either.
            EXPECT_TRUE(chosen_.isEmpty());
            test::tap(alert->confirmButton());
            ASSERT_TRUE(test::waitUntil([&] { return topAlert(nav) == nullptr; }));
        } else if (QString(c.outcome) == "project_List") {
            EXPECT_EQ(chosen_, QList<EnumPages>({EnumPages::project_List}));
            // The page's parent is the route that holds it. With that route still on top, the tap
            // has reported its choice and opened nothing by itself.
            EXPECT_EQ(nav->top(), page->parentWidget());
        } else {
            // The catalogs page is opened on the navigator by the dashboard itself, unlike the
            // project list, which goes through the callback.
            ASSERT_EQ(nav->top()->content()->objectName(), c.outcome);
            EXPECT_NE(qobject_cast<SincroCatalogosPage*>(nav->top()->content()), nullptr);
            nav->pop();
        }
        // All three outcomes meet here with the dashboard on top, at depth 2. It is then popped
        // too, so that the next case starts with a new page whose copies are unset.
        ASSERT_TRUE(test::waitUntil([&] { return nav->depth() == 2; }));
        nav->pop();
        ASSERT_TRUE(test::waitUntil([&] { return nav->depth() == 1; }));
    }
}

TEST_F(DashboardTest, TextsShortcutsAndTheSyncUpCardWithoutPendingHoles) {
    DashboardPage* page = open();
    EXPECT_EQ(page->findChild<QLabel*>("greetingLabel")->text(), "Hi, Ana.");
    EXPECT_EQ(page->findChild<QLabel*>("greetingTextLabel")->text(), "asd a asdasdasd ads asdas d asd asdsa dasd.");
    EXPECT_EQ(page->findChild<QLabel*>("catalogsCardHeadingLabel")->text(), " Catalogs.");
    EXPECT_EQ(page->findChild<QLabel*>("catalogsCardUpdateLabel")->text(), "Last update of catalogs: ");
    EXPECT_EQ(page->findChild<QLabel*>("projectsCardHeadingLabel")->text(), " Projects.");
    EXPECT_EQ(page->findChild<QLabel*>("projectsCardUpdateLabel")->text(), "Last update of projects: ");
    EXPECT_EQ(page->findChild<QLabel*>("syncUpHeadingLabel")->text(), " Sync up.");
    EXPECT_EQ(page->findChild<QLabel*>("syncUpPendingLabel")->text(), "Sincronizacion pendientes...: ");
    // No hole is pending in this home, so the card has its heading and label but no rows.
    EXPECT_TRUE(page->findChildren<QWidget*>("holeRowWidget").isEmpty());
    EXPECT_TRUE(page->state()->isWatching());

    test::tap(page->findChild<TapCard*>("goToProjectListButton"));
    test::tap(page->findChild<TapCard*>("goToSettingsButton"));
    test::tap(page->findChild<QToolButton*>("syncUpOpenButton"));
    // The choices arrive in the order of the taps, one for each.
    EXPECT_EQ(chosen_, QList<EnumPages>({EnumPages::project_List, EnumPages::setting, EnumPages::sync_up}));
    for (const auto& [name, text] : {std::pair{"goToProjectListButton", "Go to Project list."},
                                     std::pair{"goToSettingsButton", "Go to Settings."}}) {
        auto* card = page->findChild<TapCard*>(name);
        EXPECT_EQ(card->title(), text);
        EXPECT_EQ(card->findChild<QLabel*>("shortcutTextLabel")->text(), text);
    }
    // By keys alone, once the cards show: Enter and Space open what a tap opens.
    auto* projects = page->findChild<TapCard*>("goToProjectListButton");
    auto* settings = page->findChild<TapCard*>("goToSettingsButton");
    // A hidden widget cannot take the keyboard focus at once, and the key presses below go to
    // whichever widget has it.
    ASSERT_TRUE(test::waitUntil([&] { return projects->isVisible() && settings->isVisible(); }));
    // The three taps above are still in the list; without this the comparison at the end would
    // include them.
    chosen_.clear();
    projects->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // One Tab has to lead from the first shortcut straight to the second. The test stops here if
    // it does not, as Space would go to another widget.
    ASSERT_EQ(QApplication::focusWidget(), settings);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(chosen_, QList<EnumPages>({EnumPages::project_List, EnumPages::setting}));
}

TEST_F(DashboardTest, AnUnreadableUserShowsTheErrorInPlaceOfTheCards) {
    // Takes away the user that SetUp() stored. It has to happen before the page is made, which
    // reads the user while it loads.
    PreferencesStore().clear();
    // open() is of no use here: it waits for the greeting card, which this page must not show.
    auto* page = new DashboardPage([](EnumPages) {});
    window_.navigator()->push(page);
    ASSERT_TRUE(test::waitUntil([&] { return page->findChild<QLabel*>("dashboardErrorLabel") != nullptr; }));
    EXPECT_TRUE(page->findChild<QLabel*>("dashboardErrorLabel")->text().startsWith("Error: "));
    EXPECT_EQ(page->findChild<QWidget*>("greetingCard"), nullptr);
    EXPECT_EQ(page->findChild<QWidget*>("catalogsCard"), nullptr);
}

TEST_F(DashboardTest, TheWatchGoesWithThePage) {
    // A QPointer turns null when its object is destroyed. The state is held by one of its own,
    // taken before the pop, so it can be watched without going through a page that may be gone.
    QPointer<DashboardPage> page = open();
    QPointer<DashboardPageState> state = page->state();
    ASSERT_TRUE(state->isWatching());
    window_.navigator()->pop();
    // The deletion may come only after the event loop has run, hence a wait and not a direct
    // check. Once the state is destroyed, its watch has ended with it.
    ASSERT_TRUE(test::waitUntil([&] { return state.isNull(); }));
}

// Stores no user and passes no callback: the settings page is made without arguments and opens its
// pages on the navigator itself.
class SettingsTest : public test::TempHome {
protected:
    test::StatusValuesGuard values_;
    test::NavWindow window_;
};

TEST_F(SettingsTest, TheCatalogsCardLooksAtTheCatalogsValueOnly) {
    for (int catalogo : {0, 1, 2}) {
        // Neither -1 nor 1 is idle for projects, so a card that looked at this value too would
        // warn at catalogo 0 and 2. With catalogo 2 and projects 1, for example, the catalogs page
        // must still open.
        for (int projects : {-1, 1}) {
            SCOPED_TRACE(testing::Message() << "catalogo " << catalogo << " projects " << projects);
            BackgroundController::setProjects(projects);
            CatalogoController::catalogo = catalogo;
            auto* page = new ConfigListPage;
            Navigator* nav = window_.navigator();
            nav->push(page);
            ASSERT_TRUE(test::waitUntil([&] { return page->isVisible(); }));
            auto* card = page->findChild<TapCard*>("catalogsCardButton");
            EXPECT_EQ(card->findChild<QLabel*>("cardTitleLabel")->text(), "Catalogs");
            EXPECT_EQ(card->findChild<QLabel*>("cardSubtitleLabel")->text(), "Update catalogs from the server...");
            test::tap(card);
            if (catalogo == 1) {  // a failed download (2) runs no more
                auto* alert = qobject_cast<Alert*>(nav->top());
                ASSERT_NE(alert, nullptr);
                EXPECT_EQ(alert->title(), "Warning!!!");
                EXPECT_EQ(alert->text(), "At this moment there is a synchronization process. Please try another time.");
                test::tap(alert->confirmButton());
            } else {
                EXPECT_NE(qobject_cast<SincroCatalogosPage*>(nav->top()->content()), nullptr);
                nav->pop();
            }
            // Either way, by the alert's button or by the pop, the settings page is back on top at
            // depth 2 before its other card is tapped.
            ASSERT_TRUE(test::waitUntil([&] { return nav->depth() == 2; }));
            // The viewing profiles open whatever the values are.
            test::tap(page->findChild<TapCard*>("tabsFieldsCardButton"));
            EXPECT_EQ(nav->top()->objectName(), "tabsFieldConfigPage");
            nav->pop();
            // The first pop closes the profiles page and this one the settings page, so each pair
            // of values gets a page of its own.
            nav->pop();
            ASSERT_TRUE(test::waitUntil([&] { return nav->depth() == 1; }));
        }
    }
}

TEST_F(SettingsTest, TheCardsShowTheirTitleOverAGreySubtitleAndOpenByKeys) {
    // At 1 the catalogs card would bring up the warning, and the case that expects its page would
    // fail.
    CatalogoController::catalogo = 0;
    auto* page = new ConfigListPage;
    Navigator* nav = window_.navigator();
    nav->push(page);
    ASSERT_TRUE(test::waitUntil([&] { return page->isVisible(); }));
    struct Case {
        const char* card;
        const char* title;
        const char* subtitle;
        Qt::Key key;
        const char* opens;
    };
    const Case cases[] = {
        {"tabsFieldsCardButton", "Tabs/Fields", "Visible tab/field settings...", Qt::Key_Return, "tabsFieldConfigPage"},
        {"catalogsCardButton", "Catalogs", "Update catalogs from the server...", Qt::Key_Space, "sincroCatalogosPage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        auto* card = page->findChild<TapCard*>(c.card);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->accessibleName(), c.title);
        auto* title = card->findChild<QLabel*>("cardTitleLabel");
        auto* subtitle = card->findChild<QLabel*>("cardSubtitleLabel");
        EXPECT_EQ(title->text(), c.title);
        EXPECT_EQ(subtitle->text(), c.subtitle);
        // The title in the theme's black, the subtitle in its grey: not one grey for both.
        EXPECT_EQ(title->palette().color(QPalette::WindowText), KelmaroTheme::kmBlack());
        EXPECT_EQ(subtitle->palette().color(QPalette::WindowText), KelmaroTheme::kmGrayMedium());
        // The card gets the focus as if reached by Tab, and the key then goes to the widget that
        // really holds it. Return is tried on one card and Space on the other.
        card->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), c.key);
        // Depth 3 is the window's base, the settings page and the page the key opened.
        ASSERT_TRUE(test::waitUntil([&] { return nav->depth() == 3; }));
        EXPECT_EQ(nav->top()->content()->objectName(), c.opens);
        nav->pop();
        // The settings page must be on top again before the next card takes the focus.
        ASSERT_TRUE(test::waitUntil([&] { return nav->depth() == 2; }));
    }
}

}  // namespace
}  // namespace kelmaro
