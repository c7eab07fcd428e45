// The sync-up page against the server stand-in: the list of collars with pending changes, the
// upload of one collar end to end (sent, wiped, downloaded again), the failures that must delete
// nothing, and the collars that are kept because the wipe would lose a change never sent.
#include "DevServer.h"
#include "controllers/BackgroundController.h"
#include "controllers/DatosBaseController.h"
#include "controllers/PendingEntriesController.h"
#include "controllers/SincronizarController.h"
#include "pages/DashboardPage.h"
#include "pages/DataConfigPage.h"
#include "pages/DataConfigPageState.h"
#include "support/DatabaseSnapshot.h"
#include "support/DbHome.h"
#include "support/ExpectedErrors.h"
#include "support/HomeFixture.h"
#include "support/KitHarness.h"
#include "support/PortLog.h"
#include "support/ServerHome.h"
#include "support/StatusValuesGuard.h"
#include "support/TaskWait.h"
#include "widgets/Alert.h"
#include "widgets/AppBar.h"
#include "widgets/BottomSheet.h"
#include "widgets/ErrorView.h"
#include "widgets/OverlayLoader.h"
#include "widgets/RefreshableList.h"
#include "widgets/SearchBox.h"
#include "widgets/TapCard.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace kelmaro::test {
namespace SyncUpPageCases {

// Long enough for a loaded machine; a wait ends as soon as its condition holds.
constexpr int kWait = 20000;

using Json = nlohmann::ordered_json;

// The table name is quoted, but the condition goes into the SQL as it is, with params bound to its
// question marks in order. COUNT(*) without grouping gives one row even when nothing matches, so
// front() has something to read.
qint64 countWhere(const QString& table, const QString& where, const QVariantList& params = {}) {
    return DbHome::db()
        ->query(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(SqliteDb::quoteIdentifier(table), where), params)
        .front()
        .valueAt(0)
        .toLongLong();
}

// Reads the filtered list in the page's state, not the cards, so it follows the search as well as
// the reloads.
QStringList shownHoleIds(const DataConfigPage* page) {
    QStringList ids;
    for (const auto& entry : page->state()->barrenosFiltrados()) ids << entry.holeId;
    return ids;
}

// Cards share one object name and are told apart by their holeId property. If two carry the same
// HoleId the first one found is returned; null means that the collar has no card.
QWidget* cardOf(const DataConfigPage* page, const QString& holeId) {
    for (QWidget* card : page->findChildren<QWidget*>(QStringLiteral("collarCard"))) {
        if (card->property("holeId").toString() == holeId) return card;
    }
    return nullptr;
}

// Null while the top route is something else, so this serves both as the condition of a wait and
// as the way to the alert.
Alert* topAlert(Navigator* navigator) {
    return qobject_cast<Alert*>(navigator->top());
}

// Each test starts from a database with DH-001 and DH-002 downloaded and nothing pending. A test
// then usually calls logSomeWork() to create changes, openPage() to list them and upload() to send
// one collar, and reads the outcome from the top alert, the tables and the server's record of
// uploads.
class SyncUpPage : public ServerHome {
protected:
    void SetUp() override {
        ServerHome::SetUp();
        // Held in an optional so that it can start after the server's set-up and end before its
        // teardown.
        patient_.emplace();
        // The local tables have to exist before the two downloads below write into them.
        DBKelmaro().fnInitDataBaseLocal();
        // As a sign-in and two collar downloads leave the database.
        finishTask(SincronizarController().fnDescargarYCrearTablaLocal());
        RequestMap collars;
        collars.set(QStringLiteral("DH-001"), true);
        collars.set(QStringLiteral("DH-002"), true);
        finishTask(DatosBaseController().fnDescargaDatos(collars));
        // A fatal failure in SetUp keeps the test body from running. Without both collars the two
        // id queries below would call front() on an empty result.
        ASSERT_EQ(countWhere("tb_collar", "HoleId IN ('DH-001', 'DH-002')"), 2);
        collarId_ = DbHome::db()
                        ->query(QStringLiteral("SELECT id FROM tb_collar WHERE HoleId = 'DH-001'"))
                        .front()
                        .valueAt(0)
                        .toLongLong();
        otherId_ = DbHome::db()
                       ->query(QStringLiteral("SELECT id FROM tb_collar WHERE HoleId = 'DH-002'"))
                       .front()
                       .valueAt(0)
                       .toLongLong();
        // At least two rows, because logSomeWork() edits the first and deletes the second.
        ASSERT_GT(countWhere("tb_lithology", "IdCollar = ?", {collarId_}), 1);
    }

