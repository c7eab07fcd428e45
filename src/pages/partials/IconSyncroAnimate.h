#pragma once

#include <QWidget>

class QVariantAnimation;

namespace kelmaro {

// The synchronisation icon: a green pair of circular arrows of the given size, centred in its
// space and turning clockwise without end while it exists (one turn of 6.3 radians, a little
// more than a full turn, every 2 seconds, then again from 0).
class IconSyncroAnimate : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCycleMs = 2000;
    static constexpr double kTurnRadians = 6.3;

    explicit IconSyncroAnimate(double size, QWidget* parent = nullptr);

    double iconSize() const { return size_; }
    // Where the turn stands, from 0 to 1; 0 until first shown.
    double value() const;
    bool isTurning() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // At the first show.
    void startTurning();

    double size_;
    QVariantAnimation* animation_ = nullptr;
};

}  // namespace kelmaro
