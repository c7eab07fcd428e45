/*
 * Builds a bar with a back arrow and a title, and ties the arrow to the route around it. The same
 * search through the parents decides on each show whether the arrow is visible and, on a click,
 * which route to close.
 */
#include "pages/partials/PageTitleBar.h"

#include "themes/KelmaroTheme.h"
#include "widgets/IconButton.h"
#include "widgets/Route.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace kelmaro {

namespace {

// The route the bar's page is, when that page is a route of its own on a navigator.
Route* pageRoute(const QWidget* bar) {
    // The nearest route decides: if it is not on a stack the search ends with null, so a click
    // cannot close some outer route that merely contains the page.
    for (QWidget* w = bar->parentWidget(); w; w = w->parentWidget()) {
        if (auto* route = qobject_cast<Route*>(w)) return route->isOnStack() ? route : nullptr;
    }
    return nullptr;
}

}  // namespace

// A separate overload, because Look's default member initialisers cannot serve a default argument
// inside the enclosing class.
PageTitleBar::PageTitleBar(const QString& title, QWidget* parent) : PageTitleBar(title, Look{}, parent) {}

PageTitleBar::PageTitleBar(const QString& title, Look look, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pageTitleBar"));
    const QColor arrow = look.arrowColor.isValid() ? look.arrowColor : KelmaroTheme::kmBrownDark();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 6, 8, 6);
    back_ = iconButton(Glyphs::Name::Back, arrow, 26, QStringLiteral("Back"), QStringLiteral("backButton"));
    row->addWidget(back_);
    title_ = new QLabel(title);
    title_->setObjectName(QStringLiteral("pageTitleLabel"));
    title_->setAlignment(Qt::AlignCenter);
    QFont font = title_->font();
    font.setPixelSize(look.titlePixelSize);
    font.setBold(true);
    title_->setFont(font);
    QPalette palette = title_->palette();
    palette.setColor(QPalette::WindowText, KelmaroTheme::kmBrownDark());
    title_->setPalette(palette);
    row->addWidget(title_, 1);
    // Balances the arrow, so the title stands in the middle of the bar.
    row->addSpacing(back_->sizeHint().width());
    connect(back_, &QToolButton::clicked, this, [this] {
        if (Route* route = pageRoute(this)) route->close();
    });
}

void PageTitleBar::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Decided on show and not in the constructor, where the bar may not have been placed in its
    // page yet.
    back_->setVisible(pageRoute(this) != nullptr);
}

}  // namespace kelmaro
