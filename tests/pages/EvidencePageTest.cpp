// The evidence page on a navigator: its title bar, the collar picker and what its body shows.
#include "pages/EvidenceConfigPage.h"
#include "pages/EvidenceConfigPageState.h"
#include "pages/ExtendedImageExample.h"
#include "pages/SelectedCollarsPage.h"
#include "pages/SelectedCollarsPageState.h"
#include "pages/SelectedImagesCollarsPage.h"
#include "support/ConsoleCapture.h"
#include "support/EvidenceHome.h"
#include "support/ExpectedErrors.h"
#include "support/KitHarness.h"
#include "support/StandInSchema.h"
#include "widgets/ErrorView.h"
#include "widgets/SearchBox.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace kelmaro::test {
namespace EvidencePageCases {

// Keeps the order of the shown list, so a comparison with it tests the order as well as the
// choice.
QStringList shownHoleIds(const SelectedCollarsPageState& state) {
    QStringList ids;
    for (const Row& row : state.shownList()) ids.append(SelectedCollarsPageState::holeIdOf(row));
    return ids;
}

// Reads the item texts from the widget, row by row, so it tests what the user sees and not what
// the state holds.
QStringList listed(const QListWidget* list) {
    QStringList ids;
    for (int i = 0; i < list->count(); ++i) ids.append(list->item(i)->text());
    return ids;
}

// Four collars whose ids differ in case and are not in alphabetical order; one holds a space. The
// tests count on these four and on the order in which they are added here.
class EvidencePage : public EvidenceHome {
protected:
    void SetUp() override {
        EvidenceHome::SetUp();
        for (const char* id : {"DDH-12", "RC-7", "ddh-3", "Trench A"}) addCollar(QString::fromUtf8(id));
    }
    // The evidence page inside a window, as the home shell hosts it.
    EvidenceConfigPage* showPage() {
        // Assigning a new window destroys the one before it, so a test that calls this in a loop
        // gets a fresh page each round and must not use pointers from the last one.
        window_ = std::make_unique<NavWindow>(QSize(900, 700));
        auto* page = new EvidenceConfigPage;
        window_->navigator()->push(page);
        EXPECT_TRUE(waitUntil([&] { return page->isVisible(); }));
        return page;
    }
    // Taps the collar button and waits until the picker has loaded its collars. It needs at least
    // one stored collar, or the wait runs out. The result is null when the top route is no picker,
    // which the callers assert.
    SelectedCollarsPage* openPicker(EvidenceConfigPage* page) {
        tap(page->selectCollarButton());
        SelectedCollarsPage* picker = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            picker = qobject_cast<SelectedCollarsPage*>(window_->navigator()->top());
            return picker && !picker->state()->fullList().empty();
        }));
        return picker;
    }
    std::unique_ptr<NavWindow> window_;
};

struct FilterCase {
    const char* text;
    QStringList shown;
    bool showClear;
};

class PickerFilter : public EvidencePage, public ::testing::WithParamInterface<FilterCase> {};

// The first filter matches no collar and empties the shown list. The second must therefore search
// the full list again: "ddh" has to bring back two ids, which it could not do from the result of
// the first.
TEST_P(PickerFilter, KeepsTheHoleIdsThatHoldTheTextInAnyCase) {
    SelectedCollarsPageState state;
    state.fnCargarBarrenos();
    state._runFilter(QStringLiteral("something first"));
    state._runFilter(QString::fromUtf8(GetParam().text));
    EXPECT_EQ(shownHoleIds(state), GetParam().shown);
    EXPECT_EQ(state.showClear(), GetParam().showClear);
    EXPECT_EQ(state.fullList().size(), 4u) << "the full list never shrinks";
}

