#pragma once

#include <QString>
#include <vector>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace kelmaro {
class Navigator;
class TabView;
}  // namespace kelmaro

namespace kelmaro::test {

// One thing the user does in a tab's form: types into a line or a text box, picks an item, or
// types a date, in the widget of that objectName. Dictate puts the text into a line, a text box
// or a date field without a key event, as dictation, an input method or a screen reader does.
struct TabAct {
    enum Kind { Type, Text, Choose, Date, Dictate } kind;
    QString widget;
    QString value;
};

// The user's acts in a tab's form and on its list, wherever the tab is hosted (alone on a
// window, or on the collar page of the running application): every press, tap and pick is a
// click at the widget's place in the window, so a widget that an overlay or a route covers takes
// none. The navigator is the one whose routes (drop-downs, sheets, dialogs) open above the tab.
class TabActs {
public:
    TabActs() = delete;

    // Replaces the text, key by key.
    static void type(QLineEdit* edit, const QString& text);
    static void typeText(QPlainTextEdit* edit, const QString& text);
    // The acts in order, in the view's widgets (a missing widget or a failed pick fails the test).
    static void run(Navigator* navigator, QWidget* view, const std::vector<TabAct>& acts);
    // A tap on the listed row's first cell, through the window.
    static void tapRow(TabView* view, int row);
    // A click at the place of the button of that name (in the tab, else in the topmost route);
    // true when it took it. Clicks nothing when the button is missing or hidden.
    static bool press(Navigator* navigator, QWidget* view, const QString& buttonName);
    // "Edit record" on the listed row, through its row-actions sheet: the form then holds it.
    static void editRow(Navigator* navigator, TabView* view, int row);
    // "Delete" on the listed row, confirmed: the routes are back to what they were.
    static void deleteRow(Navigator* navigator, TabView* view, int row);
};

}  // namespace kelmaro::test
