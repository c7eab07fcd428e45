/*
 * Builds a bar of three parts in one grid row: back button, title and connection status. All the
 * wiring is done in the constructor; afterwards a click on the button asks the enclosing navigator
 * to go back.
 */
#include "pages/partials/PageAppBar.h"

#include "pages/partials/EstatusConexionPage.h"
#include "pages/partials/SyncGlyphs.h"
#include "themes/KelmaroTheme.h"
#include "widgets/Navigator.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

namespace kelmaro {

PageAppBar::PageAppBar(const QString& title, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pageAppBar"));
    // Three columns so that the title stays centred whatever the widths at its sides.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 4, 8, 4);
    // Equal stretch on the outer columns shares the spare width between them, while the title's
    // column keeps to its content.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);

    // Created without a parent: adding it to the grid, which is already installed on the bar,
    // makes the bar its owner. The title and status panel rely on the same.
    back_ = new QToolButton;
    back_->setObjectName(QStringLiteral("backButton"));
    back_->setAccessibleName(QStringLiteral("Back"));
    back_->setToolTip(QStringLiteral("Back"));
    back_->setAutoRaise(true);
    back_->setIconSize(QSize(26, 26));
    back_->setIcon(SyncGlyphs::icon(SyncGlyphs::Name::ArrowBack, KelmaroTheme::kmOrangeDark(), 26));
    back_->setCursor(Qt::PointingHandCursor);
    connect(back_, &QToolButton::clicked, this, [this] {
        // Looked up at the click, since the bar may not yet be inside a navigator when it is
        // built; without one, the click does nothing.
        if (Navigator* navigator = Navigator::of(this)) navigator->maybePop();
    });
    grid->addWidget(back_, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);

    title_ = new QLabel(title);
    title_->setObjectName(QStringLiteral("titleLabel"));
    title_->setAlignment(Qt::AlignCenter);
    QFont font = title_->font();
    font.setPixelSize(25);
    font.setBold(true);
    title_->setFont(font);
    QPalette palette = title_->palette();
    palette.setColor(QPalette::WindowText, KelmaroTheme::kmBrownDark());
    title_->setPalette(palette);
    grid->addWidget(title_, 0, 1, Qt::AlignCenter);

    status_ = new EstatusConexionPage;
    grid->addWidget(status_, 0, 2, Qt::AlignRight | Qt::AlignVCenter);
}

}  // namespace kelmaro
