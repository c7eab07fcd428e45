#pragma once

#include <QString>
#include <Qt>
#include <functional>

class QWidget;

namespace kelmaro::test {

// Drives the window by keyboard alone, as a user without a mouse does: every key goes to the
// widget that has the focus (QApplication::focusWidget()), never to a widget found by name.
class KeyDrive {
public:
    KeyDrive() = delete;

    // The widget with the focus now (null when none has it).
    static QWidget* focused();
    // One key pressed and released where the focus is; false, with the test failed, when nothing
    // has the focus.
    static bool key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // The text typed key by key where the focus is.
    static bool type(const QString& text);
    // Tab (or Shift+Tab) until the focused widget is one the condition accepts, at most `limit`
    // times; true when it got there.
    static bool tabTo(const std::function<bool(QWidget*)>& accepts, int limit = 80, bool backwards = false);
    // Tab until the focused widget bears that objectName.
    static bool tabToNamed(const QString& objectName, int limit = 80, bool backwards = false);
    // Tab until the focused widget bears that objectName and is named so for a screen reader: the
    // one card of a list whose cards share an objectName.
    static bool tabToCard(const QString& objectName, const QString& accessibleName, int limit = 80);
    // Tab to the text field of that objectName, select what it holds, erase it and type the text.
    static bool retype(const QString& editName, const QString& text, int limit = 80);
    // The focused widget as a failure message shows it: objectName, class and accessible name.
    static QString describeFocused();
    // The objectNames that Tab visits from the focused widget on, `count` presses (for failure
    // messages and for checks of where Tab goes).
    static QStringList tabWalk(int count, bool backwards = false);
};

}  // namespace kelmaro::test
