#pragma once

#include <QColor>
#include <QWidget>

class QLabel;
class QToolButton;

namespace kelmaro {

// The title bar of a full page: a back arrow at the left that closes the page (pops its route),
// and the centred title, bold, in kmBrownDark. The arrow shows only while the page is a route of
// its own on a navigator; a page shown inside another screen has nothing to go back from.
class PageTitleBar : public QWidget {
    Q_OBJECT
public:
    struct Look {
        QColor arrowColor;  // invalid: kmBrownDark
        int titlePixelSize = 20;
    };

    PageTitleBar(const QString& title, QWidget* parent = nullptr);
    PageTitleBar(const QString& title, Look look, QWidget* parent = nullptr);

    QToolButton* backButton() const { return back_; }
    QLabel* titleLabel() const { return title_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QToolButton* back_ = nullptr;
    QLabel* title_ = nullptr;
};

}  // namespace kelmaro