// The text is matched as typed: " ddh" finds nothing because its space is not trimmed, while "h a"
// finds "Trench A" across the space. The clear button follows the text and not the hits, so "zzz"
// shows it with an empty list, and an empty text hides it with all four ids listed.
INSTANTIATE_TEST_SUITE_P(Texts, PickerFilter,
                         ::testing::Values(FilterCase{"ddh", {"DDH-12", "ddh-3"}, true},
                                           FilterCase{"DDH-1", {"DDH-12"}, true}, FilterCase{" ddh", {}, true},
                                           FilterCase{"a a", {}, true}, FilterCase{"h a", {"Trench A"}, true},
                                           FilterCase{"zzz", {}, true},
                                           FilterCase{"", {"DDH-12", "RC-7", "ddh-3", "Trench A"}, false}));

TEST_F(EvidencePage, StartsWithNoCollarADisabledImagesButtonAndAnEmptyBody) {
    EvidenceConfigPage* page = showPage();
    EXPECT_EQ(page->selectCollarButton()->text(), QStringLiteral("No selected collar"));
    EXPECT_FALSE(page->imagesButton()->isEnabled());
    // Both accessors give null while their widget is not in the body, so the two together mean
    // that the body is empty.
    EXPECT_EQ(page->viewer(), nullptr);
    EXPECT_EQ(page->hiddenImageLabel(), nullptr);
    EXPECT_EQ(page->imagesButton()->text(), QStringLiteral("Images"));
}

TEST_F(EvidencePage, PickingACollarNamesItAndEnablesImages) {
    EvidenceConfigPage* page = showPage();
    SelectedCollarsPage* picker = openPicker(page);
    ASSERT_NE(picker, nullptr);
    // The collars stand in the order in which they were added, with "ddh-3" after "RC-7": the
    // picker does not sort them.
    EXPECT_EQ(listed(picker->collarList()), (QStringList{"DDH-12", "RC-7", "ddh-3", "Trench A"}));
    EXPECT_TRUE(picker->searchBox()->isVisible());
    EXPECT_FALSE(picker->emptyView()->isVisible());
    // One pixel of tolerance covers the rounding when the height is odd.
    EXPECT_NEAR(picker->card()->height(), window_->navigator()->height() / 2, 1) << "half the window tall";

    // A tap beside it does not close it.
    tapAt(picker, QPoint(5, 5));
    EXPECT_EQ(window_->navigator()->top(), picker);

    QListWidget* list = picker->collarList();
    // visualItemRect is in the coordinates of the viewport, so the tap goes there and not to the
    // list around it. Row 1 is RC-7.
    tapAt(list->viewport(), list->visualItemRect(list->item(1)).center());
    ASSERT_TRUE(waitUntil([&] { return window_->navigator()->top() != picker; }));
    EXPECT_EQ(page->selectCollarButton()->text(), QStringLiteral("RC-7"));
    EXPECT_TRUE(page->imagesButton()->isEnabled());
}

TEST_F(EvidencePage, TheKeysMoveThroughTheCollarsAndEnterOrSpacePicksOne) {
    struct Case {
        Qt::Key pick;
        int downs;
        const char* holeId;
    };
    // The downs count from row 0: one reaches RC-7, three reach Trench A, and none picks DDH-12,
    // which shows that the first row needs no arrow key.
    const Case cases[] = {{Qt::Key_Return, 1, "RC-7"}, {Qt::Key_Space, 3, "Trench A"}, {Qt::Key_Enter, 0, "DDH-12"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.holeId);
        EvidenceConfigPage* page = showPage();
        SelectedCollarsPage* picker = openPicker(page);
        ASSERT_NE(picker, nullptr);
        QListWidget* list = picker->collarList();
        EXPECT_EQ(list->accessibleName(), QStringLiteral("Local collars"));
        EXPECT_TRUE(list->focusPolicy() & Qt::TabFocus);
        // The focus arrives as it would by a Tab, and the first row must then be current with no
        // further key.
        list->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(list->currentRow(), 0) << "the first collar has the keyboard";
        // The keys go to the widget that has the focus, not straight to the list, so the test
        // fails if the list did not take it.
        for (int i = 0; i < c.downs; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), c.pick);
        ASSERT_TRUE(waitUntil([&] { return window_->navigator()->top() != picker; }));
        EXPECT_EQ(page->selectCollarButton()->text(), QString::fromLatin1(c.holeId));
    }
}

