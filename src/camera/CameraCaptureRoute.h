#pragma once

#include "camera/CameraBackend.h"
#include "widgets/CameraCapture.h"
#include "widgets/Route.h"

#include <QMetaType>
#include <memory>

class QLabel;
class QPushButton;

Q_DECLARE_METATYPE(kelmaro::CameraCapture::Answer)

namespace kelmaro {

// The capture route: a modal card with the default camera's viewfinder, "Cancel" and "Capture". It
// leaves with a CameraCapture::Answer as its result: Taken once the photograph is saved at
// `filePath`, Cancelled by "Cancel", Unavailable when the camera refuses or fails (access denied
// shows as an error of the camera). A tap beside the card does not close it.
class CameraCaptureRoute : public Route {
    Q_OBJECT
public:
    CameraCaptureRoute(CameraBackend& backend, const QString& filePath);
    ~CameraCaptureRoute() override;

    QPushButton* captureButton() const { return capture_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    void leaveWith(const CameraCapture::Answer& answer);

    QString filePath_;
    std::unique_ptr<CameraSession> session_;  // ends before the viewfinder, a child widget
    QLabel* status_ = nullptr;
    QPushButton* capture_ = nullptr;
    QPushButton* cancel_ = nullptr;
    bool leaving_ = false;
};

}  // namespace kelmaro
