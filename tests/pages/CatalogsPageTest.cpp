// The catalogs page against the server stand-in: the list and its subtitles, the ticks, the
// reload of chosen catalogs with per-row progress through the shared loader, a catalog that fails
// half way and stays as it was, and the page without a connection.
#include "DevServer.h"
#include "controllers/SincronizarController.h"
#include "models/TablaSincroLocalModel.h"
#include "pages/SincroCatalogosPage.h"
#include "pages/SincroCatalogosPageState.h"
#include "pages/partials/FavoriteFieldsPage.h"
#include "support/ConsoleCapture.h"
#include "support/DateText.h"
#include "support/DbHome.h"
#include "support/ExpectedErrors.h"
#include "support/FakeNetwork.h"
#include "support/KitHarness.h"
#include "support/ServerHome.h"
#include "support/StandInSchema.h"
#include "support/TaskWait.h"
#include "widgets/Alert.h"
#include "widgets/AppBar.h"
#include "widgets/RefreshableList.h"
#include "widgets/SearchBox.h"
#include "widgets/TapCard.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace kelmaro::test {
namespace CatalogsPageCases {

// Long enough for a loaded machine; a wait ends as soon as its condition holds.
constexpr int kWait = 20000;

using Json = nlohmann::ordered_json;

// Shared by the tests that need a load of several pages: the failing and the held download both
// break at page 2, after a first page has already come in.
const QString kLithSpec = QStringLiteral("cat_lithspec");  // 1,234 rows: three pages
const QString kLab = QStringLiteral("cat_lab");

QStringList catalogNames() {
    QStringList names;
    for (const Json& d : DevServer::tableDefinitions()) {
        if (d["tipo_tabla_id"] == "1") names << QString::fromStdString(d["nombre_tabla"].get<std::string>());
    }
    return names;
}

// Null when the top page is not an alert, so the same call serves as the wait condition and, once
// that holds, as the way to reach the alert.
Alert* topAlert(Navigator* navigator) {
    return qobject_cast<Alert*>(navigator->top());
}

// The name is bound as a parameter. A catalog without a registry row gives empty Rows, which the
// tests read as "never loaded".
Rows registryOf(const QString& name) {
    return DbHome::db()->query(QStringLiteral("SELECT * FROM tb_sincronizacion_local_app WHERE nombre_tabla = ?"),
                               {name});
}

// Looks the card up at each call, so the answer comes from the card the page holds now. A name
// without a card gives an empty string, which differs from each subtitle the tests expect.
QString subtitleOn(const SincroCatalogosPage* page, const QString& name) {
    QWidget* card = page->card(name);
    return card ? card->findChild<QLabel*>(QStringLiteral("subtitleLabel"))->text() : QString();
}

// One member of a catalog's definition set to a value (none: left out).
class CatalogsPage : public ServerHome {
protected:
    // The base set-up comes first because the rest builds on its home and server. The local
    // database must exist before a test writes registry rows or opens the page.
    void SetUp() override {
        ServerHome::SetUp();
        patient_.emplace();
        DBKelmaro().fnInitDataBaseLocal();
    }
    // Undoes SetUp in reverse: the patient calls end before the base class takes down what they
    // were set up on.
    void TearDown() override {
        patient_.reset();
        ServerHome::TearDown();
    }

    // Returns once the first list has settled. Both conditions are needed: the page is also
    // disabled while offline, and the connection check alone says nothing about the list. EXPECT
    // is used because ASSERT cannot return from a function with a result. Without a connection
    // this wait runs out, so the offline test pushes its page itself.
    SincroCatalogosPage* openPage() {
        auto* page = new SincroCatalogosPage(1);
        window_.navigator()->push(page);
        EXPECT_TRUE(waitUntil([&] { return page->state()->connectionChecked() && !page->state()->disabled(); }, kWait));
        return page;
    }

