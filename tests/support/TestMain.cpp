#include "support/MemoryTokenStore.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QStandardPaths>

// Every test binary runs with a real QApplication on the offscreen platform, and with
// QStandardPaths in test mode so that nothing touches the user's own folders.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    // Each test runs in a process of its own: the stand-ins share their seeded data files.
    if (qEnvironmentVariableIsEmpty("KELMARO_DEVSERVER_SEED_CACHE")) {
        qputenv("KELMARO_DEVSERVER_SEED_CACHE", KELMARO_DEVSERVER_SEED_CACHE_DIR);
    }
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Kelmaro"));
    QCoreApplication::setApplicationName(QStringLiteral("Kelmaro"));
    // The system's secret store belongs to the person running the tests: every test keeps the
    // token in memory unless KELMARO_TEST_SYSTEM_SECRET_STORE=1 asks for the real store.
    if (qEnvironmentVariable("KELMARO_TEST_SYSTEM_SECRET_STORE") != QLatin1String("1")) {
        kelmaro::TokenStore::setInstance(std::make_shared<kelmaro::test::MemoryTokenStore>());
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
