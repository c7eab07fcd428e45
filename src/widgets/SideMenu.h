#pragma once

#include <QPointer>
#include <QWidget>

class QPropertyAnimation;
class QScrollArea;
class QToolButton;

namespace kelmaro {

// A menu that slides in from the left edge of its host (the home shell), at most 275 wide, on a
// kmBrownDark panel with a white close button, over a tint that closes it when tapped. The
// host's screen puts its own content in (setContent); the menu scrolls it vertically. While it is
// open the keyboard stays inside it: it takes the focus (its first entry), Tab and Shift+Tab go
// round its controls and never to the screen behind, Escape closes it as a tap beside does, and
// the focus goes back to where it was.
//
//     menu_ = new SideMenu(this);
//     menu_->setContent(buildMenu());
//     connect(menuButton, &QToolButton::clicked, menu_, &SideMenu::toggle);
class SideMenu : public QWidget {
    Q_OBJECT
public:
    explicit SideMenu(QWidget* host);

    static constexpr int maxWidth = 275;
    // How long the slide takes (0: at once). Tests set 0.
    static void setSlideDuration(int milliseconds);

    void setContent(QWidget* content);
    QWidget* content() const { return content_; }
    QWidget* panel() const { return panel_; }
    QToolButton* closeButton() const { return close_; }
    bool isOpen() const { return open_; }
    int panelWidth() const;

public slots:
    void open();
    void close();
    void toggle();

signals:
    void openChanged(bool open);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void follow();

    QWidget* panel_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QPointer<QWidget> content_;
    QToolButton* close_ = nullptr;
    QPropertyAnimation* slide_ = nullptr;
    QPointer<QWidget> focusBefore_;
    bool open_ = false;
};

}  // namespace kelmaro
