/*
 * Shows an icon and a line of text whose icon follows the height of the surrounding window. The
 * view finds that window each time it is shown, listens to its resizes through an event filter,
 * and redraws the icon when the computed size differs.
 */
#include "pages/partials/NotInternetConnection.h"

#include "themes/KelmaroTheme.h"
#include "widgets/Glyphs.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace kelmaro {

NotInternetConnectionView::NotInternetConnectionView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("notInternetConnectionView"));
    auto* layout = new QVBoxLayout(this);
    layout->addStretch(1);
    icon_ = new QLabel;
    icon_->setObjectName(QStringLiteral("notInternetIconLabel"));
    icon_->setAlignment(Qt::AlignCenter);
    layout->addWidget(icon_, 0, Qt::AlignHCenter);
    auto* text = new QLabel(QStringLiteral("Sin conexión a internet."));
    text->setObjectName(QStringLiteral("notInternetTextLabel"));
    text->setAlignment(Qt::AlignCenter);
    layout->addWidget(text, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    rescale();
}

int NotInternetConnectionView::iconSize() const {
    // A window 800 high gives 80; the floor of 1 avoids an empty icon in a very low window.
    return std::max(1, window()->height() / 10);
}

void NotInternetConnectionView::rescale() {
    const int size = iconSize();
    // Skips drawing the glyph again at an unchanged size. The pixmap test lets the first call
    // through even if the new label happens to have that width.
    if (icon_->width() == size && !icon_->pixmap().isNull()) return;
    icon_->setPixmap(Glyphs::pixmap(Glyphs::Name::CloudOff, KelmaroTheme::kmOrangeLight(), size));
    icon_->setFixedSize(size, size);
}

bool NotInternetConnectionView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watchedWindow_ && event->type() == QEvent::Resize) rescale();
    return QWidget::eventFilter(watched, event);
}

void NotInternetConnectionView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    QWidget* top = window();
    // The view may have been moved to another window since it was last shown, so the filter moves
    // along with it.
    if (top != watchedWindow_) {
        if (watchedWindow_) watchedWindow_->removeEventFilter(this);
        watchedWindow_ = top;
        if (top != this) top->installEventFilter(this);
    }
    rescale();
}

QWidget* notInternetConection(QWidget* context) {
    return new NotInternetConnectionView(context);
}

}  // namespace kelmaro
