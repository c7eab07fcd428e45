/*
 * Shows one photograph as a square tile, reading its thumbnail on a pool thread while the tile can
 * already be painted. The constructor starts a detached coroutine, which waits for the image and
 * hands it to setThumbnail(). That sets the look, asks for a repaint and emits lookChanged().
 * paintEvent() then draws by the look and adds the press splash and the focus frame on top.
 */
#include "pages/partials/EvidenceTile.h"

#include "models/FieldReading.h"
#include "pages/partials/PictureReader.h"
#include "support/OutsideText.h"
#include "support/Tasks.h"
#include "themes/KelmaroTheme.h"
#include "widgets/Glyphs.h"

#include <qcoro/qcorofuture.h>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QtConcurrent>

namespace kelmaro {

struct EvidenceTileLoad {
    // Parameters by value: the tile may go while its picture is read.
    static QCoro::Task<> run(QPointer<EvidenceTile> tile, QString path) {
        // Named, not a temporary of the co_await expression: g++ 12 destroys those twice.
        QFuture<QImage> reading = QtConcurrent::run(&EvidenceTile::readThumbnail, path, EvidenceTile::kThumbnailSide);
        // The read runs on the global thread pool; the coroutine resumes on the thread that
        // awaited it, where widgets may be touched.
        const QImage image = co_await reading;
        // The tile may have been deleted during the read; the guarded pointer is then null and the
        // image is dropped.
        if (tile) tile->setThumbnail(image);
    }
};

EvidenceTile::EvidenceTile(const Row& row, QWidget* parent) : TapCard(parent), row_(row) {
    setObjectName(QStringLiteral("evidenceTileButton"));
    const QString url = FieldReading::displayText(row.value(QStringLiteral("url")));
    const QString name = FieldReading::displayText(row.value(QStringLiteral("original_name")));
    // A row without an original name is announced by its url, so the tile still has something to
    // be known by.
    setAccessibleName(OutsideText::shown(name.isEmpty() ? url : name));
    setToolTip(OutsideText::shown(name));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // sizePolicy() returns a copy, so the flag counts only once the policy is set again.
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    runDetached(EvidenceTileLoad::run(QPointer<EvidenceTile>(this), url), QStringLiteral("EvidenceTile"));
}

QImage EvidenceTile::readThumbnail(const QString& path, int side) {
    return PictureReader::thumbnail(path, side);
}

void EvidenceTile::setThumbnail(const QImage& image) {
    thumbnail_ = image;
    // A null image is the reader's sign of failure, and is kept apart from Loading so that the
    // torn picture appears only after a read.
    look_ = image.isNull() ? Look::Unreadable : Look::Picture;
    update();
    emit lookChanged();
}

void EvidenceTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF area = rect();
    QPainterPath shape;
    shape.addRoundedRect(area, 6, 6);
    p.setClipPath(shape);
    p.fillRect(area, KelmaroTheme::kmGrayPale());
    if (look_ == Look::Picture) {
        // Cover the square, centred.
        const QSizeF drawn = QSizeF(thumbnail_.size()).scaled(area.size(), Qt::KeepAspectRatioByExpanding);
        // What overhangs is cut by the clip path. A 640 x 480 picture on a tile of 120 is drawn
        // 160 x 120 from x = -20, losing 20 on each side.
        const QRectF target(area.center() - QPointF(drawn.width() / 2, drawn.height() / 2), drawn);
        p.drawImage(target, thumbnail_);
    } else if (look_ == Look::Unreadable) {
        // A third of the shorter side, but at least 16: a tile of 120 gets 40, one of 30 gets 16.
        const int side = std::max(16, static_cast<int>(std::min(area.width(), area.height()) / 3));
        const QPixmap torn = Glyphs::sharpPixmap(Glyphs::Name::BrokenImage, KelmaroTheme::kmGrayLight(), side);
        p.drawPixmap(QPointF(area.center().x() - side / 2.0, area.center().y() - side / 2.0), torn);
    }
    if (down_) {
        QColor splash = KelmaroTheme::kmOrangeLight();
        splash.setAlphaF(0.35);
        p.fillRect(area, splash);
    }
    if (hasFocus()) {
        p.setPen(QPen(KelmaroTheme::kmOrangeDark(), 3));
        // The pen is 3 wide and centred on its line, so insetting by half of that keeps the whole
        // frame inside the tile.
        p.drawRoundedRect(area.adjusted(1.5, 1.5, -1.5, -1.5), 6, 6);
    }
}

void EvidenceTile::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        down_ = true;
        update();
    }
    TapCard::mousePressEvent(event);
}

void EvidenceTile::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // Cleared before TapCard handles the release, so whatever that sets off finds the tile no
        // longer down.
        down_ = false;
        update();
    }
    TapCard::mouseReleaseEvent(event);
}

}  // namespace kelmaro
