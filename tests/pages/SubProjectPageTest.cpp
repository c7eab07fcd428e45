// The sub-project list: its load, search and count, and the route a tapped card opens.
#include "pages/OptionsCollarPage.h"
#include "pages/SubProjectPage.h"
#include "pages/SubProjectPageState.h"
#include "pages/partials/CountLabel.h"
#include "support/DatabaseError.h"
#include "support/HomeFixture.h"
#include "support/KitHarness.h"
#include "support/StandInSchema.h"
#include "support/TempHome.h"
#include "widgets/AppBar.h"
#include "widgets/ElidedLabel.h"
#include "widgets/ErrorView.h"
#include "widgets/Navigator.h"
#include "widgets/RefreshableList.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace kelmaro {
namespace SubProjectPageCases {

using test::HomeFixture;

// The tests rely on the seeded data: project 10 has the sub-projects "Area 1", "Zone B" and "area
// 3", in that order, and project 12 has none. Changing the seed changes the expected counts, names
// and ids below.
class SubProjectListTest : public test::TempHome {
protected:
    void SetUp() override {
        TempHome::SetUp();
        HomeFixture::seedProjects();
    }
};

TEST_F(SubProjectListTest, LoadsInDatabaseOrderWhateverTheStatusAndFilters) {
    // PageUi::none() lets the state run without a page, so loading and filtering are checked here
    // without widgets.
    SubProjectPageState state(10, PageUi::none());
    const auto answered = state.fnCargarSubProyectos();
    // A sort that ignores capitals would put "area 3" before "Zone B"; the expected order rules
    // that out.
    EXPECT_EQ(HomeFixture::names(answered), QStringList({"Area 1", "Zone B", "area 3"}));
    EXPECT_EQ(HomeFixture::names(state.shownSubProjects()), QStringList({"Area 1", "Zone B", "area 3"}));
    EXPECT_EQ(state.count(), 3);
    struct Case {
        QString text;
        QStringList expected;
    };
    // "AREA" matches in either case, "e b" matches inside "Zone B" across the space, "x" matches
    // nothing and the empty text brings all three back. Each search starts from the full list: "e
    // b" finds "Zone B" although "AREA" had just removed it.
    const Case cases[] = {
        {"AREA", {"Area 1", "area 3"}}, {"e b", {"Zone B"}}, {"x", {}}, {"", {"Area 1", "Zone B", "area 3"}}};
    for (const Case& c : cases) {
        state._runFilter(c.text);
        EXPECT_EQ(HomeFixture::names(state.shownSubProjects()), c.expected) << c.text.toStdString();
        // The count follows the filtered list, not the loaded one, for example 2 after "AREA".
        EXPECT_EQ(state.count(), c.expected.size());
    }
    SubProjectPageState none(12, PageUi::none());
    EXPECT_TRUE(none.fnCargarSubProyectos().empty());
    EXPECT_EQ(none.count(), 0);
}

TEST_F(SubProjectListTest, AFailedLoadKeepsTheListsAsTheyWere) {
    SubProjectPageState state(10, PageUi::none());
    state.fnCargarSubProyectos();
    // The first load has filled the lists; with the table gone, the second one fails in its query.
    test::StandInSchema::drop("tb_subprojects");
    EXPECT_THROW(state.fnCargarSubProyectos(), DatabaseError);
    // Still 3, so the old lists may be replaced only once the query has succeeded. Clearing them
    // before it would leave 0 here.
    EXPECT_EQ(state.count(), 3);
    EXPECT_EQ(state.allSubProjects().size(), 3u);
}

TEST_F(SubProjectListTest, ThePageListsSearchesReloadsAndOpensTheCollarOptions) {
    test::NavWindow window;
    auto* page = new SubProjectPage(10);
    window.navigator()->push(page);
    // The page fills after the push, so the cards are waited for rather than read at once.
    ASSERT_TRUE(test::waitUntil([&] { return HomeFixture::shown(page, "subProjectCard").size() == 3; }));
    EXPECT_EQ(page->findChild<QLabel*>("appBarTitleLabel")->text(), "Sub Project List.");
    EXPECT_EQ(page->findChild<CountLabel*>("subProjectListCountLabel")->text(), "3 subprojects.");
    const auto cards = HomeFixture::shown(page, "subProjectCard");
    EXPECT_EQ(cards[1]->findChild<QLabel*>("subProjectNameLabel")->text(), "Zone B");
    EXPECT_EQ(cards[1]->findChild<ElidedLabel*>("subProjectProjectLabel")->text(), "North Pit");
    EXPECT_EQ(cards[1]->findChild<QLabel*>("subProjectCaptionLabel")->text(), "Proyecto");

    // The search keeps its text over a reload, which shows every sub-project again.
    auto* search = page->findChild<QLineEdit*>("searchEdit");
    QTest::keyClicks(search, "zone");
    EXPECT_TRUE(test::waitUntil([&] { return HomeFixture::shown(page, "subProjectCard").size() == 1; }));
    // The label keeps the plural for one result, so "1 subprojects." is the expected text.
    EXPECT_EQ(page->findChild<CountLabel*>("subProjectListCountLabel")->text(), "1 subprojects.");
    ASSERT_TRUE(page->list()->requestReload());
    // Three cards beside the text "zone" mean that a reload does not apply the search again.
    ASSERT_TRUE(test::waitUntil([&] { return HomeFixture::shown(page, "subProjectCard").size() == 3; }));
    EXPECT_EQ(search->text(), "zone");

    // A tap opens the collar options with the sub-project id, the project id and 0.
    test::tap(HomeFixture::shown(page, "subProjectCard")[2]);
    // Index 2 is the third card, "area 3". The names run from the bottom of the navigator's stack
    // to its top.
    ASSERT_EQ(test::routeNames(window.navigator()),
              QStringList({"homeTestPage", "subProjectPage", "optionsCollarPage"}));
    auto* options = qobject_cast<OptionsCollarPage*>(window.navigator()->top());
    ASSERT_NE(options, nullptr);
    // 102 comes from the tapped card, 10 from the project the page was built with.
    EXPECT_EQ(options->subProjectId(), 102);
    EXPECT_EQ(options->projectId(), 10);

    // Each back arrow closes its own page.
    window.navigator()->pop();
    ASSERT_TRUE(test::waitUntil([&] { return window.navigator()->depth() == 2; }));
    // The button is looked up inside this page, so it is the list's own arrow and not that of the
    // collar options.
    test::tap(page->findChild<QToolButton*>("backButton"));
    ASSERT_TRUE(test::waitUntil([&] { return window.navigator()->depth() == 1; }));
}

TEST_F(SubProjectListTest, APullThatStartsOnACardReloadsAndOpensNoSubProject) {
    test::NavWindow window;
    auto* page = new SubProjectPage(10);
    window.navigator()->push(page);
    ASSERT_TRUE(test::waitUntil([&] { return HomeFixture::shown(page, "subProjectCard").size() == 3; }));
    // The first load must be over before the spy starts, or its end could be counted as that of
    // the pull.
    ASSERT_TRUE(test::waitUntil([&] { return !page->list()->isReloading(); }));
    QSignalSpy finished(page->list(), &RefreshableList::reloadFinished);

    // Pressed on the first card's name and pulled down past the top.
    QWidget* card = HomeFixture::shown(page, "subProjectCard")[0];
    // 20 beyond the threshold, so that the drag counts as a pull and not as a short movement.
    ASSERT_TRUE(test::pullDownWhereShown(card, QPoint(40, 12), RefreshableList::pullThreshold + 20))
        << test::shownAt(card, QPoint(40, 12)).toStdString();
    ASSERT_TRUE(test::waitUntil([&] { return finished.size() == 1; }));
    // Gives a wrongly accepted tap time to open its page before the routes are compared.
    test::settle();
    EXPECT_EQ(test::routeNames(window.navigator()), QStringList({"homeTestPage", "subProjectPage"}));
    ASSERT_EQ(HomeFixture::shown(page, "subProjectCard").size(), 3);

    // A plain tap on a card still opens the collar options.
    test::tap(HomeFixture::shown(page, "subProjectCard")[0]);
    EXPECT_EQ(test::routeNames(window.navigator()),
              QStringList({"homeTestPage", "subProjectPage", "optionsCollarPage"}));
}

TEST_F(SubProjectListTest, AProjectWithoutSubProjectsShowsNoResult) {
    test::NavWindow window;
    auto* page = new SubProjectPage(12);
    window.navigator()->push(page);
    ASSERT_TRUE(
        test::waitUntil([&] { return page->findChild<ErrorView*>() && page->findChild<ErrorView*>()->isVisible(); }));
    EXPECT_EQ(page->findChild<ErrorView*>()->message(), "No result found.");
    EXPECT_EQ(page->findChild<ErrorView*>()->title(), "");
    EXPECT_EQ(page->findChild<CountLabel*>("subProjectListCountLabel")->text(), "0 subprojects.");
}

}  // namespace
}  // namespace kelmaro
