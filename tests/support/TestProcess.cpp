#include "support/TestProcess.h"

#include <QCoreApplication>
#include <QStandardPaths>

namespace kelmaro::test {

void prepareTestProcess() {
    QStandardPaths::setTestModeEnabled(true);
    // Each test runs in a process of its own: the stand-ins share their seeded data files.
    if (qEnvironmentVariableIsEmpty("KELMARO_DEVSERVER_SEED_CACHE")) {
        qputenv("KELMARO_DEVSERVER_SEED_CACHE", KELMARO_DEVSERVER_SEED_CACHE_DIR);
    }
}

void nameTestApplication() {
    QCoreApplication::setOrganizationName(QStringLiteral("Kelmaro"));
    QCoreApplication::setApplicationName(QStringLiteral("Kelmaro"));
}

}  // namespace kelmaro::test
