/*
 * Drives alerts as a user would: showAlert puts one on the navigator of a test window, topAlert
 * fetches it, and taps or keys act on it. The outcome arrives asynchronously, so tests that need
 * it start awaiting in the background, tap, and then wait until the result is done. The
 * navigator's depth shows whether the alert has gone, with 1 meaning that just the home page is
 * left.
 */
#include "support/ExpectedErrors.h"
#include "support/KitHarness.h"
#include "themes/KelmaroTheme.h"
#include "widgets/Alert.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <stdexcept>

namespace kelmaro::test {
namespace AlertCases {

// Null when the page on top is not an alert, which is also how a test notices that none was shown.
Alert* topAlert(Navigator* nav) {
    return qobject_cast<Alert*>(nav->top());
}

// The label must exist under this object name: findChild returns null for an unknown one and the
// call to text() would crash.
QString labelText(Alert* alert, const char* name) {
    return alert->findChild<QLabel*>(QString::fromLatin1(name))->text();
}

struct KindCase {
    AlertKind kind;
    const char* title;
    bool cancelShown;
};

// Runs the same checks once per KindCase, so a new kind needs only another value in the suite
// below.
class AlertKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(AlertKinds, DefaultTitleAndButtons) {
    NavWindow w;
    const KindCase c = GetParam();
    showAlert(w.home(), AlertOptions(c.kind, QStringLiteral("Saved.")));
    Alert* alert = topAlert(w.navigator());
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(labelText(alert, "alertTitleLabel"), QString::fromUtf8(c.title));
    EXPECT_EQ(labelText(alert, "alertTextLabel"), QStringLiteral("Saved."));
    EXPECT_EQ(alert->confirmButton()->text(), QStringLiteral("Ok"));
    QPushButton* cancel = alert->findChild<QPushButton*>(QStringLiteral("alertCancelButton"));
    // A cancel button that is missing and one that is hidden both count as not shown, so the alert
    // is free to do either.
    EXPECT_EQ(cancel != nullptr && cancel->isVisible(), c.cancelShown);
    if (cancel) {
        EXPECT_EQ(cancel->text(), QStringLiteral("Cancel"));
    }
}

// Confirm is the one kind here that offers Cancel without being asked to.
INSTANTIATE_TEST_SUITE_P(FiveKinds, AlertKinds,
                         ::testing::Values(KindCase{AlertKind::Success, "Success!!!", false},
                                           KindCase{AlertKind::Info, "Info!", false},
                                           KindCase{AlertKind::Warning, "Warning!!!", false},
                                           KindCase{AlertKind::Error, "Error!!!", false},
                                           KindCase{AlertKind::Confirm, "Are you sure?", true}));

TEST(Alert, CallerNamesTitleAndButtonsAndConfirmKeepsCancelEvenWhenAskedNot) {
    NavWindow w;
    AlertOptions options(AlertKind::Confirm, QStringLiteral("Delete file."));
    options.setTitle(QStringLiteral("Remove?")).setConfirmText(QStringLiteral("Yes, Delete"));
    options.cancelText = QStringLiteral("Keep");
    // Asks for no cancel button, yet the checks below still find one: a Confirm alert without it
    // would leave no way to say no.
    options.showCancel = false;
    showAlert(w.home(), options);
    Alert* alert = topAlert(w.navigator());
    EXPECT_EQ(labelText(alert, "alertTitleLabel"), QStringLiteral("Remove?"));
    EXPECT_EQ(alert->confirmButton()->text(), QStringLiteral("Yes, Delete"));
    ASSERT_NE(alert->cancelButton(), nullptr);
    EXPECT_EQ(alert->cancelButton()->text(), QStringLiteral("Keep"));

    // Any kind may show its cancel button when the caller asks.
    showAlert(w.home(), AlertOptions(AlertKind::Warning).setCancel());
    // The first alert is still open, so this one lies above it and topAlert returns the newer of
    // the two.
    EXPECT_NE(topAlert(w.navigator())->cancelButton(), nullptr);
}

TEST(Alert, ButtonsWithoutActionCloseItWithTheirOutcome) {
    NavWindow w;
    // Awaiting in the background leaves the test free to tap. The alert is expected on top as soon
    // as showAlert returns, with no wait in between.
    auto confirmed = awaitInBackground(showAlert(w.home(), AlertOptions(AlertKind::Confirm)));
    tap(topAlert(w.navigator())->confirmButton());
    ASSERT_TRUE(waitUntil([&] { return confirmed.done(); }));
    EXPECT_EQ(confirmed.get(), AlertOutcome::Confirmed);
    EXPECT_EQ(w.navigator()->depth(), 1);

    auto cancelled = awaitInBackground(showAlert(w.home(), AlertOptions(AlertKind::Confirm)));
    tap(topAlert(w.navigator())->cancelButton());
    ASSERT_TRUE(waitUntil([&] { return cancelled.done(); }));
    EXPECT_EQ(cancelled.get(), AlertOutcome::Cancelled);
}

TEST(Alert, TapBesideClosesUnlessTheCallerSaysNot) {
    NavWindow w;
    auto dismissed = awaitInBackground(showAlert(w.home(), AlertOptions(AlertKind::Info)));
    Alert* alert = topAlert(w.navigator());
    const QPoint beside(5, 5);
    // Guards the test itself: if the card grew to cover (5, 5), the later tap would land on it and
    // the case would no longer test the area beside it.
    ASSERT_FALSE(alert->card()->geometry().contains(beside));
    tapAt(alert, alert->card()->geometry().center());  // a tap on the card itself closes nothing
    EXPECT_EQ(w.navigator()->top(), alert);
    tapAt(alert, beside);
    ASSERT_TRUE(waitUntil([&] { return dismissed.done(); }));
    EXPECT_EQ(dismissed.get(), AlertOutcome::Dismissed);

    // With the barrier closed to taps, Escape must not close the alert either, so both ways out
    // are tried on the same alert.
    showAlert(w.home(), AlertOptions(AlertKind::Info).setBarrierDismissible(false));
    Alert* sticky = topAlert(w.navigator());
    tapAt(sticky, beside);
    QTest::keyClick(sticky, Qt::Key_Escape);
    EXPECT_EQ(w.navigator()->top(), sticky);
}

TEST(Alert, CallersActionKeepsItOpenUntilTheActionClosesIt) {
    NavWindow w;
    int presses = 0;
    // Keeps a copy of the close function beyond the callback, as an action would that finishes its
    // work later.
    AlertClose held;
    auto outcome = awaitInBackground(
        showAlert(w.home(), AlertOptions(AlertKind::Warning, QStringLiteral("Are you sure you want to delete it?."))
                                .setOnConfirm([&](const AlertClose& close) {
                                    ++presses;
                                    held = close;
                                })));
    Alert* alert = topAlert(w.navigator());
    tap(alert->confirmButton());
    tap(alert->confirmButton());
    // The alert doesn't block a second press while the action is pending, so an action given to
    // setOnConfirm has to cope with being called again.
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(w.navigator()->top(), alert);
    // Lets pending events run first, so that an outcome on its way would have arrived before the
    // check that there is none.
    settle();
    EXPECT_FALSE(outcome.done());

    held(AlertOutcome::Confirmed);  // the action's work is done
    ASSERT_TRUE(waitUntil([&] { return outcome.done(); }));
    EXPECT_EQ(outcome.get(), AlertOutcome::Confirmed);
    EXPECT_EQ(w.navigator()->depth(), 1);
}

TEST(Alert, AFailingActionIsReportedAndTheAlertStaysUsable) {
    // Declared before the window so that it is in place when the error is reported and is
    // destroyed after the window.
    ExpectedErrors expectedErrors(QStringLiteral("Alert[error]"));
    NavWindow w;
    showAlert(w.home(), AlertOptions(AlertKind::Confirm).setOnConfirm([](const AlertClose&) {
        throw std::runtime_error("database is locked");
    }));
    Alert* alert = topAlert(w.navigator());
    tap(alert->confirmButton());  // no exception reaches the event loop
    EXPECT_EQ(w.navigator()->top(), alert);
    // The failed action has not used up the alert: Cancel still closes it and leaves the home
    // page.
    tap(alert->cancelButton());
    EXPECT_EQ(w.navigator()->depth(), 1);
}

TEST(Alert, GreySchemeColours) {
    NavWindow w;
    showAlert(w.home(), AlertOptions(AlertKind::Warning).setCancel().setScheme(AlertScheme::Grey));
    Alert* alert = topAlert(w.navigator());
    // Lets the layout and painting finish, since the geometry and pixels read below depend on
    // them.
    QCoreApplication::processEvents();
    const QImage picture = alert->card()->grab().toImage();
    // The header lies on kmGrayLight; the confirm button is kmGrayDark with kmGrayLight text.
    auto* header = alert->findChild<QLabel*>(QStringLiteral("alertHeader"));
    // The header's geometry is relative to its parent but is used here as a position in the card's
    // picture, so the two must share an origin. The offset of 20 keeps clear of the card's edge
    // and corner.
    EXPECT_EQ(QColor(picture.pixel(header->geometry().topLeft() + QPoint(20, 20))), KelmaroTheme::kmGrayLight());
    const QImage button = alert->confirmButton()->grab().toImage();
    // Three pixels from the left at half height is inside the button but away from its text and
    // rounded corners.
    EXPECT_EQ(QColor(button.pixel(3, button.height() / 2)), KelmaroTheme::kmGrayDark());
    // Text colours are read from the style sheet because smoothed letters rarely give a pixel of
    // the pure colour. The sheet must therefore write them as name() does, in the form #rrggbb.
    EXPECT_TRUE(alert->confirmButton()->styleSheet().contains(KelmaroTheme::kmGrayLight().name()));
    EXPECT_TRUE(alert->cancelButton()->styleSheet().contains(KelmaroTheme::kmBlack().name()));
}

TEST(Alert, WithoutNavigatorNothingShowsAndItIsDismissedAtOnce) {
    test::ExpectedErrors expectedErrors(QStringLiteral("showAlert: no navigator holds the widget"));
    QWidget loose;
    const AlertResult result = showAlert(&loose, AlertOptions(AlertKind::Error));
    // Finished without running the event loop, so a caller that awaits an alert on a widget
    // outside a navigator is not left hanging.
    EXPECT_TRUE(result.isFinished());
    EXPECT_EQ(result.outcome(), AlertOutcome::Dismissed);
}

}  // namespace AlertCases
}  // namespace kelmaro::test
