#pragma once

#include <QWidget>

class QLabel;
class QMovie;

namespace kelmaro {

class WindowHeightShare;

// The application's loading indicator: the animated picture "assets/icon/icon_animado.gif",
// scaled to a tenth of the height of the window it lies in, centred both ways. Without the
// picture it shows nothing and still takes its place.
class LoadingView : public QWidget {
    Q_OBJECT
public:
    explicit LoadingView(QWidget* parent = nullptr);

    // The height the picture is drawn at (a tenth of the window's height).
    int pictureHeight() const;
    bool hasPicture() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void rescale();

    QLabel* picture_ = nullptr;
    QMovie* movie_ = nullptr;
    WindowHeightShare* share_ = nullptr;
};

// The loading view for a screen: `layout->addWidget(widgetLoading(this))`. The context becomes
// the view's parent (it may be null when a layout adopts the view).
LoadingView* widgetLoading(QWidget* context = nullptr);

}  // namespace kelmaro
