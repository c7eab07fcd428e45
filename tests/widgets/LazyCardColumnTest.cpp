// The lazy column of cards in a real scrolling list on a window: which cards exist as it opens,
// scrolls and filters, the keyboard's walk through thousands of cards, the focus through a
// reload, and cards that change their height.
#include "support/KitHarness.h"
#include "widgets/LazyCardColumn.h"
#include "widgets/RefreshableList.h"
#include "widgets/TapCard.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelmaro::test {
namespace LazyCardColumnCases {

constexpr int kCardHeight = 60;

// A card as the lists make them: a title, and a button that takes the focus after the card.
TapCard* makeCard(const QString& title, int* built) {
    auto* card = new TapCard(QStringLiteral("entryCard"), title);
    card->setFixedHeight(kCardHeight);
    auto* row = new QVBoxLayout(card);
    auto* label = new QLabel(title);
    label->setObjectName(QStringLiteral("titleLabel"));
    row->addWidget(label);
    auto* button = new QToolButton;
    button->setObjectName(QStringLiteral("actionButton"));
    button->setAccessibleName(QStringLiteral("Act on ") + title);
    row->addWidget(button);
    if (built) ++*built;
    return card;
}

// A list of `count` entries named "E0", "E1", ... with a focusable field above it.
struct Shown {
    NavWindow window{QSize(600, 400)};
    QWidget* page = new QWidget;
    QToolButton* above = new QToolButton;
    RefreshableList* list = new RefreshableList;
    LazyCardColumn* column = new LazyCardColumn(10, 10);
    QStringList names;
    int built = 0;

    explicit Shown(int count) {
        auto* layout = new QVBoxLayout(page);
        above->setObjectName(QStringLiteral("aboveButton"));
        above->setAccessibleName(QStringLiteral("Above"));
        layout->addWidget(above);
        layout->addWidget(list, 1);
        list->setWidget(column);
        window.navigator()->push(page);
        setNames(count, QStringLiteral("E"));
        settle();
    }

    void setNames(int count, const QString& prefix) {
        names.clear();
        for (int i = 0; i < count; ++i) names << prefix + QString::number(i);
        const QStringList shown = names;
        column->setEntries(
            count, [this, shown](int i) { return makeCard(shown.at(i), &built); },
            [shown](int i) { return shown.at(i).mid(1); });
    }

    QStringList builtTitles() const {
        QStringList out;
        for (QWidget* card : column->builtCards()) out << static_cast<TapCard*>(card)->title();
        return out;
    }

    QString focusedTitle() const {
        for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
            if (auto* card = qobject_cast<TapCard*>(w)) return card->title();
        }
        return QString();
    }

    // Whether the widget lies whole inside the list's view.
    bool inView(QWidget* widget) const {
        const QRect inViewport(widget->mapTo(list->viewport(), QPoint(0, 0)), widget->size());
        return list->viewport()->rect().contains(inViewport);
    }

    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        settle();
    }
};

TEST(LazyCardColumn, BuildsOnlyTheCardsNearTheViewAndTheRestAsTheyScrollIn) {
    Shown s(5000);
    // The view holds about six cards: those, and half a view either side, exist.
    const QStringList first = s.builtTitles();
    ASSERT_FALSE(first.isEmpty());
    EXPECT_LT(first.size(), 20);
    EXPECT_EQ(first.first(), "E0");
    // The column is as tall as all its cards, so the scroll bar tells where the user is.
    EXPECT_GE(s.column->height(), 5000 * kCardHeight);

    QScrollBar* bar = s.list->verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    settle();
    const QStringList middle = s.builtTitles();
    ASSERT_FALSE(middle.isEmpty());
    EXPECT_LT(middle.size(), 20);
    EXPECT_FALSE(middle.contains("E0")) << "the cards far from the view were let go";
    for (QWidget* card : s.column->builtCards()) {
        const int row = s.column->rowOf(card);
        EXPECT_EQ(card->y(), 10 + row * (kCardHeight + 10)) << "each card stands in its row";
    }

    bar->setValue(bar->maximum());
    settle();
    EXPECT_EQ(s.builtTitles().last(), "E4999");
    EXPECT_LT(s.built, 80) << "scrolling built only what came into view";
}

