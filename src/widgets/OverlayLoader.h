#pragma once

#include "support/OverlayScope.h"

#include <QPointer>
#include <QWidget>

namespace kelmaro {

class LoadingView;

// The full-window loading overlay: kmGrayMedium at 70 % over everything in the window (routes,
// alerts and dialogs included) with the loading view in the middle. While it shows it takes every
// click and key. Showing it while it shows changes nothing; hiding it hides it (there is no
// count); hiding it while hidden changes nothing. Prefer overlayScope(), which always hides it.
class OverlayLoader : public QWidget {
    Q_OBJECT
public:
    // The overlay of the window that holds the widget, created on first use.
    static OverlayLoader* of(QWidget* widget);
    // The overlay of the widget's window for as long as the scope lives; none without a widget.
    static OverlayScope overlayScope(QWidget* anchor);

    void showLoader();
    void hideLoader();
    bool isLoaderShown() const { return isVisible(); }
    // Where the focus goes when the overlay hides: where it was when the overlay showed, unless a
    // page pushed meanwhile names its own first control.
    QWidget* focusAfter() const { return focusBefore_; }
    void setFocusAfter(QWidget* widget) { focusBefore_ = widget; }
    LoadingView* loadingView() const { return loading_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    explicit OverlayLoader(QWidget* window);

    LoadingView* loading_ = nullptr;
    QPointer<QWidget> focusBefore_;
};

}  // namespace kelmaro
