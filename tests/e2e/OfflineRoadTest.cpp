// Work at the rig without a connection, across a restart of the program: the geologist signs in
// while the server answers, loses the connection, creates a collar and logs rows in drilling,
// geology, sampling and geotechnical tabs, quits and starts again (the stored token opens the
// shell), finds every row in its tab's list, and uploads them once the server answers again. The
// title bar's connection sign follows the connection worker's own checks all along.
#include "DevServer.h"
#include "controllers/BackgroundController.h"
#include "controllers/CatalogoController.h"
#include "pages/CollarPage.h"
#include "pages/CollarPageState.h"
#include "pages/DataConfigPage.h"
#include "pages/HomePage.h"
#include "pages/MyApp.h"
#include "pages/partials/EstatusConexionPage.h"
#include "support/AppRoad.h"
#include "support/DbHome.h"
#include "support/ExpectedErrors.h"
#include "support/FakeNetwork.h"
#include "support/KitHarness.h"
#include "support/PortLog.h"
#include "support/RoadChecks.h"
#include "support/RoadRecipes.h"
#include "tabs/TabView.h"
#include "widgets/DataTable.h"
#include "widgets/DataTableModel.h"
#include "widgets/Navigator.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <algorithm>
#include <map>

namespace kelmaro::test {
namespace OfflineRoadCases {

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;

const QString kHole = QStringLiteral("DDH-RIG-7");

// The collar's own form, then a tab of each group: drilling, geology, sampling, geotechnics.
std::vector<RoadRecipe> offlineRecipes() {
    const QStringList names{"Collar", "DownholeSurveys", "Lithology", "Sample", "GeotechCoreRun"};
    std::vector<RoadRecipe> chosen;
    for (const QString& name : names) {
        const auto& all = RoadRecipes::newCollar();
        const auto found =
            std::find_if(all.begin(), all.end(), [&](const RoadRecipe& r) { return name == QLatin1String(r.name); });
        if (found != all.end()) chosen.push_back(*found);
    }
    EXPECT_EQ(chosen.size(), static_cast<size_t>(names.size()));
    return chosen;
}

class OfflineRoad : public AppRoad {
protected:
    void SetUp() override {
        // The panel polls the status values on its own timer, here quickened.
        savedPoll_ = EstatusConexionPageState::pollInterval();
        EstatusConexionPageState::setPollInterval(10ms);
        AppRoad::SetUp();
    }
    void TearDown() override {
        AppRoad::TearDown();
        EstatusConexionPageState::setPollInterval(savedPoll_);
    }

    // The machine loses its network: the server is out of reach and host look-ups fail.
    void goOffline() {
        network_.answer(FakeNetwork::Answer::failure);
        stopServer();
    }
    void goOnline() {
        startServer();
        network_.answer(FakeNetwork::Answer::addresses);
    }

    // The word under the connection sign of the status panel in the widget.
    static QString connectionWord(const QWidget* holder) {
        auto* panel = holder ? holder->findChild<EstatusConexionPage*>() : nullptr;
        auto* sign = panel ? panel->findChild<QWidget*>(QStringLiteral("conexionSign")) : nullptr;
        auto* word = sign ? sign->findChild<QLabel*>(QStringLiteral("signWordLabel")) : nullptr;
        return word ? word->text() : QString();
    }
    // The one in the home shell's title bar.
    QString shellConnectionWord() const {
        return connectionWord(shell() ? shell()->findChild<QWidget*>(QStringLiteral("homeAppBar")) : nullptr);
    }
    bool shellShows(const QString& word) const {
        return waitUntil([&] { return shellConnectionWord() == word; }, kWait);
    }

    static qint64 localCollarId() {
        const Rows rows = DbHome::db()->query(QStringLiteral("SELECT id FROM tb_collar WHERE HoleId = ?"), {kHole});
        return rows.size() == 1 ? rows[0].valueAt(0).toLongLong() : 0;
    }