    // Old local rows of cat_lithspec and a registry row of a known time.
    void oldLithSpec() {
        // The texts "old 1" to "old 3" mark these rows, so a later count of LithSpec LIKE 'old %'
        // tells whether a reload replaced them.
        StandInSchema::create({kLithSpec});
        for (int id = 1; id <= 3; ++id) {
            StandInSchema::insert(kLithSpec,
                                  Row{{"Id", id}, {"LithSpec", QStringLiteral("old %1").arg(id)}, {"repetitions", 0}});
        }
        // Under the server's id of the catalog, as an earlier load left it.
        qint64 serverId = 0;
        // The definitions hold the id as text, hence the conversion. The search leaves 0 when the
        // name is not found.
        for (const Json& d : DevServer::tableDefinitions()) {
            if (d["nombre_tabla"] == kLithSpec.toStdString()) serverId = std::stoll(d["id"].get<std::string>());
        }
        // Stops the helper before it stores a registry row with id 0, which the page would ignore.
        ASSERT_GT(serverId, 0);
        TablaSincroLocalModel registry;
        registry.id = serverId;
        registry.tb_sincronizacion_app_id = serverId;
        registry.tipo_tabla_id = 1;
        registry.nombre_tabla = kLithSpec;
        registry.estatus_id = 1;
        // A fixed day in the past, so a subtitle or registry time that comes from a new load
        // cannot be mistaken for this one.
        registry.created_at = registry.updated_at = QStringLiteral("2024-03-05T14:07:00.000");
        registry.insert();
    }


