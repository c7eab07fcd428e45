#pragma once

// What the capture route needs of Qt Multimedia. Qt Multimedia, with the audio and codec
// libraries it brings, lives in a module of its own (libkelmaro_camera_backend.so, beside the
// executable) that is loaded at the first photograph, so the application starts without it.
// Only Qt Core and Qt Widgets types cross this boundary, and nothing of the module's side is
// linked into the application: the module needs none of the application's symbols.
#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace kelmaro {

// One opened camera: its viewfinder, and one photograph at a time. Its events come on the
// window's thread; none comes after the session is gone.
class CameraSession {
public:
    struct Events {
        std::function<void(bool ready)> readyForCapture;
        std::function<void(const QString& fileName)> saved;
        std::function<void(const QString& message)> captureFailed;
        // Access denied by the system shows here too.
        std::function<void(const QString& message)> cameraFailed;
    };

    virtual ~CameraSession() = default;

    // The viewfinder, without a parent: whoever lays it out owns it, and deletes it only after
    // the session.
    virtual QWidget* viewfinder() const = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual void captureToFile(const QString& path) = 0;
};

class CameraBackend {
public:
    virtual ~CameraBackend() = default;

    virtual bool hasVideoInput() const = 0;
    // The default video input, not started yet.
    virtual std::unique_ptr<CameraSession> openDefault(CameraSession::Events events) = 0;
};

// The module's one entry point: `extern "C" CameraBackend* kelmaroCameraBackend()`, which
// hands over a backend that lives as long as the process.
using CameraBackendEntry = CameraBackend* (*)();
inline constexpr char kCameraBackendEntry[] = "kelmaroCameraBackend";

}  // namespace kelmaro
