#include "widgets/OverlayLoader.h"

#include "themes/KelmaroTheme.h"
#include "widgets/LoadingView.h"
#include "widgets/Navigator.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace kelmaro {

OverlayLoader::OverlayLoader(QWidget* window) : QWidget(window) {
    setObjectName(QStringLiteral("overlayLoader"));
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(this);
    loading_ = widgetLoading();
    layout->addWidget(loading_, 0, Qt::AlignCenter);
    hide();
    window->installEventFilter(this);
}

OverlayLoader* OverlayLoader::of(QWidget* widget) {
    QWidget* top = widget->window();
    if (auto* existing = top->findChild<OverlayLoader*>(QStringLiteral("overlayLoader"), Qt::FindDirectChildrenOnly)) {
        return existing;
    }
    return new OverlayLoader(top);
}

OverlayScope OverlayLoader::overlayScope(QWidget* anchor) {
    if (!anchor) return {};
    // The window's overlay as it is now: one made later for another window is not this scope's.
    const QPointer<OverlayLoader> overlay(of(anchor));
    return OverlayScope(
        [overlay] {
            if (overlay) overlay->showLoader();
        },
        [overlay] {
            if (overlay) overlay->hideLoader();
        });
}

void OverlayLoader::showLoader() {
    QWidget* top = parentWidget();
    setGeometry(top->rect());
    raise();
    if (isVisible()) return;
    focusBefore_ = QApplication::focusWidget();
    show();
    setFocus(Qt::OtherFocusReason);
}

void OverlayLoader::hideLoader() {
    if (!isVisible()) return;
    hide();
    // Back where the user was, unless an alert or dialog opened meanwhile now covers it: then
    // into the topmost modal route above it.
    QWidget* target = focusBefore_;
    focusBefore_ = nullptr;
    if (target && Navigator::isCovered(target)) {
        for (Navigator* nav = Navigator::of(target); nav; nav = Navigator::of(nav->parentWidget())) {
            if (nav->top() && nav->top()->isModal()) {
                target = nav->top();
                break;
            }
        }
    }
    if (!target) {
        // Nothing was focused: the topmost modal route of the window, if any, takes the keys.
        for (Navigator* nav : parentWidget()->findChildren<Navigator*>()) {
            if (nav->isVisible() && nav->top() && nav->top()->isModal()) target = nav->top();
        }
    }
    if (target) target->setFocus(Qt::OtherFocusReason);
}

bool OverlayLoader::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget()) {
        if (event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
        // A child added to the window later would otherwise cover the overlay.
        if (event->type() == QEvent::ChildAdded && isVisible()) raise();
    }
    return QWidget::eventFilter(watched, event);
}

void OverlayLoader::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QColor tint = KelmaroTheme::kmGrayMedium();
    tint.setAlphaF(0.7);
    painter.fillRect(rect(), tint);
}

void OverlayLoader::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void OverlayLoader::keyPressEvent(QKeyEvent* event) {
    event->accept();
}

bool OverlayLoader::focusNextPrevChild(bool) {
    return true;
}

}  // namespace kelmaro
