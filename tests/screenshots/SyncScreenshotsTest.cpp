// Renders the sync-up page, the catalogs page and the favourites dialog to PNG under
// <build>/screenshots for a person to look at: with data, during an upload and during a catalog
// reload. Each picture is checked to be written and not blank.
#include "DevServer.h"
#include "controllers/DatosBaseController.h"
#include "controllers/SincronizarController.h"
#include "pages/DataConfigPage.h"
#include "pages/DataConfigPageState.h"
#include "pages/SincroCatalogosPage.h"
#include "pages/SincroCatalogosPageState.h"
#include "support/DbHome.h"
#include "support/FakeNetwork.h"
#include "support/KitHarness.h"
#include "support/ServerHome.h"
#include "support/StandInSchema.h"
#include "support/StandInData.h"
#include "support/StatusValuesGuard.h"
#include "support/TaskWait.h"
#include "widgets/Assets.h"
#include "widgets/BottomSheet.h"
#include "widgets/OverlayLoader.h"
#include "widgets/SearchBox.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace kelmaro::test {
namespace SyncScreenshotsCases {

// Long enough for a loaded machine; a wait ends as soon as its condition holds.
constexpr int kWait = 20000;

// Saves the window and checks that the file holds a picture of more than one colour.
void shot(QWidget* window, const QString& name) {
    // Writes the picture first and then reads the same name back from the screenshot directory, so
    // a failed save shows up as a null image. The assertion leaves only this helper, and the test
    // that called it goes on to its next picture.
    saveScreenshot(window, name);
    const QImage image(QStringLiteral(KELMARO_SCREENSHOT_DIR "/") + name + QStringLiteral(".png"));
    ASSERT_FALSE(image.isNull()) << name.toStdString();
    // The top left pixel is the reference, and every seventh pixel across and down is compared
    // with it until one differs. A 900 by 700 picture takes at most 129 by 100 samples, that is
    // 12900, which keeps the check quick.
    const QRgb first = image.pixel(0, 0);
    bool varied = false;
    for (int y = 0; y < image.height() && !varied; y += 7) {
        for (int x = 0; x < image.width() && !varied; x += 7) varied = image.pixel(x, y) != first;
    }
    EXPECT_TRUE(varied) << name.toStdString() << " is blank";
}

// Fixture with a server, a local database and a window of fixed size. The tests push a page on the
// window's navigator, wait for a state of that page and take the picture while the state lasts.
class SyncScreenshots : public ServerHome {
protected:
    void SetUp() override {
        ServerHome::SetUp();
        // Created only after the base has set up, and released in TearDown before the base goes
        // down, so it lives strictly inside the server's set-up.
        patient_.emplace();
        Assets::loadFonts();
        DBKelmaro().fnInitDataBaseLocal();
    }

    void TearDown() override {
        patient_.reset();
        ServerHome::TearDown();
    }

    // Optional so that its lifetime follows SetUp and TearDown. A plain member would be built
    // before SetUp runs and would outlive TearDown.
    std::optional<PatientServerCalls> patient_;
    StatusValuesGuard statuses_;
    FakeNetwork network_;
    NavWindow window_{QSize(900, 700)};
};

// Prepares two downloaded collars with local changes, then follows one upload: list, actions
// sheet, running loader and closing alert. The order matters, because each picture is taken on the
// screen that the previous tap opened.
TEST_F(SyncScreenshots, SyncUpPage) {
    finishTask(SincronizarController().fnDescargarYCrearTablaLocal());
    RequestMap collars;
    collars.set(QStringLiteral("DH-001"), true);
    collars.set(QStringLiteral("DH-002"), true);
    finishTask(DatosBaseController().fnDescargaDatos(collars));
    auto sqlite = DbHome::db();
    // The inner SELECT with LIMIT restricts the change to at most two rows of collar 500, since a
    // plain SQLite UPDATE takes no LIMIT in the default build. The other rows keep their state, so
    // the collar shows a mix.
    sqlite->exec(QStringLiteral("UPDATE tb_lithology SET status_sync = 2 WHERE Id IN (SELECT Id FROM tb_lithology "
                                "WHERE IdCollar = 500 LIMIT 2)"));
    sqlite->exec(QStringLiteral("UPDATE tb_structure SET status = 0, status_sync = 3 WHERE IdCollar = 500"));
    Row added{{"IdCollar", 500}, {"GeolFrom", 240.0}, {"GeolTo", 250.5}, {"status", 1}};
    DBKelmaro().fnInsertarRegistro(QStringLiteral("tb_lithology"), added);
    Row other{{"IdCollar", 501}, {"GeolFrom", 1.0}, {"GeolTo", 2.0}, {"status", 1}};
    DBKelmaro().fnInsertarRegistro(QStringLiteral("tb_sample"), other);

    auto* page = new DataConfigPage;
    window_.navigator()->push(page);
    // The cards are looked up only once the state lists both collars. Searching earlier could find
    // no card and tap nothing.
    ASSERT_TRUE(waitUntil([&] { return page->state()->barrenosFiltrados().size() == 2; }, kWait));
    // Only the DH-001 card is expanded, so the picture shows an open card together with a closed
    // one.
    for (QWidget* card : page->findChildren<QWidget*>(QStringLiteral("collarCard"))) {
        if (card->property("holeId") == "DH-001") tap(card->findChild<QToolButton*>(QStringLiteral("expandButton")));
    }
    shot(window_.window(), QStringLiteral("sync-up-list"));

    for (QWidget* card : page->findChildren<QWidget*>(QStringLiteral("collarCard"))) {
        if (card->property("holeId") == "DH-001") tap(card->findChild<QToolButton*>(QStringLiteral("actionsButton")));
    }
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<BottomSheet*>(window_.navigator()->top()); }, kWait));
    shot(window_.window(), QStringLiteral("sync-up-actions-sheet"));

    // Slows the upload's answer so that the loader stays up long enough to be noticed by the wait
    // and pictured. It has to be set before the upload button is tapped.
    server().setDelay("sincronizar/subir_datos_sincro", 700);
    tap(window_.navigator()->top()->findChild<QPushButton*>(QStringLiteral("uploadServerButton")));
    ASSERT_TRUE(waitUntil([&] { return OverlayLoader::of(page)->isLoaderShown(); }, kWait));
    shot(window_.window(), QStringLiteral("sync-up-uploading"));
    // The alert on top marks the end of the upload. Only then is the delay taken away, so it
    // covers the whole request.
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<Alert*>(window_.navigator()->top()); }, kWait));
    server().setDelay("sincronizar/subir_datos_sincro", 0);
    shot(window_.window(), QStringLiteral("sync-up-uploaded"));
}

