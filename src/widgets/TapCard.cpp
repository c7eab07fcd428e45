/*
 * Turns mouse, keyboard and screen reader presses into tapped() and paints the card. A mouse press
 * sets pressed_, a move too far clears it, and the release calls tap() if it still stands. Keys
 * call tap() directly and the accessible interface queues a call to it, so the signal leaves from
 * one place.
 */
#include "widgets/TapCard.h"

#include "support/Guarded.h"
#include "themes/KelmaroTheme.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace kelmaro {

namespace {

// The light edge of every card.
const QColor kEdge(0xE0, 0xE0, 0xE0);

// What a screen reader makes of a card: a button named by its title, that it can press.
class AccessibleTapCard : public QAccessibleWidget {
public:
    explicit AccessibleTapCard(TapCard* card) : QAccessibleWidget(card, QAccessible::Button) {}

    QStringList actionNames() const override { return QStringList(pressAction()) + QAccessibleWidget::actionNames(); }
    void doAction(const QString& actionName) override {
        if (actionName == pressAction()) {
            // Queued, so doAction() returns before the handlers of tapped() run, and Qt drops the
            // call if the card is destroyed first. It goes by name because tap() is private.
            QMetaObject::invokeMethod(widget(), "tap", Qt::QueuedConnection);
            return;
        }
        QAccessibleWidget::doAction(actionName);
    }
};

QAccessibleInterface* accessibleTapCard(const QString& className, QObject* object) {
    // Qt asks with the object's class name and then those of its base classes, so a subclass of
    // TapCard is served when its turn comes to this name.
    if (className != QLatin1String("kelmaro::TapCard")) return nullptr;
    auto* card = qobject_cast<TapCard*>(object);
    return card ? new AccessibleTapCard(card) : nullptr;
}

}  // namespace

TapCard::TapCard(QWidget* parent) : QFrame(parent) {
    static const bool factory = [] {
        QAccessible::installFactory(accessibleTapCard);
        return true;
    }();
    Q_UNUSED(factory)
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

TapCard::TapCard(const QString& objectName, const QString& title, QWidget* parent) : TapCard(parent) {
    setObjectName(objectName);
    setAccessibleName(title);
}

void TapCard::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QFrame::mousePressEvent(event);
    pressed_ = true;
    // Global, so the distance measures the pointer's own travel even when the card moves under it
    // in a scrolling list.
    pressedAt_ = event->globalPosition();
    event->accept();
}

void TapCard::mouseMoveEvent(QMouseEvent* event) {
    // The distance is the sum of both axes: with a drag distance of 10, a move of 6 across and 5
    // down makes 11 and ends the press. Moving back does not restore it.
    if (pressed_ && (event->buttons() & Qt::LeftButton) &&
        (event->globalPosition() - pressedAt_).manhattanLength() > QApplication::startDragDistance()) {
        pressed_ = false;
    }
    QFrame::mouseMoveEvent(event);
}

void TapCard::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QFrame::mouseReleaseEvent(event);
    const bool wasPressed = pressed_;
    // State and event are settled before tap(), so nothing is left to do on the card after its
    // handlers have run.
    pressed_ = false;
    event->accept();
    // A press dragged off the card is no tap.
    if (wasPressed && rect().contains(event->position().toPoint())) tap();
}

void TapCard::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            // The Enter of the numeric keypad carries the keypad modifier and still counts;
            // Ctrl+Enter, for one, goes to the base class.
            if (event->modifiers() & ~Qt::KeypadModifier) break;
            event->accept();
            tap();
            return;
        default:
            break;
    }
    QFrame::keyPressEvent(event);
}

void TapCard::setLook(const Look& look) {
    look_ = look;
    update();
}

void TapCard::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A card given a style sheet is drawn by it.
    if (styleSheet().isEmpty()) {
        // Half a pixel inwards, the 1 wide pen falls on whole pixels instead of straddling two.
        const QRectF outer = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath shape;
        shape.addRoundedRect(outer, look_.radius, look_.radius);
        const QColor background = look_.background.isValid() ? look_.background : KelmaroTheme::kmWhite();
        // The whole shape is filled with the accent, then the background covers all but the left
        // band. The clip keeps the background inside the round corners, and it is lifted again
        // because it would cut off the outer half of the edge line.
        if (look_.accentWidth > 0 && look_.accent.isValid()) {
            painter.fillPath(shape, look_.accent);
            painter.setClipPath(shape);
            painter.fillRect(outer.adjusted(look_.accentWidth, 0, 0, 0), background);
            painter.setClipping(false);
        } else {
            painter.fillPath(shape, background);
        }
        painter.setPen(QPen(kEdge, 1));
        painter.drawPath(shape);
    }
    if (!hasFocus()) return;
    // The focus: a frame in the theme's accent inside the edge, alike on every card.
    painter.setPen(QPen(KelmaroTheme::kmOrangeDark(), 2));
    painter.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), look_.radius, look_.radius);
}

void TapCard::tap() {
    callGuarded([this] { emit tapped(); }, objectName());
}

}  // namespace kelmaro
