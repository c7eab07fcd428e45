/*
 * Walks Qt's circular focus chain from a root widget to find the Tab stops inside it, and moves
 * the focus round them so that it wraps at both ends.
 */
#include "widgets/FocusChain.h"

#include <QApplication>
#include <QWidget>

namespace kelmaro {

namespace {

// A widget with a focus proxy is left out because it hands its focus on to the proxy.
bool isStop(const QWidget* root, const QWidget* w) {
    return root->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(root) && w->isEnabled() &&
           !w->focusProxy();
}

}  // namespace

QList<QWidget*> FocusChain::stops(const QWidget* root) {
    QList<QWidget*> chain;
    if (!root) return chain;
    for (QWidget* w = root->nextInFocusChain(); w && w != root; w = w->nextInFocusChain()) {
        if (isStop(root, w)) chain.append(w);
    }
    return chain;
}

QWidget* FocusChain::first(const QWidget* root) {
    if (!root) return nullptr;
    for (QWidget* w = root->nextInFocusChain(); w && w != root; w = w->nextInFocusChain()) {
        if (isStop(root, w)) return w;
    }
    return nullptr;
}

bool FocusChain::cycle(const QWidget* root, bool next) {
    const QList<QWidget*> chain = stops(root);
    if (chain.isEmpty()) return false;
    const int count = static_cast<int>(chain.size());
    const int current = static_cast<int>(chain.indexOf(QApplication::focusWidget()));
    // Adding count - 1 steps back without going negative: with 4 stops, from 0 it gives 3 % 4 = 3.
    // Focus outside the stops enters at the first or last one.
    const int target = current < 0 ? (next ? 0 : count - 1) : (current + (next ? 1 : count - 1)) % count;
    chain.at(target)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

}  // namespace kelmaro
