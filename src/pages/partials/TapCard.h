#pragma once

#include <QFrame>

namespace kelmaro {

// A card of a list that opens something when tapped (or, with the keyboard focus, by Enter or
// Space). Its accessible name says what it opens.
class TapCard : public QFrame {
    Q_OBJECT
public:
    explicit TapCard(const QString& objectName, QWidget* parent = nullptr);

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