    // Optional so that its life runs from SetUp to TearDown, inside that of the base set-up, and
    // not from the fixture's construction to its destruction.
    std::optional<PatientServerCalls> patient_;
    FakeNetwork network_;
    // Declared after network_, so it is destroyed before it. Both outlive TearDown, since the test
    // framework destroys the fixture afterwards.
    NavWindow window_;
};

// Checks the pure text functions without a page or a server, hence TEST and not the fixture.
TEST(CatalogSubtitle, TwelveHourClock) {
    struct Case {
        const char* time;
        const char* text;
    };
    // Covers the edges of the 12-hour clock: hour 0 is 12 AM, hour 12 is 12 PM and 14 becomes 02
    // PM. 11:59:59.999 stays 11:59 AM because seconds are cut off, not rounded. The day comes
    // before the month, and the last case has a space in place of the T.
    const Case cases[] = {
        {"2024-03-05T00:30:00", "Last update: 05/03/2024 12:30 AM."},
        {"2024-03-05T12:05:00", "Last update: 05/03/2024 12:05 PM."},
        {"2024-03-05T14:07:00", "Last update: 05/03/2024 02:07 PM."},
        {"2024-12-31T11:59:59.999", "Last update: 31/12/2024 11:59 AM."},
        {"2024-01-09 23:00:00.000", "Last update: 09/01/2024 11:00 PM."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SincroCatalogosPageState::lastUpdateText(DateText::read(c.time)), c.text) << c.time;
    }
    // The match is for "cat_" at any position and in any case, so "x_cat_y" counts too.
    for (const char* name : {"cat_lab", "CAT_LAB", "x_cat_y"})
        EXPECT_TRUE(SincroCatalogosPageState::hasFavourites(name));
    // "catlab" lacks the underscore, and an empty name holds nothing to match.
    for (const char* name : {"tb_lab", "catlab", ""}) EXPECT_FALSE(SincroCatalogosPageState::hasFavourites(name));
}

TEST_F(CatalogsPage, ListsTheServersCatalogsWithTheirLastLoad) {
    oldLithSpec();
    // A registry row with id 0 tells nothing; of two rows of one name the last one read counts.
    DbHome::db()->exec(QStringLiteral(
        "INSERT INTO tb_sincronizacion_local_app VALUES (0, 0, 1, 'cat_lab', 1, 0, '2024-01-01T10:00:00', "
        "'2024-01-01T10:00:00')"));
    // The name differs from the server's in capitals and outer spaces, yet it must count as the
    // same catalog: the subtitle below shows this row's 6 March, 00:30, and not the 5 March, 14:07
    // of oldLithSpec.
    DbHome::db()->exec(
        QStringLiteral("INSERT INTO tb_sincronizacion_local_app VALUES (99998, 99998, 1, ' CAT_LITHSPEC ', 1, 0, "
                       "'2024-03-06T00:30:00', '2024-03-06T00:30:00')"));
    // Opened after the registry rows are in place, because nothing later in this test reloads the
    // list.
    auto* page = openPage();
    EXPECT_EQ(page->appBar()->titleLabel()->text(), "Catalogs");
    EXPECT_EQ(page->appBar()->surface(), AppBar::Surface::transparent);
    // The check-all box lies inside the search card.
    EXPECT_TRUE(page->searchBox()->isAncestorOf(page->checkAllBox()));
    const QStringList names = catalogNames();
    ASSERT_FALSE(names.isEmpty());
    EXPECT_EQ(page->state()->listTablas().size(), static_cast<size_t>(names.size()));
    // A fatal check, since the lines below use cards without testing them for null.
    for (const QString& name : names) ASSERT_TRUE(page->card(name)) << name.toStdString();
    EXPECT_EQ(subtitleOn(page, kLithSpec), "Last update: 06/03/2024 12:30 AM.");
    EXPECT_EQ(subtitleOn(page, kLab), "Without updating.");
    EXPECT_EQ(page->card(kLab)->findChild<QProgressBar*>()->accessibleName(), "Linear progress indicator");
    EXPECT_FALSE(page->downloadButton()->isVisible());

    // Check-all under a search that shows two catalogs ticks every catalog of the list.
    QTest::keyClicks(page->searchBox()->lineEdit(), "LITH");
    // The two bounds give the next check its meaning: the search shows some catalogs but not all,
    // so a selection of names.size() entries can't have come from the filtered list.
    const size_t shown = page->state()->tablasFiltradas().size();
    EXPECT_GE(shown, 2u);
    EXPECT_LT(shown, static_cast<size_t>(names.size()));
    tap(page->checkAllBox());
    EXPECT_EQ(page->state()->selectedTables().size(), names.size());
    EXPECT_TRUE(page->downloadButton()->isVisible());
    // Cleared again: the entries go false, the button stays, and pressing it says none is chosen.
    tap(page->checkAllBox());
    EXPECT_EQ(page->state()->selectedTables().size(), names.size());
    tap(page->downloadButton());
    ASSERT_TRUE(waitUntil([&] { return topAlert(window_.navigator()) != nullptr; }, kWait));
    EXPECT_EQ(topAlert(window_.navigator())->alertKind(), AlertKind::Warning);
    EXPECT_EQ(topAlert(window_.navigator())->text(), "No catalog has been selected.");
    tap(topAlert(window_.navigator())->confirmButton());
    // Depth 2 is the window's first page plus the catalogs page, so the alert has closed and taps
    // reach the page again.
    ASSERT_TRUE(waitUntil([&] { return window_.navigator()->depth() == 2; }, kWait));

    // A single tick adds its name; removing it takes the name out.
    tap(page->searchBox()->clearButton());
    // This card can be relied on because the search was cleared just above: "cat_lab" does not
    // hold "LITH".
    QWidget* lab = page->card(kLab);
    auto* tick = lab->findChild<QCheckBox*>(QStringLiteral("catalogCheckBox"));
    tap(tick);
    EXPECT_TRUE(page->state()->selectedTables().value(kLab));
    // The box is looked up again, so the test does not depend on the first one surviving the
    // redraw that a tick may cause.
    tap(page->card(kLab)->findChild<QCheckBox*>(QStringLiteral("catalogCheckBox")));
    // Unlike clearing the check-all box, which keeps entries with the value false, unticking a
    // single catalog removes its entry.
    EXPECT_FALSE(page->state()->selectedTables().contains(kLab));

    // A star that holds "cat_" opens the favourites.
    tap(page->card(kLab)->findChild<QToolButton*>(QStringLiteral("starButton")));
    ASSERT_TRUE(waitUntil([&] { return window_.navigator()->top()->objectName() == "favoriteFieldsDialog"; }, kWait));
}

// Drives the tile by keyboard alone: Space ticks the catalog and Return on the same tile unticks
// it, and the map of chosen tables shows both.
TEST_F(CatalogsPage, ACatalogTileTicksWithEnterOrSpaceAndCarriesTheCatalogsName) {
    auto* page = openPage();
    ASSERT_TRUE(waitUntil([&] { return page->card(kLab) && !page->state()->disabled(); }, kWait));
    auto* tile = qobject_cast<TapCard*>(page->card(kLab));
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->accessibleName(), kLab);
    tile->setFocus(Qt::TabFocusReason);
    QTest::keyClick(tile, Qt::Key_Space);
    EXPECT_TRUE(page->state()->selectedTables().value(kLab));
    auto* again = qobject_cast<TapCard*>(page->card(kLab));
    ASSERT_NE(again, nullptr);
    again->setFocus(Qt::TabFocusReason);
    QTest::keyClick(again, Qt::Key_Return);
    EXPECT_FALSE(page->state()->selectedTables().contains(kLab));
}

