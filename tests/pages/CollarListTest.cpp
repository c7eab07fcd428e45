// The local and server collar lists through their real widgets, on a database built by a real
// sign-in against the stand-in: which collars each lists, the search, the download and the
// delete with their alerts, console lines and status values.
#include "controllers/BackgroundController.h"
#include "controllers/DatosBaseController.h"
#include "models/CollarModel.h"
#include "pages/CollarListPage.h"
#include "pages/CollarListPageState.h"
#include "pages/CollarOpener.h"
#include "pages/ListedCollar.h"
#include "pages/ServerCollarPage.h"
#include "support/CollarHome.h"
#include "support/ConsoleCapture.h"
#include "support/DbHome.h"
#include "support/ExpectedErrors.h"
#include "support/KitHarness.h"
#include "widgets/Alert.h"
#include "widgets/ErrorView.h"
#include "widgets/LazyCardColumn.h"
#include "widgets/Navigator.h"
#include "widgets/RefreshableList.h"
#include "widgets/SearchBox.h"
#include "widgets/SearchCtrlWidget.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QThreadPool>
#include <QToolButton>

namespace kelmaro::test {
namespace CollarListCases {

const std::string kListPath = "sincronizar/collars_x_usuario_and_subproject";

class CollarList : public CollarHome {
protected:
    // Opens "Update / Continue" or "Search / Import" and waits until its first load ended.
    CollarListPage* openList(bool server) {
        openOptions();
        // Counted before the tap, so a test can open the list several times and still wait for the
        // new request.
        const int loads = static_cast<int>(requestsTo(kListPath).size());
        tapNamed(server ? QStringLiteral("serverCollarsCard") : QStringLiteral("localCollarsCard"));
        EXPECT_TRUE(waitForTop(server ? QStringLiteral("serverCollarPage") : QStringLiteral("localCollarPage")));
        auto* list = navigator()->top()->findChild<CollarListPage*>();
        // The local list and an unconnected server list are not expected to send a request, so
        // waiting for one there would run into the timeout. The wait ends when the request
        // arrives, so tests that need server cards wait for those themselves.
        if (server && BackgroundController::conexion == 1) {
            EXPECT_TRUE(waitUntil([&] { return static_cast<int>(requestsTo(kListPath).size()) > loads; }));
        }
        settle();
        return list;
    }

    // Lets the load answer reach the list.
    static void settle() {
        // Handling one event can post another, so a single pass might stop before the list is
        // filled.
        for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
        QTest::qWait(1);
    }

    // Gives the HoleIds of the cards in the order the list holds them, which lets one comparison
    // check both content and order.
    static QStringList shown(const CollarListPage* list) {
        QStringList out;
        for (const QFrame* card : list->cards()) out << card->accessibleName();
        return out;
    }

    // Matches the HoleId exactly, so "ddh-2" does not find DDH-2. Callers use the result at once,
    // so the card has to be on the list by then.
    static QFrame* card(const CollarListPage* list, const QString& holeId) {
        for (QFrame* c : list->cards()) {
            if (c->accessibleName() == holeId) return c;
        }
        ADD_FAILURE() << "no card " << holeId.toStdString();
        return nullptr;
    }

    static bool showsNoResult(const CollarListPage* list) {
        // The message alone is not enough: a list that shows it beside leftover cards counts as
        // wrong.
        auto* empty = list->findChild<ErrorView*>(QStringLiteral("noCollarsView"));
        return empty && empty->message() == QStringLiteral("No result found.") && list->cards().isEmpty();
    }

