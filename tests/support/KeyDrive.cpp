/*
 * Sends keys to whatever widget has the focus and moves that focus with Tab. key() and type() are
 * the base: each looks up the focus, and fails the test when there is none. tabTo() repeats key()
 * until a condition holds, and the named, card and retype helpers build on it.
 */
#include "support/KeyDrive.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace kelmaro::test {

QWidget* KeyDrive::focused() {
    return QApplication::focusWidget();
}

bool KeyDrive::key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* target = focused();
    if (!target) {
        ADD_FAILURE() << "no widget has the focus for the key " << key;
        return false;
    }
    QTest::keyClick(target, key, modifiers);
    return true;
}

bool KeyDrive::type(const QString& text) {
    QWidget* target = focused();
    if (!target) {
        ADD_FAILURE() << "no widget has the focus to type \"" << text.toStdString() << "\"";
        return false;
    }
    // The target is looked up once, so the whole text goes to it even if the focus moves while
    // typing.
    QTest::keyClicks(target, text);
    return true;
}

bool KeyDrive::tabTo(const std::function<bool(QWidget*)>& accepts, int limit, bool backwards) {
    // Makes one more check than presses: with limit 2 it checks, tabs, checks, tabs, checks and
    // gives up. A widget that is already accepted costs no press.
    for (int i = 0; i <= limit; ++i) {
        if (QWidget* now = focused(); now && accepts(now)) return true;
        if (i == limit ||
            !key(backwards ? Qt::Key_Backtab : Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier))
            break;
    }
    return false;
}

bool KeyDrive::tabToNamed(const QString& objectName, int limit, bool backwards) {
    return tabTo([&](QWidget* w) { return w->objectName() == objectName; }, limit, backwards);
}

bool KeyDrive::tabToCard(const QString& objectName, const QString& accessibleName, int limit) {
    return tabTo([&](QWidget* w) { return w->objectName() == objectName && w->accessibleName() == accessibleName; },
                 limit);
}

bool KeyDrive::retype(const QString& editName, const QString& text, int limit) {
    // The chain stops at the first step that fails, so nothing is erased or typed unless the field
    // was reached.
    return tabToNamed(editName, limit) && key(Qt::Key_A, Qt::ControlModifier) && key(Qt::Key_Backspace) && type(text);
}

QString KeyDrive::describeFocused() {
    const QWidget* w = focused();
    if (!w) return QStringLiteral("(nothing focused)");
    return QStringLiteral("%1 (%2, \"%3\")")
        .arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()), w->accessibleName());
}

QStringList KeyDrive::tabWalk(int count, bool backwards) {
    QStringList names;
    for (int i = 0; i < count; ++i) {
        if (!key(backwards ? Qt::Key_Backtab : Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier)) break;
        // The press itself may leave nothing focused; "(none)" is then noted, and the next press
        // fails the test and ends the walk early.
        names << (focused() ? focused()->objectName() : QStringLiteral("(none)"));
    }
    return names;
}

}  // namespace kelmaro::test
