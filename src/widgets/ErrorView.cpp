/*
 * Stacks a title, a picture and a message in a centred column and keeps the picture's height tied
 * to the window's. WindowHeightShare supplies that height and is given rescale() as its callback;
 * the constructor also calls rescale() once, after the picture has been loaded.
 */
#include "widgets/ErrorView.h"

#include "support/OutsideText.h"
#include "themes/KelmaroTheme.h"
#include "widgets/Assets.h"
#include "widgets/StyledLabel.h"
#include "widgets/WindowHeightShare.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kelmaro {

namespace {

// The text passes through OutsideText::shown() first, so title() and message() return the text as
// displayed, which may differ from what the caller passed.
QLabel* textLine(const QString& text, const QString& name) {
    QLabel* label = StyledLabel::make(OutsideText::shown(text), name, KelmaroTheme::textSubtitleBold(),
                                      KelmaroTheme::kmBrownDark());
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    // An empty title still takes its line.
    label->setMinimumHeight(label->fontMetrics().height());
    return label;
}

}  // namespace

ErrorView::ErrorView(const QString& message, const QString& titulo, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("errorView"));
    share_ = new WindowHeightShare(this, 4, [this] { rescale(); });
    auto* column = new QVBoxLayout(this);
    column->setAlignment(Qt::AlignCenter);
    title_ = textLine(titulo, QStringLiteral("errorTitleLabel"));
    column->addWidget(title_);
    picture_ = new QLabel;
    picture_->setObjectName(QStringLiteral("errorPictureLabel"));
    picture_->setAlignment(Qt::AlignCenter);
    original_ = Assets::pixmap(QString::fromLatin1(Assets::noResult));
    column->addWidget(picture_);
    message_ = textLine(message, QStringLiteral("errorMessageLabel"));
    column->addWidget(message_);
    rescale();
}

QString ErrorView::title() const {
    return title_->text();
}
QString ErrorView::message() const {
    return message_->text();
}

int ErrorView::pictureHeight() const {
    return share_->height();
}

void ErrorView::rescale() {
    // Until the picture is loaded original_ is null, so a call that early returns before it
    // touches picture_.
    if (original_.isNull()) return;
    // Scaling starts from original_ each time, not from the pixmap on show, so repeated resizing
    // does not add up blur.
    const QPixmap scaled = original_.scaledToHeight(pictureHeight(), Qt::SmoothTransformation);
    picture_->setPixmap(scaled);
    picture_->setFixedHeight(scaled.height());
}

ErrorView* errorWidget(QWidget* context, const QString& message, const QString& titulo) {
    return new ErrorView(message, titulo, context);
}

}  // namespace kelmaro
