// The project list: its watch of the downloads, the role rule, the missing tables it fetches,
// the search, and the page drawn from its state.
#include "DevServer.h"
#include "controllers/DBKelmaro.h"
#include "pages/ProjectPage.h"
#include "pages/ProjectPageState.h"
#include "pages/SubProjectPage.h"
#include "pages/SubProjectPageState.h"
#include "pages/partials/CountLabel.h"
#include "support/DbHome.h"
#include "support/ExpectedErrors.h"
#include "support/HomeFixture.h"
#include "support/KitHarness.h"
#include "support/PreferencesStore.h"
#include "support/ServerHome.h"
#include "support/StatusValuesGuard.h"
#include "support/TempHome.h"
#include "widgets/ErrorView.h"
#include "widgets/Navigator.h"
#include "widgets/RefreshableList.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace kelmaro {
namespace ProjectPageCases {

using test::HomeFixture;

struct Tick {
    int projects;
    int catalogo;
    bool ranBefore = false;  // a projects download started and ended before this tick
};

class ProjectListTest : public test::TempHome {
protected:
    void SetUp() override {
        TempHome::SetUp();
        HomeFixture::seedProjects();
        HomeFixture::storeUser(HomeFixture::ana());
    }

    // Starts a state and waits for its first load to end.
    static void startAndLoad(ProjectPageState& state) {
        state.start();
        ASSERT_TRUE(test::waitUntil([&] { return state.loadsEnded() == state.loadsStarted(); }));
    }

    static void play(ProjectPageState& state, Tick tick) {
        if (tick.ranBefore) BackgroundController::setProjects(1);
        BackgroundController::setProjects(tick.projects);
        CatalogoController::catalogo = tick.catalogo;
        state.tick();
    }

