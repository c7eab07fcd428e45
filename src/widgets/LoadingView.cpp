#include "widgets/LoadingView.h"

#include "widgets/Assets.h"

#include <QEvent>
#include <QLabel>
#include <QMovie>
#include <QVBoxLayout>

namespace kelmaro {

LoadingView::LoadingView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("loadingView"));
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
    const QWidget* top = window();
    return std::max(1, top->height() / 10);
}

void LoadingView::rescale() {
    if (!movie_->isValid()) return;
    movie_->jumpToFrame(0);
    const QSize natural = movie_->currentImage().size();
    if (natural.isEmpty()) return;
    const int height = pictureHeight();
    const QSize scaled(natural.width() * height / natural.height(), height);
    movie_->setScaledSize(scaled);
    picture_->setFixedSize(scaled);
}

bool LoadingView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watchedWindow_ && event->type() == QEvent::Resize) rescale();
    return QWidget::eventFilter(watched, event);
}

void LoadingView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    QWidget* top = window();
    if (top != watchedWindow_) {
        if (watchedWindow_) watchedWindow_->removeEventFilter(this);
        watchedWindow_ = top;
        if (top != this) top->installEventFilter(this);
    }
    rescale();
    if (movie_->isValid()) movie_->start();
}

void LoadingView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (movie_->isValid()) movie_->stop();
}

LoadingView* widgetLoading(QWidget* context) {
    return new LoadingView(context);
}

}  // namespace kelmaro
