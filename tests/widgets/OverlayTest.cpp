/*
 * Tests the overlay that blocks a window during a long operation, from the scope guard that shows
 * it to the input it holds back. A guard shows the window's single overlay, and hiding it, by call
 * or by leaving the scope, takes effect at once however many guards exist. Alerts are opened on
 * the same navigator, so the tests can tell whether a tap or a key got past the overlay by looking
 * at which page is on top.
 */
#include "support/ExpectedErrors.h"
#include "support/KitHarness.h"
#include "support/Tasks.h"
#include "themes/KelmaroTheme.h"
#include "widgets/Alert.h"
#include "widgets/LoadingView.h"
#include "widgets/OverlayLoader.h"

#include <gtest/gtest.h>
#include <qcoro/qcorotimer.h>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <stdexcept>

namespace kelmaro::test {
namespace OverlayCases {

// A screen's long operation: the guard covers the window while it waits, then it fails.
QCoro::Task<> failingOperation(QWidget* anchor, std::shared_ptr<bool> seenShown) {
    // The guard lives in the coroutine's frame, so it survives the wait below and is destroyed
    // when the exception unwinds the frame. That is what hides the overlay; no catch block is
    // needed.
    OverlayScope overlay = OverlayLoader::overlayScope(anchor);
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(10);
    co_await timer;
    *seenShown = OverlayLoader::of(anchor)->isLoaderShown();
    throw std::runtime_error("the server went away");
}

TEST(OverlayLoader, HiddenAgainWhenTheGuardedOperationThrows) {
    ExpectedErrors expectedErrors(QStringLiteral("fnDescargar[error]"));
    NavWindow w;
    // Shared with the coroutine, which holds its own copy for as long as it runs, so the flag
    // stays valid even if the test returns early.
    auto seenShown = std::make_shared<bool>(false);
    runDetached(failingOperation(w.home(), seenShown), QStringLiteral("fnDescargar"));
    OverlayLoader* overlay = OverlayLoader::of(w.home());
    // A QCoro task runs at once up to its first suspension, so the overlay is already up when
    // runDetached returns.
    EXPECT_TRUE(overlay->isLoaderShown());
    // The coroutine throws right after setting the flag, without suspending in between. Once the
    // flag is seen, the guard has therefore already been destroyed.
    ASSERT_TRUE(waitUntil([&] { return *seenShown; }));
    EXPECT_FALSE(overlay->isLoaderShown());
    EXPECT_EQ(overlay->geometry(), w.window()->rect());
}

TEST(OverlayLoader, CoversAlertsAndTakesEveryTapWhileShown) {
    NavWindow w;
    showAlert(w.home(), AlertOptions(AlertKind::Success, QStringLiteral("The hole discharged correctly.")));
    auto* alert = qobject_cast<Alert*>(w.navigator()->top());
    {
        OverlayScope first = OverlayLoader::overlayScope(w.home());
        OverlayScope second = OverlayLoader::overlayScope(w.home());  // showing it again changes nothing
        EXPECT_TRUE(OverlayLoader::of(w.home())->isLoaderShown());
        // The tap is sent through the window, so it lands on whatever lies uppermost at the
        // button's place. The alert still being on top shows that the overlay took it; the same
        // tap closes the alert once the overlay is gone.
        tapThroughWindow(alert->confirmButton());
        EXPECT_EQ(w.navigator()->top(), alert);
        second.hide();  // no count: one hide hides it
        EXPECT_FALSE(OverlayLoader::of(w.home())->isLoaderShown());
    }
    tapThroughWindow(alert->confirmButton());
    EXPECT_EQ(w.navigator()->depth(), 1);
}

// An alert opened under the overlay must not take the focus, or a Return meant for nothing would
// confirm it unseen. The focus passes to the alert when the overlay hides, and the same key then
// confirms it.
TEST(OverlayLoader, AnAlertOpenedUnderItGetsTheKeysOnlyOnceItHides) {
    NavWindow w;
    auto* field = new QLineEdit;
    w.navigator()->push(field);
    field->setFocus();
    OverlayScope overlay = OverlayLoader::overlayScope(w.home());
    auto outcome = awaitInBackground(showAlert(field, AlertOptions(AlertKind::Success, QStringLiteral("Saved."))));
    auto* alert = qobject_cast<Alert*>(w.navigator()->top());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // the overlay takes it
    EXPECT_EQ(w.navigator()->top(), alert);
    overlay.hide();
    EXPECT_EQ(QApplication::focusWidget(), alert);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return outcome.done(); }));
    EXPECT_EQ(outcome.get(), AlertOutcome::Confirmed);
}

TEST(OverlayLoader, TintAndLoadingView) {
    NavWindow w;
    // Sampled before the overlay appears, in a corner away from the loading picture, so the later
    // pixel differs only by the tint.
    const QColor below = w.window()->grab().toImage().pixelColor(2, 2);
    OverlayScope overlay = OverlayLoader::overlayScope(w.home());
    OverlayLoader* loader = OverlayLoader::of(w.home());
    QCoreApplication::processEvents();
    // kmGrayMedium at 70 % over what lies below.
    const QColor covered = w.window()->grab().toImage().pixelColor(2, 2);
    const QColor gray = KelmaroTheme::kmGrayMedium();
    // Each channel is blended separately: a white pixel below, 255, adds 0.3 * 255 = 76.5 to seven
    // tenths of the grey. The tolerance of 2 absorbs rounding.
    EXPECT_NEAR(covered.red(), 0.7 * gray.red() + 0.3 * below.red(), 2);
    EXPECT_NEAR(covered.green(), 0.7 * gray.green() + 0.3 * below.green(), 2);
    EXPECT_NEAR(covered.blue(), 0.7 * gray.blue() + 0.3 * below.blue(), 2);
    // The loading picture is a tenth of the window's height, in the middle.
    LoadingView* view = loader->loadingView();
    EXPECT_TRUE(view->hasPicture());
    // Whole-number division, so a window 605 pixels high gives a picture of 60.
    EXPECT_EQ(view->pictureHeight(), w.window()->height() / 10);
    EXPECT_NEAR(view->mapTo(loader, view->rect().center()).y(), loader->height() / 2, 3);
}

}  // namespace
}  // namespace kelmaro::test
