#pragma once

#include <qcoro/qcorotask.h>
#include <QString>
#include <memory>

class QWidget;

namespace kelmaro {

// Takes one photograph. Screens reach the camera only through here; the application puts the
// camera of its own library target in place at start, so the libraries, the tests and CI need
// no camera. Without it (or on a machine without a camera) every capture answers Unavailable.
class CameraCapture {
public:
    struct Answer {
        enum class Kind {
            Taken,        // `path` names the photograph's file
            Cancelled,    // the user closed the capture without a photograph
            Unavailable,  // no camera, access denied or the camera failed; `reason` says which
        };
        Kind kind = Kind::Unavailable;
        QString path;
        QString reason;

        static Answer taken(const QString& path) { return Answer{Kind::Taken, path, QString()}; }
        static Answer cancelled() { return Answer{Kind::Cancelled, QString(), QString()}; }
        static Answer unavailable(const QString& reason) { return Answer{Kind::Unavailable, QString(), reason}; }
    };

    virtual ~CameraCapture() = default;

    // Asks for one photograph in the window that holds the anchor, without a nested event loop.
    virtual QCoro::Task<Answer> capture(QWidget* anchor) = 0;

    // The reason a machine without a usable camera gives.
    static QString noCameraReason() { return QStringLiteral("No camera is available on this device."); }

    // The process-wide camera: one that answers Unavailable unless replaced. Callers hold the
    // pointer across their wait.
    static std::shared_ptr<CameraCapture> instance();
    // Puts another camera in place (the application's at start, a test's own); nullptr brings
    // back the one without a camera.
    static void setInstance(std::shared_ptr<CameraCapture> camera);
};

}  // namespace kelmaro
