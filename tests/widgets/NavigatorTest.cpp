/*
 * Drives a real navigator in a window through pushes, pops, replacements and teardown, and checks
 * the stack of routes, what is visible, where the keys go and what result each closed route
 * delivers. Every window starts with a home page at the bottom, so depths and name lists count it
 * too. A push or replace gives back something to await: awaitInBackground holds it, and a test
 * runs waitUntil before it reads the value, because the result arrives on the event loop after the
 * closing call has returned.
 */
#include "support/ExpectedErrors.h"
#include "support/KitHarness.h"
#include "widgets/BottomSheet.h"
#include "widgets/DialogRoute.h"
#include "widgets/Navigator.h"
#include "widgets/Route.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace kelmaro::test {
namespace NavigatorCases {

// The object name is what routeNames reports for the route around this label, so the tests compare
// stacks by it. The label has no parent here: the navigator it is pushed on takes it over and
// destroys it.
QLabel* page(const QString& name) {
    auto* label = new QLabel(name);
    label->setObjectName(name);
    return label;
}

TEST(Navigator, PushedPageResultArrivesAfterPopWithItsValue) {
    NavWindow w;
    auto answer = awaitInBackground(w.navigator()->push(page(QStringLiteral("detailPage"))));
    EXPECT_EQ(routeNames(w.navigator()), QStringList({"homeTestPage", "detailPage"}));
    EXPECT_FALSE(w.home()->isVisible());  // the page below is kept alive, hidden

    ASSERT_TRUE(w.navigator()->pop(QStringLiteral("picked")));
    EXPECT_FALSE(answer.done());  // resumed on the event loop, never inside pop()
    ASSERT_TRUE(waitUntil([&] { return answer.done(); }));
    EXPECT_EQ(answer.get().toString(), QStringLiteral("picked"));
    EXPECT_EQ(routeNames(w.navigator()), QStringList({"homeTestPage"}));
    EXPECT_TRUE(w.home()->isVisible());
}

TEST(Navigator, ReplaceSwapsTheTopmostRouteAndFinishesTheOldOne) {
    NavWindow w;
    auto first = awaitInBackground(w.navigator()->push(page(QStringLiteral("listPage"))));
    // The 7 is the result of the route being replaced, not of the new one: it reaches first, while
    // second stays pending as long as collarPage is on the stack.
    auto second = awaitInBackground(w.navigator()->replace(page(QStringLiteral("collarPage")), 7));
    EXPECT_EQ(routeNames(w.navigator()), QStringList({"homeTestPage", "collarPage"}));
    ASSERT_TRUE(waitUntil([&] { return first.done(); }));
    EXPECT_EQ(first.get().toInt(), 7);
    EXPECT_FALSE(second.done());

    // A modal route on top is the topmost route: replacing it leaves the page below in place.
    w.navigator()->push(new DialogRoute(QStringLiteral("Pick")));
    w.navigator()->replace(page(QStringLiteral("optionsPage")));
    EXPECT_EQ(routeNames(w.navigator()), QStringList({"homeTestPage", "collarPage", "optionsPage"}));
}

TEST(Navigator, ReplaceRouteTakesTheRouteAndEveryRouteAboveIt) {
    NavWindow w;
    Navigator* nav = w.navigator();
    // Made by hand rather than from a widget, because replaceRoute needs the route itself as its
    // target.
    auto* shell = new Route(Route::Kind::Page);
    shell->setObjectName(QStringLiteral("shellPage"));
    auto replaced = awaitInBackground(nav->push(shell));
    auto above = awaitInBackground(nav->push(page(QStringLiteral("profilePage"))));
    auto dialog = awaitInBackground(nav->push(new DialogRoute(QStringLiteral("Pick"))));
    // Four routes become two: shellPage, profilePage and the dialog go, signInPage comes. Only the
    // named route finishes with the 3; the two above it finish with an invalid value.
    nav->replaceRoute(shell, page(QStringLiteral("signInPage")), 3);
    EXPECT_EQ(routeNames(nav), QStringList({"homeTestPage", "signInPage"}));
    EXPECT_TRUE(nav->top()->isVisible());
    ASSERT_TRUE(waitUntil([&] { return replaced.done() && above.done() && dialog.done(); }));
    EXPECT_EQ(replaced.get().toInt(), 3);
    EXPECT_FALSE(above.get().isValid());
    EXPECT_FALSE(dialog.get().isValid());

    // A route that is not on the navigator (any more): the widget is pushed.
    auto* elsewhere = new Route(Route::Kind::Page);
    nav->replaceRoute(elsewhere, page(QStringLiteral("laterPage")));
    EXPECT_EQ(routeNames(nav), QStringList({"homeTestPage", "signInPage", "laterPage"}));
    // The navigator never held this route, so it still belongs to the test.
    delete elsewhere;
}

TEST(Navigator, ModalRoutesLieAboveTheirPageWhichStaysShown) {
    NavWindow w;
    w.navigator()->push(page(QStringLiteral("listPage")));
    auto* dialog = new DialogRoute(QStringLiteral("Pick"));
    auto* sheet = new BottomSheet(QStringLiteral("Actions to do"));
    w.navigator()->push(dialog);
    w.navigator()->push(sheet);
    // Index 0 is the home page, 1 the list page, 2 the dialog and 3 the sheet.
    QWidget* list = w.navigator()->routes().at(1)->content();
    EXPECT_TRUE(list->isVisible());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(w.navigator()->topPage()->content(), list);
    // The sheet lies at the bottom edge, the dialog's card in the middle.
    EXPECT_EQ(sheet->card()->geometry().bottom(), sheet->height() - 1);
    EXPECT_NEAR(dialog->card()->geometry().center().y(), dialog->height() / 2, 2);

    // Closing a route in the middle leaves the others.
    dialog->close();
    EXPECT_EQ(w.navigator()->depth(), 3);
    EXPECT_EQ(w.navigator()->top(), sheet);
}

TEST(Navigator, BackActionRespectsRoutesThatRefuse) {
    test::ExpectedErrors expectedErrors(QStringLiteral("Navigator: the last route stays"));
    NavWindow w;
    EXPECT_FALSE(w.navigator()->pop());  // the last route stays
    EXPECT_FALSE(w.navigator()->maybePop());

    auto* shell = page(QStringLiteral("shellPage"));
    w.navigator()->push(shell);
    // The flag sits on the route that push wrapped around the label, so it can be set only once
    // the page is on the stack.
    w.navigator()->top()->setPopAllowed(false);
    EXPECT_FALSE(w.navigator()->maybePop());
    EXPECT_EQ(w.navigator()->depth(), 2);

    auto* dialog = new DialogRoute;
    // Here the refusal comes from the barrier setting, not from setPopAllowed; maybePop honours
    // both, while pop passes over this one and takes the depth from 3 to 2.
    dialog->setBarrierDismissible(false);
    w.navigator()->push(dialog);
    EXPECT_FALSE(w.navigator()->maybePop());
    EXPECT_TRUE(w.navigator()->pop());  // the program may still close it
    EXPECT_EQ(w.navigator()->depth(), 2);
}

TEST(Navigator, NearestNavigatorOfANestedFrame) {
    NavWindow w;
    auto* frame = new QWidget;
    frame->setObjectName(QStringLiteral("frame"));
    auto* inner = new Navigator(frame);
    auto* field = new QLineEdit;
    inner->push(field);
    w.navigator()->push(frame);

    // The answer goes by the ancestors: inner is a child of frame, so it serves field but not
    // frame itself, and the window lies above both navigators.
    EXPECT_EQ(Navigator::of(field), inner);
    EXPECT_EQ(Navigator::of(frame), w.navigator());
    EXPECT_EQ(Navigator::of(w.window()), nullptr);

    // A dialog opened from inside the frame lies on the frame's own navigator.
    inner->push(new DialogRoute(QStringLiteral("Inner")));
    EXPECT_EQ(inner->depth(), 2);
    EXPECT_EQ(w.navigator()->depth(), 2);
}

TEST(Navigator, FirstShownOnceOnTheTurnAfterThePush) {
    NavWindow w;
    auto* route = new Route(Route::Kind::Page);
    route->setObjectName(QStringLiteral("countedPage"));
    QSignalSpy shown(route, &Route::firstShown);
    w.navigator()->push(route);
    EXPECT_EQ(shown.count(), 0);
    ASSERT_TRUE(waitUntil([&] { return shown.count() == 1; }));
    w.navigator()->push(page(QStringLiteral("abovePage")));
    // Uncovers countedPage a second time; settle then gives a repeated signal the chance to arrive
    // before the count is read.
    w.navigator()->pop();
    settle();
    EXPECT_EQ(shown.count(), 1);
}

TEST(Navigator, RoutesLeftWhenTheNavigatorGoesFinishWithoutResult) {
    // On the heap, so that the window can be destroyed midway while answer lives on.
    auto w = std::make_unique<NavWindow>();
    auto answer = awaitInBackground(w->navigator()->push(page(QStringLiteral("orphanPage"))));
    QPointer<QWidget> content = w->navigator()->top()->content();
    w.reset();
    EXPECT_TRUE(content.isNull());
    ASSERT_TRUE(waitUntil([&] { return answer.done(); }));
    EXPECT_FALSE(answer.get().isValid());
}

TEST(Navigator, ModalRouteKeepsKeysAndTabFromThePageBelow) {
    NavWindow w;
    auto* field = new QLineEdit;
    field->setObjectName(QStringLiteral("belowEdit"));
    w.navigator()->push(field);
    field->setFocus();
    auto* dialog = new DialogRoute(QStringLiteral("Above"));
    auto* inside = new QLineEdit;
    dialog->setContent(inside);
    w.navigator()->push(dialog);
    // Tab goes to the dialog, and the letters then go to whichever widget has the focus, so a
    // focus that slipped to the page below would show up in field.
    QTest::keyClick(dialog, Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_EQ(inside->text(), QStringLiteral("abc"));

    // Focus forced back into the covered page still types nothing there.
    field->setFocus();
    // Sent straight to the covered field, so it is not enough that the focus lies elsewhere: the
    // keys themselves must be stopped.
    QTest::keyClicks(field, QStringLiteral("xyz"));
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_TRUE(Navigator::isCovered(field));
    EXPECT_FALSE(Navigator::isCovered(inside));
    inside->setFocus();

    // Escape dismisses it and the focus goes back where it was.
    QTest::keyClick(inside, Qt::Key_Escape);
    EXPECT_EQ(w.navigator()->top()->content(), field);
    EXPECT_TRUE(field->hasFocus());
    EXPECT_FALSE(Navigator::isCovered(field));
    // The field takes keys again, and its text is exactly these two letters because neither "abc"
    // nor "xyz" ever reached it.
    QTest::keyClicks(field, QStringLiteral("ok"));
    EXPECT_EQ(field->text(), QStringLiteral("ok"));
}

}  // namespace
}  // namespace kelmaro::test
