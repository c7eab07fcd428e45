// The evidence screens by keyboard alone and for a screen reader: the focus walks the controls in
// reading order, the tiles show it and open with Enter or Space, the crop rectangle moves with
// the arrows, and every control that takes the focus has a name.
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
#include "themes/KelmaroTheme.h"
#include "widgets/BottomSheet.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace kelmaro::test {
namespace EvidenceKeysCases {

// Null while no widget of the application has the focus, so a caller that dereferences it tests it
// first.
QWidget* focused() {
    return QApplication::focusWidget();
}

QString focusedName() {
    return focused() ? focused()->objectName() : QStringLiteral("(none)");
}

// The key goes to whichever widget has the focus at that moment. The pending events run before the
// return, so the next check sees a focus move or a page change that the key queued. ASSERT_TRUE
// leaves this helper alone: the calling test goes on, with the failure recorded.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    ASSERT_TRUE(focused());
    QTest::keyClick(focused(), static_cast<Qt::Key>(key), modifiers);
    QCoreApplication::processEvents();
}

// Tabs until the control of that name has the focus (at most `presses` times).
bool tabTo(const QString& name, int presses = 30) {
    // The name is tested before each Tab, so a control that already has the focus costs no key.
    // Where several controls share an objectName the walk stops at the first it meets, and the
    // limit ends a walk that never meets it.
    for (int i = 0; i < presses && focusedName() != name; ++i) press(Qt::Key_Tab);
    return focusedName() == name;
}

// The controls under the root that a Tab can reach, shown, and what is wrong with each: a
// missing objectName or a missing accessible name (as a screen reader reads it).
QStringList unnamedControls(QWidget* root) {
    QStringList wrong;
    QList<QWidget*> all = root->findChildren<QWidget*>();
    // findChildren gives descendants only, so the root is added by hand in case it takes the focus
    // itself.
    all.prepend(root);
    for (QWidget* widget : all) {
        // Tests the TabFocus bit, not the whole policy: Qt::StrongFocus (11) holds that bit (1),
        // Qt::ClickFocus (2) does not. isVisibleTo leaves out a control hidden by itself or by a
        // parent below the window, so a caller has to show a screen before checking it.
        if (!(widget->focusPolicy() & Qt::TabFocus) || !widget->isVisibleTo(root->window())) continue;
        if (!widget->isEnabled()) continue;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        // A push button with a caption passes without an accessible name of its own, as Qt falls
        // back to its text. A widget with no interface counts as unnamed.
        const QString name = face ? face->text(QAccessible::Name) : QString();
        const QString kind = QString::fromLatin1(widget->metaObject()->className());
        // The two faults are tested apart, so one control can add two entries.
        if (widget->objectName().isEmpty()) wrong.append(kind + QStringLiteral(" without an objectName"));
        if (name.trimmed().isEmpty())
            wrong.append(kind + QStringLiteral(" ") + widget->objectName() + " without a name");
    }
    return wrong;
}

// The tests start from two collars and three pictures, with no window yet: a test makes it itself
// or through openDialog, and can store more pictures before that.
class EvidenceKeys : public EvidenceHome {
protected:
    void SetUp() override {
        EvidenceHome::SetUp();
        addCollar(QStringLiteral("DDH-12"));
        addCollar(QStringLiteral("RC-7"));
        for (int i = 0; i < 3; ++i) {
            const QString path = writePicture(QStringLiteral("p%1.png").arg(i), distinctPicture(40 + i, 30));
            // All three pictures belong to DDH-12, so a test that picks RC-7 would find none of
            // them.
            EvidenciasLocalModel().fnGuardarImagenLocal(QStringLiteral("DDH-12"), path);
        }
    }
    // Shows the image dialog of DDH-12 and collects its picks in picked_. The wait asks for three
    // tiles or more, not an exact count, so it also serves a collar with more pictures.
    SelectedImagesCollarsPage* openDialog() {
        window_ = std::make_unique<NavWindow>(QSize(800, 700));
        // The focus widget belongs to the active window; without this press() could find nothing
        // to send its key to.
        window_->window()->activateWindow();
        auto* dialog =
            new SelectedImagesCollarsPage(QStringLiteral("DDH-12"), [this](const Row& row) { picked_.push_back(row); });
        window_->navigator()->push(dialog);
        EXPECT_TRUE(waitUntil([&] { return dialog->isVisible() && dialog->tiles().size() >= 3; }));
        return dialog;
    }
    // Null when the top route is of another type, so the same call serves to wait for a page to
    // come and for it to go.
    template <typename T>
    T* top() const {
        return qobject_cast<T*>(window_->navigator()->top());
    }
    std::unique_ptr<NavWindow> window_;
    std::vector<Row> picked_;
};

