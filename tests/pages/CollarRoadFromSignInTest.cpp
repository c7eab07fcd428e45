// The collar road through the running application from sign-in, only through its widgets: the
// project, the sub-project, the collar options; a server collar imported (it leaves the server
// list for the local one), opened with the Default profile and logged in its lithology tab; then
// a viewing profile made in the settings' editor and a new collar opened with it, whose chooser
// offers that profile's tabs alone.
#include "pages/CollarListPage.h"
#include "pages/CollarPage.h"
#include "pages/CollarPageState.h"
#include "support/AppRoad.h"
#include "support/DbHome.h"
#include "support/KitHarness.h"
#include "support/RoadRecipes.h"
#include "tabs/TabView.h"
#include "widgets/Route.h"
#include "widgets/SearchableSelect.h"

#include <gtest/gtest.h>
#include <QFrame>

namespace kelmaro::test {
namespace CollarRoadFromSignInCases {

class CollarRoadFromSignIn : public AppRoad {
protected:
    // The HoleIds of the collar list on top, once it shows its cards.
    QStringList listedHoles() {
        auto* list = top()->findChild<CollarListPage*>();
        QStringList holes;
        if (!list) return holes;
        waitUntil([&] { return !list->cards().isEmpty(); }, kWait);
        for (QFrame* card : list->cards()) holes << card->accessibleName();
        return holes;
    }
    static QStringList chooserLabels(const CollarPage* page) {
        QStringList labels;
        for (const PickListItem& item : page->tabSelect()->items()) labels << item.label;
        return labels;
    }
};

TEST_F(CollarRoadFromSignIn, ImportLogThenANewCollarWithAProfileFromTheEditor) {
    openOptions();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(routes(), QStringList({"homePage", "subProjectPage", "optionsCollarPage"}));

    // "Search / Import": DH-002 comes down and leaves the server list for the local one.
    importCollar(QStringLiteral("DH-002"));
    ASSERT_FALSE(HasFatalFailure());
    tapNamed(QStringLiteral("serverCollarsCard"));
    ASSERT_TRUE(waitForTop(QStringLiteral("serverCollarPage")));
    const QStringList server = listedHoles();
    EXPECT_TRUE(server.contains(QStringLiteral("DH-001"))) << server.join(' ').toStdString();
    EXPECT_FALSE(server.contains(QStringLiteral("DH-002"))) << server.join(' ').toStdString();
    backTo(QStringLiteral("optionsCollarPage"));
    tapNamed(QStringLiteral("localCollarsCard"));
    ASSERT_TRUE(waitForTop(QStringLiteral("localCollarPage")));
    EXPECT_EQ(listedHoles(), QStringList({"DH-002"}));
    backTo(QStringLiteral("optionsCollarPage"));

    // "Update / Continue": DH-002 with the Default profile, and a lithology interval logged.
    openLocalCollar(QStringLiteral("DH-002"));
    ASSERT_FALSE(HasFatalFailure());
    CollarPage* page = openWithProfile(QStringLiteral("Default profile"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->state()->holeName(), QStringLiteral("DH-002"));
    EXPECT_EQ(page->state()->collarDepth(), 180.0);
    EXPECT_EQ(chooserLabels(page).size(), 15);
    const RoadRecipe* lithology = nullptr;
    for (const RoadRecipe& r : RoadRecipes::newCollar()) {
        if (r.table == QLatin1String("tb_lithology")) lithology = &r;
    }
    ASSERT_NE(lithology, nullptr);
    TabView* tab = pickTab(lithology->label);
    ASSERT_NE(tab, nullptr);
    act(lithology->acts);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(press(lithology->button));
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(alertTitle() + QStringLiteral(": ") + alertText(), QStringLiteral("Success!: ") + lithology->savedText);
    confirmAlert();
    const Rows stored = DbHome::db()->query(
        QStringLiteral("SELECT * FROM tb_lithology WHERE IdCollar = 501 AND status_sync = 4"));
    ASSERT_EQ(stored.size(), 1u);
    for (const auto& [column, value] : lithology->values)
        EXPECT_EQ(stored[0].value(column), value) << column.toStdString();
    EXPECT_EQ(listedRows(), 1);
    // The save refreshed the page, which kept the view.
    EXPECT_EQ(shownTab(), tab);

    // A profile of three tabs made in the editor, and a new collar opened with it.
    makeProfile(QStringLiteral("Lithology and minerals"),
                {{QStringLiteral("tb_lithology"), {QStringLiteral("Lith1Spec")}},
                 {QStringLiteral("tb_alterationmins"), {QStringLiteral("AltMineral2")}},
                 {QStringLiteral("tb_mineralisation"), {QStringLiteral("Mineral1"), QStringLiteral("Mineral3")}}});
    ASSERT_FALSE(HasFatalFailure());
    page = openNewCollar(QStringLiteral("DDH-NEW"), QStringLiteral("Lithology and minerals"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->state()->holeName(), QStringLiteral("DDH-NEW"));
    EXPECT_EQ(chooserLabels(page), QStringList({"LITHOLOGY", "ALTERATIONMINS", "MINERALISATION"}));
    EXPECT_EQ(offeredWhereShown(nav(), page->tabSelect()), chooserLabels(page));
    EXPECT_EQ(routes(), QStringList({"homePage", "subProjectPage", "optionsCollarPage", "collarPage"}));
}

}  // namespace
}  // namespace kelmaro::test
