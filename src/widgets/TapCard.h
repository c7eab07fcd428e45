#pragma once

#include <QFrame>

namespace kelmaro {

// A card of a list that reacts to a tap as a whole: a click inside it, or Enter or Space while
// it has the focus, emits tapped(). Buttons laid on the card keep their own clicks.
class TapCard : public QFrame {
    Q_OBJECT
public:
    explicit TapCard(QWidget* parent = nullptr);

signals:
    void tapped();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool pressed_ = false;
};

}  // namespace kelmaro