    test::StatusValuesGuard values_;
    HomeFixture::SlowWatches slow_;
};

TEST_F(ProjectListTest, TheWatchReloadsOnceAfterASeenDownloadAndStopsForGoodOnAFailure) {
    struct Case {
        const char* name;
        std::vector<Tick> ticks;
        std::vector<bool> waiting;  // after each tick
        int reloads;                // loads the watch started
        bool watching;              // after the last tick
    };
    const Case cases[] = {
        {"seen running, then both done",
         {{-1, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}},
         {true, true, true, true, false},
         1,
         true},
        {"done twice after one run reloads once", {{1, 0}, {0, 0}, {0, 0}}, {true, false, false}, 1, true},
        {"done without being seen running", {{0, 0}, {0, 0}}, {false, false}, 0, true},
        {"never run keeps waiting", {{-1, 0}, {-1, 0}, {-1, 0}}, {true, true, true}, 0, true},
        {"a failed projects download stops the watch", {{1, 0}, {2, 0}}, {true, true}, 0, false},
        // A failed catalogs download holds nothing back: the list of stored projects shows, and
        // the projects download it saw running reloads it.
        {"a failed catalogs download shows the list and keeps watching",
         {{1, 0}, {0, 2}, {0, 0}},
         {true, false, false},
         1,
         true},
        // A start without a connection: the catalogs download fails, the projects one finds
        // nothing to fetch; the stored projects show.
        {"a start without a connection shows the stored list",
         {{-1, 0}, {0, 2}, {0, 2}},
         {true, false, false},
         0,
         true},
        {"catalogs still running keep waiting", {{1, 1}, {0, 1}, {0, 2}}, {true, true, false}, 1, true},
        // A fast server: the download starts and ends between two ticks; the list still reloads,
        // once, and a failed one in between stops the watch as a seen one would.
        {"a download between two ticks reloads once", {{0, 0}, {0, 0, true}, {0, 0}}, {false, false, false}, 1, true},
        {"a download before the first tick reloads once", {{0, 0, true}, {0, 0}}, {false, false}, 1, true},
        {"a failed download between two ticks stops the watch", {{0, 0}, {2, 0, true}}, {false, true}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProjectPageState state(PageUi::none());
        EXPECT_TRUE(state.isWaiting());  // the copies start at -1
        startAndLoad(state);
        const int first = state.loadsStarted();
        ASSERT_EQ(first, 1);
        for (size_t i = 0; i < c.ticks.size(); ++i) {
            play(state, c.ticks[i]);
            EXPECT_EQ(state.isWaiting(), c.waiting[i]) << "tick " << i;
        }
        EXPECT_EQ(state.loadsStarted() - first, c.reloads);
        EXPECT_EQ(state.isWatching(), c.watching);
        ASSERT_TRUE(test::waitUntil([&] { return state.loadsEnded() == state.loadsStarted(); }));
    }
}

TEST_F(ProjectListTest, TheRoleDecidesWhichProjectsShow) {
    struct Case {
        const char* idRol;
        QStringList expected;
    };
    const Case cases[] = {
        {"1", {"North Pit"}},                              // assigned and active only
        {"3", {"North Pit"}},                              // every role but 2 alike
        {"2", {"South Ridge", "North Pit", "east camp"}},  // and every project of the company
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.idRol);
        nlohmann::ordered_json user = HomeFixture::ana();
        user["id_rol"] = c.idRol;
        HomeFixture::storeUser(user);
        ProjectPageState state(PageUi::none());
        startAndLoad(state);
        EXPECT_EQ(HomeFixture::names(state.allProjects()), c.expected);
        EXPECT_EQ(HomeFixture::names(state.shownProjects()), c.expected);
        EXPECT_EQ(state.count(), c.expected.size());
    }
}

TEST_F(ProjectListTest, AUserThatCannotBeReadLoadsNothing) {
    test::ExpectedErrors expectedErrors(QStringLiteral("fnCargarProyectos[error]: the stored user has no decimal"));
    struct Case {
        const char* name;
        std::optional<QString> stored;  // none: no "userInfo" at all
        bool loads;
    };
    const Case cases[] = {
        {"absent", std::nullopt, false},
        {"not JSON", QStringLiteral("{oops"), false},
        {"no id_rol", QStringLiteral(R"({"id":"7"})"), true},
        {"id not decimal", QStringLiteral(R"({"id":"seven","id_rol":"1"})"), true},
        {"role 2 without company", QStringLiteral(R"({"id":"7","id_rol":"2"})"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PreferencesStore().clear();
        if (c.stored) HomeFixture::storeUserText(*c.stored);
        ProjectPageState state(PageUi::none());
        state.start();
        EXPECT_EQ(state.loadsStarted(), c.loads ? 1 : 0);
        ASSERT_TRUE(test::waitUntil([&] { return state.loadsEnded() == state.loadsStarted(); }));
        // A load that ends with an error leaves the lists as they were.
        EXPECT_TRUE(state.allProjects().empty());
        EXPECT_EQ(state.listRevision(), 0);
    }
}

TEST_F(ProjectListTest, TheSearchIgnoresCaseFollowsTheCountAndAReloadShowsAll) {
    nlohmann::ordered_json user = HomeFixture::ana();
    user["id_rol"] = "2";
    HomeFixture::storeUser(user);
    ProjectPageState state(PageUi::none());
    startAndLoad(state);
    struct Case {
        QString text;
        QStringList expected;
    };
    const Case cases[] = {
        {"EAST", {"east camp"}},
        {"r", {"South Ridge", "North Pit"}},
        {"th p", {"North Pit"}},
        {" north", {}},  // the text is not trimmed
        {"", {"South Ridge", "North Pit", "east camp"}},
    };
    for (const Case& c : cases) {
        state._runFilter(c.text);
        EXPECT_EQ(HomeFixture::names(state.shownProjects()), c.expected) << c.text.toStdString();
        EXPECT_EQ(state.count(), c.expected.size());
    }
    state._runFilter(QStringLiteral("EAST"));
    QCoro::waitFor(state.fnCargarProyectos());
    EXPECT_EQ(state.count(), 3);
    EXPECT_EQ(HomeFixture::names(state.shownProjects()).size(), 3);
}

TEST_F(ProjectListTest, ThePageShowsTheWaitingViewTheCardsAndOpensTheSubProjects) {
    test::NavWindow window;
    auto* page = new ProjectPage;
    window.navigator()->push(page);
    ASSERT_TRUE(test::waitUntil([&] { return page->state()->loadsEnded() == 1; }));
    auto* waiting = page->findChild<QWidget*>("projectsWaitingWidget");
    ASSERT_NE(waiting, nullptr);
    EXPECT_TRUE(waiting->isVisible());  // the copies are -1 until the first tick
    EXPECT_EQ(page->findChild<QLabel*>("projectsWaitingLabel")->text(), "Synchronizing projects and catalogs...");

    BackgroundController::setProjects(0);
    CatalogoController::catalogo = 0;
    page->state()->tick();
    EXPECT_FALSE(waiting->isVisible());
    ASSERT_TRUE(test::waitUntil([&] { return HomeFixture::shown(page, "projectCard").size() == 1; }));
    const auto cards = HomeFixture::shown(page, "projectCard");
    ASSERT_EQ(cards.size(), 1);
    EXPECT_EQ(cards[0]->findChild<QLabel*>("projectNameLabel")->text(), "North Pit");
    EXPECT_EQ(cards[0]->findChild<QLabel*>("projectCompanyLabel")->text(), "Minera Tolvar");
    EXPECT_EQ(cards[0]->findChild<QLabel*>("projectGeneralLeaderLabel")->text(), "M. Gonzalez");
    EXPECT_EQ(cards[0]->findChild<QLabel*>("projectEnvironmentalLeaderLabel")->text(), "S/D");  // blank leader
    EXPECT_EQ(page->findChild<CountLabel*>("projectListCountLabel")->text(), "1 projects.");

    // A search that keeps nothing shows the empty view and the count follows.
    QTest::keyClicks(page->findChild<QLineEdit*>("searchEdit"), "zz");
    auto* empty = page->findChild<ErrorView*>();
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->isVisible());
    EXPECT_EQ(empty->message(), "No result found.");
    EXPECT_EQ(page->findChild<CountLabel*>("projectListCountLabel")->text(), "0 projects.");
    page->findChild<QLineEdit*>("searchEdit")->clear();
    ASSERT_TRUE(test::waitUntil([&] { return HomeFixture::shown(page, "projectCard").size() == 1; }));

    test::tap(HomeFixture::shown(page, "projectCard")[0]);
    ASSERT_EQ(test::routeNames(window.navigator()), QStringList({"homeTestPage", "projectPage", "subProjectPage"}));
    // The tapped card opens its own project: North Pit is project 10.
    auto* subProjects = qobject_cast<SubProjectPage*>(window.navigator()->top());
    ASSERT_NE(subProjects, nullptr);
    EXPECT_EQ(subProjects->state()->projectId(), 10);
}

TEST_F(ProjectListTest, APullThatStartsOnACardReloadsAndOpensNoProject) {
    test::NavWindow window;
    auto* page = new ProjectPage;
    window.navigator()->push(page);
    ASSERT_TRUE(test::waitUntil([&] { return page->state()->loadsEnded() == 1; }));
    BackgroundController::setProjects(0);
    CatalogoController::catalogo = 0;
    page->state()->tick();
    ASSERT_TRUE(test::waitUntil([&] { return HomeFixture::shown(page, "projectCard").size() == 1; }));

    // Pressed on the card's name and pulled down past the top.
    QWidget* card = HomeFixture::shown(page, "projectCard")[0];
    ASSERT_TRUE(test::pullDownWhereShown(card, QPoint(40, 12), RefreshableList::pullThreshold + 20))
        << test::shownAt(card, QPoint(40, 12)).toStdString();
    ASSERT_TRUE(test::waitUntil([&] { return page->state()->loadsEnded() == 2 && !page->list()->isReloading(); }));
    test::settle();
    EXPECT_EQ(test::routeNames(window.navigator()), QStringList({"homeTestPage", "projectPage"}));

    // A plain tap on the card still opens its sub-projects.
    test::tap(HomeFixture::shown(page, "projectCard")[0]);
    EXPECT_EQ(test::routeNames(window.navigator()), QStringList({"homeTestPage", "projectPage", "subProjectPage"}));
}

class ProjectListServerTest : public test::ServerHome {
protected:
    void SetUp() override {
        ServerHome::SetUp();
        HomeFixture::storeUser(HomeFixture::ana());
    }
    test::StatusValuesGuard values_;
    HomeFixture::SlowWatches slow_;
};

TEST_F(ProjectListServerTest, MissingProjectTablesAreFetchedAndCreated) {
    ProjectPageState state(PageUi::none());
    state.start();
    ASSERT_TRUE(test::waitUntil([&] { return state.loadsEnded() == 1; }, 10000));
    const auto asked = requestsTo("sincronizar/obtener_datos_tabla");
    ASSERT_EQ(asked.size(), 3u);
    const char* expected[] = {"tb_projects", "tb_subprojects", "tb_asignedproject"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(asked[i].field("nombre_tabla"), expected[i]);
        EXPECT_TRUE(DBKelmaro().fnExiste(QString::fromLatin1(expected[i]))) << expected[i];
    }
    EXPECT_FALSE(DBKelmaro().fnExiste(QStringLiteral("tb_companies")));  // no test for it
    EXPECT_EQ(state.listRevision(), 1);
    EXPECT_TRUE(state.allProjects().empty());

    // Once they exist, no one is asked for again.
    server().clearRequests();
    QCoro::waitFor(state.fnCargarProyectos());
    EXPECT_TRUE(requestsTo("sincronizar/obtener_datos_tabla").empty());
}

TEST_F(ProjectListServerTest, ARefusedDefinitionLeavesTheTableMissingAndTheListEmpty) {
    server().setAnswer("sincronizar/obtener_datos_tabla", 200, R"({"status":false,"message":"no","data":"","code":1})",
                       "application/json; charset=utf-8", 3);
    ProjectPageState state(PageUi::none());
    state.start();
    ASSERT_TRUE(test::waitUntil([&] { return state.loadsEnded() == 1; }, 10000));
    EXPECT_FALSE(DBKelmaro().fnExiste(QStringLiteral("tb_projects")));
    EXPECT_TRUE(state.allProjects().empty());
    BackgroundController::setProjects(0);
    CatalogoController::catalogo = 0;
    state.tick();
    EXPECT_FALSE(state.isWaiting());
    EXPECT_TRUE(state.shownProjects().empty());
}

TEST_F(ProjectListServerTest, AHostileDefinitionEndsTheLoadWithAnError) {
    test::ExpectedErrors expectedErrors(
        {QStringLiteral("fnCargarProyectos[error]"), QStringLiteral("fnCrearTabla[error]: refused")});
    // The text would drop this table after creating its own.
    ASSERT_TRUE(DBKelmaro().fnCrearTabla(QString::fromStdString(DevServer::createText("tb_collar")), "tb_collar"));
    server().setDefinitionKnob("tb_projects", DevServer::DefinitionKnob::HostileMultiStatement);
    ProjectPageState state(PageUi::none());
    state.start();
    ASSERT_TRUE(test::waitUntil([&] { return state.loadsEnded() == 1; }, 10000));
    EXPECT_FALSE(DBKelmaro().fnExiste(QStringLiteral("tb_projects")));
    EXPECT_EQ(state.listRevision(), 0);                                   // the lists stay as they were
    EXPECT_EQ(requestsTo("sincronizar/obtener_datos_tabla").size(), 1u);  // the load ended there
}

}  // namespace
}  // namespace kelmaro
