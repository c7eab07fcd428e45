#pragma once

#include <QWidget>

class QVariantAnimation;

namespace kelmaro {

// A circular progress indicator of no known end: an arc of the palette's highlight colour that
// turns about its centre while it shows, and rests while hidden.
class CircularProgress : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTurnMs = 1400;

    explicit CircularProgress(int diameter = 36, QWidget* parent = nullptr);

    bool isSpinning() const;
    // Where the turn stands, from 0 to 1.
    double value() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int diameter_;
    QVariantAnimation* animation_ = nullptr;
};

}  // namespace kelmaro
