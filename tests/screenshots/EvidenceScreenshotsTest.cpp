// Renders the evidence screens to PNG under <build>/screenshots for a person to look at: the
// page, the collar picker, the image dialog with tiles, the actions sheet, the viewer and the
// preview, the focus frames of a tile and of the crop rectangle, and a phone's turned photograph
// shown upright. Each file must be written and hold a picture that is not blank.
#include "models/EvidenciasLocalModel.h"
#include "pages/EvidenceConfigPage.h"
#include "pages/EvidenceConfigPageState.h"
#include "pages/ExtendedImageExample.h"
#include "pages/ExtendedImageExampleState.h"
#include "pages/SelectedCollarsPage.h"
#include "pages/SelectedImagesCollarsPage.h"
#include "pages/partials/EvidenceTile.h"
#include "pages/partials/ImageEditorView.h"
#include "pages/partials/ImagePreviewRoute.h"
#include "support/EvidenceFiles.h"
#include "support/EvidenceHome.h"
#include "support/ExifJpeg.h"
#include "support/KitHarness.h"
#include "widgets/Assets.h"
#include "widgets/BottomSheet.h"

#include <gtest/gtest.h>
#include <QFileInfo>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSet>
#include <QToolButton>

namespace kelmaro::test {
namespace EvidenceScreenshotsCases {

// A made-up photograph of a core tray: boxes of banded rock on a wooden tray.
QImage coreTray(int width, int height, int seed) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(0x8B, 0x6B, 0x4A));
    QPainter p(&image);
    const int rows = 4;
    const int margin = width / 20;
    // For 640 by 480 the margin is 32, leaving (480 - 64) / 4 = 104 pixels a row. The first band
    // starts at y = 32 + 17 = 49 and is 69 high, so it ends at 118, before the next row begins at
    // 136.
    const int rowHeight = (height - 2 * margin) / rows;
    for (int r = 0; r < rows; ++r) {
        const int y = margin + r * rowHeight + rowHeight / 6;
        for (int x = margin; x < width - margin; x += 9) {
            // Gives 90 to 159. With seed 0 in the first row, x = 32 gives 90 + 96 % 70 = 116 and
            // the next band, x = 41, gives 143, so neighbours differ visibly. The offsets below
            // keep green at 177 or less and blue at 65 or more, inside the range QColor accepts.
            const int shade = 90 + ((x * (seed + 3) + r * 37) % 70);
            p.fillRect(x, y, 9, rowHeight * 2 / 3, QColor(shade, shade - 10 + seed * 8 % 30, shade - 25));
        }
        p.setPen(QPen(QColor(0xEE, 0xEE, 0xEE), 2));
        // The number depends on row and seed: seed 2 labels its rows 2, 5, 8 and 11. Text also
        // makes a wrongly turned picture easy to spot.
        p.drawText(margin, y - 4, QStringLiteral("%1.0 m").arg(r * 3 + seed));
    }
    return image;
}

// The saved file exists and shows more than one colour.
void expectPicture(const QString& name) {
    // The directory is joined to the slash at compile time, so the macro has to expand to a string
    // literal.
    const QString path = QStringLiteral(KELMARO_SCREENSHOT_DIR "/") + name + QStringLiteral(".png");
    ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    const QImage shot(path);
    ASSERT_FALSE(shot.isNull()) << path.toStdString();
    QSet<QRgb> colours;
    // Samples one pixel in seven each way, about 129 by 109 points for a 900 by 760 picture,
    // instead of reading them all. At least nine different colours are needed, so a bare window
    // with a frame and one flat fill does not pass.
    for (int y = 0; y < shot.height(); y += 7) {
        for (int x = 0; x < shot.width(); x += 7) colours.insert(shot.pixel(x, y));
    }
    EXPECT_GT(colours.size(), 8) << name.toStdString() << " looks blank";
}

// The verdict comes from the file read back from disk. A failed check ends only expectPicture, so
// the calling test continues with its next picture.
void shoot(QWidget* widget, const QString& name) {
    saveScreenshot(widget, name);
    expectPicture(name);
}

class EvidenceShots : public EvidenceHome {
protected:
    void SetUp() override {
        EvidenceHome::SetUp();
        Assets::loadFonts();
        // The picker test waits for exactly four listed collars, so its count has to follow this
        // list.
        for (const char* id : {"DDH-001", "DDH-002", "RC-014", "Trench-A3"}) addCollar(QString::fromUtf8(id));
    }
    // Registers copies of made-up photographs, as adds leave them.
    void registerPhotographs(int count) {
        for (int i = 0; i < count; ++i) {
            // The index is also the seed, which gives each photograph its own shades and labels.
            const QString source = writePicture(QStringLiteral("tray-%1.png").arg(i), coreTray(640, 480, i));
            const auto copy = EvidenceFiles().copy(source, QStringLiteral("DDH-001"));
            // Checked before copy.path is registered, so a failed copy never leaves a row behind;
            // the helper then stops adding more.
            ASSERT_TRUE(copy.ok);
            EvidenciasLocalModel().fnGuardarImagenLocal(QStringLiteral("DDH-001"), copy.path);
        }
    }
};

