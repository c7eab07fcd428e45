#include "pages/ConfigListPage.h"

#include "pages/HomeLinks.h"
#include "pages/SyncBusyAlert.h"
#include "themes/KelmaroTheme.h"
#include "widgets/Glyphs.h"
#include "widgets/Navigator.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace kelmaro {

namespace {

// A card of the menu: an icon, the title and a grey subtitle under it.
QToolButton* settingsCard(Glyphs::Name glyph, const QString& title, const QString& subtitle, const QString& name) {
    auto* card = new QToolButton;
    card->setObjectName(name);
    card->setText(title + QLatin1Char('\n') + subtitle);
    card->setAccessibleName(title);
    card->setAccessibleDescription(subtitle);
    card->setIcon(Glyphs::icon(glyph, KelmaroTheme::kmBrownDark(), 40));
    card->setIconSize(QSize(40, 40));
    card->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    card->setCursor(Qt::PointingHandCursor);
    card->setStyleSheet(QStringLiteral("QToolButton { background: %1; color: %2; border: 1px solid #E0E0E0;"
                                       " border-radius: 10px; padding: 10px; }"
                                       " QToolButton:hover { background: #FAF6F2; }")
                            .arg(KelmaroTheme::kmWhite().name(), KelmaroTheme::kmGrayDark().name()));
    return card;
}

}  // namespace

ConfigListPage::ConfigListPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("configListPage"));
    auto* column = new QVBoxLayout(this);
    column->addStretch(1);
    tabsFields_ = settingsCard(Glyphs::Name::Tab, QStringLiteral("Tabs/Fields"),
                               QStringLiteral("Visible tab/field settings..."), QStringLiteral("tabsFieldsCardButton"));
    catalogs_ =
        settingsCard(Glyphs::Name::Folder, QStringLiteral("Catalogs"),
                     QStringLiteral("Update catalogs from the server..."), QStringLiteral("catalogsCardButton"));
    column->addWidget(tabsFields_, 0, Qt::AlignHCenter);
    column->addSpacing(16);
    column->addWidget(catalogs_, 0, Qt::AlignHCenter);
    column->addStretch(1);
    connect(tabsFields_, &QToolButton::clicked, this, &ConfigListPage::openTabsFields);
    connect(catalogs_, &QToolButton::clicked, this, &ConfigListPage::openCatalogs);
}

void ConfigListPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Each card is half as wide as the window and a fifth of its height.
    const QSize size(window()->width() / 2, window()->height() / 5);
    tabsFields_->setFixedSize(size);
    catalogs_->setFixedSize(size);
}

void ConfigListPage::openTabsFields() {
    if (Navigator* nav = Navigator::of(this)) nav->push(HomeLinks::tabsFieldConfigPage());
}

void ConfigListPage::openCatalogs() {
    // Only the catalogs value counts here.
    if (SyncBusyAlert::refuseCatalogs(this)) return;
    if (Navigator* nav = Navigator::of(this)) nav->push(HomeLinks::sincroCatalogosPage(1));
}

}  // namespace kelmaro
