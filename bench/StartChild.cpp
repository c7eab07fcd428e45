// The start of the application as main() does it (the camera, MyApp::startProgram, the background
// workers) on the home it is given, with the libraries the application links; it prints "painted"
// once the first page above the start-up page has painted. kelmaro_screen_goals times it.
#include "Painted.h"
#include "camera/MultimediaCamera.h"
#include "pages/MyApp.h"
#include "support/ConfigAsset.h"
#include "widgets/Route.h"

#include <QApplication>
#include <QEvent>
#include <memory>

using namespace kelmaro;

namespace {

// Says "painted" once the first page above the start-up page has painted.
class FirstPagePaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (done_ || event->type() != QEvent::Paint || !watched->isWidgetType()) return false;
        for (QObject* o = watched; o; o = o->parent()) {
            auto* route = qobject_cast<Route*>(o);
            if (route && route->objectName() != QLatin1String("initPage")) {
                done_ = true;
                bench::sayPaintedAndQuit();
                break;
            }
        }
        return false;
    }

private:
    bool done_ = false;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Kelmaro"));
    QCoreApplication::setApplicationName(QStringLiteral("Kelmaro"));
    FirstPagePaint watch;
    app.installEventFilter(&watch);
    CameraCapture::setInstance(std::make_shared<MultimediaCamera>());
    const auto program = MyApp::startProgram(ConfigAsset::defaultPath(), InitHooks::background());
    if (!program.frame) return program.exitCode;
    return app.exec();
}

