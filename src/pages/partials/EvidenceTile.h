#pragma once

#include "support/Row.h"
#include "widgets/TapCard.h"

#include <QImage>

namespace kelmaro {

// A square tile of the image dialog: the picture of a registered photograph, read from the
// row's url off the event loop and scaled while it is read, so a camera's large photographs
// never hold the window. While it is read the tile is plain grey; a file that cannot be read
// shows a torn picture. A press flashes kmOrangeLight. As every card it takes the focus, shows it
// with a frame in kmOrangeDark, and opens with Enter or Space as a tap does (tapped()).
class EvidenceTile : public TapCard {
    Q_OBJECT
public:
    // The side the thumbnail is decoded at, in pixels (enough for a tile of a wide window).
    static constexpr int kThumbnailSide = 320;

    explicit EvidenceTile(const Row& row, QWidget* parent = nullptr);

    const Row& row() const { return row_; }
    enum class Look { Loading, Picture, Unreadable };
    Look look() const { return look_; }
    // The picture drawn, once read (null while loading or when unreadable).
    const QImage& thumbnail() const { return thumbnail_; }

    // Reads the picture at the path upright, scaled to cover a square of the side (no full decode
    // of a large file); a null image when it cannot be read. Safe on any thread.
    static QImage readThumbnail(const QString& path, int side);
    // Whether a press is held on the tile (its splash shows).
    bool isDown() const { return down_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width; }
    QSize sizeHint() const override { return QSize(120, 120); }

signals:
    // The thumbnail was read (or found unreadable).
    void lookChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    friend struct EvidenceTileLoad;
    void setThumbnail(const QImage& image);

    Row row_;
    QImage thumbnail_;
    Look look_ = Look::Loading;
    bool down_ = false;
};

}  // namespace kelmaro
