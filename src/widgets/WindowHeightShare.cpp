#include "widgets/WindowHeightShare.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>

namespace kelmaro {

WindowHeightShare::WindowHeightShare(QWidget* view, int divisor, std::function<void()> rescale)
    : QObject(view), view_(view), divisor_(std::max(1, divisor)), rescale_(std::move(rescale)) {
    // The view's own show comes here before the view's showEvent, so the picture has its size
    // by the time the view starts drawing it.
    view_->installEventFilter(this);
}

int WindowHeightShare::height() const {
    return std::max(1, view_->window()->height() / divisor_);
}

void WindowHeightShare::follow() {
    QWidget* top = view_->window();
    if (top == window_) return;
    if (window_) window_->removeEventFilter(this);
    window_ = top;
    if (top != view_) top->installEventFilter(this);
}

bool WindowHeightShare::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ && event->type() == QEvent::Show) {
        follow();
        rescale_();
    } else if (watched == window_ && watched != view_ && event->type() == QEvent::Resize) {
        rescale_();
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace kelmaro
