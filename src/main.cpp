#include "controllers/DBKelmaro.h"
#include "support/ConfigAsset.h"
#include "support/Log.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Kelmaro"));
    QCoreApplication::setApplicationName(QStringLiteral("Kelmaro"));

    QString error;
    if (!kelmaro::ConfigAsset::instance().load(kelmaro::ConfigAsset::defaultPath(), &error)) {
        kelmaro::consoleLine(kelmaro::logApp(), QStringLiteral("Kelmaro cannot start: %1").arg(error));
        return 1;
    }
    kelmaro::DBKelmaro().fnInitDataBaseLocal();

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Kelmaro"));
    window.resize(1280, 800);
    window.show();
    return app.exec();
}
