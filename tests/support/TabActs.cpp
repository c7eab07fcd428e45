/*
 * Carries out a test's steps as key events and window clicks on a tab's widgets. The form acts
 * find each widget by objectName under the view, while presses start from the navigator's topmost
 * route, where an open sheet or dialog lies. Editing and deleting a row chain a tap, presses and
 * waits, because routes open and close while the event loop turns. A failed ASSERT leaves just the
 * helper it stands in, and the caller goes on.
 */
#include "support/TabActs.h"

#include "support/KitHarness.h"
#include "tabs/TabView.h"
#include "widgets/DataTable.h"
#include "widgets/DateField.h"
#include "widgets/Navigator.h"
#include "widgets/Route.h"
#include "widgets/SearchableSelect.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

namespace kelmaro::test {

void TabActs::type(QLineEdit* edit, const QString& text) {
    EXPECT_NE(edit, nullptr);
    if (!edit) return;
    edit->setFocus();
    // With the whole text selected, the first key typed replaces it.
    edit->selectAll();
    if (text.isEmpty()) {
        // An empty text holds no keys to send, so the selection is deleted by one Backspace
        // instead.
        QTest::keyClick(edit, Qt::Key_Backspace);
    } else {
        QTest::keyClicks(edit, text);
    }
}

void TabActs::typeText(QPlainTextEdit* edit, const QString& text) {
    EXPECT_NE(edit, nullptr);
    if (!edit) return;
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

void TabActs::run(Navigator* navigator, QWidget* view, const std::vector<TabAct>& acts) {
    for (const TabAct& a : acts) {
        // Adds the widget's name to the failures reported during this act, those of the called
        // helpers included.
        SCOPED_TRACE(a.widget.toStdString());
        switch (a.kind) {
            case TabAct::Type: {
                auto* edit = view->findChild<QLineEdit*>(a.widget);
                ASSERT_NE(edit, nullptr);
                type(edit, a.value);
                break;
            }
            case TabAct::Text: {
                auto* edit = view->findChild<QPlainTextEdit*>(a.widget);
                ASSERT_NE(edit, nullptr);
                typeText(edit, a.value);
                break;
            }
            case TabAct::Choose: {
                auto* field = view->findChild<SearchableSelect*>(a.widget);
                ASSERT_NE(field, nullptr);
                // A hidden field cannot be tapped.
                ASSERT_TRUE(field->isVisible()) << "it is hidden";
                ASSERT_TRUE(chooseWhereShown(navigator, field, a.value)) << "it offers no " << a.value.toStdString();
                break;
            }
            case TabAct::Date: {
                auto* field = view->findChild<DateField*>(a.widget);
                ASSERT_NE(field, nullptr);
                // The keys go to the line edit inside the date field, which is the part that takes
                // text.
                field->lineEdit()->setFocus();
                field->lineEdit()->selectAll();
                QTest::keyClicks(field->lineEdit(), a.value);
                break;
            }
            case TabAct::Dictate: {
                // The widget's type is not given, so a date field is tried first, then a text box,
                // then a line; only when the last lookup finds nothing does the test fail.
                if (auto* date = view->findChild<DateField*>(a.widget)) {
                    date->lineEdit()->setText(a.value);
                } else if (auto* text = view->findChild<QPlainTextEdit*>(a.widget)) {
                    text->setPlainText(a.value);
                } else {
                    auto* edit = view->findChild<QLineEdit*>(a.widget);
                    ASSERT_NE(edit, nullptr);
                    // setText emits textChanged but not textEdited, whereas typed keys emit both.
                    edit->setText(a.value);
                }
                break;
            }
        }
    }
}

void TabActs::tapRow(TabView* view, int row) {
    QTableView* table = view->table()->view();
    const QModelIndex index = table->model()->index(row, 0);
    ASSERT_TRUE(index.isValid()) << "no row " << row;
    // visualRect depends on the scroll position, so the row is scrolled into view and pending
    // events are processed before its place is read.
    table->scrollTo(index);
    QCoreApplication::processEvents();
    const QPoint at = table->visualRect(index).center();
    EXPECT_TRUE(tapWhereShown(table->viewport(), at))
        << "row " << row << " is covered by " << shownAt(table->viewport(), at).toStdString();
}

bool TabActs::press(Navigator* navigator, QWidget* view, const QString& buttonName) {
    QPushButton* button = nullptr;
    if (Route* top = navigator->top()) {
        // The view is searched only while the topmost route is the view or holds it. Under an open
        // sheet it is skipped, and a button of the same name in the tab is not taken for the
        // sheet's.
        if (view && (view == top || top->isAncestorOf(view))) button = view->findChild<QPushButton*>(buttonName);
        if (!button) button = top->findChild<QPushButton*>(buttonName);
    }
    if (!button || !button->isVisible()) return false;
    // The spy counts the button's own signal: a click that lands on a covering widget, or on a
    // disabled button, leaves it at 0 and gives false. After the tap only the spy is read, as the
    // click may have deleted the button.
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    tapWhereShown(button);
    return clicked.count() > 0;
}

void TabActs::editRow(Navigator* navigator, TabView* view, int row) {
    // The depth before the tap is the mark to return to: if it was 1, the wait at the end passes
    // once the routes opened above are closed and it is 1 again.
    const int depth = navigator->depth();
    tapRow(view, row);
    ASSERT_TRUE(waitUntil([&] { return view->rowActions() != nullptr; }));
    ASSERT_TRUE(press(navigator, view, QStringLiteral("editRecordButton")));
    ASSERT_TRUE(waitUntil([&] { return view->rowActions() == nullptr && navigator->depth() == depth; }));
}

void TabActs::deleteRow(Navigator* navigator, TabView* view, int row) {
    const int depth = navigator->depth();
    tapRow(view, row);
    ASSERT_TRUE(waitUntil([&] { return view->rowActions() != nullptr; }));
    ASSERT_TRUE(press(navigator, view, QStringLiteral("deleteRecordButton")));
    // The confirm button is looked up in the topmost route, so the dialog has to be there before
    // the next press.
    ASSERT_TRUE(waitUntil([&] { return routeNames(navigator).last() == QStringLiteral("deleteDialog"); }));
    ASSERT_TRUE(press(navigator, view, QStringLiteral("deleteConfirmButton")));
    ASSERT_TRUE(waitUntil([&] { return navigator->depth() == depth; }));
}

}  // namespace kelmaro::test