TEST(LazyCardColumn, ASearchKeepsTheCardsOfTheEntriesItKeeps) {
    Shown s(40);
    const QPointer<QWidget> e0 = s.column->cardAt(0);
    const QPointer<QWidget> e2 = s.column->cardAt(2);
    ASSERT_TRUE(e0 && e2);
    std::vector<int> all(40);
    for (int i = 0; i < 40; ++i) all[static_cast<size_t>(i)] = i;
    struct Case {
        const char* name;
        std::vector<int> shown;
        QStringList firstTitles;
    };
    const Case cases[] = {
        {"every other", {0, 2, 4, 6, 8, 10, 12, 14}, {"E0", "E2", "E4"}},
        {"one", {2}, {"E2"}},
        {"none", {}, {}},
        {"all again", all, {"E0", "E1", "E2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.column->setShown(c.shown);
        settle();
        EXPECT_EQ(s.column->shownCount(), static_cast<int>(c.shown.size()));
        EXPECT_EQ(s.builtTitles().mid(0, static_cast<int>(c.firstTitles.size())), c.firstTitles);
        if (!c.shown.empty()) {
            EXPECT_EQ(s.column->cardAt(0)->y(), 10) << "the first shown card heads the column";
        }
        if (QString::fromLatin1(c.name) == "every other") {
            // The cards of the entries kept are the same widgets, moved up.
            EXPECT_EQ(s.column->cardAt(0), e0.data());
            EXPECT_EQ(s.column->cardAt(1), e2.data());
            EXPECT_EQ(e2->y(), 10 + kCardHeight + 10);
        }
        if (QString::fromLatin1(c.name) == "one") {
            EXPECT_EQ(s.column->cardAt(0), e2.data());
        }
    }
}

TEST(LazyCardColumn, TabAndShiftTabWalkEveryCardInOrderAndKeepTheFocusedOneInView) {
    Shown s(300);
    s.above->setFocus(Qt::OtherFocusReason);
    settle();
    // Into the list (past its reload button): the first card, then its button, then the next
    // card, and so on past the cards that were built at the start.
    for (int i = 0; i < 3 && s.focusedTitle().isEmpty(); ++i) Shown::press(Qt::Key_Tab);
    EXPECT_EQ(s.focusedTitle(), "E0");
    EXPECT_EQ(QApplication::focusWidget(), s.column->cardAt(0));
    for (int i = 0; i < 40; ++i) {
        Shown::press(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), "actionButton") << i;
        Shown::press(Qt::Key_Tab);
        ASSERT_EQ(s.focusedTitle(), QStringLiteral("E%1").arg(i + 1)) << "step " << i;
        EXPECT_TRUE(s.inView(QApplication::focusWidget())) << s.focusedTitle().toStdString();
    }
    for (int i = 40; i > 30; --i) {
        Shown::press(Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), "actionButton");
        EXPECT_EQ(s.focusedTitle(), QStringLiteral("E%1").arg(i - 1));
        Shown::press(Qt::Key_Backtab);
        ASSERT_EQ(s.focusedTitle(), QStringLiteral("E%1").arg(i - 1)) << "step " << i;
        EXPECT_EQ(QApplication::focusWidget(), s.column->cardAt(i - 1));
        EXPECT_TRUE(s.inView(QApplication::focusWidget()));
    }
    // Far down the list by the scroll bar: the focused card stays, and the keys go on from it.
    s.list->verticalScrollBar()->setValue(s.list->verticalScrollBar()->maximum());
    settle();
    EXPECT_TRUE(s.builtTitles().contains("E30"));
    Shown::press(Qt::Key_Tab);
    Shown::press(Qt::Key_Tab);
    EXPECT_EQ(s.focusedTitle(), "E31");
    EXPECT_TRUE(s.inView(QApplication::focusWidget()));
}

TEST(LazyCardColumn, NewEntriesGiveTheFocusBackToTheCardOfTheSameKey) {
    struct Case {
        const char* name;
        int count;
        const char* prefix;  // the keys are the names less their first letter
        const char* focused;
    };
    const Case cases[] = {
        {"the same entries", 50, "E", "E7"},
        {"renamed, same keys", 50, "F", "F7"},
        {"fewer: the card that takes its row", 5, "E", "E4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Shown s(50);
        s.column->cardAt(7)->setFocus(Qt::TabFocusReason);
        settle();
        ASSERT_EQ(s.focusedTitle(), "E7");
        s.setNames(c.count, QString::fromLatin1(c.prefix));
        settle();
        EXPECT_EQ(s.focusedTitle(), QString::fromLatin1(c.focused));
        EXPECT_TRUE(s.inView(QApplication::focusWidget()));
    }
}

TEST(LazyCardColumn, ACardThatGrowsPushesTheNextOnesDown) {
    Shown s(10);
    auto* first = qobject_cast<TapCard*>(s.column->cardAt(0));
    QWidget* second = s.column->cardAt(1);
    ASSERT_TRUE(first && second);
    const int before = second->y();
    const int height = s.column->height();
    first->setFixedHeight(kCardHeight + 100);
    settle();
    EXPECT_EQ(second->y(), before + 100);
    EXPECT_GE(s.column->height(), height + 100);
}

}  // namespace LazyCardColumnCases
}  // namespace kelmaro::test
