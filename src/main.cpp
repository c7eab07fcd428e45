#include "camera/MultimediaCamera.h"
#include "pages/MyApp.h"
#include "support/ConfigAsset.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Kelmaro"));
    QCoreApplication::setApplicationName(QStringLiteral("Kelmaro"));

    // The libraries know no camera of their own; the application brings Qt Multimedia's.
    kelmaro::CameraCapture::setInstance(std::make_shared<kelmaro::MultimediaCamera>());
    auto frame = kelmaro::MyApp::start(kelmaro::ConfigAsset::defaultPath(), kelmaro::InitHooks::background());
    if (!frame) return 1;
    frame->show();
    return app.exec();
}
