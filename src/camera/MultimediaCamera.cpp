/*
 * Runs one capture from start to end: it checks the module, the video input, the folder and the
 * window, then pushes a capture route and suspends until that closes. A check that fails leaves
 * the previous photograph in place; past the checks it is deleted, even if the new capture is then
 * cancelled.
 */
#include "camera/MultimediaCamera.h"

#include "camera/CameraCaptureRoute.h"
#include "widgets/Navigator.h"

#include <QDir>
#include <QFile>

namespace kelmaro {

// QTemporaryDir replaces the XXXXXX and creates the folder here; a failure to do so shows only at
// isValid() in capture().
MultimediaCamera::MultimediaCamera(QString modulePath)
    : modulePath_(std::move(modulePath)), folder_(QDir::tempPath() + QStringLiteral("/kelmaro-camera-XXXXXX")) {}

QCoro::Task<CameraCapture::Answer> MultimediaCamera::capture(QWidget* anchor) {
    const CameraBackendLibrary::Loaded module = CameraBackendLibrary::load(modulePath_);
    if (!module.backend) co_return Answer::unavailable(module.error);
    if (!module.backend->hasVideoInput()) co_return Answer::unavailable(noCameraReason());
    if (!folder_.isValid()) {
        co_return Answer::unavailable(QStringLiteral("The camera has no folder to save the photograph in."));
    }
    Navigator* navigator = anchor ? Navigator::of(anchor) : nullptr;
    if (!navigator) co_return Answer::unavailable(QStringLiteral("The camera has no window to show in."));

    if (!lastShot_.isEmpty()) QFile::remove(lastShot_);
    lastShot_.clear();
    // The number grows with cancelled captures too, so a path is not reused: photo-1.jpg, then
    // photo-2.jpg.
    const QString path = folder_.filePath(QStringLiteral("photo-%1.jpg").arg(++shots_));
    // Named, not a temporary of the co_await expression: g++ 12 destroys those twice.
    const RouteResult closed = navigator->push(new CameraCaptureRoute(*module.backend, path));
    // Members are used again after this wait, so the camera must outlive the open route.
    const QVariant result = co_await closed;
    if (!result.canConvert<Answer>()) co_return Answer::cancelled();  // closed with its window
    const Answer answer = result.value<Answer>();
    // Keeps the path the answer carries, for the next capture to remove.
    if (answer.kind == Answer::Kind::Taken) lastShot_ = answer.path;
    co_return answer;
}

}  // namespace kelmaro
