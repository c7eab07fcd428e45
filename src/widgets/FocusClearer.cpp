#include "widgets/FocusClearer.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace kelmaro {

FocusClearer::FocusClearer(QWidget* page) : QObject(page) {
    page->installEventFilter(this);
}

FocusClearer* FocusClearer::install(QWidget* page) {
    return new FocusClearer(page);
}

bool FocusClearer::eventFilter(QObject* watched, QEvent* event) {
    // A press reaches the page only when no control under it took it.
    if (event->type() == QEvent::MouseButtonPress) {
        auto* page = static_cast<QWidget*>(watched);
        QWidget* focused = QApplication::focusWidget();
        if (focused && (focused == page || page->isAncestorOf(focused))) focused->clearFocus();
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace kelmaro
