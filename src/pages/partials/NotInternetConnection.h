#pragma once

#include <QWidget>

class QLabel;

namespace kelmaro {

// The no-connection view of the catalogs page: a crossed-out cloud in kmOrangeLight, a tenth of
// the window's height in size, above "Sin conexión a internet.", centred in its space.
class NotInternetConnectionView : public QWidget {
    Q_OBJECT
public:
    explicit NotInternetConnectionView(QWidget* parent = nullptr);

    int iconSize() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void rescale();

    QLabel* icon_ = nullptr;
    QWidget* watchedWindow_ = nullptr;
};

// The view for a screen; the context becomes its parent (it may be null when a layout adopts it).
QWidget* notInternetConection(QWidget* context = nullptr);

}  // namespace kelmaro