    // Local work on DH-001: one row edited, one deleted, one new; the collar edited too. DH-002
    // gets one new row. Evidence and a viewing-profile assignment for DH-001.
    void logSomeWork() {
        // The changes are written straight to the tables with the status_sync codes the list goes
        // by: 1 is a downloaded row without changes, 2 an edited one and 3 a deleted one.
        auto sqlite = DbHome::db();
        const Rows rows =
            sqlite->query(QStringLiteral("SELECT Id FROM tb_lithology WHERE IdCollar = ? ORDER BY Id"), {collarId_});
        sqlite->exec(
            QStringLiteral("UPDATE tb_lithology SET Geology_Comment = 'relogged', status_sync = 2 WHERE Id = ?"),
            {rows[0].valueAt(0)});
        // A deletion only marks the row: status 0 with code 3. The row has to stay in the table,
        // or there would be nothing left to tell the server about.
        sqlite->exec(QStringLiteral("UPDATE tb_lithology SET status = 0, status_sync = 3 WHERE Id = ?"),
                     {rows[1].valueAt(0)});
        Row added{{"IdCollar", collarId_},
                  {"GeolFrom", 240.0},
                  {"GeolTo", 250.5},
                  {"Geology_Comment", "new at the rig"},
                  {"status", 1}};
        // New rows go through fnInsertarRegistro and not through plain SQL, and the row given to
        // it carries no status_sync. The list must still count it as an insert.
        ASSERT_GT(DBKelmaro().fnInsertarRegistro(QStringLiteral("tb_lithology"), added), 0);
        // This makes the tb_collar row itself pending, which the test with the twin collar builds
        // on.
        sqlite->exec(QStringLiteral("UPDATE tb_collar SET Collar_Comment = 'checked', status_sync = 2 WHERE id = ?"),
                     {collarId_});
        Row other{{"IdCollar", otherId_}, {"GeolFrom", 300.0}, {"GeolTo", 301.0}, {"status", 1}};
        ASSERT_GT(DBKelmaro().fnInsertarRegistro(QStringLiteral("tb_lithology"), other), 0);
        // Evidence is tied to the collar by its HoleId text and not by the local id, so it still
        // matches after the collar is wiped and downloaded again.
        sqlite->insertRow(QStringLiteral("evidencias_local"), Row{{"id", 1},
                                                                  {"holeId", "DH-001"},
                                                                  {"name", ""},
                                                                  {"original_name", "core.jpg"},
                                                                  {"url", "/tmp/core.jpg"},
                                                                  {"status", 1}});
        // Tied to the local id instead, so this row goes with the wipe and stays whenever the
        // collar is kept.
        sqlite->insertRow(QStringLiteral("tb_rel_profile_collars"),
                          Row{{"profileId", 1}, {"collarId", collarId_}, {"userId", 1}, {"status", 1}});
    }

    DataConfigPage* openPage() {
        auto* page = new DataConfigPage;
        window_.navigator()->push(page);
        // firstLoad() starts true and turns false once the first list is in. When this returns,
        // the navigator's depth is 2: the home route and this page.
        EXPECT_TRUE(waitUntil([&] { return !page->state()->firstLoad(); }, kWait));
        return page;
    }

