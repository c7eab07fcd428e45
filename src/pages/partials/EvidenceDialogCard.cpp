/*
 * Builds the shared frame of a dialog: a header row above a column that the dialog fills. The card
 * is made without a parent, and placeIn() sets its size and position, to be called again whenever
 * the area changes.
 */
#include "pages/partials/EvidenceDialogCard.h"

#include "themes/KelmaroTheme.h"
#include "widgets/Glyphs.h"
#include "widgets/StyledLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelmaro {

EvidenceDialogCard::EvidenceDialogCard(const QString& name, Glyphs::Name icon, const QString& title) {
    setObjectName(name + QStringLiteral("Card"));
    // The selector names this one card. A plain QFrame selector would also match the labels
    // inside, since QLabel is a QFrame.
    setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border-radius: 8px; }")
                      .arg(objectName(), KelmaroTheme::kmWhite().name()));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(16, 12, 12, 12);
    column_->setSpacing(8);

    auto* header = new QHBoxLayout;
    auto* picture = new QLabel;
    picture->setPixmap(Glyphs::sharpPixmap(icon, KelmaroTheme::kmOrangeLight(), 20));
    header->addWidget(picture);
    title_ = new QLabel(title);
    title_->setObjectName(name + QStringLiteral("TitleLabel"));
    StyledLabel::applyFont(title_, KelmaroTheme::textSubtitle());
    header->addWidget(title_);
    header->addStretch(1);
    close_ = new QToolButton;
    close_->setObjectName(QStringLiteral("closeButton"));
    close_->setAccessibleName(QStringLiteral("Close"));
    close_->setIcon(Glyphs::icon(Glyphs::Name::Close, KelmaroTheme::kmOrangeDark()));
    close_->setAutoRaise(true);
    close_->setCursor(Qt::PointingHandCursor);
    header->addWidget(close_);
    column_->addLayout(header);
}

void EvidenceDialogCard::placeIn(const QRect& area, int maxWidth, double heightShare) {
    // Leaves 24 pixels free on each side of a narrow area: with a maximum of 600, an area 1000
    // wide gives 600 and one 400 wide gives 352. Below 48 the width stops at 0.
    const int w = std::max(0, std::min(maxWidth, area.width() - 48));
    const int h = static_cast<int>(area.height() * heightShare);
    setGeometry(area.x() + (area.width() - w) / 2, area.y() + (area.height() - h) / 2, w, h);
}

}  // namespace kelmaro
