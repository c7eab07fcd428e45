#include "widgets/KeyboardNet.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QScrollArea>

namespace kelmaro {

namespace {

bool pressesButton(QObject* watched, QKeyEvent* key) {
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    // Only the button the key was meant for: an Enter that a field passed on to its parents is
    // not a press of a button around it.
    auto* button = qobject_cast<QAbstractButton*>(watched);
    if (!button || button != QApplication::focusWidget() || !button->isEnabled() || !button->isVisible()) return false;
    if (!key->isAutoRepeat()) button->click();
    return true;
}

}  // namespace

void KeyboardNet::install(QApplication* application) {
    if (!application || application->findChild<KeyboardNet*>(QString(), Qt::FindDirectChildrenOnly)) return;
    application->installEventFilter(new KeyboardNet(application));
}

bool KeyboardNet::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
            if (pressesButton(watched, static_cast<QKeyEvent*>(event))) return true;
            break;
        case QEvent::Polish:
            if (auto* area = qobject_cast<QScrollArea*>(watched); area && area->focusPolicy() == Qt::StrongFocus)
                area->setFocusPolicy(Qt::NoFocus);
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace kelmaro