    // Presses the card's actions button and the sheet's upload button.
    void upload(DataConfigPage* page, const QString& holeId) {
        QWidget* card = cardOf(page, holeId);
        // An ASSERT inside a helper leaves only the helper. The calling test goes on and then
        // fails in its own wait for the alert.
        ASSERT_TRUE(card) << holeId.toStdString();
        tap(card->findChild<QToolButton*>(QStringLiteral("actionsButton")));
        // The sheet is a route of its own, so it becomes the navigator's top once it has opened.
        ASSERT_TRUE(waitUntil([&] { return qobject_cast<BottomSheet*>(window_.navigator()->top()); }, kWait));
        auto* sheet = qobject_cast<BottomSheet*>(window_.navigator()->top());
        EXPECT_EQ(sheet->titleLabel()->text(), QStringLiteral("Actions to do '%1'.").arg(holeId));
        // Export is expected to be disabled here, also for a collar that can be uploaded.
        EXPECT_FALSE(sheet->findChild<QPushButton*>(QStringLiteral("exportDeviceButton"))->isEnabled());
        tap(sheet->findChild<QPushButton*>(QStringLiteral("uploadServerButton")));
    }

    void TearDown() override {
        patient_.reset();
        ServerHome::TearDown();
    }

    // Shared by the two tests that keep a collar. Each prepares a different reason for it and then
    // runs the same upload and checks.
    void expectKept();

