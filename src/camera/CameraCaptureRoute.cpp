#include "camera/CameraCaptureRoute.h"

#include "themes/KelmaroTheme.h"

#include <QCamera>
#include <QFrame>
#include <QHBoxLayout>
#include <QImageCapture>
#include <QLabel>
#include <QMediaCaptureSession>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVideoWidget>

namespace kelmaro {

CameraCaptureRoute::CameraCaptureRoute(const QCameraDevice& device, const QString& filePath)
    : Route(Kind::Modal), filePath_(filePath) {
    setObjectName(QStringLiteral("cameraCaptureRoute"));
    setBarrierDismissible(false);

    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("cameraCard"));
    card->setStyleSheet(QStringLiteral("QFrame#cameraCard { background: %1; border-radius: 8px; }")
                            .arg(KelmaroTheme::kmWhite().name()));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 16, 16, 12);
    column->setSpacing(10);
    auto* title = new QLabel(QStringLiteral("Take a photo"));
    QFont font = title->font();
    font.setPixelSize(18);
    font.setBold(true);
    title->setFont(font);
    column->addWidget(title);

    viewfinder_ = new QVideoWidget;
    viewfinder_->setObjectName(QStringLiteral("viewfinderWidget"));
    viewfinder_->setAccessibleName(QStringLiteral("Camera viewfinder"));
    viewfinder_->setMinimumSize(320, 240);
    column->addWidget(viewfinder_, 1);
    status_ = new QLabel(QStringLiteral("Starting the camera..."));
    status_->setObjectName(QStringLiteral("cameraStatusLabel"));
    column->addWidget(status_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cancel_ = new QPushButton(QStringLiteral("Cancel"));
    cancel_->setObjectName(QStringLiteral("cancelButton"));
    capture_ = new QPushButton(QStringLiteral("Capture"));
    capture_->setObjectName(QStringLiteral("captureButton"));
    capture_->setEnabled(false);
    buttons->addWidget(cancel_);
    buttons->addWidget(capture_);
    column->addLayout(buttons);
    setCard(card, Placement::Center, 720);

    camera_ = new QCamera(device, this);
    imageCapture_ = new QImageCapture(this);
    session_ = new QMediaCaptureSession(this);
    session_->setCamera(camera_);
    session_->setImageCapture(imageCapture_);
    session_->setVideoOutput(viewfinder_);

    connect(cancel_, &QPushButton::clicked, this, [this] { leaveWith(CameraCapture::Answer::cancelled()); });
    connect(capture_, &QPushButton::clicked, this, [this] {
        capture_->setEnabled(false);
        status_->setText(QStringLiteral("Saving the photograph..."));
        imageCapture_->captureToFile(filePath_);
    });
    connect(imageCapture_, &QImageCapture::readyForCaptureChanged, this, [this](bool ready) {
        capture_->setEnabled(ready);
        if (ready) status_->setText(QString());
    });
    connect(imageCapture_, &QImageCapture::imageSaved, this,
            [this](int, const QString& fileName) { leaveWith(CameraCapture::Answer::taken(fileName)); });
    connect(imageCapture_, &QImageCapture::errorOccurred, this,
            [this](int, QImageCapture::Error, const QString& message) {
                leaveWith(CameraCapture::Answer::unavailable(
                    QStringLiteral("The photograph could not be taken: %1").arg(message)));
            });
    // Access denied by the system shows here too.
    connect(camera_, &QCamera::errorOccurred, this, [this](QCamera::Error, const QString& message) {
        leaveWith(CameraCapture::Answer::unavailable(QStringLiteral("The camera could not be used: %1").arg(message)));
    });
    camera_->start();
}

CameraCaptureRoute::~CameraCaptureRoute() {
    if (camera_) camera_->stop();
}

void CameraCaptureRoute::leaveWith(const CameraCapture::Answer& answer) {
    if (leaving_) return;
    leaving_ = true;
    camera_->stop();
    close(QVariant::fromValue(answer));
}

}  // namespace kelmaro
