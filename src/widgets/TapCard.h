#pragma once

#include <QColor>
#include <QFrame>

namespace kelmaro {

// A card of a list or a menu that reacts to a tap as a whole: a click inside it, or Enter or
// Space while it has the focus, emits tapped(). A press that moves further than the platform's
// drag distance is a drag (the pull of a list that reloads), not a tap. Buttons laid on the card
// keep their own clicks.
// It takes the focus in the order of the focus chain, shows it with a frame in the theme's
// accent, and carries its title as the name a screen reader reads. Whatever a handler of
// tapped() throws is printed and goes no further.
class TapCard : public QFrame {
    Q_OBJECT
public:
    // How the card draws itself: a rounded panel with a light edge and, where a list marks its
    // cards so, a thick band of the accent down the left side. (Drawn by the card, not by a style
    // sheet: a list builds its cards as they scroll into view, and a style sheet per card costs
    // more than the rest of the card.)
    struct Look {
        QColor background;  // invalid: white
        QColor accent;
        int accentWidth = 0;
        int radius = 8;
    };

    explicit TapCard(QWidget* parent = nullptr);
    // A card with its objectName and title (its accessible name).
    TapCard(const QString& objectName, const QString& title, QWidget* parent = nullptr);

    QString title() const { return accessibleName(); }
    void setTitle(const QString& title) { setAccessibleName(title); }
    const Look& look() const { return look_; }
    void setLook(const Look& look);

signals:
    void tapped();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Emits tapped(), guarded (a screen reader's press comes here too).
    Q_INVOKABLE void tap();

    Look look_;
    bool pressed_ = false;
    QPointF pressedAt_;  // global
};

}  // namespace kelmaro