    std::optional<PatientServerCalls> patient_;
    StatusValuesGuard statuses_;
    // Members are destroyed in reverse order, so the window and the pages in it go before the
    // status guard declared above it.
    NavWindow window_;
    // Local ids, read anew in SetUp for each test. They stop being valid for a collar once it has
    // been wiped and downloaded again.
    qint64 collarId_ = 0;
    qint64 otherId_ = 0;
};

TEST_F(SyncUpPage, ListsPendingCollarsWithTheirCountsAndSearches) {
    auto* page = openPage();
    EXPECT_EQ(page->appBar()->titleLabel()->text(), "SYNC UP");
    EXPECT_EQ(page->appBar()->surface(), AppBar::Surface::transparent);
    // Both collars are in the database, but their rows are unchanged, so neither is listed.
    EXPECT_TRUE(shownHoleIds(page).isEmpty());
    ASSERT_TRUE(page->list()->findChild<ErrorView*>());
    EXPECT_EQ(page->list()->findChild<ErrorView*>()->message(), "No results found.");
    logSomeWork();
    ASSERT_TRUE(page->list()->requestReload());
    ASSERT_TRUE(waitUntil([&] { return shownHoleIds(page).size() == 2; }, kWait));
    EXPECT_EQ(shownHoleIds(page), QStringList({"DH-001", "DH-002"}));

    // The lithology line of DH-001: one new, one edited, one deleted.
    QWidget* card = cardOf(page, "DH-001");
    ASSERT_TRUE(card);
    tap(card->findChild<QToolButton*>(QStringLiteral("expandButton")));
    // The lines of a card share one object name, so the table is recognised by its nombreTabla
    // property.
    QWidget* lithology = nullptr;
    for (QWidget* line : card->findChildren<QWidget*>(QStringLiteral("tableLineWidget"))) {
        if (line->property("nombreTabla") == "tb_lithology") lithology = line;
    }
    ASSERT_TRUE(lithology);
    EXPECT_TRUE(lithology->isVisible());
    EXPECT_EQ(lithology->findChild<QLabel*>(QStringLiteral("tableNameLabel"))->text(), "LITHOLOGY");
    // The three counts match logSomeWork(): the row added at the rig, the one relogged and the one
    // marked as deleted.
    EXPECT_EQ(lithology->findChild<QLabel*>(QStringLiteral("insertCountLabel"))->text(), "1");
    EXPECT_EQ(lithology->findChild<QLabel*>(QStringLiteral("updateCountLabel"))->text(), "1");
    EXPECT_EQ(lithology->findChild<QLabel*>(QStringLiteral("deleteCountLabel"))->text(), "1");

    // Search, in any capitals; a reload keeps the text but shows all collars again.
    QTest::keyClicks(page->searchBox()->lineEdit(), "h-00");
    // Both collars contain "h-00" once capitals are ignored, so 2 is right here; the next search
    // narrows the list to one.
    EXPECT_EQ(shownHoleIds(page).size(), 2);
    page->searchBox()->lineEdit()->clear();
    QTest::keyClicks(page->searchBox()->lineEdit(), "dH-002");
    EXPECT_EQ(shownHoleIds(page), QStringList({"DH-002"}));
    EXPECT_TRUE(page->searchBox()->showsClear());
    ASSERT_TRUE(page->list()->requestReload());
    ASSERT_TRUE(waitUntil([&] { return !page->list()->isReloading(); }, kWait));
    // Two collars although the text still says "dH-002": the reload replaces the filtered list and
    // leaves the search box alone.
    EXPECT_EQ(shownHoleIds(page).size(), 2);
    EXPECT_EQ(page->searchBox()->text(), "dH-002");
    // Twice in a row: every collar once.
    ASSERT_TRUE(page->list()->requestReload());
    ASSERT_TRUE(waitUntil([&] { return !page->list()->isReloading(); }, kWait));
    // The list is replaced and not added to; appending would give 4 here.
    EXPECT_EQ(page->state()->listBarrenos().size(), 2u);
    tap(page->searchBox()->clearButton());
    EXPECT_TRUE(page->searchBox()->text().isEmpty());
    // Clearing the box has to end the filter state too, not just empty the text.
    EXPECT_FALSE(page->state()->filtering());

    // The back arrow closes the page.
    tap(page->appBar()->backButton());
    EXPECT_TRUE(waitUntil([&] { return window_.navigator()->depth() == 1; }, kWait));
}

TEST_F(SyncUpPage, AnUploadSendsTheCollarWipesItAndTheDownloadBringsItBack) {
    logSomeWork();
    auto* page = openPage();
    // The page has read its list before the update below changes a comment. An upload built from
    // that older list would carry "new at the rig" and fail the comparison with the expected
    // entry.
    ASSERT_EQ(shownHoleIds(page), QStringList({"DH-001", "DH-002"}));
    // What the upload must carry: the collar's rows as they are when it starts.
    DbHome::db()->exec(QStringLiteral(
        "UPDATE tb_lithology SET Geology_Comment = 'after the list' WHERE Geology_Comment = 'new at the rig'"));
    // Built with the same controller functions, before the upload wipes the rows. The comparison
    // below therefore checks when the rows are read and that they arrive whole, not how they are
    // turned into JSON.
    const Json expected =
        PendingEntriesController::arregloDatosSincro(PendingEntriesController().fnEntradaDe("DH-001"));
    // Makes sure that the expected entry holds the late change; otherwise the comparison could
    // pass with old data on both sides.
    ASSERT_NE(expected.dump().find("after the list"), std::string::npos);

    // The log has to listen before the upload starts, or a trigger sent early would be missed.
    // Clearing the requests leaves this upload as the single one to count.
    PortLog trigger(BackgroundController::receivePortDatosBase());
    server().clearRequests();
    upload(page, "DH-001");
    ASSERT_TRUE(waitUntil([&] { return topAlert(window_.navigator()) != nullptr; }, kWait));
    Alert* alert = topAlert(window_.navigator());
    EXPECT_EQ(alert->alertKind(), AlertKind::Info);
    EXPECT_EQ(alert->title(), "Synchronization");
    EXPECT_EQ(alert->text(), "Synchronization successful");
    EXPECT_FALSE(OverlayLoader::of(page)->isLoaderShown());

    // The server got exactly that entry.
    ASSERT_EQ(server().uploads().size(), 1u);
    // An ordered_json keeps its keys in insertion order and compares them in that order, so a
    // field in another place counts as a difference.
    EXPECT_EQ(server().uploads()[0], expected);
    // Wiped locally, evidence kept; the other collar still pending and listed.
    EXPECT_EQ(countWhere("tb_collar", "HoleId = 'DH-001'"), 0);
    EXPECT_EQ(countWhere("tb_lithology", "IdCollar = ?", {collarId_}), 0);
    EXPECT_EQ(countWhere("tb_rel_profile_collars", "collarId = ?", {collarId_}), 0);
    EXPECT_EQ(countWhere("evidencias_local", "holeId = 'DH-001'"), 1);
    // No reload is requested before this check: the page takes the uploaded collar off its list by
    // itself.
    EXPECT_EQ(shownHoleIds(page), QStringList({"DH-002"}));
    EXPECT_FALSE(page->state()->syncing());
    // The button is hidden while an upload runs, so it must be back by now.
    EXPECT_TRUE(page->floatingButton()->isVisible());
    tap(alert->confirmButton());

    // The base-data trigger asked for the collar; its download brings it back with code 1.
    ASSERT_TRUE(waitUntil([&] { return trigger.size() == 1; }, kWait));
    const RequestMap asked = trigger.messages[0].value<RequestMap>();
    EXPECT_EQ(asked, (RequestMap{{QStringLiteral("DH-001"), true}}));
    // The test runs the download itself, with the map taken from the message, so it waits for this
    // task and not for a background one.
    finishTask(DatosBaseController().fnDescargaDatos(asked));
    EXPECT_EQ(countWhere("tb_collar", "HoleId = 'DH-001' AND status_sync = 1"), 1);
    // The id is read again, since the collar was inserted anew and may have another one than
    // collarId_.
    const qint64 back = DbHome::db()
                            ->query(QStringLiteral("SELECT id FROM tb_collar WHERE HoleId = 'DH-001'"))
                            .front()
                            .valueAt(0)
                            .toLongLong();
    // This count is also 0 when no rows came back at all. The next two lines close that gap by
    // finding the new and the edited row under the new id.
    EXPECT_EQ(countWhere("tb_lithology", "IdCollar = ? AND status_sync <> 1", {back}), 0);
    EXPECT_EQ(countWhere("tb_lithology", "IdCollar = ? AND Geology_Comment = 'after the list'", {back}), 1);
    EXPECT_EQ(countWhere("tb_lithology", "IdCollar = ? AND Geology_Comment = 'relogged'", {back}), 1);
    ASSERT_TRUE(page->list()->requestReload());
    ASSERT_TRUE(waitUntil([&] { return !page->list()->isReloading(); }, kWait));
    // A downloaded collar has code 1 throughout, so it is not pending and DH-002 stays alone in
    // the list.
    EXPECT_EQ(shownHoleIds(page), QStringList({"DH-002"}));
}

TEST_F(SyncUpPage, AFailedUploadShowsItsMessageDeletesNothingAndLeavesThePageUsable) {
    // The text is the start of the message nlohmann::json gives for malformed input, which the
    // case with an answer that is not JSON leads to.
    test::ExpectedErrors expectedErrors(QStringLiteral("[json.exception.parse_error"));
    logSomeWork();
    struct Case {
        const char* name;
        std::function<void(DevServer&)> fault;
    };
    // The first case comes with HTTP 200 and says in its body alone that it failed, so checking
    // the HTTP status would take it for a success. The others fail in the HTTP status, in time or
    // in the format of the answer.
    const Case cases[] = {
        {"status false",
         [](DevServer& s) {
             s.setAnswer("sincronizar/subir_datos_sincro", 200,
                         R"({"status":false,"message":"HoleId already exists","data":null,"code":422})");
         }},
        {"HTTP 500", [](DevServer& s) { s.setFailure("sincronizar/subir_datos_sincro", 'c'); }},
        {"time-out", [](DevServer& s) { s.setFailure("sincronizar/subir_datos_sincro", 'g', 1, 30000); }},
        {"an answer that is not JSON", [](DevServer& s) { s.setFailure("sincronizar/subir_datos_sincro", 'e'); }},
    };
    // One page goes through all the cases, so each failure also has to leave it ready for the next
    // upload.
    auto* page = openPage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole database is compared, not just the collar, so a partial wipe or a changed sync
        // code would show as well.
        const QStringList before = databaseSnapshot();
        c.fault(server());
        upload(page, "DH-001");
        ASSERT_TRUE(waitUntil([&] { return topAlert(window_.navigator()) != nullptr; }, kWait));
        Alert* alert = topAlert(window_.navigator());
        EXPECT_EQ(alert->alertKind(), AlertKind::Error);
        EXPECT_FALSE(alert->text().isEmpty());
        // Here the server gives the message and the alert must pass it on unchanged. For the other
        // cases it is enough that the text isn't empty.
        if (std::string(c.name) == "status false") {
            EXPECT_EQ(alert->text(), "HoleId already exists");
        }
        EXPECT_EQ(databaseSnapshot(), before);
        EXPECT_FALSE(OverlayLoader::of(page)->isLoaderShown());
        EXPECT_FALSE(page->state()->syncing());
        EXPECT_EQ(shownHoleIds(page), QStringList({"DH-001", "DH-002"}));
        tap(alert->confirmButton());
        // Depth 2 means that the alert has closed. If it were still on top, the next case's wait
        // would find this old alert and end at once.
        ASSERT_TRUE(waitUntil([&] { return window_.navigator()->depth() == 2; }, kWait));
        EXPECT_TRUE(page->list()->requestReload());
        ASSERT_TRUE(waitUntil([&] { return !page->list()->isReloading(); }, kWait));
        // Takes the fault away so that it can't reach into the next case.
        server().clearFailures();
    }
}