TEST_F(EvidenceShots, ThePageAndThePicker) {
    NavWindow window(QSize(900, 700));
    auto* page = new EvidenceConfigPage;
    window.navigator()->push(page);
    ASSERT_TRUE(waitUntil([&] { return page->isVisible(); }));
    shoot(window.window(), QStringLiteral("evidence-page-start"));

    tap(page->selectCollarButton());
    SelectedCollarsPage* picker = nullptr;
    // Being on top is not enough: the picture waits until the list has its four collars too. The
    // lambda leaves the page in picker for the lines after it.
    ASSERT_TRUE(waitUntil([&] {
        picker = qobject_cast<SelectedCollarsPage*>(window.navigator()->top());
        return picker && picker->collarList()->count() == 4;
    }));
    shoot(window.window(), QStringLiteral("evidence-collar-picker"));
    tap(picker->closeButton());
    page->state()->getSelecterHold(QStringLiteral("DDH-001"));
    // Sets the choice through the state instead of tapping through the dialog. The empty url gives
    // the page a selected image with no file to load.
    page->state()->setInfoImageSelected(Row{{"id", qint64(1)}, {"url", QString()}});
    QCoreApplication::processEvents();
    shoot(window.window(), QStringLiteral("evidence-page-hidden-image"));
}

TEST_F(EvidenceShots, TheGridOfTilesAndTheActionsSheet) {
    registerPhotographs(5);
    // Nothing here writes removed.jpg, so this row points at an absent file and its tile is
    // pictured beside the five good ones. It belongs to RC-014, yet six tiles are awaited in a
    // dialog opened for DDH-001, so the grid is not limited to that collar.
    EvidenciasLocalModel().fnGuardarImagenLocal(QStringLiteral("RC-014"), home() + QStringLiteral("/removed.jpg"));
    NavWindow window(QSize(900, 760));
    auto* dialog = new SelectedImagesCollarsPage(QStringLiteral("DDH-001"), [](const Row&) {});
    window.navigator()->push(dialog);
    ASSERT_TRUE(waitUntil([&] {
        if (dialog->tiles().size() != 6) return false;
        // A tile that is still loading would make the picture depend on timing. The tile of the
        // absent file has to leave the loading look as well, or the wait fails.
        for (EvidenceTile* tile : dialog->tiles()) {
            if (tile->look() == EvidenceTile::Look::Loading) return false;
        }
        return true;
    }));
    shoot(window.window(), QStringLiteral("evidence-images-grid"));
    tap(dialog->addImagesButton());
    ASSERT_TRUE(waitUntil([&] { return dialog->actionsSheet() && dialog->actionsSheet()->isVisible(); }));
    shoot(window.window(), QStringLiteral("evidence-actions-sheet"));
}

TEST_F(EvidenceShots, TheViewerAndThePreview) {
    registerPhotographs(1);
    const QString url = EvidenciasLocalModel().fnCargarImagenes().front().value("url").toString();
    NavWindow window(QSize(900, 760));
    auto* page = new EvidenceConfigPage;
    window.navigator()->push(page);
    page->state()->getSelecterHold(QStringLiteral("DDH-001"));
    page->state()->setInfoImageSelected(EvidenciasLocalModel().fnCargarImagenes().front());
    // The viewer is expected as soon as a collar and an image are set, while its picture arrives
    // later and is waited for.
    ExtendedImageExample* viewer = page->viewer();
    ASSERT_TRUE(viewer);
    ASSERT_TRUE(waitUntil([&] { return viewer->editor()->hasPicture(); }));
    shoot(window.window(), QStringLiteral("evidence-viewer"));

    // The crop is set before the turn so that one picture shows both applied together.
    viewer->editor()->setCropRect(QRect(60, 40, 360, 260));
    tap(viewer->rotateRightButton());
    shoot(window.window(), QStringLiteral("evidence-viewer-cropped-turned"));
    tap(viewer->saveButton());
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<ImagePreviewRoute*>(window.navigator()->top()) != nullptr; }));
    shoot(window.window(), QStringLiteral("evidence-preview"));
    // Saving the edited picture must leave the registered file in place.
    EXPECT_TRUE(QFileInfo::exists(url));
}

TEST_F(EvidenceShots, TheFocusFramesAndAPhonePhotographUpright) {
    registerPhotographs(4);
    NavWindow window(QSize(900, 760));
    auto* dialog = new SelectedImagesCollarsPage(QStringLiteral("DDH-001"), [](const Row&) {});
    window.navigator()->push(dialog);
    // Only the second tile has to be ready, since it is the one given the focus.
    ASSERT_TRUE(waitUntil(
        [&] { return dialog->tiles().size() == 4 && dialog->tiles().at(1)->look() == EvidenceTile::Look::Picture; }));
    // Passing the Tab reason makes the widget receive the focus as it would from the keyboard, not
    // as from a click.
    dialog->tiles().at(1)->setFocus(Qt::TabFocusReason);
    shoot(window.window(), QStringLiteral("evidence-tile-focus"));
    dialog->close();

    // Stored turned, as a phone held upright writes it: the tray's labels read upright on screen.
    const QString portrait =
        writeFile(QStringLiteral("IMG_0001.jpg"), ExifJpeg::photograph(coreTray(480, 640, 2), 6, 90));
    // Built straight from the path, without the page or a registered row, as only the editor's
    // drawing matters here.
    auto* viewer = new ExtendedImageExample(portrait);
    window.navigator()->push(viewer);
    ASSERT_TRUE(waitUntil([&] { return viewer->editor()->hasPicture(); }));
    viewer->editor()->setCropRect(QRect(40, 60, 400, 420));
    viewer->editor()->setFocus(Qt::TabFocusReason);
    shoot(window.window(), QStringLiteral("evidence-editor-focus-upright"));
}

}  // namespace
}  // namespace kelmaro::test
