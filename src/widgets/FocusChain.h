#pragma once

#include <QList>

class QWidget;

namespace kelmaro {

// The controls that Tab reaches inside a widget, in the window's focus-chain order (the order of
// creation unless a screen set another): shown, enabled, taking Tab, and not handing their focus
// on to another widget. The modal routes and the side menu keep Tab among their own.
class FocusChain {
public:
    FocusChain() = delete;

    static QList<QWidget*> stops(const QWidget* root);
    // The first stop inside root, or null.
    static QWidget* first(const QWidget* root);
    // Moves the focus to the next (or previous) stop inside root, from the last round to the
    // first; from outside root, to its first (or last) stop. False when root has none.
    static bool cycle(const QWidget* root, bool next);
};

}  // namespace kelmaro