TEST_F(EvidenceKeys, TheTilesTakeTheFocusInReadingOrderAndShowIt) {
    SelectedImagesCollarsPage* dialog = openDialog();
    // The close button comes just before the tiles, so the first Tab has to land on the first
    // tile.
    dialog->closeButton()->setFocus();
    const QList<EvidenceTile*> tiles = dialog->tiles();
    for (EvidenceTile* tile : tiles) {
        press(Qt::Key_Tab);
        EXPECT_EQ(focused(), tile) << "now at " << focusedName().toStdString();
    }
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), dialog->addImagesButton());
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), tiles.last());

    // The frame: kmOrangeDark along the focused tile's edge only.
    const auto edge = [](EvidenceTile* tile) { return tile->grab().toImage().pixelColor(2, tile->height() / 2).rgb(); };
    EXPECT_EQ(edge(tiles.last()), KelmaroTheme::kmOrangeDark().rgb());
    // The first tile had the focus at the start of the walk, so this also shows that the frame
    // goes when the focus moves on.
    EXPECT_NE(edge(tiles.first()), KelmaroTheme::kmOrangeDark().rgb());
}

struct OpenKey {
    const char* name;
    int key;
};

class TileKeys : public EvidenceKeys, public ::testing::WithParamInterface<OpenKey> {};

TEST_P(TileKeys, OpenTheFocusedTileAsATapDoes) {
    SelectedImagesCollarsPage* dialog = openDialog();
    // Turns null when the dialog is destroyed, which a plain pointer would not show.
    QPointer<SelectedImagesCollarsPage> guard(dialog);
    // Copied before the key is pressed, because the tile that holds the row goes with the dialog.
    const Row second = dialog->tiles().at(1)->row();
    dialog->closeButton()->setFocus();
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    press(GetParam().key);
    ASSERT_TRUE(waitUntil([&] { return !guard; })) << "the dialog closes as after a tap";
    // keyClick sends a press and a release; a tile that answered both would leave two picks here.
    ASSERT_EQ(picked_.size(), 1u);
    EXPECT_EQ(picked_.front().value("id"), second.value("id"));
}

// The last argument names the runs, as in Keys/TileKeys.OpenTheFocusedTileAsATapDoes/return. gtest
// wants these names unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Keys, TileKeys,
                         ::testing::Values(OpenKey{"return", Qt::Key_Return}, OpenKey{"enter", Qt::Key_Enter},
                                           OpenKey{"space", Qt::Key_Space}),
                         [](const ::testing::TestParamInfo<OpenKey>& info) { return std::string(info.param.name); });

TEST_F(EvidenceKeys, TabReachesEveryTileOfALongGridBeforeTheButtons) {
    constexpr int kPictures = 60;
    // Starts at 3 because SetUp has stored three pictures: 57 more make 60.
    for (int i = 3; i < kPictures; ++i) {
        EvidenciasLocalModel().fnGuardarImagenLocal(QStringLiteral("DDH-12"), home() + QStringLiteral("/gone.png"));
    }
    SelectedImagesCollarsPage* dialog = openDialog();
    ASSERT_LT(dialog->tiles().size(), kPictures) << "the grid builds its tiles as they come into view";
    dialog->closeButton()->setFocus();
    for (int i = 0; i < kPictures; ++i) {
        press(Qt::Key_Tab);
        // tiles() is asked again on each round as the list grows during the walk. The size is
        // tested first, so at(i) is not called past the end when a Tab has built no further tile.
        ASSERT_TRUE(i < dialog->tiles().size() && focused() == dialog->tiles().at(i))
            << "tile " << i << ", now at " << focusedName().toStdString();
    }
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), dialog->addImagesButton());
    EXPECT_EQ(dialog->tiles().size(), kPictures);
}

