/*
 * Provides the title bar of a page and the layout that puts a page under it. The constructor
 * places title and arrow in one grid, and a click on the arrow only emits backPressed; what
 * follows is connected by the onBack constructor, by one of the two factories or by the page. The
 * factories look up the route or navigator when the arrow is pressed, because a new bar has no
 * parent yet. For the same reason showEvent decides whether the arrow is visible.
 */
#include "widgets/AppBar.h"

#include "support/Guarded.h"
#include "themes/KelmaroTheme.h"
#include "widgets/FocusClearer.h"
#include "widgets/Glyphs.h"
#include "widgets/Navigator.h"
#include "widgets/Route.h"
#include "widgets/StyledLabel.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelmaro {

namespace {

QString surfaceStyle(AppBar::Surface surface) {
    switch (surface) {
        // Qt style sheets write the "::" of a namespaced class as "--", so this selector matches
        // kelmaro::AppBar and leaves the bar's children alone.
        case AppBar::Surface::whiteFlat:
            return QStringLiteral("kelmaro--AppBar { background: %1; border: none; }")
                .arg(KelmaroTheme::kmWhite().name());
        case AppBar::Surface::transparent:
            return QStringLiteral("kelmaro--AppBar { background: transparent; border: none; }");
        case AppBar::Surface::whiteLined:
            break;
    }
    return QStringLiteral("kelmaro--AppBar { background: %1; border-bottom: 1px solid %2; }")
        .arg(KelmaroTheme::kmWhite().name(), KelmaroTheme::kmGrayLine().name());
}

// The route the bar's page is, when that page is a route of its own on a navigator.
Route* pageRoute(const QWidget* bar) {
    // The search ends at the nearest route, even if that one is not on the stack. A page embedded
    // in such a route gets null, rather than an outer route that its arrow would then close.
    for (QWidget* w = bar->parentWidget(); w; w = w->parentWidget()) {
        if (auto* route = qobject_cast<Route*>(w)) return route->isOnStack() ? route : nullptr;
    }
    return nullptr;
}

}  // namespace

AppBar::AppBar(const QString& title, QWidget* parent) : AppBar(title, Look{}, parent) {}

AppBar::AppBar(const QString& title, Look look, QWidget* parent) : QWidget(parent) {
    const QColor arrow = look.arrowColor.isValid() ? look.arrowColor : KelmaroTheme::kmOrangeDark();
    setObjectName(QStringLiteral("appBar"));
    surface_ = look.surface;
    // A QWidget subclass does not paint its style sheet's background unless this attribute is set.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(surfaceStyle(surface_));
    setFixedHeight(56);

    back_ = new QToolButton;
    back_->setObjectName(QStringLiteral("backButton"));
    back_->setAccessibleName(QStringLiteral("Back"));
    back_->setToolTip(QStringLiteral("Back"));
    back_->setIcon(Glyphs::icon(Glyphs::Name::Back, arrow, 24));
    back_->setIconSize(QSize(24, 24));
    back_->setAutoRaise(true);
    back_->setCursor(Qt::PointingHandCursor);
    back_->setFixedSize(44, 44);
    connect(back_, &QToolButton::clicked, this, &AppBar::backPressed);

    title_ = new QLabel(title);
    title_->setObjectName(QStringLiteral("appBarTitleLabel"));
    title_->setAlignment(Qt::AlignCenter);
    StyledLabel::applyFont(title_, TextStyle{look.titlePixelSize, true});
    title_->setStyleSheet(QStringLiteral("color: %1;").arg(KelmaroTheme::kmBrownDark().name()));

    // The title spans the whole bar, so it stays centred whatever stands at its sides; the
    // arrow lies over its left end, which a centred title does not reach.
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(6, 0, 6, 0);
    // Title and arrow share grid cells: the title covers columns 0 to 2 and the arrow lies in
    // column 0. In a bar 400 px wide the title runs from 6 to 394, so its centre is at 200 with or
    // without side widgets.
    layout->addWidget(title_, 0, 0, 1, 3);
    layout->addWidget(back_, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    layout->setColumnStretch(1, 1);
    // Kept above the title label, which covers the same place and would otherwise be hit by the
    // click.
    back_->raise();
}

AppBar::AppBar(const QString& title, std::function<void()> onBack, QWidget* parent) : AppBar(title, parent) {
    connect(this, &AppBar::backPressed, this,
            [onBack = std::move(onBack)] { callGuarded(onBack, QStringLiteral("fnBackPage")); });
}

AppBar* AppBar::closingItsRoute(const QString& title, Look look) {
    auto* bar = new AppBar(title, look);
    bar->arrowOnlyOnStack_ = true;
    connect(bar, &AppBar::backPressed, bar, [bar] {
        // Does nothing when the page is not a route on a navigator.
        if (Route* route = pageRoute(bar)) route->close();
    });
    return bar;
}

AppBar* AppBar::takingNavigatorBack(const QString& title, Look look) {
    auto* bar = new AppBar(title, look);
    connect(bar, &AppBar::backPressed, bar, [bar] {
        // Unlike closingItsRoute, this leaves arrowOnlyOnStack_ false, so the arrow shows wherever
        // the page lies.
        if (Navigator* navigator = Navigator::of(bar)) navigator->maybePop();
    });
    return bar;
}

void AppBar::setTrailing(QWidget* widget) {
    // The bar owns its side widgets: the earlier one is deleted at once, and null just empties the
    // place.
    delete trailing_;
    trailing_ = widget;
    if (!widget) return;
    // The cast holds because the constructor installs a QGridLayout and nothing here replaces it.
    static_cast<QGridLayout*>(layout())->addWidget(widget, 0, 2, Qt::AlignRight | Qt::AlignVCenter);
    widget->raise();
}

void AppBar::setLeading(QWidget* widget) {
    delete leading_;
    leading_ = widget;
    // The arrow is hidden, not deleted, so backButton() stays valid and passing null brings it
    // back.
    back_->setVisible(!widget);
    if (!widget) return;
    static_cast<QGridLayout*>(layout())->addWidget(widget, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    widget->raise();
}

void AppBar::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Checked first, so that the stack rule below cannot bring the arrow back beside a leading
    // widget.
    if (leading_) {
        back_->hide();
    } else if (arrowOnlyOnStack_) {
        back_->setVisible(pageRoute(this) != nullptr);
    }
}

QString AppBar::title() const {
    return title_->text();
}

void AppBar::setTitle(const QString& title) {
    title_->setText(title);
}

QVBoxLayout* AppBar::layOutPage(QWidget* page, AppBar* bar) {
    // A child widget shows its parent through unless it fills itself, so the fill and the white
    // Window colour are needed together.
    page->setAutoFillBackground(true);
    QPalette background = page->palette();
    background.setColor(QPalette::Window, KelmaroTheme::kmWhite());
    page->setPalette(background);
    FocusClearer::install(page);
    // The page must not have a layout yet, since Qt does not install a second one. Zero margins
    // let the bar reach the page's edges.
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(bar);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(12, 10, 12, 0);
    body->setSpacing(8);
    // The body takes all height the fixed bar leaves. Joined to the page's column before it is
    // answered, it makes widgets added later children of the page at once.
    column->addLayout(body, 1);
    return body;
}

}  // namespace kelmaro
