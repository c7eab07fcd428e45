// The camera module: Qt Multimedia behind CameraBackend. It is built as a module of its own and
// loaded at the first photograph (CameraBackendLibrary).
#include "camera/CameraBackend.h"

#include <QCamera>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QObject>
#include <QVideoWidget>

namespace kelmaro {

namespace {

class MultimediaSession : public CameraSession {
public:
    explicit MultimediaSession(Events events) : events_(std::move(events)) {
        camera_ = new QCamera(QMediaDevices::defaultVideoInput(), &owner_);
        imageCapture_ = new QImageCapture(&owner_);
        session_ = new QMediaCaptureSession(&owner_);
        viewfinder_ = new QVideoWidget;
        session_->setCamera(camera_);
        session_->setImageCapture(imageCapture_);
        session_->setVideoOutput(viewfinder_);

        // The owner is the context of every connection: they end with the session.
        QObject::connect(imageCapture_, &QImageCapture::readyForCaptureChanged, &owner_, [this](bool ready) {
            if (events_.readyForCapture) events_.readyForCapture(ready);
        });
        QObject::connect(imageCapture_, &QImageCapture::imageSaved, &owner_, [this](int, const QString& fileName) {
            if (events_.saved) events_.saved(fileName);
        });
        QObject::connect(imageCapture_, &QImageCapture::errorOccurred, &owner_,
                         [this](int, QImageCapture::Error, const QString& message) {
                             if (events_.captureFailed) events_.captureFailed(message);
                         });
        QObject::connect(camera_, &QCamera::errorOccurred, &owner_, [this](QCamera::Error, const QString& message) {
            if (events_.cameraFailed) events_.cameraFailed(message);
        });
    }

    ~MultimediaSession() override {
        camera_->stop();
        // The viewfinder outlives the session (its owner deletes it later): let go of it first.
        session_->setVideoOutput(nullptr);
    }

    QWidget* viewfinder() const override { return viewfinder_; }
    void start() override { camera_->start(); }
    void stop() override { camera_->stop(); }
    void captureToFile(const QString& path) override { imageCapture_->captureToFile(path); }

private:
    Events events_;
    QObject owner_;  // holds the camera, the capture and the session, and goes first
    QCamera* camera_ = nullptr;
    QImageCapture* imageCapture_ = nullptr;
    QMediaCaptureSession* session_ = nullptr;
    QVideoWidget* viewfinder_ = nullptr;
};

class MultimediaBackend : public CameraBackend {
public:
    bool hasVideoInput() const override { return !QMediaDevices::defaultVideoInput().isNull(); }

    std::unique_ptr<CameraSession> openDefault(CameraSession::Events events) override {
        return std::make_unique<MultimediaSession>(std::move(events));
    }
};

}  // namespace

}  // namespace kelmaro

extern "C" Q_DECL_EXPORT kelmaro::CameraBackend* kelmaroCameraBackend() {
    static kelmaro::MultimediaBackend backend;
    return &backend;
}
