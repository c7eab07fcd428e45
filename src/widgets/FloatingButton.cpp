/*
 * Keeps a round button in its parent's bottom-right corner without a layout. It filters the
 * parent's events and moves itself again whenever the parent is resized or shown.
 */
#include "widgets/FloatingButton.h"

#include <QEvent>

namespace kelmaro {

FloatingButton::FloatingButton(const QIcon& icon, const QColor& background, const QString& accessibleName,
                               QWidget* parent)
    : QToolButton(parent), background_(background) {
    setIcon(icon);
    setIconSize(QSize(26, 26));
    setFixedSize(kSize, kSize);
    setAccessibleName(accessibleName);
    setToolTip(accessibleName);
    setCursor(Qt::PointingHandCursor);
    // A radius of half the side, 56 / 2 = 28, turns the square into a circle.
    setStyleSheet(QStringLiteral("QToolButton { background: %1; border: none; border-radius: %2px; }"
                                 "QToolButton:pressed { background: %3; }")
                      .arg(background.name())
                      .arg(kSize / 2)
                      .arg(background.darker(120).name()));
    if (parent) parent->installEventFilter(this);
    place();
    raise();
}

bool FloatingButton::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
        place();
        // Siblings created after the button would otherwise lie above it.
        raise();
    }
    return QToolButton::eventFilter(watched, event);
}

void FloatingButton::place() {
    if (!parentWidget()) return;
    const QSize area = parentWidget()->size();
    // In a 400 x 600 parent the button goes to (328, 528), as 400 - 56 - 16 = 328.
    move(area.width() - kSize - kMargin, area.height() - kSize - kMargin);
}

}  // namespace kelmaro