// A pending row the request did not hold keeps the collar and all its rows.
void SyncUpPage::expectKept() {
    auto* page = openPage();
    // Taken over all collars, so the pending row of DH-002 is included; an unchanged total means
    // that neither collar lost a change.
    const qint64 pendingBefore = countWhere("tb_lithology", "status_sync BETWEEN 2 AND 6");
    server().clearRequests();
    upload(page, "DH-001");
    ASSERT_TRUE(waitUntil([&] { return topAlert(window_.navigator()) != nullptr; }, kWait));
    Alert* alert = topAlert(window_.navigator());
    // A warning and not an error: the upload did arrive, as the count of 1 below shows, and only
    // the local wipe was held back.
    EXPECT_EQ(alert->alertKind(), AlertKind::Warning);
    EXPECT_EQ(alert->title(), "Synchronization");
    EXPECT_TRUE(alert->text().contains("kept on this device")) << alert->text().toStdString();
    EXPECT_EQ(server().uploads().size(), 1u);
    // At least 1 and not exactly 1, because the twin test has two collars with this HoleId.
    EXPECT_GE(countWhere("tb_collar", "HoleId = 'DH-001'"), 1);
    EXPECT_EQ(countWhere("tb_lithology", "status_sync BETWEEN 2 AND 6"), pendingBefore);
    // The profile assignment has to stay too: the collar is either wiped with all its rows or not
    // at all.
    EXPECT_EQ(countWhere("tb_rel_profile_collars", "collarId = ?", {collarId_}), 1);
    EXPECT_FALSE(page->state()->syncing());
    EXPECT_FALSE(OverlayLoader::of(page)->isLoaderShown());
    EXPECT_TRUE(shownHoleIds(page).contains("DH-001"));
}

