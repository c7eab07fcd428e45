// Renders the core runs, core log and lost core tabs on the demo collar DH-001 to PNG under
// <build>/screenshots for a person to look at, each with its rows and with an alert, and the
// collar page of DH-001 with its chooser open on the fifteen tabs. Each file must be written and
// show more than one colour.

#include "controllers/DBKelmaro.h"
#include "pages/CollarPage.h"
#include "support/CollarPageHost.h"
#include "support/ProfileRows.h"
#include "support/TabHost.h"
#include "tabs/LoggingTabStates.h"
#include "tabs/TabViews.h"
#include "widgets/ChoiceDialog.h"
#include "widgets/Navigator.h"
#include "widgets/Route.h"
#include "widgets/SearchableSelect.h"

#include <gtest/gtest.h>
#include <QListView>

namespace kelmaro::test {
namespace GeotechScreenshotsCases {

// Pictures the three geotechnical tabs with their rows and an alert, and the collar page with its
// tab chooser open. Each tab test loads the collar, grants the columns of its table, builds the
// tab and types into the form, in that order. The chooser has a separate fixture because it needs
// the whole collar page rather than a single tab, and its dialog is enlarged before the picture so
// that no line is scrolled out of view.
class GeotechScreenshots : public TabHost {
protected:
    void SetUp() override {
        TabHost::SetUp();
        // Runs after the base has prepared its part and before any test loads a collar.
        DBKelmaro().fnInitDataBaseLocal();
    }
    void shot(const QString& name) { EXPECT_TRUE(saveScreenshot(window().window(), name)) << name.toStdString(); }
};

TEST_F(GeotechScreenshots, CoreRuns) {
    const QString table = QStringLiteral("tb_geotechcorerun");
    loadCollar(kCollar,
               {QStringLiteral("cat_lithspec"), QStringLiteral("cat_rock_strength"), QStringLiteral("cat_hardness"),
                QStringLiteral("cat_alterationgrade"), QStringLiteral("cat_weathering")},
               {table});
    ProfileRows::grant(kCollar, table,
                       {"RQDraw", "Recoveryraw", "RECOVERY", "RQD", "Lith1Spec", "Longest_Piece", "Rock_Strength",
                        "Hardness", "AlterationGrade", "Weathering", "Comment"});
    show(new Geotech1CoreRunsTab(CollarContext{kCollar, 250.5, {}, {}}, [](bool) {}));
    type(QStringLiteral("geolToEdit"), QStringLiteral("42"));
    type(QStringLiteral("recoveryrawEdit"), QStringLiteral("2.7"));
    type(QStringLiteral("rQDrawEdit"), QStringLiteral("2.1"));
    shot(QStringLiteral("core-runs-rows"));
    // The raw RQD goes from 2.1, below the recovery of 2.7, to 3.5, above it. No button is
    // pressed, so typing alone has to raise the alert.
    type(QStringLiteral("rQDrawEdit"), QStringLiteral("3.5"));
    ASSERT_NE(topAlert(), nullptr);
    shot(QStringLiteral("core-runs-alert"));
}

TEST_F(GeotechScreenshots, CoreLog) {
    const QString table = QStringLiteral("tb_geotechcorelog");
    loadCollar(kCollar,
               {QStringLiteral("cat_structype"), QStringLiteral("cat_roughness"), QStringLiteral("cat_cementtype"),
                QStringLiteral("cat_weathering"), QStringLiteral("cat_alterationgrade"), QStringLiteral("cat_hardness"),
                QStringLiteral("cat_rock_strength")},
               {table});
    ProfileRows::grant(
        kCollar, table,
        {"JoinSets", "Type", "Opening", "Roughness", "CementType", "Location", "Alteration_Grade", "Weathering",
         "Rock_Strength", "Hardness", "Number_Structures", "Alpha", "Beta", "JCS", "Comments"});
    show(new GeotechCoreLogTab(CollarContext{kCollar, 250.5, {}, {}}, [](bool) {}));
    ASSERT_TRUE(choose(QStringLiteral("roughnessSelect"), QStringLiteral("Rough")));
    shot(QStringLiteral("core-log-rows"));
    // The ends are in order and both lie below the 250.5 in the context, so neither a reversed
    // interval nor the hole's length explains the alert.
    type(QStringLiteral("geolFromEdit"), QStringLiteral("34"));
    type(QStringLiteral("geolToEdit"), QStringLiteral("38"));
    press(QStringLiteral("addRowButton"));
    ASSERT_NE(topAlert(), nullptr);
    shot(QStringLiteral("core-log-alert"));
}

TEST_F(GeotechScreenshots, LostCore) {
    const QString table = QStringLiteral("tb_lostcore");
    // This tab is given no catalogues, only the rows of its table.
    loadCollar(kCollar, {}, {table});
    ProfileRows::grant(kCollar, table, {"LostFrom", "LostTo", "LostCoreComments"});
    show(new GeoTechLostCoreTab(CollarContext{kCollar, 250.5, {}, {}}, [](bool) {}));
    // Only the end is typed before the first picture; the start follows after it, making the
    // interval 37 to 38.
    type(QStringLiteral("geolToEdit"), QStringLiteral("38"));
    shot(QStringLiteral("lost-core-rows"));
    type(QStringLiteral("geolFromEdit"), QStringLiteral("37"));
    press(QStringLiteral("addRowButton"));
    ASSERT_NE(topAlert(), nullptr);
    shot(QStringLiteral("lost-core-alert"));
}

class CollarChooserScreenshot : public CollarPageHost {};

TEST_F(CollarChooserScreenshot, TheChooserListsTheFifteenTabs) {
    openCollar();
    tap(page_->tabSelect());
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<ChoiceDialog*>(navigator()->top()) != nullptr; }));
    auto* dialog = qobject_cast<ChoiceDialog*>(navigator()->top());
    // Compared with the shared constant, so a tab added there has to appear in the chooser too.
    EXPECT_EQ(dialog->shownItems().size(), LoggingTabStates::size);
    // Room for every line at once, so that one picture shows the fifteen.
    window().window()->resize(1024, 1000);
    QListView* list = dialog->listView();
    // Takes the first row's height for all of them and adds the frame's two edges: fifteen rows of
    // 30 pixels with a 1 pixel frame need 452. The list must already hold a row for the hint to be
    // usable.
    list->setMinimumHeight(list->sizeHintForRow(0) * static_cast<int>(LoggingTabStates::size) + 2 * list->frameWidth());
    dialog->updateGeometry();
    QCoreApplication::processEvents();
    // Qt ignores a resize to the same size, so one extra pixel of height forces a resize event,
    // and with it a new layout that honours the list's larger minimum.
    navigator()->top()->resize(navigator()->top()->size() + QSize(0, 1));
    // Lets the new layout and the repaint happen before the window is saved.
    QCoreApplication::processEvents();
    EXPECT_TRUE(saveScreenshot(window().window(), QStringLiteral("collar-page-fifteen-tabs")));
}

}  // namespace
}  // namespace kelmaro::test
