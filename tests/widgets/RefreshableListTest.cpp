/*
 * Tests a list that asks its owner to reload, whether by button, F5, a pull or the wheel. A
 * request first passes the busy check, then runs the owner's coroutine, and the list counts as
 * reloading until that coroutine ends, by success or by exception. The test owner counts finished
 * waits, so a test can tell a reload that ran from one that was refused. Since loading is
 * asynchronous, the tests wait for the count and the idle state together before they go on.
 */
#include "support/ExpectedErrors.h"
#include "support/KitHarness.h"
#include "widgets/DialogRoute.h"
#include "widgets/RefreshableList.h"
#include "widgets/TapCard.h"

#include <gtest/gtest.h>
#include <qcoro/qcorotimer.h>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <stdexcept>

namespace kelmaro::test {
namespace RefreshableListCases {

// The owner of a list: its reload takes a moment, counts its runs and may fail.
class ListOwner : public QWidget {
public:
    RefreshableList* list = new RefreshableList;
    TapCard* card = new TapCard(QStringLiteral("collarCard"), QStringLiteral("DDH-3"));
    int loads = 0;
    bool busy = false;
    bool fail = false;

    ListOwner() {
        setObjectName(QStringLiteral("collarListPage"));
        auto* layout = new QVBoxLayout(this);
        auto* cards = new QWidget;
        auto* column = new QVBoxLayout(cards);
        for (int i = 0; i < 3; ++i) column->addWidget(new QLabel(QStringLiteral("DDH-%1").arg(i)));
        card->setMinimumHeight(200);
        column->addWidget(card);
        list->setWidget(cards);
        layout->addWidget(list);
        // The coroutine is static and gets a guarded pointer instead of this, because the owner
        // may be deleted while the load waits.
        list->setReloadHandler([this] { return load(QPointer<ListOwner>(this)); });
        list->setBusyCheck([this] { return busy; });
    }

    static QCoro::Task<> load(QPointer<ListOwner> self) {
        QTimer timer;
        timer.setSingleShot(true);
        timer.start(30);
        co_await timer;
        // The pointer turns null if the owner was destroyed during the wait; nothing of it may be
        // touched then.
        if (!self) co_return;
        // Counted before the possible throw, so a failing load counts as a run too.
        ++self->loads;
        if (self->fail) throw std::runtime_error("no such table: tb_collar");
    }
};

// Pushes the owner onto a shown window, since the taps, keys and visibility checks need a real
// page on top.
struct ListPage {
    NavWindow window;
    ListOwner* owner = new ListOwner;
    ListPage() { window.navigator()->push(owner); }
    RefreshableList* list() const { return owner->list; }
    bool idle() const { return !list()->isReloading(); }
};

TEST(RefreshableList, ReloadsByButtonF5PullAndWheelOnlyAfterTheOwnersLoadEnded) {
    ListPage p;
    QSignalSpy finished(p.list(), &RefreshableList::reloadFinished);

    tap(p.list()->reloadButton());
    EXPECT_TRUE(p.list()->isReloading());
    EXPECT_TRUE(p.list()->indicator()->isVisible());
    // A second request is refused, not queued: the count is still 1 once the list is idle.
    EXPECT_FALSE(p.list()->requestReload());  // one at a time
    ASSERT_TRUE(waitUntil([&] { return p.idle(); }));
    EXPECT_EQ(p.owner->loads, 1);
    EXPECT_FALSE(p.list()->indicator()->isVisible());

    // Sent to the window and not to the list, so the shortcut has to find its way to the page on
    // top.
    QTest::keyClick(p.window.window(), Qt::Key_F5);
    ASSERT_TRUE(waitUntil([&] { return p.owner->loads == 2 && p.idle(); }));

    // Pulled down past the top with the mouse.
    QWidget* viewport = p.list()->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(50, 10));
    // Built by hand so that the left button counts as held during the move; the event's own button
    // is none, as for every mouse move. The pointer goes from y = 10 to 5 pixels beyond the
    // threshold, and the reload starts only with the release.
    QMouseEvent move(QEvent::MouseMove, QPointF(50, 10 + RefreshableList::pullThreshold + 5),
                     viewport->mapToGlobal(QPointF(50, 100)), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &move);
    EXPECT_EQ(p.list()->indicator()->text(), QStringLiteral("Release to reload"));
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(50, 10 + RefreshableList::pullThreshold + 5));
    ASSERT_TRUE(waitUntil([&] { return p.owner->loads == 3 && p.idle(); }));