// One walk through five screens: page, collar picker, image dialog, viewer and preview. Each is
// checked for names while it is shown, as unnamedControls passes over hidden controls.
TEST_F(EvidenceKeys, FromACollarToACroppedPreviewByKeysAlone) {
    window_ = std::make_unique<NavWindow>(QSize(900, 760));
    window_->window()->activateWindow();
    auto* page = new EvidenceConfigPage;
    window_->navigator()->push(page);
    ASSERT_TRUE(waitUntil([&] { return page->isVisible(); }));
    page->selectCollarButton()->setFocus();
    EXPECT_TRUE(unnamedControls(page).isEmpty()) << unnamedControls(page).join(", ").toStdString();

    // The collar picker: the list, the first collar.
    press(Qt::Key_Space);
    SelectedCollarsPage* picker = nullptr;
    // The wait itself fills the pointer, which stays null until the picker is the top route.
    ASSERT_TRUE(waitUntil([&] { return (picker = top<SelectedCollarsPage>()) && picker->isVisible(); }));
    // Waited for separately: while the list is hidden the name check below would pass over it.
    ASSERT_TRUE(waitUntil([&] { return picker->findChild<QWidget*>(QStringLiteral("collarList"))->isVisible(); }));
    EXPECT_TRUE(unnamedControls(picker).isEmpty()) << unnamedControls(picker).join(", ").toStdString();
    ASSERT_TRUE(tabTo(QStringLiteral("collarList")));
    // Down and Up end on the first row again, so Return picks DDH-12, the collar that has the
    // pictures.
    press(Qt::Key_Down);
    press(Qt::Key_Up);
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return top<SelectedCollarsPage>() == nullptr; }));
    EXPECT_EQ(page->selectCollarButton()->text(), QStringLiteral("DDH-12"));

    // The image dialog: its second tile.
    if (!focused() || !page->isAncestorOf(focused())) page->selectCollarButton()->setFocus();
    // Tab passes over disabled controls, so reaching this button also shows that the pick enabled
    // it.
    ASSERT_TRUE(tabTo(QStringLiteral("imagesButton")));
    press(Qt::Key_Space);
    SelectedImagesCollarsPage* dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (dialog = top<SelectedImagesCollarsPage>()) && dialog->tiles().size() == 3; }));
    EXPECT_TRUE(unnamedControls(dialog).isEmpty()) << unnamedControls(dialog).join(", ").toStdString();
    // Kept now, as the dialog and its tiles are gone when the viewer is compared with it.
    const QString secondUrl = dialog->tiles().at(1)->row().value("url").toString();
    ASSERT_TRUE(tabTo(QStringLiteral("evidenceTileButton")));
    press(Qt::Key_Tab);
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return top<SelectedImagesCollarsPage>() == nullptr && page->viewer(); }));
    ExtendedImageExample* viewer = page->viewer();
    EXPECT_EQ(viewer->state()->path(), secondUrl);
    // The steps below dereference cropRect(), so they wait until the editor has its picture.
    ASSERT_TRUE(waitUntil([&] { return viewer->editor()->hasPicture(); }));
    EXPECT_TRUE(unnamedControls(page).isEmpty()) << unnamedControls(page).join(", ").toStdString();

    // The viewer in reading order, then the crop rectangle: narrower by Shift+Left, moved right.
    if (!focused() || !page->isAncestorOf(focused())) page->selectCollarButton()->setFocus();
    ASSERT_TRUE(tabTo(QStringLiteral("editButton")));
    QStringList order;
    for (int i = 0; i < 7; ++i) {
        press(Qt::Key_Tab);
        order.append(focusedName());
    }
    EXPECT_EQ(order, (QStringList{"imageEditorView", "saveButton", "flipButton", "rotateLeftButton",
                                  "rotateRightButton", "detailsButton", "deleteButton"}));
    // The seven Tabs ended on deleteButton, so this goes on round the focus chain until it meets
    // the editor again.
    ASSERT_TRUE(tabTo(QStringLiteral("imageEditorView")));
    EXPECT_EQ(viewer->editor()->accessibleDescription(), ImageEditorView::keysHint());
    const QRect whole = *viewer->editor()->cropRect();
    // Shift+Left moves the right edge and leaves the top left corner in place. Narrowing comes
    // first to make room on the right for the move that follows.
    for (int i = 0; i < 3; ++i) press(Qt::Key_Left, Qt::ShiftModifier);
    const QRect narrower = *viewer->editor()->cropRect();
    EXPECT_LT(narrower.width(), whole.width());
    EXPECT_EQ(narrower.topLeft(), whole.topLeft());
    press(Qt::Key_Right);
    const QRect moved = *viewer->editor()->cropRect();
    EXPECT_GT(moved.left(), 0);
    EXPECT_EQ(moved.size(), narrower.size());

    // Saved from its button: the preview holds the crop.
    ASSERT_TRUE(tabTo(QStringLiteral("saveButton")));
    press(Qt::Key_Space);
    ImagePreviewRoute* preview = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (preview = top<ImagePreviewRoute>()) != nullptr; }));
    // Equal sizes mean that the crop rectangle counts pixels of the picture, not of the screen.
    EXPECT_EQ(preview->image().size(), moved.size());
    EXPECT_TRUE(unnamedControls(preview).isEmpty()) << unnamedControls(preview).join(", ").toStdString();
}

TEST_F(EvidenceKeys, TheActionsSheetNamesItsControls) {
    SelectedImagesCollarsPage* dialog = openDialog();
    // The sheet must be visible before the check, or its controls would be skipped as hidden and
    // the list of faults would be empty for the wrong reason.
    BottomSheet* sheet = dialog->fnSelectImageModalBottomSheet();
    ASSERT_TRUE(waitUntil([&] { return sheet->isVisible(); }));
    EXPECT_TRUE(unnamedControls(sheet).isEmpty()) << unnamedControls(sheet).join(", ").toStdString();
}

}  // namespace
}  // namespace kelmaro::test
