// Renders the collar screens to PNG under <build>/screenshots for a person to look at: the
// options, the two lists, the new collar, the profile alert and dialog, and the collar page with
// its chooser open. Each file is checked to exist and to show more than one colour.
#include "controllers/DatosBaseController.h"
#include "models/CollarModel.h"
#include "pages/CollarListPage.h"
#include "pages/CollarPage.h"
#include "pages/CollarPageState.h"
#include "support/CollarHome.h"
#include "support/ExpectedErrors.h"
#include "support/StandInData.h"
#include "support/TextHolder.h"
#include "widgets/Alert.h"
#include "widgets/ChoiceDialog.h"
#include "widgets/Navigator.h"
#include "widgets/SearchableSelect.h"
#include "widgets/ValidatedField.h"

#include <gtest/gtest.h>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QTest>

namespace kelmaro::test {
namespace CollarScreenshotsCases {

// One test walks a single window through the collar screens, and shot() saves a picture at each
// stop and checks it. The stops share the navigator and the local tables, so their order matters:
// the download comes before the local list is opened, and each dialog is answered or dismissed
// before the next tap.
class CollarScreenshots : public CollarHome {
protected:
    void shot(const QString& name) {
        const QString file = QStringLiteral(KELMARO_SCREENSHOT_DIR "/collar-") + name + QStringLiteral(".png");
        // A picture left by an earlier run would pass the checks below even if this save wrote
        // nothing.
        QFile::remove(file);
        saveScreenshot(window().window(), QStringLiteral("collar-") + name);
        const QImage image(file);
        // A failed assertion here leaves only shot(), before pixel() reads an empty image; the
        // test itself goes on to the next screen.
        ASSERT_FALSE(image.isNull()) << file.toStdString();
        const QRgb first = image.pixel(0, 0);
        bool varied = false;
        // Compares every seventh pixel of every seventh row with the top left one and stops at the
        // first difference. An image 15 wide and 8 high is read at x 0, 7, 14 and y 0, 7, so a
        // detail thinner than seven pixels can fall between the samples.
        for (int y = 0; y < image.height() && !varied; y += 7) {
            for (int x = 0; x < image.width() && !varied; x += 7) varied = image.pixel(x, y) != first;
        }
        EXPECT_TRUE(varied) << file.toStdString() << " is blank";
    }
};

TEST_F(CollarScreenshots, EveryCollarScreen) {
    // The shots include a collar that is not there, whose tabs cannot load.
    ExpectedErrors expectedErrors(QStringLiteral("fnCargarTabs[error]"));
    StandInData::copyTables(
        {QStringLiteral("cat_campaign"), QStringLiteral("cat_country"), QStringLiteral("cat_geologist"),
         QStringLiteral("cat_lithlocal"), QStringLiteral("cat_lithcontact"), QStringLiteral("cat_lith1abund"),
         QStringLiteral("cat_lithspec"), QStringLiteral("cat_lithmod"), QStringLiteral("cat_lithcolormod"),
         QStringLiteral("cat_lithcolor"), QStringLiteral("cat_lithology_category")});
    // Blocks until the download has ended, so that DH-001 is stored before the local list is
    // opened and its first card tapped.
    ASSERT_TRUE(QCoro::waitFor(DatosBaseController().fnDescargaDatos(RequestMap{{"DH-001", true}})));
    openOptions();
    shot(QStringLiteral("options"));

    tapNamed(QStringLiteral("serverCollarsCard"));
    ASSERT_TRUE(waitForTop(QStringLiteral("serverCollarPage")));
    auto* list = navigator()->top()->findChild<CollarListPage*>();
    ASSERT_TRUE(waitUntil([&] { return !list->cards().isEmpty(); }, 10000));
    shot(QStringLiteral("server-list"));
    QTest::keyClicks(list->findChild<QLineEdit*>(), QStringLiteral("zzz"));
    shot(QStringLiteral("server-list-no-result"));
    navigator()->pop();

    tapNamed(QStringLiteral("localCollarsCard"));
    ASSERT_TRUE(waitForTop(QStringLiteral("localCollarPage")));
    // The pop above took the server page away, so the list must be looked up again on the page now
    // on top.
    list = navigator()->top()->findChild<CollarListPage*>();
    ASSERT_TRUE(waitUntil([&] { return !list->cards().isEmpty(); }));
    shot(QStringLiteral("local-list"));
    tapNamed(QStringLiteral("deleteCollarButton"));
    ASSERT_NE(topAlert(), nullptr);
    shot(QStringLiteral("delete-question"));
    // Leaves the question without confirming it: the collar must survive, as its card is tapped
    // next.
    tapBarrier();

    tap(list->cards().first());
    ASSERT_TRUE(waitUntil([&] { return topAlert() != nullptr; }));
    shot(QStringLiteral("profile-alert"));
    pressAlertConfirm();
    ASSERT_TRUE(waitForTop(QStringLiteral("profileDialog")));
    // OK is pressed with no profile picked. The dialog has to stay on top, because the next step
    // looks for its select there.
    tapNamed(QStringLiteral("okButton"));
    shot(QStringLiteral("profile-dialog-no-pick"));
    ASSERT_TRUE(choose(navigator()->top()->findChild<SearchableSelect*>(QStringLiteral("profileSelect")),
                       QStringLiteral("Default")));
    tapNamed(QStringLiteral("okButton"));
    ASSERT_TRUE(waitForTop(QStringLiteral("collarPage")));
    auto* page = qobject_cast<CollarPage*>(navigator()->top());
    // The page reaches the top before its state has loaded, so being on top is not enough for the
    // picture.
    ASSERT_TRUE(waitUntil([&] { return page->state()->isLoaded(); }));
    shot(QStringLiteral("page"));
    tap(page->tabSelect());
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<ChoiceDialog*>(navigator()->top()) != nullptr; }));
    shot(QStringLiteral("page-chooser-open"));
    qobject_cast<ChoiceDialog*>(navigator()->top())->close();
    // Lets the close take effect before choose() uses the same select again.
    QCoreApplication::processEvents();
    ASSERT_TRUE(choose(page->tabSelect(), QStringLiteral("LITHOLOGY")));
    test::settle();
    shot(QStringLiteral("page-lithology"));
    navigator()->pop();

    tapNamed(QStringLiteral("newCollarCard"));
    ASSERT_TRUE(waitForTop(QStringLiteral("newCollarPage")));
    shot(QStringLiteral("new"));

    // Pushed directly with an id that has no collar row. The wait is for the page alone, not for
    // isLoaded() as before, since its tabs cannot load.
    navigator()->push(new CollarPage(999));
    ASSERT_TRUE(waitForTop(QStringLiteral("collarPage")));
    QCoreApplication::processEvents();
    shot(QStringLiteral("page-missing-row"));
}

}  // namespace
}  // namespace kelmaro::test