    // A short pull does nothing.
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(50, 10));
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(50, 30));
    EXPECT_TRUE(p.idle());

    // The wheel turned up at the top, far enough.
    for (int i = 0; i < 2; ++i) {
        // An angle of 120 is one notch of an ordinary wheel, and a positive y turns it up. Two
        // notches add up to 240 and must lead to a single reload.
        QWheelEvent wheel(QPointF(50, 50), viewport->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(viewport, &wheel);
    }
    ASSERT_TRUE(waitUntil([&] { return p.owner->loads == 4 && p.idle(); }));
    // One signal for each of the four ways, which also shows that the refused request and the
    // short pull finished nothing.
    EXPECT_EQ(finished.count(), 4);
}

// The card is a child that receives the mouse events itself, so the list has to recognise the pull
// from events that never reach its viewport directly, and the card must then give up its tap.
TEST(RefreshableList, APullThatStartsOnACardReloadsAndTapsNothing) {
    ListPage p;
    settle();
    QSignalSpy tapped(p.owner->card, &TapCard::tapped);
    // The card takes the press, and with it the moves and the release.
    ASSERT_TRUE(pullDownWhereShown(p.owner->card, QPoint(20, 20), RefreshableList::pullThreshold + 10));
    ASSERT_TRUE(waitUntil([&] { return p.owner->loads == 1 && p.idle(); }));
    EXPECT_EQ(tapped.count(), 0);
    // A short one is neither a pull nor, past the drag distance, a tap.
    ASSERT_TRUE(pullDownWhereShown(p.owner->card, QPoint(20, 20), RefreshableList::pullThreshold / 2));
    EXPECT_TRUE(p.idle());
    // Gives a wrongly started load the chance to show up before its absence is checked.
    settle();
    EXPECT_EQ(p.owner->loads, 1);
    EXPECT_EQ(tapped.count(), 0);
    // A plain tap must still be reported; without this, the zero counts above could come from a
    // card that never taps.
    tapThroughWindow(p.owner->card);
    EXPECT_EQ(tapped.count(), 1);
}

// A busy owner makes the list answer with reloadRefused, once for the button and once for F5, and
// the load handler is not run.
TEST(RefreshableList, RefusesWhileTheOwnerIsBusyOrCoveredByADialog) {
    ListPage p;
    QSignalSpy refused(p.list(), &RefreshableList::reloadRefused);
    p.owner->busy = true;
    tap(p.list()->reloadButton());
    QTest::keyClick(p.window.window(), Qt::Key_F5);
    EXPECT_TRUE(p.idle());
    EXPECT_EQ(refused.count(), 2);
    settle();
    EXPECT_EQ(p.owner->loads, 0);

    p.owner->busy = false;
    p.window.navigator()->push(new DialogRoute(QStringLiteral("Above")));
    QTest::keyClick(p.window.window(), Qt::Key_F5);  // F5 belongs to the dialog's page, not the list
    EXPECT_TRUE(p.idle());
}

// The exception must not leave the list stuck in its reloading state. The owner keeps failing, so
// the second request shows that a reload can be started again after a failure and that it ends as
// well.
TEST(RefreshableList, AFailingLoadStillEndsTheReload) {
    ExpectedErrors expectedErrors(QStringLiteral("RefreshableList[error]"));
    ListPage p;
    p.owner->fail = true;
    EXPECT_TRUE(p.list()->requestReload());
    ASSERT_TRUE(waitUntil([&] { return p.idle(); }));
    EXPECT_TRUE(p.list()->reloadButton()->isEnabled());
    EXPECT_TRUE(p.list()->requestReload());
    ASSERT_TRUE(waitUntil([&] { return p.idle(); }));
}

}  // namespace
}  // namespace kelmaro::test