    // The stand-in's next answers to the collar list: one collar per HoleId, in order.
    void answerCollars(const QString& holeIds) {
        // The HoleIds go into the JSON as they are, so they must hold no comma, quote or
        // backslash. For "DDH-3,DDH-4" the ids are 901 and 902 and the campaigns "C-DDH-3" and
        // "C-DDH-4", which gives the search a second text to match.
        std::string data;
        int id = 900;
        for (const QString& holeId : holeIds.split(',')) {
            if (!data.empty()) data += ",";
            const std::string h = holeId.toStdString();
            data += R"({"id":")" + std::to_string(++id) + R"(","HoleId":")" + h +
                    R"(","projectName":"Project North","subProjectName":"Area 1","campaignName":"C-)" + h + "\"}";
        }
        server().setAnswer(kListPath, 200, R"({"status":true,"message":"","data":[)" + data + "]}",
                           "application/json; charset=utf-8", 5);
    }
};

TEST_F(CollarList, TheServerListKeepsOnlyCollarsWhoseHoleIdMatchesNoLocalOneExactly) {
    addLocalCollar(QStringLiteral("DDH-1"));
    addLocalCollar(QStringLiteral("DDH-2"));
    addLocalCollar(QStringLiteral("DDH-9"), 101);  // another sub-project's collar does not count
    answerCollars("DDH-1,ddh-2,DDH-3,DDH-9");

    CollarListPage* list = openList(true);
    ASSERT_TRUE(waitUntil([&] { return !list->cards().isEmpty(); }));
    // Of the four sent, DDH-1 alone is dropped. "ddh-2" differs from the local DDH-2 in case, and
    // DDH-9 is held under sub-project 101 while this list is for 100.
    EXPECT_EQ(shown(list), QStringList({"ddh-2", "DDH-3", "DDH-9"}));
    const auto asked = requestsTo(kListPath);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].field("sub_proyecto_id"), "100");
    // Each server card downloads; none opens a collar.
    for (QFrame* c : list->cards())
        EXPECT_NE(c->findChild<QToolButton*>(QStringLiteral("downloadCollarButton")), nullptr);
    tap(card(list, QStringLiteral("DDH-3")));
    ASSERT_NE(topAlert(), nullptr);
    EXPECT_EQ(topAlert()->alertKind(), AlertKind::Info);
    EXPECT_EQ(alertTitle(), QStringLiteral("Info!"));
    EXPECT_EQ(alertText(), QStringLiteral("Download is required before accessing a collar."));
    pressAlertConfirm();
    EXPECT_EQ(routes().last(), QStringLiteral("serverCollarPage"));

    // The local list: the sub-project's collars, newest first, each with its delete button.
    navigator()->pop();
    // The second pop leaves the options page as well, because openList starts by opening it again.
    navigator()->pop();
    list = openList(false);
    // DDH-2 was added last and so comes first; DDH-9 is missing because it belongs to sub-project
    // 101.
    EXPECT_EQ(shown(list), QStringList({"DDH-2", "DDH-1"}));
    EXPECT_NE(card(list, QStringLiteral("DDH-1"))->findChild<QToolButton*>(QStringLiteral("deleteCollarButton")),
              nullptr);
    EXPECT_EQ(card(list, QStringLiteral("DDH-1"))->findChild<QLabel*>(QStringLiteral("projectNameLabel"))->text(),
              QStringLiteral("Project North"));
}

