/*
 * Lays out a fixed-height bar with a back arrow, a stretching title and a spacer. The bar does not
 * navigate by itself: a click runs the callback given at construction, and the title can be
 * changed later without touching the layout.
 */
#include "pages/partials/AppBar.h"

#include "themes/KelmaroTheme.h"
#include "widgets/Glyphs.h"
#include "widgets/Guarded.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace kelmaro {

namespace {

constexpr int kHeight = 56;

}  // namespace

AppBar::AppBar(const QString& title, std::function<void()> onBack, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("appBar"));
    setFixedHeight(kHeight);
    // A plain widget paints no background of its own; with this on, Qt fills it with the palette's
    // Window colour set below.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, KelmaroTheme::kmWhite());
    setPalette(palette);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 0, 8, 0);
    back_ = new QToolButton;
    back_->setObjectName(QStringLiteral("backButton"));
    back_->setAccessibleName(QStringLiteral("Back"));
    back_->setToolTip(QStringLiteral("Back"));
    back_->setAutoRaise(true);
    back_->setIcon(Glyphs::icon(Glyphs::Name::Back, KelmaroTheme::kmGrayDark(), 24));
    back_->setIconSize(QSize(24, 24));
    back_->setFixedSize(40, 40);
    back_->setCursor(Qt::PointingHandCursor);
    // The callback is moved into the slot, so it lives as long as the connection, and it runs
    // guarded under the name given here.
    connect(back_, &QToolButton::clicked, this,
            [onBack = std::move(onBack)] { callGuarded(onBack, QStringLiteral("fnBackPage")); });

    title_ = new QLabel(title);
    title_->setObjectName(QStringLiteral("titleLabel"));
    title_->setAlignment(Qt::AlignCenter);
    QFont font = title_->font();
    font.setPixelSize(20);
    font.setBold(true);
    title_->setFont(font);
    QPalette titlePalette = title_->palette();
    titlePalette.setColor(QPalette::WindowText, KelmaroTheme::kmGrayDark());
    title_->setPalette(titlePalette);

    // An empty box as wide as the arrow keeps the title centred in the bar.
    auto* balance = new QWidget;
    balance->setFixedSize(back_->size());
    row->addWidget(back_);
    // The stretch of 1 gives the title all the width the two 40-pixel ends leave, so centring its
    // text centres it in the bar.
    row->addWidget(title_, 1);
    row->addWidget(balance);
}

void AppBar::setTitle(const QString& title) {
    title_->setText(title);
}

QString AppBar::title() const {
    return title_->text();
}

}  // namespace kelmaro
