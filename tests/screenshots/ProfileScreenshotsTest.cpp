// Renders the viewing-profile list and editor to PNG under <build>/screenshots for a person to
// look at: the list empty and with profiles, the editor with closed and open cards, and the name
// dialog. Each picture must have been written and show more than a blank page.

#include "models/ProfileTabsFieldsModel.h"
#include "models/RelProfileTabsFieldsModal.h"
#include "models/TablaSincroLocalModel.h"
#include "pages/SelectTabsFieldsPage.h"
#include "pages/TabsFieldConfigPage.h"
#include "pages/partials/ProfileTabCard.h"
#include "support/DbHome.h"
#include "support/KitHarness.h"
#include "support/ProfileFixtures.h"
#include "support/StandInSchema.h"
#include "widgets/Assets.h"
#include "widgets/DialogRoute.h"
#include "widgets/FloatingButton.h"
#include "widgets/RefreshableList.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QSet>
#include <QTest>
#include <QToolButton>

namespace kelmaro::test {
namespace ProfileScreenshotsCases {

class ProfileScreenshots : public DbHome {
protected:
    void SetUp() override {
        DbHome::SetUp();
        Assets::loadFonts();
        DBKelmaro().fnInitDataBaseLocal();
        StandInSchema::create({"tb_collar", "tb_lithology", "tb_sample", "tb_structure"});
        qint64 id = 1;
        for (const char* table : {"tb_collar", "tb_lithology", "tb_structure", "tb_sample"}) {
            registerTable(id, 2, QString::fromLatin1(table), id);
            ++id;
        }
        window_ = std::make_unique<NavWindow>(QSize(800, 700));
    }
    void TearDown() override {
        window_.reset();
        DbHome::TearDown();
    }

    template <typename Page>
    Page* open(Page* page) {
        window_->navigator()->push(page);
        EXPECT_TRUE(waitUntil([&] { return page->isVisible() && page->hasLoaded() && !page->list()->isReloading(); }));
        return page;
    }

    // Saves the window and checks that the file holds a picture with more than one colour.
    void shot(const QString& name) {
        // Pictures sized to the window ask for a new layout once they are shown.
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        saveScreenshot(window_->window(), QStringLiteral("profiles-") + name);
        const QString path = QStringLiteral(KELMARO_SCREENSHOT_DIR "/profiles-") + name + QStringLiteral(".png");
        ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
        const QImage image(path);
        ASSERT_FALSE(image.isNull()) << path.toStdString();
        QSet<QRgb> colours;
        for (int y = 0; y < image.height() && colours.size() < 16; y += 7) {
            for (int x = 0; x < image.width(); x += 7) colours.insert(image.pixel(x, y));
        }
        EXPECT_GE(colours.size(), 16) << "blank picture: " << path.toStdString();
    }

    std::unique_ptr<NavWindow> window_;
};

TEST_F(ProfileScreenshots, ListEmptyAndWithProfiles) {
    open(new TabsFieldConfigPage);
    shot(QStringLiteral("list-empty"));
    window_->navigator()->pop();
    addProfile(QStringLiteral("Default"), {});
    addProfile(QStringLiteral("Geology core shed"), {});
    addProfile(QStringLiteral("Geotech night shift"), {});
    open(new TabsFieldConfigPage);
    shot(QStringLiteral("list-profiles"));
}

TEST_F(ProfileScreenshots, EditorCardsAndNameDialog) {
    addProfile(QStringLiteral("Geology"), {"tb_lithology.Lith1Spec", "tb_lithology.Lith1Abund", "tb_collar.Campaign"});
    SelectTabsFieldsPage* editor = open(new SelectTabsFieldsPage(1));
    shot(QStringLiteral("editor-closed"));
    ASSERT_GE(editor->cards().size(), 2);
    tap(editor->cards()[1]->expandButton());
    shot(QStringLiteral("editor-open"));
    window_->navigator()->pop();

    editor = open(new SelectTabsFieldsPage(0));
    tap(editor->storeButton());
    ASSERT_NE(editor->nameDialog(), nullptr);
    shot(QStringLiteral("name-dialog-empty"));
    QTest::keyClicks(editor->nameDialog()->findChild<QLineEdit*>(QStringLiteral("profileNameEdit")),
                     QStringLiteral("Sampling"));
    shot(QStringLiteral("name-dialog-typed"));
}

}  // namespace
}  // namespace kelmaro::test