// Runs a whole reload through the interface and records each progress signal on the way, so the
// row by row display can be checked after the run has ended.
TEST_F(CatalogsPage, ReloadsChosenCatalogsWithPerRowProgress) {
    oldLithSpec();
    auto* page = openPage();
    QStringList subtitles;
    QStringList processing;
    QWidget* cardDuringProgress = nullptr;
    bool sameCard = true;
    QObject::connect(page->state(), &SincroCatalogosPageState::progressed, page, [&](const QString& name) {
        if (name != kLithSpec) return;
        subtitles << subtitleOn(page, kLithSpec);
        // Remembers the card at the first signal and compares it at the later ones. sameCard stays
        // false after a single mismatch, which would mean that progress rebuilds the list instead
        // of updating the card in place.
        if (!cardDuringProgress) cardDuringProgress = page->card(kLithSpec);
        sameCard = sameCard && page->card(kLithSpec) == cardDuringProgress;
    });
    QObject::connect(page->state(), &SincroCatalogosPageState::changed, page,
                     [&] { processing << page->state()->processingText(); });

    tap(page->card(kLithSpec)->findChild<QCheckBox*>(QStringLiteral("catalogCheckBox")));
    tap(page->card(kLab)->findChild<QCheckBox*>(QStringLiteral("catalogCheckBox")));
    tap(page->downloadButton());
    ASSERT_TRUE(waitUntil([&] { return topAlert(window_.navigator()) != nullptr; }, kWait));
    Alert* confirm = topAlert(window_.navigator());
    EXPECT_EQ(confirm->alertKind(), AlertKind::Info);
    EXPECT_EQ(confirm->text(), SincroCatalogosPageState::confirmText());
    // One second earlier than now, as a margin for a stored time that keeps less precision than
    // this one.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    tap(confirm->confirmButton());
    // The start has to be seen before the end is awaited. The page is still enabled right after
    // the tap, so waiting at once for "not disabled" could succeed before the run had begun.
    ASSERT_TRUE(waitUntil([&] { return page->state()->disabled(); }, kWait));
    EXPECT_TRUE(page->processingLabel()->isVisible());
    EXPECT_FALSE(page->downloadButton()->isVisible());
    // A pull is refused while the page is disabled, so a new list can't be asked for in the middle
    // of a run.
    EXPECT_FALSE(page->list()->requestReload());
    ASSERT_TRUE(waitUntil([&] { return !page->state()->disabled(); }, kWait));

    // One signal for each row, not for each page. Index 499 is therefore the 500th row, and the
    // bar ends at 1234/1234, which is 1.0.
    ASSERT_EQ(subtitles.size(), 1234);
    EXPECT_EQ(subtitles.first(), "Procesando: 1/1234...");
    EXPECT_EQ(subtitles[499], "Procesando: 500/1234...");
    EXPECT_EQ(subtitles.last(), "Procesando: 1234/1234...");
    EXPECT_TRUE(sameCard);
    EXPECT_TRUE(processing.contains("Processing 1/2"));
    EXPECT_TRUE(processing.contains("Processing 2/2"));
    EXPECT_DOUBLE_EQ(page->state()->barraProgreso(kLithSpec), 1.0);

    // Replaced whole: the server's rows, one registry row of now.
    EXPECT_EQ(DbHome::count(kLithSpec), 1234);
    EXPECT_EQ(DbHome::db()
                  ->query(QStringLiteral("SELECT COUNT(*) FROM cat_lithspec WHERE LithSpec LIKE 'old %'"))
                  .front()
                  .valueAt(0)
                  .toLongLong(),
              0);
    const Rows registry = registryOf(kLithSpec);
    // Still one row, although oldLithSpec had stored one for this catalog: the load replaces the
    // registry row instead of adding a second.
    ASSERT_EQ(registry.size(), 1u);
    EXPECT_GE(DateText::read(registry.front().value("updated_at").toString()), before);
    EXPECT_EQ(registry.front().value("tipo_tabla_id").toLongLong(), 1);
    EXPECT_EQ(registryOf(kLab).size(), 1u);
    // Right after a load the subtitle has the date alone, without the time and the full stop that
    // lastUpdateText gives for a stored registry row.
    const QString today = QStringLiteral("Last update: ") + QDate::currentDate().toString("dd/MM/yyyy");
    EXPECT_EQ(subtitleOn(page, kLithSpec), today);
    EXPECT_EQ(subtitleOn(page, kLab), today);
    // Both unticked, their entries kept: the button shows.
    EXPECT_EQ(page->state()->selectedTables(), (RequestMap{{kLithSpec, false}, {kLab, false}}));
    EXPECT_FALSE(page->card(kLithSpec)->findChild<QCheckBox*>(QStringLiteral("catalogCheckBox"))->isChecked());
    EXPECT_TRUE(page->downloadButton()->isVisible());
    EXPECT_FALSE(page->processingLabel()->isVisible());
}