TEST_F(SyncUpPage, ACollarWithRowsOfAnUnregisteredTableIsKept) {
    ExpectedErrors expectedErrors(QStringLiteral("fnSinronizarBarrenos[error]: DH-001 kept"));
    logSomeWork();
    // Without its entry in this table, tb_lithology is left out of what is uploaded, while its
    // changed rows are still pending. Wiping the collar would lose them.
    DbHome::db()->exec(QStringLiteral("DELETE FROM tb_sincronizacion_local_app WHERE nombre_tabla = 'tb_lithology'"));
    expectKept();
}

TEST_F(SyncUpPage, ACollarWithATwinOfTheSameHoleIdIsKept) {
    ExpectedErrors expectedErrors(QStringLiteral("fnSinronizarBarrenos[error]: DH-001 kept"));
    logSomeWork();
    // Downloaded, not changed itself: listed through the first collar's pending tb_collar row, and
    // last, so its entry is the one sent, without the first collar's logging rows.
    DbHome::db()->insertRow(QStringLiteral("tb_collar"),
                            Row{{"id", 9001}, {"HoleId", "DH-001"}, {"status", 1}, {"candado", 0}, {"status_sync", 1}});
    expectKept();
    // Neither of the two may go, although the entry that was sent belongs to just one of them.
    EXPECT_EQ(countWhere("tb_collar", "HoleId = 'DH-001'"), 2);
}

