/*
 * Shows two centred cards, one above the other, and opens the page behind the one tapped. The
 * profile list opens without a check, while the catalogs page opens only when SyncBusyAlert does
 * not refuse it. The cards take their size from the window, so they are sized again on each
 * resize.
 */
#include "pages/ConfigListPage.h"

#include "pages/PageView.h"
#include "pages/SyncBusyAlert.h"
#include "themes/KelmaroTheme.h"
#include "widgets/Glyphs.h"
#include "widgets/StyledLabel.h"
#include "widgets/TapCard.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kelmaro {

namespace {

// A card of the menu: an icon, the title and a grey subtitle under it.
TapCard* settingsCard(Glyphs::Name glyph, const QString& title, const QString& subtitle, const QString& name) {
    auto* card = new TapCard(name, title);
    // The subtitle is a separate label inside the card, so it is also given as the card's
    // description for screen readers.
    card->setAccessibleDescription(subtitle);
    card->setLook({QColor(), QColor(), 0, 10});
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(4);
    // This stretch and the one at the end share the spare height, which keeps the icon and texts
    // together in the middle of the card.
    column->addStretch(1);
    auto* icon = new QLabel;
    icon->setObjectName(QStringLiteral("cardIconLabel"));
    icon->setPixmap(Glyphs::pixmap(glyph, KelmaroTheme::kmBrownDark(), 40));
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    // Adds one centred label below what the column already holds, so the order of the calls is the
    // order on screen.
    const auto text = [&](const QString& shown, const QString& objectName, const QColor& color) {
        auto* label = new QLabel(shown);
        label->setObjectName(objectName);
        label->setAlignment(Qt::AlignCenter);
        StyledLabel::applyColor(label, color);
        column->addWidget(label);
    };
    text(title, QStringLiteral("cardTitleLabel"), KelmaroTheme::kmBlack());
    text(subtitle, QStringLiteral("cardSubtitleLabel"), KelmaroTheme::kmGrayMedium());
    column->addStretch(1);
    return card;
}

}  // namespace

ConfigListPage::ConfigListPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("configListPage"));
    auto* column = new QVBoxLayout(this);
    column->addStretch(1);
    // Both cards are made in the constructor because resizeEvent uses them without a null check.
    tabsFields_ = settingsCard(Glyphs::Name::Tab, QStringLiteral("Tabs/Fields"),
                               QStringLiteral("Visible tab/field settings..."), QStringLiteral("tabsFieldsCardButton"));
    catalogs_ =
        settingsCard(Glyphs::Name::Folder, QStringLiteral("Catalogs"),
                     QStringLiteral("Update catalogs from the server..."), QStringLiteral("catalogsCardButton"));
    column->addWidget(tabsFields_, 0, Qt::AlignHCenter);
    column->addSpacing(16);
    column->addWidget(catalogs_, 0, Qt::AlignHCenter);
    column->addStretch(1);
    connect(tabsFields_, &TapCard::tapped, this, &ConfigListPage::openTabsFields);
    connect(catalogs_, &TapCard::tapped, this, &ConfigListPage::openCatalogs);
}

void ConfigListPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Each card is half as wide as the window and a fifth of its height.
    const QSize size(window()->width() / 2, window()->height() / 5);
    // The window is measured, not this page: a window of 800 by 600 gives cards of 400 by 120, and
    // a division with a remainder rounds down.
    tabsFields_->setFixedSize(size);
    catalogs_->setFixedSize(size);
}

void ConfigListPage::openTabsFields() {
    PageView::of(this)->open(PageRoute::profileList);
}

void ConfigListPage::openCatalogs() {
    // Only the catalogs value counts here.
    if (SyncBusyAlert::refuseCatalogs(*PageView::of(this))) return;
    RouteArgs args;
    args.origin = 1;
    PageView::of(this)->open(PageRoute::catalogs, std::move(args));
}

}  // namespace kelmaro
