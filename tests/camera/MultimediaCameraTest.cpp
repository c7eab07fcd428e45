// The application's camera on a machine without one: it answers at once and shows nothing.
// (The capture route itself needs a camera and its back end, which CI does not have.)
#include "camera/MultimediaCamera.h"
#include "support/KitHarness.h"

#include <gtest/gtest.h>
#include <QCameraDevice>
#include <QMediaDevices>

namespace kelmaro::test {
namespace MultimediaCameraCases {

QCoro::Task<> capture(std::shared_ptr<CameraCapture> camera, QWidget* anchor,
                      std::shared_ptr<std::optional<CameraCapture::Answer>> out) {
    *out = co_await camera->capture(anchor);
}

TEST(MultimediaCamera, WithoutAVideoInputAnswersUnavailableAndShowsNothing) {
    if (!QMediaDevices::videoInputs().isEmpty()) GTEST_SKIP() << "this machine has a camera";
    NavWindow window;
    const int depth = window.navigator()->depth();
    auto answer = std::make_shared<std::optional<CameraCapture::Answer>>();
    capture(std::make_shared<MultimediaCamera>(), window.home(), answer);
    ASSERT_TRUE(waitUntil([&] { return answer->has_value(); }));
    EXPECT_EQ(answer->value().kind, CameraCapture::Answer::Kind::Unavailable);
    EXPECT_EQ(answer->value().reason, CameraCapture::noCameraReason());
    EXPECT_EQ(window.navigator()->depth(), depth) << "no capture route was shown";
}

}  // namespace
}  // namespace kelmaro::test
