// The process ends cleanly while the resolver stalls: a copy of this test binary starts the
// background workers against a resolver that never answers, stops them and quits.
#include "controllers/BackgroundController.h"
#include "controllers/CatalogoController.h"
#include "support/Connectivity.h"
#include "support/KitHarness.h"
#include "support/TempHome.h"
#include "support/Worker.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QProcess>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <mutex>

namespace kelmaro::test {
namespace StallingResolverExitCases {

using namespace std::chrono_literals;

constexpr const char* kChildSwitch = "KELMARO_STALLING_RESOLVER_CHILD";

std::atomic<int> stalledLookUps{0};

// Blocks for good, as getaddrinfo does on a machine whose name server never answers.
QHostInfo neverAnswers(const QString&) {
    static auto* never = new std::pair<std::mutex, std::condition_variable>;
    ++stalledLookUps;
    std::unique_lock lock(never->first);
    never->second.wait(lock, [] { return false; });
    return QHostInfo();
}

class StallingResolverChild : public TempHome {};

// Only run as the child of the test below.
TEST_F(StallingResolverChild, QuitsWhileLookUpsStall) {
    if (qEnvironmentVariableIsEmpty(kChildSwitch)) GTEST_SKIP() << "run by TheProcessEndsCleanlyWhileLookUpsStall";
    Connectivity::Settings settings;
    settings.resolver = &neverAnswers;
    Connectivity::Scope network(settings);
    BackgroundController::setConnectionInterval(10ms);
    BackgroundController::initChecarConexionIternet();
    ASSERT_TRUE(waitUntil([] { return stalledLookUps >= 3; }));
    BackgroundController::initProjects();
    BackgroundController::initDatosBase({{QStringLiteral("DH-001"), true}});
    CatalogoController::initCatalogo({});
    // The start-up page going: the connection worker is stopped; the application then quits.
    BackgroundController::stopConnectionWorker();
    std::printf("stalled look-ups at the stop: %d\n", stalledLookUps.load());
    std::fflush(stdout);
}

TEST(StallingResolverExit, TheProcessEndsCleanlyWhileLookUpsStall) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChildSwitch), QStringLiteral("1"));
    // Leaks are looked for in this run: a thread or frame lost at the exit would show here.
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=1"));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=StallingResolverChild.QuitsWhileLookUpsStall")});
    ASSERT_TRUE(child.waitForStarted());
    // A hang here is the failure this test exists for; the bound only keeps it from hanging ctest.
    ASSERT_TRUE(child.waitForFinished(90000)) << "the process did not end while its look-ups stalled";
    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    const QString err = QString::fromUtf8(child.readAllStandardError());
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << err.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString() << err.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("[  PASSED  ] 1 test"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("stalled look-ups at the stop: "))) << out.toStdString();
    for (const char* report : {"Sanitizer", "runtime error", "QThread: Destroyed", "terminate called"}) {
        EXPECT_FALSE(err.contains(QString::fromLatin1(report))) << err.toStdString();
    }
}

}  // namespace
}  // namespace kelmaro::test
