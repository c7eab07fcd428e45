/*
 * Searches the widgets below a root for those Tab can reach whose accessible name is blank, and
 * words the result for a failure message. Both find overloads apply the same filter, the shorter
 * one with no known exceptions.
 */
#include "support/UnnamedControls.h"

#include <QAccessible>
#include <QWidget>

namespace kelmaro::test {

namespace {

QString pathOf(const QWidget* root, const QWidget* widget) {
    QStringList names;
    // Climbing and prepending puts the outermost name first; the root itself is left out.
    for (const QWidget* w = widget; w && w != root; w = w->parentWidget()) {
        names.prepend(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
    }
    return names.join(QLatin1Char('/'));
}

}  // namespace

std::vector<UnnamedControls::Control> UnnamedControls::find(const QWidget* root) {
    return find(root, {});
}

std::vector<UnnamedControls::Control> UnnamedControls::find(const QWidget* root, const QStringList& knownUnnamed) {
    std::vector<Control> unnamed;
    if (!root) return unnamed;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        // isVisible also needs every ancestor shown, so a root that was never shown yields
        // nothing.
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisible() || !w->isEnabled()) continue;
        // A widget that hands its focus on is not the control the reader meets.
        if (w->focusProxy()) continue;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(w);
        // A widget without an accessibility interface counts as unnamed, and so does a name made
        // of spaces.
        if (accessible && !accessible->text(QAccessible::Name).trimmed().isEmpty()) continue;
        if (knownUnnamed.contains(w->objectName())) continue;
        unnamed.push_back(Control{w->objectName(), QString::fromLatin1(w->metaObject()->className()), pathOf(root, w)});
    }
    return unnamed;
}

QString UnnamedControls::describe(const std::vector<Control>& controls) {
    QStringList lines;
    for (const Control& c : controls) lines << QStringLiteral("%1 (%2) at %3").arg(c.objectName, c.className, c.path);
    return lines.join(QLatin1Char('\n'));
}

}  // namespace kelmaro::test