TEST_F(EvidencePage, TheSearchNarrowsTheListAndANoMatchHidesTheBox) {
    EvidenceConfigPage* page = showPage();
    SelectedCollarsPage* picker = openPicker(page);
    ASSERT_NE(picker, nullptr);
    QLineEdit* edit = picker->searchBox()->lineEdit();
    // The list is compared with no wait after the typing, so the filter has to run within the key
    // events themselves.
    QTest::keyClicks(edit, QStringLiteral("ddh"));
    EXPECT_EQ(listed(picker->collarList()), (QStringList{"DDH-12", "ddh-3"}));
    EXPECT_TRUE(picker->searchBox()->showsClear());
    tap(picker->searchBox()->clearButton());
    EXPECT_EQ(picker->collarList()->count(), 4);
    EXPECT_FALSE(picker->searchBox()->showsClear());

    // The clear button has emptied the box, so the filter sees "zzz" and not "ddhzzz".
    QTest::keyClicks(edit, QStringLiteral("zzz"));
    EXPECT_FALSE(picker->searchBox()->isVisible()) << "the box shows only while a collar is shown";
    EXPECT_TRUE(picker->emptyView()->isVisible());
    EXPECT_EQ(picker->emptyView()->message(), QStringLiteral("No result found."));
    EXPECT_TRUE(picker->emptyView()->title().isEmpty());

    tap(picker->closeButton());
    ASSERT_TRUE(waitUntil([&] { return window_->navigator()->top() != picker; }));
    EXPECT_EQ(page->selectCollarButton()->text(), QStringLiteral("No selected collar")) << "closed without a choice";
    // Opening the picker again must not bring back the "zzz" that was left in the one just closed.
    SelectedCollarsPage* again = openPicker(page);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->collarList()->count(), 4) << "opened again, it shows every collar";
}

TEST_F(EvidencePage, WithNoLocalCollarThePickerSaysSo) {
    // The empty table comes before the missing one: once tb_collar is dropped there is nothing
    // left to delete from. Both have to look the same to the user.
    for (const bool dropTable : {false, true}) {
        if (dropTable) {
            StandInSchema::drop(QStringLiteral("tb_collar"));
        } else {
            DbHome::db()->exec(QStringLiteral("DELETE FROM tb_collar"));
        }
        EvidenceConfigPage* page = showPage();
        tap(page->selectCollarButton());
        SelectedCollarsPage* picker = nullptr;
        // openPicker would not do here, as it waits for a list that is not empty. This waits for
        // the picker alone.
        ASSERT_TRUE(waitUntil([&] {
            picker = qobject_cast<SelectedCollarsPage*>(window_->navigator()->top());
            return picker != nullptr;
        }));
        // Lets work queued by the opening run, so that the visibility read below is the settled
        // one.
        QCoreApplication::processEvents();
        EXPECT_TRUE(picker->emptyView()->isVisible()) << dropTable;
        EXPECT_FALSE(picker->searchBox()->isVisible()) << dropTable;
        EXPECT_FALSE(picker->collarList()->isVisible()) << dropTable;
    }
}

TEST_F(EvidencePage, ImagesStaysEnabledAfterAPickWithAnEmptyHoleId) {
    EvidenceConfigPage* page = showPage();
    EvidenceConfigPageState* state = page->state();
    // The caption follows each call, but the button is switched on by the first id that is not
    // empty and then stays on. Traced: "" leaves it off, "DDH-12" turns it on, and a second ""
    // empties the caption with the button still on.
    state->getSelecterHold(QString());
    EXPECT_FALSE(page->imagesButton()->isEnabled()) << "an empty HoleId enables nothing";
    EXPECT_TRUE(page->selectCollarButton()->text().isEmpty());
    state->getSelecterHold(QStringLiteral("DDH-12"));
    EXPECT_TRUE(page->imagesButton()->isEnabled());
    state->getSelecterHold(QString());
    EXPECT_TRUE(page->selectCollarButton()->text().isEmpty());
    EXPECT_TRUE(page->imagesButton()->isEnabled()) << "nothing clears the flag";
}