TEST_F(SyncUpPage, APullWhileUploadingDoesNothing) {
    logSomeWork();
    auto* page = openPage();
    // Holds the answer back so that the state in the middle of the upload can be observed; without
    // a delay it could be over before the checks.
    server().setDelay("sincronizar/subir_datos_sincro", 600);
    upload(page, "DH-001");
    ASSERT_TRUE(waitUntil([&] { return page->state()->syncing(); }, kWait));
    EXPECT_TRUE(OverlayLoader::of(page)->isLoaderShown());
    EXPECT_FALSE(page->floatingButton()->isVisible());
    // The false return is the point: a reload that started now would read the tables while the
    // upload may still wipe them.
    EXPECT_FALSE(page->list()->requestReload());
    ASSERT_TRUE(waitUntil([&] { return topAlert(window_.navigator()) != nullptr; }, kWait));
    server().setDelay("sincronizar/subir_datos_sincro", 0);
    // Still one upload, so the refused pull did not send the collar a second time.
    EXPECT_EQ(server().uploads().size(), 1u);
}

TEST_F(SyncUpPage, TheDashboardReadsTheListWithoutAPage) {
    logSomeWork();
    // Without a page there is nobody to start the first load, so the caller has to ask for the
    // list itself.
    DataConfigPageState state(PageUi::none());
    EXPECT_TRUE(state.firstLoad());
    // syncing() is true from the start, before an upload was asked for, so true alone does not
    // mean that one is running.
    EXPECT_TRUE(state.syncing());
    std::vector<BarrenoPendiente> answer;
    // The pointers are passed as parameters on purpose: a coroutine copies its parameters into its
    // frame, while captures live in the lambda object, which is gone at the end of this statement.
    // A capture would dangle after the first suspension.
    auto task = [](DataConfigPageState* s, std::vector<BarrenoPendiente>* out) -> QCoro::Task<> {
        *out = co_await s->fnObtenerListaBarrenosSincronizar();
    }(&state, &answer);
    // The task writes into answer when it ends, so the size is waited for before the two entries
    // are read.
    ASSERT_TRUE(waitUntil([&] { return answer.size() == 2; }, kWait));
    EXPECT_EQ(answer[0].holeId, "DH-001");
    EXPECT_EQ(answer[1].holeId, "DH-002");
}

TEST_F(SyncUpPage, TheDashboardListsTheCollarsWaitingForUpload) {
    // The user is stored before the dashboard is built, so that the page already finds one.
    HomeFixture::storeUser(HomeFixture::ana());
    logSomeWork();
    auto* page = new DashboardPage([](EnumPages) {});
    window_.navigator()->push(page);
    // Looks the labels up anew on each call, since the dashboard fills its list after it is shown,
    // and skips the hidden ones.
    const auto holes = [page] {
        QStringList shown;
        for (const QLabel* label : page->findChildren<QLabel*>(QStringLiteral("holeLabel")))
            if (label->isVisible()) shown << label->text();
        return shown;
    };
    ASSERT_TRUE(waitUntil([&] { return holes().size() == 2; }, kWait)) << holes().join(' ').toStdString();
    EXPECT_EQ(holes(), QStringList({"Hole: DH-001.", "Hole: DH-002."}));
}