TEST_F(CollarList, WithoutAConnectionOrWithARefusalTheServerListIsEmpty) {
    struct Case {
        const char* name;
        int conexion;
        char fault;
        // How many requests the list should send: none without a connection, one when the server
        // turns it down. The empty view looks the same in all three cases, so this count tells
        // them apart.
        size_t requests;
    };
    const Case cases[] = {{"not connected", 0, 0, 0}, {"refused", 1, 'a', 1}, {"server error", 1, 'c', 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        while (navigator()->depth() > 2) navigator()->pop();
        // Cleared for each case, so the count at the end is the case's own and not a running
        // total.
        server().clearRequests();
        if (c.fault) server().setFailure(kListPath, c.fault);
        // Set before openList, which reads it to decide whether to wait for a request.
        BackgroundController::conexion = c.conexion;
        CollarListPage* list = openList(true);
        EXPECT_TRUE(showsNoResult(list));
        EXPECT_EQ(requestsTo(kListPath).size(), c.requests);
    }
}

TEST_F(CollarList, AnAnswerThatCannotBeReadEndsTheLoadAndKeepsTheShownList) {
    // A good answer comes first, so that there is a shown list for the failed reloads to keep.
    answerCollars("DDH-3");
    CollarListPage* list = openList(true);
    ASSERT_TRUE(waitUntil([&] { return list->cards().size() == 1; }));
    struct Case {
        const char* name;
        std::string body;
    };
    // Both bodies are well-formed JSON with a true status, so what cannot be read is the data
    // itself: an id of "x1" in one, an object in place of the list in the other.
    const Case cases[] = {
        {"id not a whole number", R"({"status":true,"message":"","data":[{"id":"x1","HoleId":"DDH-4"}]})"},
        {"data not a list", R"({"status":true,"message":"","data":{"HoleId":"DDH-4"}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server().setAnswer(kListPath, 200, c.body);
        // A new capture for each case, so the error line of the first case cannot satisfy the wait
        // of the second.
        ConsoleCapture console;
        ExpectedErrors expectedErrors(QStringLiteral("fnCargarBarrenos[error]"));
        ASSERT_TRUE(list->list()->requestReload());
        ASSERT_TRUE(waitUntil([&] { return console.contains(QStringLiteral("fnCargarBarrenos[error]: ")); }));
        // Neither DDH-4 nor an empty list may show: the answer is dropped as a whole and the
        // earlier card stays.
        EXPECT_EQ(shown(list), QStringList({"DDH-3"}));
    }
}

TEST_F(CollarList, TheSearchKeepsHoleIdsAndCampaignsThatHoldTheTextInAnyCase) {
    answerCollars("DDH-10,DDH-20,RC-7");
    CollarListPage* list = openList(true);
    ASSERT_TRUE(waitUntil([&] { return list->cards().size() == 3; }));
    QLineEdit* box = list->searchBox()->lineEdit();
    struct Case {
        const char* typed;
        QStringList expected;
    };
    // "0" finds DDH-10 and DDH-20 but not RC-7, so the text may stand anywhere in the HoleId, not
    // just at its start.
    const Case cases[] = {
        {"ddh", {"DDH-10", "DDH-20"}},
        {"0", {"DDH-10", "DDH-20"}},
        {"c-rc", {"RC-7"}},  // campaign "C-RC-7"
        {"XYZ", {}},
        {"", {"DDH-10", "DDH-20", "RC-7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        box->clear();
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        // Typing an empty text sends no key at all, so the filter is run directly for this case.
        if (QString::fromLatin1(c.typed).isEmpty()) list->state()->_runFilter(QString());
        QCoreApplication::processEvents();
        EXPECT_EQ(shown(list), c.expected);
        EXPECT_EQ(showsNoResult(list), c.expected.isEmpty());
    }
    // A reload shows the whole list again; the text left in the box is not applied.
    QTest::keyClicks(box, QStringLiteral("RC"));
    // One card is left before the reload, so the wait for three can be met only by a list that is
    // whole again.
    ASSERT_EQ(shown(list), QStringList({"RC-7"}));
    ASSERT_TRUE(list->list()->requestReload());
    ASSERT_TRUE(waitUntil([&] { return list->cards().size() == 3; }));
    EXPECT_EQ(box->text(), QStringLiteral("RC"));
}

TEST_F(CollarList, ADownloadMovesTheCollarToTheLocalListOrSaysItFailed) {
    // These two cover both cases, but only the clash is expected to log the errors they name.
    test::ExpectedErrors expectedFailures(QStringLiteral("Termio no."));
    ExpectedErrors expectedErrors(QStringLiteral("fnDescargaDatos[error]: DH-CLASH"));
    struct Case {
        const char* holeId;
        bool clash;  // a collar made here took the server collar's id
        bool stored;
    };
    // DH-CLASH runs first and leaves DH-HERE in the table, so the good download of DH-002 also
    // shows that a failed one does not block the next.
    const Case cases[] = {{"DH-CLASH", true, false}, {"DH-002", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.holeId);
        while (navigator()->depth() > 2) navigator()->pop();
        if (c.clash) {
            // DH-HERE takes id 1 under another HoleId, so DH-CLASH still counts as not held and
            // stays on the server list, and the conflict comes up only when it is stored.
            DbHome::db()->exec(
                QStringLiteral("INSERT INTO tb_collar (id, HoleId, project, subproject, status, "
                               "status_sync) VALUES (1, 'DH-HERE', 10, 100, 1, 4)"));
        }
        // Starts at 1, so that both results, 0 for a stored collar and 2 for a failed one, show as
        // a change.
        BackgroundController::datosBase = 1;
        CollarListPage* list = openList(true);
        ASSERT_TRUE(waitUntil([&] { return !list->cards().isEmpty(); }));
        const QString holeId = QString::fromLatin1(c.holeId);
        // Taken after the first load has shown its cards, so a later difference is due to the
        // download alone.
        const int loadsBefore = static_cast<int>(requestsTo(kListPath).size());
        ConsoleCapture console;

        tap(card(list, holeId)->findChild<QToolButton*>(QStringLiteral("downloadCollarButton")));
        // Both conditions are needed: the alert must be up and the overlay gone before the result
        // is read. The longer limit leaves time for the download and the storing.
        ASSERT_TRUE(waitUntil([&] { return topAlert() != nullptr && !overlayShown(); }, 15000));

        EXPECT_EQ(alertTitle(), QStringLiteral("Download."));
        EXPECT_EQ(BackgroundController::datosBase, c.stored ? 0 : 2);
        EXPECT_EQ(DbHome::db()->query(QStringLiteral("SELECT 1 FROM tb_collar WHERE HoleId = ?"), {holeId}).size(),
                  c.stored ? 1u : 0u);
        if (c.stored) {
            EXPECT_EQ(topAlert()->alertKind(), AlertKind::Success);
            EXPECT_EQ(alertText(), QStringLiteral("The hole discharged correctly."));
            EXPECT_TRUE(console.contains(QStringLiteral("Termio si.")));
            // The list was loaded again: the collar left it.
            EXPECT_EQ(static_cast<int>(requestsTo(kListPath).size()), loadsBefore + 1);
            EXPECT_FALSE(shown(list).contains(holeId));
        } else {
            EXPECT_EQ(topAlert()->alertKind(), AlertKind::Warning);
            EXPECT_EQ(alertText(), QStringLiteral("An error occurred while unloading the hole."));
            EXPECT_TRUE(console.contains(QStringLiteral("Termio no.")));
            EXPECT_EQ(static_cast<int>(requestsTo(kListPath).size()), loadsBefore);  // not reloaded
            EXPECT_TRUE(shown(list).contains(holeId));
        }
        pressAlertConfirm();
        if (c.stored) {
            navigator()->pop();
            navigator()->pop();
            // The collar is looked up in a newly opened local list, which has to have read it from
            // the database.
            EXPECT_TRUE(openList(false)->state()->isLocal(holeId));
        }
    }
}

TEST_F(CollarList, DeletingALocalCollarTakesItsRowsAndProfileAndKeepsItsEvidence) {
    BackgroundController::conexion = 0;
    // A real download fills the collar's logging tables, so the wipe has rows to take in more than
    // one of them.
    ASSERT_TRUE(QCoro::waitFor(DatosBaseController().fnDescargaDatos(RequestMap{{"DH-001", true}})));
    const qint64 id = DbHome::db()
                          ->query(QStringLiteral("SELECT id FROM tb_collar WHERE HoleId = 'DH-001'"))[0]
                          .valueAt(0)
                          .toLongLong();
    ASSERT_TRUE(CollarModel().fnAsignadoPerfilTab(1, id, userId()));
    DbHome::db()->exec(QStringLiteral("UPDATE tb_lithology SET status_sync = 5 WHERE IdCollar = ?"), {id});  // pending
    // The evidence is tied to the collar by its HoleId and not by its id, and it must still be
    // there after the collar is gone.
    DbHome::db()->exec(
        QStringLiteral("INSERT INTO evidencias_local (id, holeId, name, original_name, url, status) "
                       "VALUES (1, 'DH-001', '', 'a.jpg', '/x/a.jpg', 1)"));
    // A second collar shows that the delete is limited to the one that was pressed. It was added
    // last, so it stands first in the list.
    addLocalCollar(QStringLiteral("DH-KEEP"));
    // Without rows at the start, the zero counts at the end would prove nothing.
    ASSERT_GT(DbHome::count(QStringLiteral("tb_lithology")), 0);
    CollarListPage* list = openList(false);
    ASSERT_EQ(shown(list), QStringList({"DH-KEEP", "DH-001"}));

    // A tap beside the question deletes nothing.
    tap(card(list, QStringLiteral("DH-001"))->findChild<QToolButton*>(QStringLiteral("deleteCollarButton")));
    ASSERT_NE(topAlert(), nullptr);
    EXPECT_EQ(alertText(), QStringLiteral("Are you sure you want to delete it?."));
    EXPECT_EQ(topAlert()->alertKind(), AlertKind::Warning);
    // The question has no Cancel button, so a tap beside it is the way out that is tried here.
    EXPECT_FALSE(topAlert()->showsCancel());
    tapBarrier();
    EXPECT_EQ(topAlert(), nullptr);
    EXPECT_EQ(DbHome::count(QStringLiteral("tb_collar")), 2);

    // "Ok" wipes the collar whatever its rows' codes, then closes the question.
    ConsoleCapture console;
    tap(card(list, QStringLiteral("DH-001"))->findChild<QToolButton*>(QStringLiteral("deleteCollarButton")));
    pressAlertConfirm();
    // The question is itself the top alert, so the wait ends once it has closed, with no other
    // alert in its place and the overlay hidden.
    ASSERT_TRUE(waitUntil([&] { return topAlert() == nullptr && !overlayShown(); }));
    EXPECT_TRUE(console.contains(QStringLiteral("Termio si.")));
    EXPECT_EQ(shown(list), QStringList({"DH-KEEP"}));
    EXPECT_EQ(DbHome::count(QStringLiteral("tb_collar")), 1);
    // Whole tables are counted, which works because DH-KEEP adds no rows to these; a count above
    // zero means that something of DH-001 was left.
    for (const char* table :
         {"tb_lithology", "tb_sample", "tb_geotechcorelog", "tb_lostcore", "tb_rel_profile_collars"}) {
        EXPECT_EQ(DbHome::count(QString::fromLatin1(table)), 0) << table;
    }
    EXPECT_EQ(DbHome::count(QStringLiteral("evidencias_local")), 1);
}

TEST_F(CollarList, AWipeThatFailsHidesTheOverlayClosesTheQuestionAndSaysSo) {
    addLocalCollar(QStringLiteral("DDH-1"));
    // A logging table without the collar column makes the wipe fail; it changes nothing.
    DbHome::db()->exec(QStringLiteral("DROP TABLE tb_sample"));
    // The table has to exist again: the wipe should fail on the missing column, and not because
    // the table is gone.
    DbHome::db()->exec(QStringLiteral("CREATE TABLE tb_sample (Id INTEGER PRIMARY KEY)"));
    CollarListPage* list = openList(false);
    ConsoleCapture console;
    ExpectedErrors expectedErrors(QStringLiteral("fnLimpiarTablasCollar[error]"));
    tap(card(list, QStringLiteral("DDH-1"))->findChild<QToolButton*>(QStringLiteral("deleteCollarButton")));
    pressAlertConfirm();
    // Waits for the kind and not just for an alert, since the delete question is already one and
    // would end the wait too early.
    ASSERT_TRUE(waitUntil([&] { return topAlert() && topAlert()->alertKind() == AlertKind::Error; }));
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ(alertText(), QStringLiteral("An error occurred while deleting the hole."));
    // The error alert stands directly on the list page, which proves that the question was closed
    // and not merely covered.
    EXPECT_EQ(routes(),
              QStringList({"homeTestPage", "homePage", "optionsCollarPage", "localCollarPage", "errorAlert"}));
    EXPECT_TRUE(console.contains(QStringLiteral("fnLimpiarTablasCollar[error]: ")));
    pressAlertConfirm();
    EXPECT_EQ(shown(list), QStringList({"DDH-1"}));
    // The collar's own row is still there, so a wipe that fails in one table leaves nothing half
    // deleted.
    EXPECT_EQ(DbHome::count(QStringLiteral("tb_collar")), 1);
}

TEST_F(CollarList, AReloadWhileTheFirstLoadWaitsShowsEveryCollarOnce) {
    answerCollars("DDH-3,DDH-4");
    // Both answers wait a moment: the reload starts while the first load still waits.
    server().setDelay(kListPath, 300);
    openOptions();
    tapNamed(QStringLiteral("serverCollarsCard"));
    ASSERT_TRUE(waitForTop(QStringLiteral("serverCollarPage")));
    auto* list = navigator()->top()->findChild<CollarListPage*>();
    // The reload may start only once the first request has gone out; before that the two loads
    // would not overlap.
    ASSERT_TRUE(waitUntil([&] { return requestsTo(kListPath).size() == 1u; }));
    ASSERT_TRUE(list->list()->requestReload());
    // Two requests alone would be too early, because the second answer is still held back by the
    // delay; the end of the reload has to be awaited too.
    ASSERT_TRUE(waitUntil([&] { return requestsTo(kListPath).size() == 2u && !list->list()->isReloading(); }));
    settle();
    server().setDelay(kListPath, 0);
    EXPECT_EQ(shown(list), QStringList({"DDH-3", "DDH-4"}));
    // Both answers carry the same two collars, so adding the second to the first would give four.
    // The state's list is checked besides the cards, so a double hidden from view is found as
    // well.
    EXPECT_EQ(list->state()->fullList().size(), 2u);
}

// A sub-project of thousands of collars (an answer of more than a megabyte): its answer is read
// away from the window's thread, row by row, and the list is the same as for a few, every server
// collar not held locally in the answer's order, and the search keeps what it keeps for a few.
TEST_F(CollarList, AListOfThousandsKeepsTheAnswersOrderAndItsSearch) {
    addLocalCollar(QStringLiteral("DH-00007"));
    QStringList sent;
    // Padded to five digits, DH-00000 to DH-11999, so that no HoleId is contained in another.
    for (int i = 0; i < 12000; ++i) sent << QStringLiteral("DH-%1").arg(i, 5, 10, QLatin1Char('0'));
    sent << QStringLiteral("dh-00007");  // differs from the local one in case only: listed
    answerCollars(sent.join(','));
    CollarListPage* list = openList(true);
    ASSERT_TRUE(waitUntil([&] { return !list->cards().isEmpty(); }, 15000));
    QStringList expected = sent;
    // removeAll compares exactly, so "dh-00007" stays at the end. Of 12001 collars sent, 12000 are
    // expected.
    expected.removeAll(QStringLiteral("DH-00007"));
    QStringList listed;
    // The order is checked on the state's full list and not on the cards, which need not all be
    // built for a list of this length.
    for (const ListedCollar& collar : list->state()->fullList()) listed << collar.holeId();
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(list->column()->shownCount(), expected.size());
    EXPECT_EQ(shown(list).first(), QStringLiteral("DH-00000"));

    // Works out the expected result with a plain scan of HoleId and campaign, independent of the
    // filter under test.
    const auto kept = [&](const QString& typed) {
        QStringList out;
        for (const QString& holeId : expected) {
            const QString campaign = QStringLiteral("C-") + holeId;
            if (holeId.toLower().contains(typed.toLower()) || campaign.toLower().contains(typed.toLower()))
                out << holeId;
        }
        return out;
    };
    // "h-012" finds the hundred from DH-01200 to DH-01299. "C-DH-119" matches through the campaign
    // alone, again a hundred. "00007" finds just the last collar, "dh-00007", since its upper-case
    // twin is held locally.
    for (const QString& typed : {QStringLiteral("h-012"), QStringLiteral("C-DH-119"), QStringLiteral("00007")}) {
        SCOPED_TRACE(typed.toStdString());
        list->searchBox()->lineEdit()->clear();
        QTest::keyClicks(list->searchBox()->lineEdit(), typed);
        QCoreApplication::processEvents();
        QStringList searched;
        // The rows are positions in fullList(), so they stay short numbers even when thousands of
        // collars match.
        for (const int row : list->state()->shown().rows)
            searched << list->state()->fullList()[static_cast<size_t>(row)].holeId();
        EXPECT_EQ(searched, kept(typed));
        EXPECT_EQ(shown(list).first(), kept(typed).first());
    }
}

// The page goes while its answer of thousands is read on a pool thread: the read ends, nothing of
// it reaches a screen, and the list opened again loads as before.
TEST_F(CollarList, APageClosedWhileItsListIsReadShowsNothingOfIt) {
    QStringList sent;
    for (int i = 0; i < 20000; ++i) sent << QStringLiteral("DH-%1").arg(i, 5, 10, QLatin1Char('0'));
    answerCollars(sent.join(','));
    openOptions();
    // Capturing starts before the page opens, so an error from any stage of the load is seen.
    ConsoleCapture console;
    tapNamed(QStringLiteral("serverCollarsCard"));
    ASSERT_TRUE(waitForTop(QStringLiteral("serverCollarPage")));
    // Closed as soon as a pool thread is at work on the answer (or, on a fast machine, as soon as
    // it has asked for it).
    ASSERT_TRUE(waitUntil([&] { return !requestsTo(kListPath).empty(); }));
    QElapsedTimer waited;
    waited.start();
    // A loop that simply gives up after five seconds, because the pool thread may have finished
    // before it could be seen at work; that must not fail the test.
    while (QThreadPool::globalInstance()->activeThreadCount() == 0 && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    // A QPointer turns null when the page's list is destroyed, which is how the test knows it is
    // really gone.
    QPointer<CollarListPage> closed = navigator()->top()->findChild<CollarListPage*>();
    navigator()->pop();
    // A plain processEvents need not carry out a deleteLater, so the pending deletions are sent by
    // hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(waitUntil([&] { return closed.isNull(); }));
    // The read can outlive the page. Waiting for the pool, and then letting posted events through,
    // gives a late result its chance to do harm before the checks.
    ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(30000));
    settle();
    EXPECT_EQ(routes().last(), QStringLiteral("optionsCollarPage"));
    EXPECT_FALSE(console.contains(QStringLiteral("[error]")));

    // A short answer this time, so a single card also proves that none of the twenty thousand came
    // through.
    answerCollars("DDH-3");
    CollarListPage* list = openList(true);
    ASSERT_TRUE(waitUntil([&] { return list->cards().size() == 1; }));
    EXPECT_EQ(shown(list), QStringList({"DDH-3"}));
}

TEST_F(CollarList, ImportingACollarHeldInAnotherSubProjectFailsAndStoresNothing) {
    test::ExpectedErrors expectedFailures(QStringLiteral("Termio no."));
    ExpectedErrors expectedErrors(QStringLiteral("fnSinronizarBarrenos[error]: the collar DH-002 is held locally"));
    // Held under sub-project 101, so the list for 100 still offers DH-002 and the refusal has to
    // come from the import itself.
    addLocalCollar(QStringLiteral("DH-002"), 101);
    answerCollars("DH-002,DDH-3");
    BackgroundController::datosBase = 1;
    CollarListPage* list = openList(true);
    ASSERT_TRUE(waitUntil([&] { return list->cards().size() == 2; }));
    ASSERT_EQ(shown(list), QStringList({"DH-002", "DDH-3"}));
    // Adds up four tables that an import could write to, so that a part stored before the failure
    // would change the total.
    const auto rows = [] {
        qint64 total = 0;
        for (const char* table : {"tb_lithology", "tb_sample", "tb_downholesurveys", "tb_loggedby"})
            total += DbHome::count(QString::fromLatin1(table));
        return total;
    };
    const qint64 rowsBefore = rows();
    const int loadsBefore = static_cast<int>(requestsTo(kListPath).size());
    ConsoleCapture console;

    tap(card(list, QStringLiteral("DH-002"))->findChild<QToolButton*>(QStringLiteral("downloadCollarButton")));
    ASSERT_TRUE(waitUntil([&] { return topAlert() != nullptr && !overlayShown(); }, 15000));
    EXPECT_EQ(topAlert()->alertKind(), AlertKind::Warning);
    EXPECT_EQ(alertTitle(), QStringLiteral("Download."));
    EXPECT_EQ(alertText(), QStringLiteral("An error occurred while unloading the hole."));
    EXPECT_EQ(BackgroundController::datosBase, 2);
    EXPECT_TRUE(console.contains(QStringLiteral("Termio no.")));
    EXPECT_TRUE(console.contains(QStringLiteral("held locally in another sub-project")));
    // Nothing was asked for or stored: the rows of the other sub-project's collar stay its own.
    EXPECT_TRUE(requestsTo("BaseData/base_data_collar").empty());
    EXPECT_EQ(rows(), rowsBefore);
    // Exactly one row: the import neither added a second DH-002 nor removed the one held
    // elsewhere.
    EXPECT_EQ(DbHome::db()->query(QStringLiteral("SELECT subproject FROM tb_collar WHERE HoleId = 'DH-002'")).size(),
              1u);
    EXPECT_EQ(static_cast<int>(requestsTo(kListPath).size()), loadsBefore);
    pressAlertConfirm();
    // After the failure the card stays on the list, so the import can be tried again.
    EXPECT_EQ(shown(list), QStringList({"DH-002", "DDH-3"}));
}

TEST_F(CollarList, TheCardsTakeTheFocusInOrderAndOpenByKeysAlone) {
    addLocalCollar(QStringLiteral("DDH-1"));
    addLocalCollar(QStringLiteral("DDH-2"));
    CollarListPage* list = openList(false);
    ASSERT_EQ(shown(list), QStringList({"DDH-2", "DDH-1"}));
    list->searchBox()->lineEdit()->setFocus(Qt::OtherFocusReason);
    const auto press = [](Qt::Key key) {
        // The focused widget is looked up at each press, so the key goes to wherever the last one
        // moved the focus.
        QTest::keyClick(QApplication::focusWidget(), key);
        QCoreApplication::processEvents();
    };
    // Tab from the search box reaches the cards in order, each with its button after it.
    QStringList reached;
    // Other widgets may take the focus on the way, so up to twelve presses are allowed for the
    // four stops that count. The limit ends the loop if a card is never reached.
    for (int i = 0; i < 12 && reached.size() < 4; ++i) {
        press(Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        if (focused->objectName() == QLatin1String("collarCard")) reached << focused->accessibleName();
        if (focused->objectName() == QLatin1String("deleteCollarButton")) reached << focused->objectName();
    }
    EXPECT_EQ(reached, QStringList({"DDH-2", "deleteCollarButton", "DDH-1", "deleteCollarButton"}));
    // Back to the first card, and Enter opens it: a collar without a profile asks for one.
    for (int i = 0; i < 3; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), card(list, QStringLiteral("DDH-2")));
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return topAlert() != nullptr; }));
    EXPECT_EQ(topAlert()->alertKind(), AlertKind::Warning);
    EXPECT_EQ(alertText(), CollarOpener::noProfileAssignedText());
}

TEST_F(CollarList, APullThatStartsOnACardReloadsEitherListAndOpensNoCollar) {
    // Pressed on the first card's title, well inside the card, and pulled down past the top: the
    // list reloads to the count, and no alert of the card's tap shows.
    const auto pullOnTheFirstCard = [&](CollarListPage* list, int reloadedCount) {
        QFrame* first = list->cards().first();
        // The pull is longer than the threshold by 20, so it does not depend on landing exactly on
        // the limit.
        ASSERT_TRUE(pullDownWhereShown(first, QPoint(40, 12), RefreshableList::pullThreshold + 20))
            << shownAt(first, QPoint(40, 12)).toStdString();
        ASSERT_TRUE(waitUntil([&] { return shown(list).size() == reloadedCount && !list->list()->isReloading(); }));
        // Leaves time for a late tap to open its alert; checking at once could miss it.
        settle();
        EXPECT_EQ(topAlert(), nullptr) << "the pull opened the card";
    };

    addLocalCollar(QStringLiteral("DDH-1"));
    answerCollars("DDH-3,DDH-4");
    CollarListPage* list = openList(true);
    ASSERT_TRUE(waitUntil([&] { return shown(list).size() == 2; }));
    // The new answer has one collar more, so reaching three cards proves that the pull loaded it
    // and the old list was not just shown again.
    answerCollars("DDH-3,DDH-4,DDH-5");
    // Counted just before the pull, which must add exactly one request.
    const size_t asked = requestsTo(kListPath).size();
    pullOnTheFirstCard(list, 3);
    EXPECT_EQ(requestsTo(kListPath).size(), asked + 1);
    // A plain tap on a card still opens it: a server collar asks for its download first.
    tap(list->cards().first());
    ASSERT_TRUE(waitUntil([&] { return topAlert() != nullptr; }));
    EXPECT_EQ(topAlert()->alertKind(), AlertKind::Info);
    pressAlertConfirm();

    navigator()->pop();
    navigator()->pop();
    list = openList(false);
    ASSERT_EQ(shown(list), QStringList({"DDH-1"}));
    // Added while the list is open, so the second card can come only from the reload that the pull
    // starts.
    addLocalCollar(QStringLiteral("DDH-2"));
    pullOnTheFirstCard(list, 2);
    EXPECT_EQ(routes().last(), QStringLiteral("localCollarPage"));
    // A local collar without a profile asks for one.
    tap(list->cards().first());
    ASSERT_TRUE(waitUntil([&] { return topAlert() != nullptr; }));
    EXPECT_EQ(topAlert()->alertKind(), AlertKind::Warning);
    EXPECT_EQ(alertText(), CollarOpener::noProfileAssignedText());
}

TEST_F(CollarList, AReloadKeepsTheFocusedCardAndASearchKeepsTheCardsItShows) {
    addLocalCollar(QStringLiteral("DDH-1"));
    addLocalCollar(QStringLiteral("DDH-2"));
    addLocalCollar(QStringLiteral("RC-3"));
    CollarListPage* list = openList(false);
    ASSERT_EQ(shown(list), QStringList({"RC-3", "DDH-2", "DDH-1"}));
    // Kept to compare the widget itself later, not just its text; if the card were destroyed the
    // pointer would turn null and the comparison would fail.
    QPointer<QFrame> ddh1 = card(list, QStringLiteral("DDH-1"));
    QTest::keyClicks(list->searchBox()->lineEdit(), QStringLiteral("ddh"));
    QCoreApplication::processEvents();
    EXPECT_EQ(shown(list), QStringList({"DDH-2", "DDH-1"}));
    EXPECT_EQ(card(list, QStringLiteral("DDH-1")), ddh1.data()) << "the search built no card again";

    // A new collar comes in above the focused card: the reload gives the focus back to it.
    card(list, QStringLiteral("DDH-2"))->setFocus(Qt::TabFocusReason);
    addLocalCollar(QStringLiteral("DDH-9"));
    ASSERT_TRUE(list->list()->requestReload());
    // Four cards means the search text no longer applies: RC-3 is back beside the new DDH-9.
    ASSERT_TRUE(waitUntil([&] { return shown(list).size() == 4 && !list->list()->isReloading(); }));
    EXPECT_EQ(shown(list), QStringList({"DDH-9", "RC-3", "DDH-2", "DDH-1"}));
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("collarCard"));
    // The card is recognised by its HoleId, so the check holds whether the reload kept the widget
    // or built a new one. DDH-2 has moved from the first place under the search to the third, so
    // focus kept by position would land elsewhere.
    EXPECT_EQ(QApplication::focusWidget()->accessibleName(), QStringLiteral("DDH-2"));
}

}  // namespace
}  // namespace kelmaro::test
