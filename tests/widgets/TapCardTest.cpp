// The kit's card: what taps it (the mouse, Enter, Space), what does not, a handler that throws,
// and the focus frame it draws.
#include "support/ConsoleCapture.h"
#include "support/ExpectedErrors.h"
#include "support/KitHarness.h"
#include "themes/KelmaroTheme.h"
#include "widgets/TapCard.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <stdexcept>

namespace kelmaro::test {
namespace TapCardCases {

// A window with one card on a page, which each test makes anew. The fixed 200 by 80 size lets the
// tests pick points by number, such as (10, 10) on the card and (300, 10) beside it. The stretch
// takes up the rest of the column, and settle() comes last, after the push.
struct Shown {
    NavWindow window{QSize(400, 300)};
    QWidget* page = new QWidget;
    TapCard* card = new TapCard(QStringLiteral("sampleCard"), QStringLiteral("DDH-12"));
    Shown() {
        auto* layout = new QVBoxLayout(page);
        card->setFixedSize(200, 80);
        layout->addWidget(card);
        layout->addStretch(1);
        window.navigator()->push(page);
        settle();
    }
};

TEST(TapCard, TakesTheFocusCarriesItsTitleAndTapsByMouseEnterAndSpaceOnly) {
    Shown s;
    EXPECT_EQ(s.card->objectName(), "sampleCard");
    EXPECT_EQ(s.card->accessibleName(), "DDH-12");
    EXPECT_EQ(s.card->title(), "DDH-12");
    EXPECT_TRUE(s.card->focusPolicy() & Qt::TabFocus);
    QSignalSpy tapped(s.card, &TapCard::tapped);
    s.card->setFocus(Qt::TabFocusReason);
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool taps;
    };
    // The keypad's Enter comes with KeypadModifier, so that modifier must not stop a tap, while
    // Control and Alt do.
    const Case cases[] = {
        {Qt::Key_Return, Qt::NoModifier, true}, {Qt::Key_Enter, Qt::KeypadModifier, true},
        {Qt::Key_Space, Qt::NoModifier, true},  {Qt::Key_Space, Qt::ControlModifier, false},
        {Qt::Key_A, Qt::NoModifier, false},     {Qt::Key_Return, Qt::AltModifier, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << " modifiers " << c.modifiers.toInt());
        tapped.clear();
        QTest::keyClick(s.card, c.key, c.modifiers);
        EXPECT_EQ(tapped.size(), c.taps ? 1 : 0);
    }
    tapped.clear();
    tap(s.card);
    EXPECT_EQ(tapped.size(), 1);
    // A press dragged off the card is no tap.
    QTest::mousePress(s.card, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(s.card, Qt::LeftButton, {}, QPoint(300, 10));
    EXPECT_EQ(tapped.size(), 1);
    // A press that moved beyond the drag distance is a drag (a list's pull), even released on the
    // card; a finger's jitter is still a tap.
    struct Move {
        int down;
        bool taps;
    };
    // With a drag distance of 10 the moves are 30 and 5 pixels down: the first is a drag, the
    // second jitter.
    const int drag = QApplication::startDragDistance();
    for (const Move m : {Move{drag + 20, false}, Move{drag / 2, true}}) {
        SCOPED_TRACE(m.down);
        tapped.clear();
        QTest::mousePress(s.card, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseMove(s.card, QPoint(10, 10 + m.down));
        // Both rows come back to 2 pixels from the press before the release, so what decides is
        // how far the pointer went in between, not where it ended.
        QTest::mouseMove(s.card, QPoint(10, 12));
        QTest::mouseRelease(s.card, Qt::LeftButton, {}, QPoint(10, 12));
        EXPECT_EQ(tapped.size(), m.taps ? 1 : 0);
    }
}

TEST(TapCard, AScreenReaderFindsAButtonNamedByItsTitleThatItCanPress) {
    Shown s;
    QAccessibleInterface* card = QAccessible::queryAccessibleInterface(s.card);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->role(), QAccessible::Button);
    EXPECT_EQ(card->text(QAccessible::Name), "DDH-12");
    EXPECT_TRUE(card->state().focusable);
    QAccessibleActionInterface* actions = card->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    QSignalSpy tapped(s.card, &TapCard::tapped);
    actions->doAction(QAccessibleActionInterface::pressAction());
    // Waits, so that it holds both for an action that emits at once and for one that emits from
    // the event loop.
    EXPECT_TRUE(waitUntil([&] { return tapped.size() == 1; }));
}

TEST(TapCard, AHandlerThatThrowsIsPrintedAndGoesNoFurther) {
    Shown s;
    QObject::connect(s.card, &TapCard::tapped, [] { throw std::runtime_error("no such table: tb_collar"); });
    // The capture must be in place before the key press, as the handler throws inside it. The name
    // in the printed line is the card's object name.
    ConsoleCapture console;
    ExpectedErrors expectedErrors(QStringLiteral("sampleCard[error]"));
    s.card->setFocus(Qt::TabFocusReason);
    QTest::keyClick(s.card, Qt::Key_Return);
    EXPECT_TRUE(console.contains(QStringLiteral("sampleCard[error]: no such table: tb_collar")));
}

TEST(TapCard, TheFocusedCardDrawsAFrameInTheThemesAccent) {
    Shown s;
    // Counts columns, not pixels: one with the exact accent colour in row 1 or 2 adds one. At one
    // image pixel per unit the 200 wide card gives at most 200, so more than 100 means over half
    // of the top edge.
    const auto accentPixels = [&] {
        const QImage picture = s.card->grab().toImage();
        int count = 0;
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixelColor(x, 1).rgb() == KelmaroTheme::kmOrangeDark().rgb() ||
                picture.pixelColor(x, 2).rgb() == KelmaroTheme::kmOrangeDark().rgb())
                ++count;
        }
        return count;
    };
    // Focus goes to the page first, to show that without it the card has none of this colour in
    // those rows.
    s.page->setFocus(Qt::OtherFocusReason);
    settle();
    EXPECT_EQ(accentPixels(), 0);
    s.card->setFocus(Qt::TabFocusReason);
    settle();
    EXPECT_GT(accentPixels(), 100) << "the frame runs along the top edge";
}

}  // namespace TapCardCases
}  // namespace kelmaro::test