// Page 1 has been delivered when page 2 fails, so unchanged rows show that a catalog is replaced
// whole or not at all.
TEST_F(CatalogsPage, ACatalogThatFailsHalfWayStaysAsItWas) {
    test::ExpectedErrors expectedErrors(QStringLiteral("Error: page 2 of cat_lithspec: "));
    oldLithSpec();
    auto* page = openPage();
    // The snapshots are taken with the page already open, so whatever opening it does is part of
    // the "before" state.
    const Rows oldRows = DbHome::rows(kLithSpec);
    const Rows oldRegistry = registryOf(kLithSpec);
    const QString oldSubtitle = subtitleOn(page, kLithSpec);
    server().setPageFailure(kLithSpec.toStdString(), 2, 'c');
    // cat_lab is chosen after the catalog that fails.
    RequestMap chosen;
    chosen.set(kLithSpec, true);
    chosen.set(kLab, true);
    // The ticks are set on the state directly and match the map passed to the run, so the checks
    // below can tell which of them the run cleared.
    page->state()->_onCategorySelected(true, kLithSpec);
    page->state()->_onCategorySelected(true, kLab);
    auto done = std::make_shared<bool>(false);
    // The task and the flag are passed as parameters, not captured: a coroutine keeps its
    // parameters in its own frame, while the captures of this temporary lambda would be gone after
    // the first suspension. The shared flag stays valid for the same reason.
    auto run = [](QCoro::Task<> task, std::shared_ptr<bool> flag) -> QCoro::Task<> {
        co_await std::move(task);
        *flag = true;
    }(page->state()->fnSincronizarCatalogos(chosen), done);
    ASSERT_TRUE(waitUntil([&] { return *done; }, kWait));

    EXPECT_EQ(DbHome::rows(kLithSpec), oldRows);
    EXPECT_EQ(registryOf(kLithSpec), oldRegistry);
    EXPECT_EQ(subtitleOn(page, kLithSpec), oldSubtitle);
    // The bar returns to 0.0 after a failure, whereas a finished load leaves it at 1.0.
    EXPECT_EQ(page->state()->barraProgreso(kLithSpec), 0.0);
    EXPECT_FALSE(page->state()->disabled());
    // The run ended there: the catalog after it keeps its tick and was never asked for.
    EXPECT_TRUE(page->state()->selectedTables().value(kLab));
    for (const auto& r : requestsTo("sincronizar/registros_datos_tabla")) EXPECT_NE(r.field("nombre_tabla"), "cat_lab");
    EXPECT_TRUE(page->list()->requestReload());
}

