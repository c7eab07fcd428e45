#pragma once

#include "widgets/CameraCapture.h"
#include "widgets/Route.h"

#include <QCameraDevice>
#include <QMetaType>

class QCamera;
class QImageCapture;
class QLabel;
class QMediaCaptureSession;
class QPushButton;
class QVideoWidget;

Q_DECLARE_METATYPE(kelmaro::CameraCapture::Answer)

namespace kelmaro {

// The capture route: a modal card with the camera's viewfinder, "Cancel" and "Capture". It
// leaves with a CameraCapture::Answer as its result: Taken once the photograph is saved under
// `folder`, Cancelled by "Cancel", Unavailable when the camera refuses or fails (access denied
// shows as an error of the camera). A tap beside the card does not close it.
class CameraCaptureRoute : public Route {
    Q_OBJECT
public:
    CameraCaptureRoute(const QCameraDevice& device, const QString& filePath);
    ~CameraCaptureRoute() override;

    QPushButton* captureButton() const { return capture_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    void leaveWith(const CameraCapture::Answer& answer);

    QString filePath_;
    QCamera* camera_ = nullptr;
    QImageCapture* imageCapture_ = nullptr;
    QMediaCaptureSession* session_ = nullptr;
    QVideoWidget* viewfinder_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* capture_ = nullptr;
    QPushButton* cancel_ = nullptr;
    bool leaving_ = false;
};

}  // namespace kelmaro
