#include "support/TestProcess.h"

#include "support/MemoryTokenStore.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <memory>

namespace kelmaro::test {

void prepareTestProcess() {
    QStandardPaths::setTestModeEnabled(true);
    // Each test runs in a process of its own: the stand-ins share their seeded data files.
    if (qEnvironmentVariableIsEmpty("KELMARO_DEVSERVER_SEED_CACHE")) {
        qputenv("KELMARO_DEVSERVER_SEED_CACHE", KELMARO_DEVSERVER_SEED_CACHE_DIR);
    }
    // The system's secret store belongs to the person running the tests: every test keeps the
    // token in memory unless KELMARO_TEST_SYSTEM_SECRET_STORE=1 asks for the real store.
    if (qEnvironmentVariable("KELMARO_TEST_SYSTEM_SECRET_STORE") != QLatin1String("1")) {
        TokenStore::setInstance(std::make_shared<MemoryTokenStore>());
    }
}

void nameTestApplication() {
    QCoreApplication::setOrganizationName(QStringLiteral("Kelmaro"));
    QCoreApplication::setApplicationName(QStringLiteral("Kelmaro"));
}

}  // namespace kelmaro::test
