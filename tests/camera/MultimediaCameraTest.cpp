// The application's camera: its module, loaded at the first photograph; the camera on a machine
// without one, which answers at once and shows nothing; and the capture route driven by a
// stand-in for the camera hardware, which CI does not have.
#include "camera/CameraBackendLibrary.h"
#include "camera/CameraCaptureRoute.h"
#include "camera/MultimediaCamera.h"
#include "support/KitHarness.h"

#include <gtest/gtest.h>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace kelmaro::test {
namespace MultimediaCameraCases {

// Camera and result are taken by value: the coroutine's frame then keeps both alive across the
// co_await, even if captureIn() has stopped waiting. The anchor is a plain pointer and must
// outlive the capture.
QCoro::Task<> capture(std::shared_ptr<CameraCapture> camera, QWidget* anchor,
                      std::shared_ptr<std::optional<CameraCapture::Answer>> out) {
    *out = co_await camera->capture(anchor);
}

CameraCapture::Answer captureIn(NavWindow& window, std::shared_ptr<CameraCapture> camera) {
    auto answer = std::make_shared<std::optional<CameraCapture::Answer>>();
    // The task is dropped on purpose of no later use: a QCoro task starts at once and runs on
    // without its handle, and the answer arrives through the shared optional.
    capture(std::move(camera), window.home(), answer);
    EXPECT_TRUE(waitUntil([&] { return answer->has_value(); }));
    // After a timeout the expectation above has already failed the test; the cancelled answer just
    // gives the caller something to compare.
    return answer->value_or(CameraCapture::Answer::cancelled());
}

TEST(CameraModule, LoadsOnceFromBesideTheExecutable) {
    const CameraBackendLibrary::Loaded first = CameraBackendLibrary::load(CameraBackendLibrary::defaultPath());
    ASSERT_NE(first.backend, nullptr) << first.error.toStdString();
    // A second load must give the very same backend, which shows that the module is not set up
    // anew.
    EXPECT_EQ(CameraBackendLibrary::load(CameraBackendLibrary::defaultPath()).backend, first.backend);
}

TEST(CameraModule, WithoutAVideoInputTheCameraAnswersUnavailableAndShowsNothing) {
    const CameraBackendLibrary::Loaded module = CameraBackendLibrary::load(CameraBackendLibrary::defaultPath());
    ASSERT_NE(module.backend, nullptr) << module.error.toStdString();
    // With a video input present the camera would not have to answer Unavailable, so the
    // expectations below would not apply.
    if (module.backend->hasVideoInput()) GTEST_SKIP() << "this machine has a camera";
    NavWindow window;
    // Taken before the capture, so that an equal depth at the answer shows no route left on the
    // navigator.
    const int depth = window.navigator()->depth();
    const CameraCapture::Answer answer = captureIn(window, std::make_shared<MultimediaCamera>());
    EXPECT_EQ(answer.kind, CameraCapture::Answer::Kind::Unavailable);
    EXPECT_EQ(answer.reason, CameraCapture::noCameraReason());
    EXPECT_EQ(window.navigator()->depth(), depth) << "no capture route was shown";
}

// A module that cannot serve leaves the camera Unavailable, with the reason, and the application
// goes on.
TEST(CameraModule, AModuleThatCannotServeMakesTheCameraUnavailable) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString text = folder.filePath(QStringLiteral("libkelmaro_camera_backend.so"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file exists under a library's name but holds plain text, so this case fails in loading
    // and not in finding the file.
    file.write("not a library");
    file.close();
    struct Case {
        const char* what;
        QString path;
        QString reasonStart;
    };
    // The first two cases cannot be loaded at all. The third is a real library given by its bare
    // name, so the loader must find it on the test machine; it loads and is then turned down as
    // not being the camera.
    const Case cases[] = {
        {"missing", folder.filePath(QStringLiteral("none.so")), QStringLiteral("The camera library could not be loaded: ")},
        {"not a library", text, QStringLiteral("The camera library could not be loaded: ")},
        {"another library", QStringLiteral("libsqlite3.so.0"),
         QStringLiteral("The camera library libsqlite3.so.0 is not Kelmaro's camera.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavWindow window;
        const int depth = window.navigator()->depth();
        const CameraCapture::Answer answer = captureIn(window, std::make_shared<MultimediaCamera>(c.path));
        EXPECT_EQ(answer.kind, CameraCapture::Answer::Kind::Unavailable);
        // Compares the beginning alone, because the loader's own message follows the colon in the
        // first two cases and its wording varies by system.
        EXPECT_TRUE(answer.reason.startsWith(c.reasonStart)) << answer.reason.toStdString();
        EXPECT_EQ(window.navigator()->depth(), depth);
    }
}

// Stands in for the camera hardware behind the module's boundary: it records what the route asks
// and lets the test send the camera's events.
struct FakeSession : CameraSession {
    explicit FakeSession(Events e) : events(std::move(e)), view(new QWidget) {}
    // The flag is shared, so a test holding a copy can read it after the session is gone. The view
    // is not deleted here; the route that takes it in is its parent.
    ~FakeSession() override { *ended = true; }
    QWidget* viewfinder() const override { return view; }
    void start() override { ++starts; }
    void stop() override { ++stops; }
    // Notes the path but writes no file and reports nothing; the test sends saved() or
    // captureFailed() itself.
    void captureToFile(const QString& path) override { captures << path; }

    Events events;
    QWidget* view;
    int starts = 0;
    int stops = 0;
    QStringList captures;
    std::shared_ptr<bool> ended = std::make_shared<bool>(false);
};

struct FakeBackend : CameraBackend {
    bool hasVideoInput() const override { return true; }
    std::unique_ptr<CameraSession> openDefault(CameraSession::Events events) override {
        auto made = std::make_unique<FakeSession>(std::move(events));
        // The caller gets the ownership. This plain pointer lets the test reach the session and
        // dangles once the session is destroyed.
        session = made.get();
        return made;
    }
    FakeSession* session = nullptr;
};

// A capture route on a window of its own, over the stand-in.
struct OpenRoute {
    OpenRoute() {
        route = new CameraCaptureRoute(backend, QStringLiteral("/tmp/shot.jpg"));
        result = awaitInBackground(window.navigator()->push(route));
        // Read after the push, as the backend has no session until the route has opened one. The
        // flag is copied while the session still lives.
        session = backend.session;
        ended = session->ended;
        settle();
    }

    CameraCapture::Answer answer() const {
        EXPECT_TRUE(waitUntil([&] { return result.done(); }));
        // The type is checked too, since a route can leave with some other value or none. The
        // recorded failure matters: without it, the substitute would pass for a real answer in the
        // cancel test.
        if (!result.done() || !result.get().canConvert<CameraCapture::Answer>()) {
            ADD_FAILURE() << "the route left without an answer";
            return CameraCapture::Answer::cancelled();
        }
        return result.get().value<CameraCapture::Answer>();
    }

    NavWindow window;
    FakeBackend backend;
    CameraCaptureRoute* route = nullptr;
    FakeSession* session = nullptr;  // while the route lives
    Awaited<QVariant> result;
    std::shared_ptr<bool> ended;
};

TEST(CaptureRoute, StartsTheCameraAndCapturesOnlyOnceReady) {
    OpenRoute open;
    FakeSession& session = *open.session;
    EXPECT_EQ(session.starts, 1);
    // The fake's view starts as a nameless widget without a parent, so its name and its place
    // under the route are the route's doing.
    EXPECT_EQ(session.view->objectName(), QStringLiteral("viewfinderWidget"));
    EXPECT_TRUE(open.route->isAncestorOf(session.view));
    EXPECT_FALSE(open.route->captureButton()->isEnabled());

    session.events.readyForCapture(true);
    // Asserted, since a click on a disabled button does nothing and the checks below would fail
    // for a misleading reason.
    ASSERT_TRUE(open.route->captureButton()->isEnabled());
    QTest::mouseClick(open.route->captureButton(), Qt::LeftButton);
    EXPECT_EQ(session.captures, QStringList{QStringLiteral("/tmp/shot.jpg")});
    EXPECT_FALSE(open.route->captureButton()->isEnabled()) << "one photograph at a time";

    // Nothing was written to this path; the event alone makes the route finish with Taken.
    session.events.saved(QStringLiteral("/tmp/shot.jpg"));
    const CameraCapture::Answer taken = open.answer();
    EXPECT_EQ(taken.kind, CameraCapture::Answer::Kind::Taken);
    EXPECT_EQ(taken.path, QStringLiteral("/tmp/shot.jpg"));
    settle();
    // Read through the shared flag: by now the session is destroyed, and the reference to it must
    // not be used.
    EXPECT_TRUE(*open.ended) << "the session ends with the route";
}

TEST(CaptureRoute, CancelStopsTheCamera) {
    OpenRoute open;
    QTest::mouseClick(open.route->cancelButton(), Qt::LeftButton);
    // Checked before answer() runs the event loop, in which the route and its session may go. At
    // least one stop is asked for, so a further one during teardown is allowed.
    EXPECT_GE(open.session->stops, 1);
    EXPECT_EQ(open.answer().kind, CameraCapture::Answer::Kind::Cancelled);
}

TEST(CaptureRoute, FailuresLeaveWithTheirReason) {
    struct Case {
        const char* what;
        std::function<void(FakeSession&)> fail;
        QString reason;
    };
    // The route puts its own words before the reason the event carries: "disk full" becomes "The
    // photograph could not be taken: disk full".
    const Case cases[] = {
        {"capture", [](FakeSession& s) { s.events.captureFailed(QStringLiteral("disk full")); },
         QStringLiteral("The photograph could not be taken: disk full")},
        {"camera", [](FakeSession& s) { s.events.cameraFailed(QStringLiteral("access denied")); },
         QStringLiteral("The camera could not be used: access denied")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenRoute open;
        // The session is used again right after this call, so the first failure must not destroy
        // it at once.
        c.fail(*open.session);
        c.fail(*open.session);  // a second failure before the route is gone leaves no second time
        const CameraCapture::Answer failed = open.answer();
        EXPECT_EQ(failed.kind, CameraCapture::Answer::Kind::Unavailable);
        EXPECT_EQ(failed.reason, c.reason);
        settle();
        EXPECT_TRUE(*open.ended);
    }
}

}  // namespace MultimediaCameraCases
}  // namespace kelmaro::test
