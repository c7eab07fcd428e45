/*
 * Hands out queued answers, oldest first, and counts a capture before looking at the queue, so one
 * that finds it empty counts too.
 */
#include "support/ScriptedCamera.h"

namespace kelmaro::test {

QCoro::Task<CameraCapture::Answer> ScriptedCamera::capture(QWidget*) {
    ++captures_;
    if (answers_.isEmpty()) co_return Answer::unavailable(noCameraReason());
    co_return answers_.takeFirst();
}

ScriptedCamera::Scope::Scope() : camera_(std::make_shared<ScriptedCamera>()) {
    CameraCapture::setInstance(camera_);
}

ScriptedCamera::Scope::~Scope() {
    CameraCapture::setInstance(nullptr);
}

}  // namespace kelmaro::test
