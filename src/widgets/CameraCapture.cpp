#include "widgets/CameraCapture.h"

namespace kelmaro {

namespace {

// What a build or a machine without a camera has.
class NoCamera : public CameraCapture {
public:
    QCoro::Task<Answer> capture(QWidget*) override { co_return Answer::unavailable(noCameraReason()); }
};

std::shared_ptr<CameraCapture>& current() {
    static std::shared_ptr<CameraCapture> camera;
    return camera;
}

}  // namespace

std::shared_ptr<CameraCapture> CameraCapture::instance() {
    if (!current()) current() = std::make_shared<NoCamera>();
    return current();
}

void CameraCapture::setInstance(std::shared_ptr<CameraCapture> camera) {
    current() = std::move(camera);
}

}  // namespace kelmaro
