/*
 * Drives SideMenu and KeepAliveColumn inside a NavWindow with simulated taps and keys, and reads
 * back their state after each step. The steps build on one another: the menu is opened again
 * before each way of closing it, and the signal count sums up the whole run. The column test
 * switches children back and forth to see that a hidden one comes back with its text.
 */
#include "support/KitHarness.h"
#include "widgets/KeepAliveColumn.h"
#include "widgets/SideMenu.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace kelmaro::test {
namespace SideMenuCases {

TEST(SideMenu, OpensFromTheLeftAtMost275WideAndClosesByButtonTapBesideOrEscape) {
    // With no slide time, the visibility and geometry checks can follow each call at once.
    SideMenu::setSlideDuration(0);
    NavWindow w;
    auto* shell = new QWidget;
    shell->setObjectName(QStringLiteral("homeShell"));
    w.navigator()->push(shell);
    auto* menu = new SideMenu(shell);
    menu->setContent(new QLabel(QStringLiteral("Dashboard")));
    QSignalSpy changed(menu, &SideMenu::openChanged);

    menu->toggle();
    EXPECT_TRUE(menu->isOpen());
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->geometry(), shell->rect());
    EXPECT_EQ(menu->panel()->geometry(), QRect(0, 0, 275, shell->height()));

    tap(menu->closeButton());
    EXPECT_FALSE(menu->isOpen());
    EXPECT_FALSE(menu->isVisible());

    menu->open();
    // Ten pixels in from the right edge lies beyond the 275 wide panel as long as the menu is at
    // least 285 wide.
    tapAt(menu, QPoint(menu->width() - 10, 100));  // beside the panel
    EXPECT_FALSE(menu->isOpen());
    menu->open();
    tapAt(menu, QPoint(100, 100));  // on the panel
    EXPECT_TRUE(menu->isOpen());
    QTest::keyClick(menu, Qt::Key_Escape);
    EXPECT_FALSE(menu->isOpen());
    // Three openings and three closings; the tap on the panel changes nothing and so adds no
    // signal.
    EXPECT_EQ(changed.count(), 6);

    // A narrow shell gets a narrower menu.
    w.window()->resize(300, 600);
    QCoreApplication::processEvents();
    EXPECT_LT(menu->panelWidth(), 275);
}

TEST(KeepAliveColumn, HiddenChildrenKeepTheirStateAndTakeNoRoom) {
    NavWindow w;
    auto* column = new KeepAliveColumn;
    auto* lithology = new QLineEdit;
    auto* sample = new QLineEdit;
    column->addChild(QStringLiteral("lithology"), lithology);
    column->addChild(QStringLiteral("sample"), sample);
    w.navigator()->push(column);
    column->choose(QStringLiteral("lithology"));
    QTest::keyClicks(lithology, QStringLiteral("10.5"));
    EXPECT_TRUE(lithology->isVisible());
    EXPECT_FALSE(sample->isVisible());

    column->choose(QStringLiteral("sample"));
    EXPECT_FALSE(lithology->isVisible());
    EXPECT_EQ(column->current(), sample);
    // A key no child has leaves nothing current, and the child shown before is hidden too.
    column->choose(QStringLiteral("unknown"));
    EXPECT_EQ(column->current(), nullptr);
    EXPECT_FALSE(sample->isVisible());

    column->choose(QStringLiteral("lithology"));
    EXPECT_EQ(lithology->text(), QStringLiteral("10.5"));
    EXPECT_EQ(column->keys(), QStringList({"lithology", "sample"}));
}

}  // namespace
}  // namespace kelmaro::test
