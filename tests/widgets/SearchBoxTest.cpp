/*
 * Tests the two search boxes, which differ in who owns the text and the clear button. The first
 * works on a holder and a visibility flag supplied by the caller; the second keeps its own holder
 * and shows the button whenever there is text. In both, each edit goes to the filter with the
 * complete text so far, and clearing filters once with an empty text and gives up the focus. The
 * tests record those calls in order on a shared page.
 */
#include "support/KitHarness.h"
#include "support/TextHolder.h"
#include "widgets/SearchBox.h"
#include "widgets/SearchCtrlWidget.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace kelmaro::test {
namespace SearchBoxCases {

// A page holding a search box, shown so that focus and visibility are real.
struct SearchPage {
    NavWindow window;
    QWidget* page = new QWidget;
    QStringList filtered;
    int changes = 0;

    SearchPage() {
        page->setObjectName(QStringLiteral("searchPage"));
        window.navigator()->push(page);
    }
    // The box is shown last because setParent hides a widget, even one that was visible before.
    void place(SearchBox* box) {
        box->setParent(page);
        box->setGeometry(10, 10, 400, 70);
        box->show();
    }
};

TEST(SearchBox, CallersBoxFiltersThenNotifiesAndItsClearSkipsTheChangeCallback) {
    SearchPage p;
    TextHolder holder;
    // The first argument is the flag for the clear button. The two callbacks are separate: the
    // filter gets the text, the other only learns that something was typed.
    SearchBox* box = wCtrlBuscar(
        true, p.page, [&](const QString& text) { p.filtered << text; }, [&] { ++p.changes; }, &holder);
    p.place(box);
    EXPECT_EQ(box->lineEdit()->placeholderText(), QStringLiteral("Search..."));
    EXPECT_EQ(box->findChild<QLabel*>(QStringLiteral("searchCaptionLabel"))->text(), QStringLiteral("Search..."));

    box->lineEdit()->setFocus();
    QTest::keyClicks(box->lineEdit(), QStringLiteral("Dd"));
    EXPECT_EQ(p.filtered, QStringList({"D", "Dd"}));
    EXPECT_EQ(p.changes, 2);
    EXPECT_EQ(holder.text(), QStringLiteral("Dd"));

    tap(box->clearButton());
    EXPECT_EQ(p.filtered, QStringList({"D", "Dd", ""}));
    // Still 2, as after typing: the clear reached the filter but not the change callback.
    EXPECT_EQ(p.changes, 2);
    EXPECT_EQ(holder.text(), QString());
    EXPECT_TRUE(box->lineEdit()->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
    // The flag is the caller's: the button stays until the caller says otherwise.
    EXPECT_TRUE(box->clearButton()->isVisible());
    box->setShowClear(false);
    EXPECT_FALSE(box->clearButton()->isVisible());

    // The caller's own changes of its holder show in the field and call nothing.
    holder.setText(QStringLiteral("DDH-1"));
    EXPECT_EQ(box->lineEdit()->text(), QStringLiteral("DDH-1"));
    // Still the three calls from typing and clearing, so a caller can fill its holder without
    // starting a search.
    EXPECT_EQ(p.filtered.size(), 3);
}

TEST(SearchBox, CallersBoxWithoutClearButton) {
    SearchPage p;
    TextHolder holder;
    // Both callbacks are null here, so typing also has to work when nobody listens.
    SearchBox* box = wCtrlBuscar(false, p.page, nullptr, nullptr, &holder);
    p.place(box);
    QTest::keyClicks(box->lineEdit(), QStringLiteral("x"));
    // The field holds "x" by now, so it is the flag that keeps the button hidden and not an empty
    // text.
    EXPECT_FALSE(box->clearButton()->isVisible());
}

// This box needs no flag: the button appears with the first letter and goes away when the text is
// empty again, whether by backspace or by the clear.
TEST(SearchCtrlWidget, ClearButtonFollowsTheTextAndClearingFiltersOnce) {
    SearchPage p;
    auto* box = new SearchCtrlWidget([&](const QString& text) { p.filtered << text; },
                                     QStringLiteral("Search 'HoleId' and 'Campaign'..."));
    p.place(box);
    EXPECT_EQ(box->lineEdit()->placeholderText(), QStringLiteral("Search 'HoleId' and 'Campaign'..."));
    EXPECT_FALSE(box->clearButton()->isVisible());

    box->lineEdit()->setFocus();
    QTest::keyClicks(box->lineEdit(), QStringLiteral("ab"));
    EXPECT_TRUE(box->clearButton()->isVisible());
    QTest::keyClick(box->lineEdit(), Qt::Key_Backspace);
    QTest::keyClick(box->lineEdit(), Qt::Key_Backspace);
    EXPECT_FALSE(box->clearButton()->isVisible());  // typed back to empty
    // Both backspaces filter as well, and the last one passes the empty text, which lets the
    // caller show the full list again.
    EXPECT_EQ(p.filtered, QStringList({"a", "ab", "a", ""}));

    QTest::keyClicks(box->lineEdit(), QStringLiteral("c"));
    // Drops the call made for "c", so the next check counts only what the clear causes.
    p.filtered.clear();
    tap(box->clearButton());
    EXPECT_EQ(p.filtered, QStringList({""}));  // exactly once
    EXPECT_FALSE(box->clearButton()->isVisible());
    EXPECT_TRUE(box->lineEdit()->text().isEmpty());
    EXPECT_EQ(box->textHolder()->text(), QString());
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
}

}  // namespace
}  // namespace kelmaro::test
