// The road of a new collar through the whole application against the stand-in, as a geologist
// takes it: sign in; the project and sub-project; a new collar opened with the Default profile;
// a valid row in every one of the fifteen tabs; the dashboard lists the collar as pending; the
// sync-up page uploads it; the stand-in stores every row; the collar comes back from the server
// with code 1 and its rows show in each tab.

#include "DevServer.h"
#include "pages/CollarPage.h"
#include "pages/CollarPageState.h"
#include "support/AppRoad.h"
#include "support/DbHome.h"
#include "support/KitHarness.h"
#include "support/RoadChecks.h"
#include "support/RoadRecipes.h"
#include "tabs/LoggingTabStates.h"
#include "tabs/TabView.h"
#include "widgets/Alert.h"

#include <gtest/gtest.h>
#include <QLineEdit>

namespace kelmaro::test {
namespace NewCollarRoadCases {

using Json = nlohmann::ordered_json;

const QString kHole = QStringLiteral("DDH-ROAD-1");

class NewCollarRoad : public AppRoad {
protected:
    static qint64 localCollarId() {
        const Rows rows = DbHome::db()->query(QStringLiteral("SELECT id FROM tb_collar WHERE HoleId = ?"), {kHole});
        return rows.size() == 1 ? rows[0].valueAt(0).toLongLong() : 0;
    }
};

TEST_F(NewCollarRoad, EveryTabLoggedUploadedAndBackFromTheServer) {
    // Sign in, the project and the sub-project, a new collar with the Default profile.
    CollarPage* page = openNewCollar(kHole, QStringLiteral("Default profile"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->state()->holeName(), kHole);
    ASSERT_EQ(page->state()->chooserItems().size(), LoggingTabStates::size);
    const qint64 collarId = localCollarId();
    ASSERT_GT(collarId, 0);

    // A valid row in every tab: the collar tab's own form first, then one row in each list.
    for (const RoadRecipe& r : RoadRecipes::newCollar()) {
        SCOPED_TRACE(r.name);
        logRow(r);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(RoadChecks::loggedRow(r, collarId));
        if (!r.collarColumn.isEmpty()) {
            EXPECT_EQ(listedRows(), 1);
        }
    }

    // The dashboard lists the collar as waiting for upload.
    openMenuEntry(QStringLiteral("dashboardEntryButton"));
    ASSERT_TRUE(waitUntil([this] { return dashboardPending().contains(QStringLiteral("Hole: ") + kHole + '.'); },
                          kWait))
        << dashboardPending().join(' ').toStdString();

    // SYNC UP: the collar's upload through the page.
    server().clearRequests();
    syncUp(kHole);
    ASSERT_FALSE(HasFatalFailure());
    // Nothing of it waits for upload any more: the page lists no collar.
    ASSERT_TRUE(waitUntil([this] { return top()->findChildren<QWidget*>(QStringLiteral("collarCard")).isEmpty(); }));

    // The stand-in received every row in one request and stores each under the new collar.
    ASSERT_EQ(server().uploads().size(), 1u);
    const Json payload = server().uploads()[0];
    const qint64 serverCollar = RoadChecks::serverCollarId(server().serverRows("tb_collar"), kHole);
    ASSERT_GT(serverCollar, 0) << "the stand-in stores no " << kHole.toStdString();
    for (const RoadRecipe& r : RoadRecipes::newCollar()) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(RoadChecks::sentAndStored(r, payload, kHole, server(), serverCollar), QString());
    }

    // The collar comes back from the server by itself: downloaded again, code 1 everywhere.
    ASSERT_TRUE(waitForDownloaded(kHole));
    const qint64 backId = localCollarId();
    EXPECT_EQ(backId, serverCollar);
    for (const RoadRecipe& r : RoadRecipes::newCollar()) {
        SCOPED_TRACE(r.name);
        const Rows rows = RoadChecks::localRows(r, backId);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(RoadChecks::mismatch(r, rows[0]), QString());
        EXPECT_EQ(rows[0].value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(1));
    }

    // Opened again (it asks for a profile once more), every tab shows its row.
    openOptions();
    ASSERT_FALSE(HasFatalFailure());
    openLocalCollar(kHole);
    ASSERT_FALSE(HasFatalFailure());
    page = openWithProfile(QStringLiteral("Default profile"));
    ASSERT_NE(page, nullptr);
    for (const RoadRecipe& r : RoadRecipes::newCollar()) {
        SCOPED_TRACE(r.name);
        TabView* tab = pickTab(r.label);
        ASSERT_NE(tab, nullptr);
        if (r.collarColumn.isEmpty()) {
            EXPECT_EQ(tab->findChild<QLineEdit*>(QStringLiteral("depthEdit"))->text(), QStringLiteral("200.0"));
        } else {
            EXPECT_EQ(listedRows(), 1);
        }
    }
}

}  // namespace
}  // namespace kelmaro::test