TEST_F(CatalogsPage, WithoutAConnectionItWaitsAndAPullTriesAgain) {
    // Set before the page is made, so that its first connection check already finds none.
    network_.setTransport(Connectivity::Transport::none);
    auto* page = new SincroCatalogosPage(1);
    window_.navigator()->push(page);
    // The check counts as done when it finds no connection as well. Waiting for an enabled page
    // would time out here, since it stays disabled while offline.
    ASSERT_TRUE(waitUntil([&] { return page->state()->connectionChecked(); }, kWait));
    EXPECT_FALSE(page->state()->conectado());
    EXPECT_TRUE(page->offlineList()->isVisible());
    EXPECT_TRUE(server().requests().empty());
    EXPECT_TRUE(page->state()->disabled());

    network_.setTransport(Connectivity::Transport::wifi);
    // The pull goes to the offline list, the one on show. A true result means that the reload was
    // accepted, and the wait below sees it finish.
    ASSERT_TRUE(page->offlineList()->requestReload());
    ASSERT_TRUE(waitUntil([&] { return !page->state()->disabled(); }, kWait));
    EXPECT_TRUE(page->state()->conectado());
    EXPECT_TRUE(page->list()->isVisible());
    EXPECT_FALSE(page->state()->listTablas().empty());
}

TEST_F(CatalogsPage, AListTheServerRefusesShowsNoResults) {
    // The refusal is in the body: the HTTP status is 200, while "status" is false and "data" is
    // null. The page must treat this as an empty list and stay usable.
    server().setAnswer("sincronizar/obtener_tablas", 200, R"({"status":false,"message":"no","data":null,"code":500})");
    auto* page = openPage();
    EXPECT_TRUE(page->state()->listTablas().empty());
    EXPECT_FALSE(page->state()->disabled());
    auto* empty = page->list()->findChild<QLabel*>();
    EXPECT_TRUE(empty);
    bool said = false;
    for (QLabel* label : page->list()->findChildren<QLabel*>()) said = said || label->text() == "No results found.";
    EXPECT_TRUE(said);
}

// Null when the page has no card of that name or the card has no tick box, so callers can check
// before they tap.
QCheckBox* tickOf(const SincroCatalogosPage* page, const QString& name) {
    QWidget* card = page->card(name);
    return card ? card->findChild<QCheckBox*>(QStringLiteral("catalogCheckBox")) : nullptr;
}

