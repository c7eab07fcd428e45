// Waits until an application shows an object of a given accessible name, as a screen reader
// sees it, then asks the application's windows to close as a window manager would.
// Run under a D-Bus session with the accessibility bus and an X display (scripts/check-install):
//   kelmaro-desktop-probe <application name> <accessible name> <seconds>

#include "tools/desktopprobe/AccessibleTree.h"
#include "tools/desktopprobe/WindowCloser.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: kelmaro-desktop-probe <application name> <accessible name> <seconds>\n");
        return 2;
    }
    const QString application = QString::fromLocal8Bit(argv[1]);
    const QString wanted = QString::fromLocal8Bit(argv[2]);
    const qint64 limit = QString::fromLocal8Bit(argv[3]).toLongLong() * 1000;

    kelmaro::AccessibleTree tree;
    QString error;
    QElapsedTimer waited;
    waited.start();
    // The session's accessibility bus may start a moment after the probe.
    while (!tree.connect(&error)) {
        if (waited.elapsed() > limit) {
            std::fprintf(stderr, "kelmaro-desktop-probe: %s\n", qPrintable(error));
            return 1;
        }
        QThread::msleep(200);
    }
    while (!tree.showsObject(application, wanted)) {
        if (waited.elapsed() > limit) {
            std::fprintf(stderr, "kelmaro-desktop-probe: %s showed no \"%s\" within %s s\n", qPrintable(application),
                         qPrintable(wanted), argv[3]);
            return 1;
        }
        QThread::msleep(200);
    }
    std::printf("%s shows \"%s\" after %.1f s\n", qPrintable(application), qPrintable(wanted),
                waited.elapsed() / 1000.0);
    const int asked = kelmaro::WindowCloser::closeAll(application);
    if (asked <= 0) {
        std::fprintf(stderr, "kelmaro-desktop-probe: no shown window of class %s to close\n", qPrintable(application));
        return 1;
    }
    std::printf("asked %d window(s) of %s to close\n", asked, qPrintable(application));
    std::fflush(stdout);
    return 0;
}
