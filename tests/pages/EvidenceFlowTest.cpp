// The whole evidence flow through the real widgets: pick a collar, add a photograph from the
// device, see its tile, open it, preview a crop, delete it.
#include "models/EvidenciasLocalModel.h"
#include "pages/EvidenceConfigPage.h"
#include "pages/ExtendedImageExample.h"
#include "pages/ExtendedImageExampleState.h"
#include "pages/SelectedCollarsPage.h"
#include "pages/SelectedImagesCollarsPage.h"
#include "pages/partials/EvidenceTile.h"
#include "pages/partials/ImageEditorView.h"
#include "pages/partials/ImagePreviewRoute.h"
#include "support/EvidenceHome.h"
#include "support/KitHarness.h"
#include "support/ScriptedFilePicker.h"
#include "widgets/Alert.h"
#include "widgets/BottomSheet.h"

#include <gtest/gtest.h>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

namespace kelmaro::test {
namespace EvidenceFlowCases {

// Adds nothing to EvidenceHome and only gives the case a suite name of its own.
class EvidenceFlow : public EvidenceHome {};

// Polls until the navigator's top is a T, so a page that comes up on a later turn of the event
// loop is still found. On a timeout the EXPECT records the failure with the wanted class name and
// null comes back, so the caller has to ASSERT the pointer before using it.
template <typename T>
T* waitForTop(Navigator* navigator) {
    T* found = nullptr;
    EXPECT_TRUE(waitUntil([&] { return (found = qobject_cast<T*>(navigator->top())) != nullptr; }))
        << T::staticMetaObject.className();
    return found;
}

// Each step works on the state the one before it left, so the ASSERTs stop the run where a later
// line would use a null pointer or a missing row.
TEST_F(EvidenceFlow, FromACollarToADeletedPhotograph) {
    addCollar(QStringLiteral("DDH-001"));
    addCollar(QStringLiteral("RC-002"));
    // Wider than high, so a quarter turn shows in the size as well as in the pixels.
    const QImage picture = distinctPicture(40, 30);
    const QString source = writePicture(QStringLiteral("IMG_12.PNG"), picture);
    ScriptedFilePicker::Scope picker;
    picker->answer(source);

    NavWindow window(QSize(900, 760));
    Navigator* navigator = window.navigator();
    auto* page = new EvidenceConfigPage;
    navigator->push(page);
    ASSERT_TRUE(waitUntil([&] { return page->isVisible(); }));

    // Pick the collar.
    tap(page->selectCollarButton());
    auto* collars = waitForTop<SelectedCollarsPage>(navigator);
    ASSERT_TRUE(collars);
    ASSERT_TRUE(waitUntil([&] { return collars->collarList()->count() == 2; }));
    QListWidget* list = collars->collarList();
    // visualItemRect() is in viewport coordinates, so the tap goes to the viewport and not to the
    // list itself.
    tapAt(list->viewport(), list->visualItemRect(list->item(0)).center());
    ASSERT_TRUE(waitUntil([&] { return page->imagesButton()->isEnabled(); }));
    EXPECT_EQ(page->selectCollarButton()->text(), QStringLiteral("DDH-001"));

    // Add a photograph from the device.
    tap(page->imagesButton());
    auto* dialog = waitForTop<SelectedImagesCollarsPage>(navigator);
    ASSERT_TRUE(dialog);
    tap(dialog->addImagesButton());
    auto* sheet = waitForTop<BottomSheet>(navigator);
    ASSERT_TRUE(sheet);
    // Turns null when the sheet is destroyed, so the wait below can see it go without touching a
    // dead pointer.
    QPointer<BottomSheet> sheetGuard(sheet);
    tap(sheet->findChild<QToolButton*>(QStringLiteral("selectFromDeviceButton")));
    ASSERT_TRUE(waitUntil([&] { return !sheetGuard && dialog->tiles().size() == 1; }));
    EvidenceTile* tile = dialog->tiles().front();
    ASSERT_TRUE(waitUntil([&] { return tile->look() == EvidenceTile::Look::Picture; }));
    // Read through a fresh model, so the row is seen in the table and not in the dialog's own
    // state.
    const Rows rows = EvidenciasLocalModel().fnCargarImagenes();
    ASSERT_EQ(rows.size(), 1u);
    const QString url = rows.front().value("url").toString();
    EXPECT_EQ(rows.front().value("holeId").toString(), QStringLiteral("DDH-001"));
    EXPECT_EQ(bytesOf(url), bytesOf(source));

    // Open it.
    QPointer<SelectedImagesCollarsPage> dialogGuard(dialog);
    // The tap ends the dialog, so neither dialog nor tile may be used from here on.
    tap(tile);
    ASSERT_TRUE(waitUntil([&] { return !dialogGuard && page->viewer(); }));
    ExtendedImageExample* viewer = page->viewer();
    EXPECT_EQ(viewer->titleLabel()->text(), QFileInfo(url).fileName());
    ASSERT_TRUE(waitUntil([&] { return viewer->editor()->hasPicture(); }));

    // Preview a crop of the left half, turned.
    viewer->editor()->setCropRect(QRect(0, 0, 20, 30));
    tap(viewer->rotateRightButton());
    tap(viewer->saveButton());
    auto* preview = waitForTop<ImagePreviewRoute>(navigator);
    ASSERT_TRUE(preview);
    // The 20 by 30 crop turned a quarter to the right is 30 by 20. Its top left pixel (0, 0) moves
    // to the top right, at x = 30 - 1 = 29.
    EXPECT_EQ(preview->image().size(), QSize(30, 20));
    EXPECT_EQ(preview->image().pixel(29, 0), picture.pixel(0, 0));
    tapAt(preview, QPoint(10, 10));
    // The preview may be destroyed by now; its pointer is only compared, not followed.
    ASSERT_TRUE(waitUntil([&] { return navigator->top() != preview; }));
    EXPECT_EQ(bytesOf(url), bytesOf(source)) << "the preview writes nothing";

    // Delete it.
    tap(viewer->deleteButton());
    auto* confirm = waitForTop<Alert>(navigator);
    ASSERT_TRUE(confirm);
    tap(confirm->confirmButton());
    ASSERT_TRUE(waitUntil([&] { return navigator->top() != confirm; }));
    // Cast without a wait: the success alert has to be on top as soon as the confirmation has
    // left.
    auto* done = qobject_cast<Alert*>(navigator->top());
    ASSERT_TRUE(done);
    EXPECT_EQ(done->alertKind(), AlertKind::Success);
    EXPECT_FALSE(QFileInfo::exists(url));
    EXPECT_TRUE(EvidenciasLocalModel().fnCargarImagenes().empty());
    EXPECT_TRUE(QFileInfo::exists(source)) << "the chosen file was never touched";
}

}  // namespace
}  // namespace kelmaro::test