// Chooses eight altered catalogs in one run. Those with a bad kind or id, or without a table, must
// be passed over with a printed reason, while a bad order_table falls back to 0 and the catalog
// still loads.
TEST_F(CatalogsPage, ADefinitionWithAMemberMissingOrACreateThatFailedDoesNotStopTheDownload) {
    test::ExpectedErrors expectedFailures({QStringLiteral("its definition has no decimal \"id\"; passed over"),
                                           QStringLiteral("no such table after its CREATE text; passed over")});
    ExpectedErrors expectedErrors(QStringLiteral("fnCrearTabla[error]"));
    struct Case {
        CatalogMemberChange change;
        bool loaded;
        qint64 order;                         // of the registry row
        // A pattern whose %1 takes the catalog's name. Cases that don't set it are checked for the
        // general start of the error line alone.
        const char* printed = "Error: %1: ";  // when passed over
    };
    const char* const otherKind = "%1 is not a catalog (listed with tipo_tabla_id 0); passed over";
    const Case cases[] = {
        // Listed as no kind, or no kind of catalog: passed over.
        {{"cat_campaign", "tipo_tabla_id", std::nullopt}, false, 0, otherKind},
        {{"cat_country", "tipo_tabla_id", "one"}, false, 0, otherKind},
        {{"cat_geologist", "order_table", std::nullopt}, true, 0},
        {{"cat_coordsyst", "order_table", "2.5"}, true, 0},
        // Without a decimal id it would take another catalog's registry row: passed over.
        {{"cat_ellipsoid", "id", std::nullopt}, false, 0},
        {{"cat_gridname", "id", "12a"}, false, 0},
        // Its table could not be made: nothing of it was stored.
        {{"cat_azimuthtype", "create_tabla_sqllite", "CREATE VIEW cat_azimuthtype AS SELECT 1 AS id"}, false, 0},
        {{"cat_surveytype", "order_table", "7"}, true, 7},  // chosen last: the download went on
    };
    std::vector<CatalogMemberChange> changes;
    for (const Case& c : cases) changes.push_back(c.change);
    serveCatalogListWith(changes);
    // An ASSERT inside a helper leaves only the helper, so the test has to stop here itself when
    // the altered list could not be served.
    if (HasFatalFailure()) return;
    // Opened after the altered list is in place, because the ticks and the download work from the
    // list the page reads now.
    auto* page = openPage();
    for (const Case& c : cases) {
        QCheckBox* tick = tickOf(page, c.change.catalog);
        ASSERT_NE(tick, nullptr) << c.change.catalog;
        tap(tick);
    }
    // Starts before the download, so that the reasons printed on the way are caught.
    ConsoleCapture console;
    tap(page->downloadButton());
    ASSERT_TRUE(waitUntil([&] { return topAlert(window_.navigator()) != nullptr; }, kWait));
    tap(topAlert(window_.navigator())->confirmButton());
    // Waits for the start and then for the end; the second wait alone could hold before the run
    // had begun.
    ASSERT_TRUE(waitUntil([&] { return page->state()->downloading(); }, kWait));
    ASSERT_TRUE(waitUntil([&] { return !page->state()->downloading(); }, kWait));

    const QString today = QStringLiteral("Last update: ") + QDate::currentDate().toString("dd/MM/yyyy");
    for (const Case& c : cases) {
        const QString name = QString::fromLatin1(c.change.catalog);
        SCOPED_TRACE(name.toStdString());
        const Rows registry = registryOf(name);
        if (c.loaded) {
            ASSERT_EQ(registry.size(), 1u);
            EXPECT_EQ(registry.front().value("tipo_tabla_id").toLongLong(), 1);
            EXPECT_EQ(registry.front().value("order_table").toLongLong(), c.order);
            EXPECT_GT(DbHome::count(name), 0);
            EXPECT_EQ(subtitleOn(page, name), today);
            EXPECT_FALSE(tickOf(page, name)->isChecked());
        } else {
            EXPECT_TRUE(registry.empty());
            EXPECT_EQ(subtitleOn(page, name), "Without updating.");
            EXPECT_EQ(page->state()->barraProgreso(name), 0.0);
            // A catalog that was passed over keeps its tick, while a loaded one loses it.
            EXPECT_TRUE(tickOf(page, name)->isChecked());
            EXPECT_TRUE(console.contains(QString::fromLatin1(c.printed).arg(name)))
                << console.lines().join('\n').toStdString();
        }
    }
    EXPECT_FALSE(DBKelmaro().fnExiste(QStringLiteral("cat_azimuthtype")));
    // Eight were chosen and three loaded: cat_geologist, cat_coordsyst and cat_surveytype. The
    // five that were passed over do not move the counter.
    EXPECT_EQ(page->state()->processingText(), "Processing 3/8");
    EXPECT_FALSE(page->state()->disabled());
    EXPECT_TRUE(page->downloadButton()->isVisible());
}

