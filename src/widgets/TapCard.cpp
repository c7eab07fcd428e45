#include "widgets/TapCard.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace kelmaro {

TapCard::TapCard(QWidget* parent) : QFrame(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void TapCard::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QFrame::mousePressEvent(event);
    pressed_ = true;
    event->accept();
}

void TapCard::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QFrame::mouseReleaseEvent(event);
    const bool wasPressed = pressed_;
    pressed_ = false;
    event->accept();
    // A press dragged off the card is no tap.
    if (wasPressed && rect().contains(event->position().toPoint())) emit tapped();
}

void TapCard::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            event->accept();
            emit tapped();
            return;
        default:
            QFrame::keyPressEvent(event);
    }
}

}  // namespace kelmaro