TEST_F(SyncUpPage, APullThatStartsOnACardReloadsAndOpensNoTables) {
    logSomeWork();
    DataConfigPage* page = openPage();
    // The size alone is not enough: a first load still in progress could end later and be counted
    // by the spy as the pull's.
    ASSERT_TRUE(waitUntil([&] { return shownHoleIds(page).size() == 2 && !page->list()->isReloading(); }, kWait));
    QSignalSpy finished(page->list(), &RefreshableList::reloadFinished);

    // Pressed on the first card's HoleId and pulled down past the top.
    QWidget* card = cardOf(page, "DH-001");
    ASSERT_TRUE(card);
    // Half the card's width across and 14 pixels down, which is where the title lies.
    const QPoint onTitle(card->width() / 2, 14);
    ASSERT_TRUE(pullDownWhereShown(card, onTitle, RefreshableList::pullThreshold + 20))
        << shownAt(card, onTitle).toStdString();
    ASSERT_TRUE(waitUntil([&] { return finished.size() == 1; }, kWait));
    test::settle();
    // Looked up again, because the reload may have replaced the card and left the old pointer
    // dangling.
    card = cardOf(page, "DH-001");
    ASSERT_TRUE(card);
    EXPECT_FALSE(card->findChild<QWidget*>(QStringLiteral("collarTablesWidget"))->isVisible()) << "the pull opened it";
    // Depth 2 is the home route and this page; an opened actions sheet would make it 3.
    EXPECT_EQ(window_.navigator()->depth(), 2) << "the pull opened the actions";

    // A plain tap on the card still opens its tables.
    tap(card);
    EXPECT_TRUE(card->findChild<QWidget*>(QStringLiteral("collarTablesWidget"))->isVisible());
}

TEST_F(SyncUpPage, ACardTakesTheFocusByNameAndItsTablesOpenWithEnterOrSpace) {
    logSomeWork();
    DataConfigPage* page = openPage();
    ASSERT_TRUE(waitUntil([&] { return shownHoleIds(page).size() == 2; }, kWait));
    // The cast checks that the card is a TapCard, which the accessible name and the keyboard
    // handling are tested on.
    auto* card = qobject_cast<TapCard*>(cardOf(page, "DH-001"));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->accessibleName(), "DH-001");
    auto* tables = card->findChild<QWidget*>(QStringLiteral("collarTablesWidget"));
    ASSERT_FALSE(tables->isVisible());
    QWidget* other = cardOf(page, "DH-002");
    // Kept for both directions: the next card must move below this position when the tables open
    // and return to exactly it when they close.
    const int otherTop = other->y();
    card->setFocus(Qt::TabFocusReason);
    // The key goes to whichever widget has the focus and not straight to the card, so the test
    // fails if the card did not take it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(tables->isVisible());
    // The arrow button has to follow the tables when the keyboard opens them, not only when it is
    // pressed itself.
    EXPECT_TRUE(card->findChild<QToolButton*>(QStringLiteral("expandButton"))->isChecked());
    EXPECT_TRUE(waitUntil([&] { return other->y() > otherTop; })) << "the open card pushes the next one down";
    // Sent without setting the focus again, so opening the tables must not have taken it away from
    // the card.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_FALSE(tables->isVisible());
    // The layout moves the cards when events are processed, so the position is waited for, while
    // the tables' visibility above is checked at once.
    EXPECT_TRUE(waitUntil([&] { return other->y() == otherTop; })) << other->y();
}

}  // namespace
}  // namespace kelmaro::test