// Makes a list reload and a download overlap, then checks that the arriving list resets neither
// the bar, the subtitle nor the locked controls of the running download.
TEST_F(CatalogsPage, AListAPullAskedForThatArrivesDuringADownloadLeavesTheDownloadAlone) {
    test::ExpectedErrors expectedErrors(QStringLiteral("Error: page 2 of cat_lithspec: "));
    auto* page = openPage();
    double lastBar = 0;
    QString lastSubtitle = subtitleOn(page, kLithSpec);
    QObject::connect(page->state(), &SincroCatalogosPageState::progressed, page, [&](const QString& name) {
        if (name != kLithSpec) return;
        // Keeps the values of the latest progress signal. They are compared after the list has
        // arrived, by which time the download is held and should send no more.
        lastBar = page->state()->barraProgreso(name);
        lastSubtitle = page->state()->subTitulo(name);
    });
    // The list comes late; the download holds at its second page until the server stops.
    server().setDelay("sincronizar/obtener_tablas", 1000);
    // Both server settings come after openPage, so the page's first list arrives without the
    // delay.
    server().setPageFailure(kLithSpec.toStdString(), 2, 'g');
    tap(tickOf(page, kLithSpec));

    // The pull comes first because a reload is refused once the download has disabled the page.
    // The list's delay of 1000 ms leaves time to confirm and start the download.
    ASSERT_TRUE(page->list()->requestReload());
    tap(page->downloadButton());
    ASSERT_TRUE(waitUntil([&] { return topAlert(window_.navigator()) != nullptr; }, kWait));
    tap(topAlert(window_.navigator())->confirmButton());
    ASSERT_TRUE(waitUntil([&] { return page->state()->downloading(); }, kWait));
    // Guards the overlap itself: had the list arrived already, the checks below would pass without
    // testing anything.
    ASSERT_TRUE(page->list()->isReloading()) << "the list came before the download began";

    ASSERT_TRUE(waitUntil([&] { return !page->list()->isReloading(); }, kWait));
    ::kelmaro::test::settle();
    // Checked after settling, so that updates queued by the list's arrival have been handled while
    // the download is still held.
    ASSERT_TRUE(page->state()->downloading());
    EXPECT_TRUE(page->state()->disabled());
    EXPECT_FALSE(page->downloadButton()->isVisible());
    EXPECT_TRUE(page->processingLabel()->isVisible());
    EXPECT_FALSE(tickOf(page, kLithSpec)->isEnabled());
    EXPECT_EQ(page->state()->barraProgreso(kLithSpec), lastBar);
    EXPECT_EQ(subtitleOn(page, kLithSpec), lastSubtitle);
    EXPECT_FALSE(page->list()->requestReload());

    // The stopped server ends the held page: the catalog stays as it was and the page is usable.
    stopServer();
    ASSERT_TRUE(waitUntil([&] { return !page->state()->downloading(); }, kWait));
    EXPECT_FALSE(page->state()->disabled());
    EXPECT_TRUE(page->downloadButton()->isVisible());
    // This test stored no registry row beforehand, so an empty result shows that the broken
    // download did not record itself as a load.
    EXPECT_TRUE(registryOf(kLithSpec).empty());
}

}  // namespace
}  // namespace kelmaro::test
