#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

namespace kelmaro {

// Keeps a view's picture at a share of the height of the window the view lies in: it redraws the
// picture (through `rescale`) when the view is shown and whenever that window is resized, and
// follows the view into another window when it is shown there. A child of the view.
//
//     share_ = new WindowHeightShare(this, 4, [this] { rescale(); });  // a quarter of the window
class WindowHeightShare : public QObject {
    Q_OBJECT
public:
    WindowHeightShare(QWidget* view, int divisor, std::function<void()> rescale);

    // The window's height divided by the divisor, at least 1.
    int height() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow();

    QWidget* view_;
    int divisor_;
    std::function<void()> rescale_;
    QPointer<QWidget> window_;
};

}  // namespace kelmaro
