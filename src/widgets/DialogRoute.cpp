#include "widgets/DialogRoute.h"

#include "support/Guarded.h"
#include "themes/KelmaroTheme.h"
#include "widgets/StyledLabel.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelmaro {

DialogRoute::DialogRoute(const QString& title, int maxWidth) : Route(Kind::Modal) {
    setObjectName(QStringLiteral("dialogRoute"));
    // A screen reader meets the dialog, which takes the focus, by its title.
    setAccessibleName(title.isEmpty() ? QStringLiteral("Dialog") : title);
    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("dialogCard"));
    card->setStyleSheet(QStringLiteral("QFrame#dialogCard { background: %1; border-radius: 8px; }")
                            .arg(KelmaroTheme::kmWhite().name()));
    column_ = new QVBoxLayout(card);
    column_->setContentsMargins(20, 20, 20, 12);
    column_->setSpacing(14);

    title_ = new QLabel(title);
    title_->setObjectName(QStringLiteral("dialogTitleLabel"));
    title_->setWordWrap(true);
    StyledLabel::applyFont(title_, KelmaroTheme::textDialogTitle());
    title_->setStyleSheet(QStringLiteral("color: %1;").arg(KelmaroTheme::kmBlack().name()));
    // Shown only once it lies in the card: a label shown before it has a parent opens as a
    // window of its own for a moment and takes the keyboard away from ours.
    column_->addWidget(title_);
    title_->setVisible(!title.isEmpty());

    buttons_ = new QHBoxLayout;
    buttons_->setSpacing(8);
    buttons_->addStretch(1);
    column_->addLayout(buttons_);

    setCard(card, Placement::Center, maxWidth);
}

void DialogRoute::setContent(QWidget* content) {
    if (content_) content_->deleteLater();
    content_ = content;
    // Between the title and the buttons.
    column_->insertWidget(1, content, 1);
    layoutCard();
}

QPushButton* DialogRoute::addButton(const QString& text, const QString& objectName, std::function<void()> action) {
    auto* button = new QPushButton(text);
    button->setObjectName(objectName);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; border: none;"
                                         " font-weight: bold; padding: 8px 12px; }"
                                         " QPushButton:hover { background: #1A000000; border-radius: 4px; }")
                              .arg(KelmaroTheme::kmGrayDark().name()));
    connect(button, &QPushButton::clicked, this,
            [action = std::move(action)] { callGuarded(action, QStringLiteral("DialogRoute")); });
    buttons_->addWidget(button);
    return button;
}

QPushButton* DialogRoute::addCloseButton(const QString& text, const QString& objectName, const QVariant& result) {
    return addButton(text, objectName, [this, result] { close(result); });
}

}  // namespace kelmaro