TEST_F(EvidencePage, ImagesOpensTheDialogOfTheChosenCollar) {
    EvidenceConfigPage* page = showPage();
    // The collar is set on the state directly, so this test does not depend on the picker.
    page->state()->getSelecterHold(QStringLiteral("DDH-12"));
    tap(page->imagesButton());
    SelectedImagesCollarsPage* dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        dialog = qobject_cast<SelectedImagesCollarsPage*>(window_->navigator()->top());
        return dialog != nullptr;
    }));
    tapAt(dialog, QPoint(3, 3));
    EXPECT_EQ(window_->navigator()->top(), dialog) << "a tap beside it does not close it";
    tap(dialog->closeButton());
    // Compares the pointer's value without dereferencing it, so the wait also holds once the
    // dialog has been destroyed.
    ASSERT_TRUE(waitUntil([&] { return window_->navigator()->top() != dialog; }));
}

TEST_F(EvidencePage, EveryChosenPictureGetsANewViewerWithItsName) {
    EvidenceConfigPage* page = showPage();
    const QString a = writePicture(QStringLiteral("A_1.png"), distinctPicture(3, 2));
    const QString b = writePicture(QStringLiteral("B_2.png"), distinctPicture(4, 4));
    page->state()->setInfoImageSelected(Row{{"id", qint64(1)}, {"url", a}});
    // QPointer, so that the test can see the viewer being destroyed after the page has replaced
    // it.
    QPointer<ExtendedImageExample> first = page->viewer();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->titleLabel()->text(), QStringLiteral("A_1.png"));

    page->state()->setInfoImageSelected(Row{{"id", qint64(2)}, {"url", b}});
    ASSERT_NE(page->viewer(), nullptr);
    EXPECT_NE(page->viewer(), first.data());
    EXPECT_EQ(page->viewer()->titleLabel()->text(), QStringLiteral("B_2.png"));
    QPointer<ExtendedImageExample> second = page->viewer();
    page->state()->setInfoImageSelected(Row{{"id", qint64(2)}, {"url", b}});
    EXPECT_NE(page->viewer(), second.data()) << "the same picture again starts a fresh viewer";
    // The page swaps its viewer at once, but the old ones may be destroyed later by the event
    // loop, hence the wait.
    EXPECT_TRUE(waitUntil([&] { return !first && !second; })) << "the old viewers go";
}

TEST_F(EvidencePage, AnEmptyUrlShowsTheHiddenImageIconAndANullOneAViewerOfNull) {
    // The viewer of a null url reads a file named "null", which is not there, and says so.
    test::ExpectedErrors expectedFailures(QStringLiteral("ExtendedImageExample: the picture"));
    // Made before the page, so that it is already listening when the viewer reports the failed
    // read.
    ConsoleCapture console;
    EvidenceConfigPage* page = showPage();
    page->state()->setInfoImageSelected(Row{{"id", qint64(1)}, {"url", QString()}});
    ASSERT_NE(page->hiddenImageLabel(), nullptr);
    EXPECT_EQ(page->viewer(), nullptr);
    const QPixmap icon = page->hiddenImageLabel()->pixmap();
    // The pixmap counts device pixels; divided by its ratio it can be compared with the window's
    // height. A window 700 tall gives an icon of 140.
    EXPECT_NEAR(icon.height() / icon.devicePixelRatio(), window_->window()->height() / 5, 1);

    // This row has no url at all, unlike the empty text above. The missing value becomes the text
    // "null", which the viewer takes as a path and shows as its title.
    page->state()->setInfoImageSelected(Row{{"id", qint64(2)}});
    EXPECT_EQ(page->hiddenImageLabel(), nullptr);
    ASSERT_NE(page->viewer(), nullptr);
    EXPECT_EQ(page->viewer()->titleLabel()->text(), QStringLiteral("null"));
    // The failed read is reported some time after the viewer appears, so the message is waited
    // for.
    EXPECT_TRUE(waitUntil([&] { return console.contains(QStringLiteral("the picture null could not be read")); }));
}

}  // namespace
}  // namespace kelmaro::test
