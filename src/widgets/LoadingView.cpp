/*
 * Shows a looping or single-pass animation scaled to the height that its WindowHeightShare
 * reports, and runs it only between show and hide events. If the movie can't be read, the label
 * stays empty and the scaling, starting and stopping are skipped.
 */
#include "widgets/LoadingView.h"

#include "widgets/Assets.h"
#include "widgets/WindowHeightShare.h"

#include <QLabel>
#include <QMovie>
#include <QVBoxLayout>

namespace kelmaro {

LoadingView::LoadingView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("loadingView"));
    share_ = new WindowHeightShare(this, 10, [this] { rescale(); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    picture_ = new QLabel;
    picture_->setObjectName(QStringLiteral("loadingPictureLabel"));
    picture_->setAlignment(Qt::AlignCenter);
    layout->addWidget(picture_, 0, Qt::AlignCenter);

    movie_ = new QMovie(Assets::path(QString::fromLatin1(Assets::loadingAnimation)), QByteArray(), this);
    if (movie_->isValid()) {
        picture_->setMovie(movie_);
    }
    rescale();
}

bool LoadingView::hasPicture() const {
    return movie_->isValid();
}

int LoadingView::pictureHeight() const {
    return share_->height();
}

void LoadingView::rescale() {
    if (!movie_->isValid()) return;
    // A frame must be loaded before its size can be read.
    movie_->jumpToFrame(0);
    const QSize natural = movie_->currentImage().size();
    if (natural.isEmpty()) return;
    const int height = pictureHeight();
    // Only the frame's proportions matter: 300 by 200 at height 90 gives 300 * 90 / 200 = 135
    // wide. Multiplying first keeps the integer division from cutting the ratio to 1.
    const QSize scaled(natural.width() * height / natural.height(), height);
    movie_->setScaledSize(scaled);
    picture_->setFixedSize(scaled);
}

void LoadingView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The share has scaled the picture already.
    if (movie_->isValid()) movie_->start();
}

void LoadingView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Stopped while hidden, so that no frames are decoded for nobody.
    if (movie_->isValid()) movie_->stop();
}

LoadingView* widgetLoading(QWidget* context) {
    return new LoadingView(context);
}

}  // namespace kelmaro
