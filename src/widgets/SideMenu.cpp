/*
 * Covers the host with a tint and slides a panel over it from the left. open_ is the state the
 * rest turns on: open() and close() set it first, then move the focus and run the one animation,
 * while the finished handler, follow() and the Tab handling read it. The host's resizes arrive
 * through eventFilter() and lead to follow(), which refits the tint and the panel.
 */
#include "widgets/SideMenu.h"

#include "themes/KelmaroTheme.h"
#include "widgets/FocusChain.h"
#include "widgets/Glyphs.h"
#include "widgets/IconButton.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelmaro {

namespace {

// One value for all menus, read at the start of a slide, so a change applies from the next one.
int& slideDuration() {
    static int milliseconds = 180;
    return milliseconds;
}

}  // namespace

void SideMenu::setSlideDuration(int milliseconds) {
    slideDuration() = std::max(0, milliseconds);
}

SideMenu::SideMenu(QWidget* host) : QWidget(host) {
    setObjectName(QStringLiteral("sideMenu"));
    setAccessibleName(QStringLiteral("Menu"));
    setFocusPolicy(Qt::StrongFocus);
    panel_ = new QWidget(this);
    panel_->setObjectName(QStringLiteral("sideMenuPanel"));
    panel_->setAutoFillBackground(true);
    QPalette palette = panel_->palette();
    palette.setColor(QPalette::Window, KelmaroTheme::kmBrownDark());
    palette.setColor(QPalette::WindowText, KelmaroTheme::kmWhite());
    panel_->setPalette(palette);
    auto* column = new QVBoxLayout(panel_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* top = new QHBoxLayout;
    top->setContentsMargins(6, 6, 6, 0);
    top->addStretch(1);
    close_ = new QToolButton;
    close_->setObjectName(QStringLiteral("sideMenuCloseButton"));
    close_->setIcon(Glyphs::icon(Glyphs::Name::Close, KelmaroTheme::kmWhite(), 22));
    close_->setAutoRaise(true);
    close_->setCursor(Qt::PointingHandCursor);
    nameIconButton(close_, QStringLiteral("Close menu"));
    top->addWidget(close_);
    column->addLayout(top);

    scroll_ = new QScrollArea;
    scroll_->setObjectName(QStringLiteral("sideMenuScrollArea"));
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The panel's brown runs behind whatever the content holds.
    scroll_->setPalette(palette);
    scroll_->viewport()->setPalette(palette);
    scroll_->viewport()->setAutoFillBackground(true);
    column->addWidget(scroll_, 1);

    slide_ = new QPropertyAnimation(panel_, "pos", this);
    // Slides in both directions end here, but just the closing one hides the widget, so the tint
    // stays until the panel is out.
    connect(slide_, &QPropertyAnimation::finished, this, [this] {
        if (!open_) hide();
    });
    connect(close_, &QToolButton::clicked, this, &SideMenu::close);
    host->installEventFilter(this);
    // An explicit hide keeps the menu from appearing together with its host.
    hide();
}

int SideMenu::panelWidth() const {
    const QWidget* host = parentWidget();
    // A host 320 wide gives a panel of 272; one 400 wide would give 340 and is held to 275.
    return std::min(maxWidth, static_cast<int>(host->width() * 0.85));
}

void SideMenu::setContent(QWidget* content) {
    // The scroll area becomes the owner of the content, and content set earlier is deleted.
    if (content_) content_->deleteLater();
    content_ = content;
    content->setAutoFillBackground(false);
    scroll_->setWidget(content);
}

void SideMenu::follow() {
    QWidget* host = parentWidget();
    setGeometry(host->rect());
    panel_->resize(panelWidth(), height());
    // At rest the panel lies at 0 when open and at minus its width when closed. A running slide
    // keeps control of the position.
    if (slide_->state() != QAbstractAnimation::Running) panel_->move(open_ ? 0 : -panel_->width(), 0);
}

void SideMenu::open() {
    if (open_) return;
    open_ = true;
    focusBefore_ = QApplication::focusWidget();
    // A widget inside the menu is no place to return to once the menu is hidden.
    if (focusBefore_ && isAncestorOf(focusBefore_)) focusBefore_ = nullptr;
    follow();
    raise();
    show();
    // The first entry of the menu's content, else the close button.
    const QList<QWidget*> chain = FocusChain::stops(this);
    // The close button may come first in the chain, so it is passed over and kept as the fallback.
    QWidget* first = close_;
    for (QWidget* w : chain) {
        if (w != close_) {
            first = w;
            break;
        }
    }
    if (first && first->isVisibleTo(this)) {
        first->setFocus(Qt::OtherFocusReason);
    } else {
        setFocus(Qt::OtherFocusReason);
    }
    // start() does nothing on a running animation, so a slide still under way is stopped first.
    // Stopping it midway emits no finished().
    slide_->stop();
    slide_->setDuration(slideDuration());
    slide_->setStartValue(QPoint(-panel_->width(), 0));
    slide_->setEndValue(QPoint(0, 0));
    if (slideDuration() == 0) {
        panel_->move(0, 0);
    } else {
        slide_->start();
    }
    emit openChanged(true);
}

void SideMenu::close() {
    if (!open_) return;
    open_ = false;
    // If the focus has meanwhile gone elsewhere, it is left there.
    const bool hadFocus = hasFocus() || isAncestorOf(QApplication::focusWidget());
    QPointer<QWidget> back = focusBefore_;
    focusBefore_ = nullptr;
    // Back where the user was (the menu button, as a rule) while the panel slides out.
    if (hadFocus) {
        if (back && back->isVisible()) {
            back->setFocus(Qt::OtherFocusReason);
        } else {
            clearFocus();
        }
    }
    slide_->stop();
    if (slideDuration() == 0) {
        panel_->move(-panel_->width(), 0);
        hide();
    } else {
        slide_->setDuration(slideDuration());
        // Starts where the panel is now, so closing during the opening slide does not make it
        // jump.
        slide_->setStartValue(panel_->pos());
        slide_->setEndValue(QPoint(-panel_->width(), 0));
        slide_->start();
    }
    // Sent while the panel may still be sliding out: isOpen() is already false, though the widget
    // is still visible.
    emit openChanged(false);
}

void SideMenu::toggle() {
    open_ ? close() : open();
}

bool SideMenu::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) follow();
    return QWidget::eventFilter(watched, event);
}

void SideMenu::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 110));
}

void SideMenu::mousePressEvent(QMouseEvent* event) {
    event->accept();
    // Presses on bare parts of the panel reach this handler too, as a plain QWidget passes them to
    // its parent, hence the test of the position.
    if (!panel_->geometry().contains(event->position().toPoint())) close();
}

bool SideMenu::focusNextPrevChild(bool next) {
    if (!open_) return QWidget::focusNextPrevChild(next);
    // Tab goes round the menu's controls and never reaches the screen behind it.
    if (FocusChain::cycle(this, next) && QApplication::focusWidget())
        scroll_->ensureWidgetVisible(QApplication::focusWidget());
    // True even when the cycle moved nothing, so the key counts as handled.
    return true;
}

void SideMenu::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace kelmaro