// Follows a catalog reload from the ticked list through the confirmation and the half-done state
// to the finished list, then opens the favourites dialog of the reloaded catalog.
TEST_F(SyncScreenshots, CatalogsPageAndFavourites) {
    StandInData::copyTables({QStringLiteral("cat_lab"), QStringLiteral("cat_lithlocal")});
    CatalogoController().fnActualizarRegistroSincronizacion(9001, 9001, 1, QStringLiteral("cat_lab"), 0);
    auto* page = new SincroCatalogosPage(1);
    window_.navigator()->push(page);
    // The page state is disabled while it works, so this wait comes before the first tap. The same
    // condition tells further down that the reload has ended.
    ASSERT_TRUE(waitUntil([&] { return !page->state()->disabled(); }, kWait));
    tap(page->card(QStringLiteral("cat_lithspec"))->findChild<QCheckBox*>(QStringLiteral("catalogCheckBox")));
    tap(page->card(QStringLiteral("cat_lab"))->findChild<QCheckBox*>(QStringLiteral("catalogCheckBox")));
    shot(window_.window(), QStringLiteral("catalogs-list"));

    QTest::keyClicks(page->searchBox()->lineEdit(), QStringLiteral("lith"));
    server().setDelay("sincronizar/registros_datos_tabla", 700);
    tap(page->downloadButton());
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<Alert*>(window_.navigator()->top()); }, kWait));
    shot(window_.window(), QStringLiteral("catalogs-confirmation"));
    tap(qobject_cast<Alert*>(window_.navigator()->top())->confirmButton());
    // The slowed answers hold the page at this step long enough for the wait to see it. The
    // compared text stops at the slash, so the total behind it may change without breaking the
    // test.
    ASSERT_TRUE(waitUntil(
        [&] { return page->state()->subTitulo(QStringLiteral("cat_lithspec")).startsWith("Procesando: 500/"); }, kWait));
    shot(window_.window(), QStringLiteral("catalogs-reloading"));
    ASSERT_TRUE(waitUntil([&] { return !page->state()->disabled(); }, kWait));
    server().setDelay("sincronizar/registros_datos_tabla", 0);
    shot(window_.window(), QStringLiteral("catalogs-reloaded"));

    // Two favourites of the catalog just loaded, then its dialog.
    DbHome::db()->exec(QStringLiteral("UPDATE cat_lithspec SET repetitions = 999 WHERE Id IN (3, 5)"));
    // The rows are changed before the star is tapped, so that the dialog opens on the new values.
    // The reload has to be over by then, or it could overwrite them.
    tap(page->card(QStringLiteral("cat_lithspec"))->findChild<QToolButton*>(QStringLiteral("starButton")));
    ASSERT_TRUE(waitUntil([&] { return window_.navigator()->top()->objectName() == "favoriteFieldsDialog"; }, kWait));
    // One more turn of the event loop lets pending layout and paint work finish before the picture
    // is taken.
    QCoreApplication::processEvents();
    shot(window_.window(), QStringLiteral("favourites-dialog"));
}

}  // namespace
}  // namespace kelmaro::test