    // Its resolver answers every look-up from the moment the fixture is made, before the
    // application starts its connection worker.
    FakeNetwork network_;

private:
    std::chrono::milliseconds savedPoll_{};
};

TEST_F(OfflineRoad, WorkLoggedWithoutAConnectionSurvivesARestartAndUploadsOnceTheServerAnswers) {
    test::ExpectedErrors expectedErrors(QStringLiteral("Conexión: false"));
    const std::vector<RoadRecipe> recipes = offlineRecipes();
    ASSERT_FALSE(HasFatalFailure());

    // Signed in while the server answers: the title bar says so.
    signIn();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(shellShows(QStringLiteral("Connected")));

    // The connection goes; the worker's next checks turn the sign.
    goOffline();
    ASSERT_TRUE(shellShows(QStringLiteral("Disconnected")));

    // A new collar of Area 1 with the Default profile, and a row in each tab, stored as pending.
    openOptions();
    ASSERT_FALSE(HasFatalFailure());
    newCollar(kHole);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(openWithProfile(QStringLiteral("Default profile")), nullptr);
    const qint64 collarId = localCollarId();
    ASSERT_GT(collarId, 0);
    std::map<QString, qint64> ids;
    for (const RoadRecipe& r : recipes) {
        SCOPED_TRACE(r.name);
        logRow(r);
        ASSERT_FALSE(HasFatalFailure());
        const std::optional<Row> logged = RoadChecks::loggedRow(r, collarId);
        ASSERT_TRUE(logged);
        if (!r.collarColumn.isEmpty()) ids[r.table] = logged->value(QStringLiteral("Id")).toLongLong();
    }

    // Quit, and start again without a connection: the stored token opens the shell, whose
    // connection worker reports no connection.
    stopApp();
    PortLog reports(BackgroundController::receivePortConexion());
    startApp();
    ASSERT_TRUE(waitUntil([&] { return shell() != nullptr && shell()->isVisible(); }, kWait));
    EXPECT_EQ(routes(), QStringList({"initPage", "homePage"}));
    EXPECT_EQ(form(), nullptr);
    ASSERT_TRUE(waitUntil([&] { return reports.size() >= 1; }, kWait));
    EXPECT_FALSE(reports.messages.last().toBool());
    ASSERT_TRUE(shellShows(QStringLiteral("Disconnected")));
    // The catalogs download cannot run; the stored projects show all the same.
    ASSERT_TRUE(waitUntil([] { return CatalogoController::catalogo == 2; }, kWait));
    ASSERT_TRUE(waitUntil(
        [&] {
            const auto cards = shell()->findChildren<QWidget*>(QStringLiteral("projectCard"));
            return std::any_of(cards.begin(), cards.end(), [](const QWidget* c) { return c->isVisible(); });
        },
        kWait));
    EXPECT_TRUE(saveScreenshot(&app(), QStringLiteral("offline_road_restarted_without_connection")));

    // Every row is listed in its tab; the collar opens with the profile it was given.
    openOptions();
    ASSERT_FALSE(HasFatalFailure());
    openLocalCollar(kHole);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(waitForTop(QStringLiteral("collarPage")));
    ASSERT_TRUE(waitUntil([this] { return collarPage()->state()->isLoaded(); }, kWait));
    EXPECT_EQ(collarPage()->state()->collarDepth(), RoadRecipes::kCollarDepth);
    for (const RoadRecipe& r : recipes) {
        if (r.collarColumn.isEmpty()) continue;
        SCOPED_TRACE(r.name);
        TabView* tab = pickTab(r.label);
        ASSERT_NE(tab, nullptr);
        ASSERT_EQ(listedRows(), 1);
        EXPECT_EQ(tab->table()->model()->rowAt(0).key.toLongLong(), ids[r.table]);
    }

    // The server answers again: the sign turns, and SYNC UP sends the collar with every row.
    goOnline();
    ASSERT_TRUE(shellShows(QStringLiteral("Connected")));
    DataConfigPage* syncUp = openSyncUp();
    ASSERT_NE(syncUp, nullptr);
    EXPECT_EQ(connectionWord(syncUp), QStringLiteral("Connected"));
    EXPECT_TRUE(saveScreenshot(&app(), QStringLiteral("offline_road_sync_up_connected")));
    uploadCollarWell(kHole);
    ASSERT_FALSE(HasFatalFailure());

    ASSERT_EQ(server().uploads().size(), 1u);
    const Json payload = server().uploads()[0];
    const qint64 serverCollar = RoadChecks::serverCollarId(server().serverRows("tb_collar"), kHole);
    ASSERT_GT(serverCollar, 0) << "the stand-in stores no " << kHole.toStdString();
    for (const RoadRecipe& r : recipes) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(RoadChecks::sentAndStored(r, payload, kHole, server(), serverCollar), QString());
        // The rows sent are the ones logged before the restart, by their own ids.
        const std::vector<Json> sent = RoadChecks::uploaded(payload, kHole, r.table);
        if (!r.collarColumn.isEmpty() && sent.size() == 1) {
            EXPECT_EQ(sent[0]["Id"], Json(ids[r.table]));
        }
    }

    // The upload asks for the collar again: it comes back from the server with nothing pending.
    ASSERT_TRUE(waitUntil(
        [] {
            const Rows rows =
                DbHome::db()->query(QStringLiteral("SELECT status_sync FROM tb_collar WHERE HoleId = ?"), {kHole});
            return rows.size() == 1 && rows[0].valueAt(0).toLongLong() == 1 && BackgroundController::datosBase == 0;
        },
        kWait));
    for (const RoadRecipe& r : recipes) {
        SCOPED_TRACE(r.name);
        const Rows rows = RoadChecks::localRows(r, serverCollar);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(1));
    }
}

}  // namespace
}  // namespace kelmaro::test
