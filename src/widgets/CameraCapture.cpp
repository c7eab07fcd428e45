#include "widgets/CameraCapture.h"

#include "support/ProcessWide.h"

namespace kelmaro {

namespace {

// What a build or a machine without a camera has.
class NoCamera : public CameraCapture {
public:
    QCoro::Task<Answer> capture(QWidget*) override { co_return Answer::unavailable(noCameraReason()); }
};

}  // namespace

std::shared_ptr<CameraCapture> CameraCapture::instance() {
    return ProcessWide<CameraCapture, NoCamera>::get();
}

void CameraCapture::setInstance(std::shared_ptr<CameraCapture> camera) {
    ProcessWide<CameraCapture, NoCamera>::set(std::move(camera));
}

}  // namespace kelmaro
