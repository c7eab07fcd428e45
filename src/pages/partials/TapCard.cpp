/*
 * Turns a left press and release on the same card, or a key, into tapped(). pressed_ carries the
 * press over to the release.
 */
#include "pages/partials/TapCard.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace kelmaro {

TapCard::TapCard(const QString& objectName, QWidget* parent) : QFrame(parent) {
    setObjectName(objectName);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

void TapCard::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void TapCard::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing outside the card cancels the tap, as does releasing another button.
    const bool tap = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    // Emitted last, so no member is touched after a slot has run.
    if (tap) emit tapped();
}

void TapCard::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        event->accept();
        emit tapped();
        return;
    }
    QFrame::keyPressEvent(event);
}

}  // namespace kelmaro
