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
    // A second start for the same data folder brings the running window forward and ends here.
    const auto program =
        kelmaro::MyApp::startProgram(kelmaro::ConfigAsset::defaultPath(), kelmaro::InitHooks::background());
    if (!program.frame) return program.exitCode;
    return app.exec();
}
