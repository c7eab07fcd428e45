/*
 * Builds a modal panel at the bottom of the screen that the caller fills row by row. The
 * constructor sets up the title and divider and hands the panel to the route; addEntry and
 * addContent then append to the same column, in call order, and lay the card out again. An entry
 * only runs its action, so closing the sheet is up to that action.
 */
#include "widgets/BottomSheet.h"

#include "support/Guarded.h"
#include "themes/KelmaroTheme.h"
#include "widgets/StyledLabel.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelmaro {

BottomSheet::BottomSheet(const QString& title) : Route(Kind::Modal) {
    setObjectName(QStringLiteral("bottomSheet"));
    setAccessibleName(title.isEmpty() ? QStringLiteral("Actions") : title);
    auto* panel = new QFrame;
    panel->setObjectName(QStringLiteral("bottomSheetPanel"));
    // Limited to the panel by name, since the title label and the divider are QFrames too and
    // would take on its look.
    panel->setStyleSheet(QStringLiteral("QFrame#bottomSheetPanel { background: %1; border-top-left-radius: 16px;"
                                        " border-top-right-radius: 16px; }")
                             .arg(KelmaroTheme::kmWhite().name()));
    column_ = new QVBoxLayout(panel);
    column_->setContentsMargins(16, 18, 16, 18);
    column_->setSpacing(6);

    title_ = new QLabel(title);
    title_->setObjectName(QStringLiteral("bottomSheetTitleLabel"));
    title_->setAlignment(Qt::AlignCenter);
    StyledLabel::applyFont(title_, KelmaroTheme::textHeadline());
    column_->addWidget(title_);
    // Title and divider are hidden together when the title is empty, so no lone line stays above
    // the entries. Both are already children of the panel here, so showing them opens no window.
    title_->setVisible(!title.isEmpty());

    auto* divider = new QFrame;
    divider->setObjectName(QStringLiteral("bottomSheetDivider"));
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: #DDDDDD;"));
    column_->addWidget(divider);
    divider->setVisible(!title.isEmpty());

    setCard(panel, Placement::Bottom, 100000);
}

QPushButton* BottomSheet::addEntry(const QIcon& icon, const QString& text, const QString& objectName,
                                   std::function<void()> action) {
    auto* entry = new QPushButton(icon, text);
    entry->setObjectName(objectName);
    entry->setIconSize(QSize(24, 24));
    entry->setCursor(Qt::PointingHandCursor);
    // The hover colour is in #AARRGGBB form: black with alpha 0x12, 18 of 255, or about 7 percent.
    entry->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 12px 8px; border: none;"
                                        " background: transparent; color: %1; }"
                                        " QPushButton:hover { background: #12000000; }")
                             .arg(KelmaroTheme::kmBlack().name()));
    connect(entry, &QPushButton::clicked, this,
            [action = std::move(action)] { callGuarded(action, QStringLiteral("BottomSheet")); });
    // The first entry takes the focus when the sheet opens, so that Enter or Space runs it.
    if (!focusProxy()) setFocusProxy(entry);
    column_->addWidget(entry);
    // The card was set before this row existed, so it has to be laid out again for the new height.
    layoutCard();
    return entry;
}

// Content gets no focus proxy here, so a sheet with content alone keeps the focus itself.
void BottomSheet::addContent(QWidget* content) {
    column_->addWidget(content);
    layoutCard();
}

}  // namespace kelmaro
