/*
 * Watches a widget for its first Show event, runs the stored work once and then removes itself.
 */
#include "widgets/FirstShow.h"

#include <QEvent>
#include <QWidget>

namespace kelmaro {

FirstShow::FirstShow(QWidget* widget, std::function<void()> work) : QObject(widget), work_(std::move(work)) {
    widget->installEventFilter(this);
}

void FirstShow::run(QWidget* widget, std::function<void()> work) {
    new FirstShow(widget, std::move(work));
}

bool FirstShow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && work_) {
        // Taken out first: the work may show the widget again.
        const std::function<void()> work = std::move(work_);
        // A moved-from std::function has an unspecified state, so it is emptied explicitly for the
        // check above.
        work_ = nullptr;
        watched->removeEventFilter(this);
        // Deferred, since this object's own eventFilter() is still running.
        deleteLater();
        work();
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace kelmaro
