// A test fails on a console failure line (critical level) it did not declare: a copy of this test
// binary runs one scenario as its only test, and its verdict is read from its exit code and output.
#include "support/ExpectedErrors.h"
#include "support/Log.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QProcess>
#include <thread>

namespace kelmaro::test {
namespace ErrorTripwireCases {

constexpr const char* kChildSwitch = "KELMARO_ERROR_TRIPWIRE_CHILD";

void printError() {
    errorLine(logDb(), "fnProbar", QStringLiteral("disk I/O error"));
}

// A failure in words fixed elsewhere, printed as it stands.
void printFailure() {
    failureLine(logSync(), QStringLiteral("Error: tb_lito: no such page"));
}

// Only run as the child of the test below, with the scenario in kChildSwitch.
TEST(ErrorTripwireChild, RunsOneScenario) {
    const QString scenario = qEnvironmentVariable(kChildSwitch);
    if (scenario.isEmpty()) GTEST_SKIP() << "run by ErrorTripwire.FailsATestOnAnUndeclaredFailureLine";
    if (scenario == QLatin1String("undeclared")) {
        printError();
    } else if (scenario == QLatin1String("by context")) {
        ExpectedErrors expectedErrors(QStringLiteral("fnProbar[error]"));
        printError();
    } else if (scenario == QLatin1String("by reason")) {
        ExpectedErrors expectedErrors({QStringLiteral("no such table"), QStringLiteral("disk I/O")});
        printError();
    } else if (scenario == QLatin1String("after its scope")) {
        { ExpectedErrors expectedErrors(QStringLiteral("fnProbar[error]")); }
        printError();
    } else if (scenario == QLatin1String("other context")) {
        ExpectedErrors expectedErrors(QStringLiteral("fnCrearTabla[error]"));
        printError();
    } else if (scenario == QLatin1String("from a thread")) {
        std::thread(printError).join();
    } else if (scenario == QLatin1String("not an error")) {
        consoleLine(logDb(), QStringLiteral("fnProbar: 3 rows"));
    } else if (scenario == QLatin1String("fixed failure text")) {
        printFailure();
    } else if (scenario == QLatin1String("fixed failure text declared")) {
        ExpectedErrors expectedErrors(QStringLiteral("Error: tb_lito"));
        printFailure();
    } else if (scenario == QLatin1String("error text in a note")) {
        // Told by its level: a note that happens to hold the text is no failure.
        consoleLine(logDb(), QStringLiteral("fnProbar[error]: disk I/O error"));
    } else if (scenario == QLatin1String("critical of another category")) {
        qCritical("QSqlQuery: not positioned on a valid record");
    } else {
        FAIL() << "no scenario " << scenario.toStdString();
    }
}

struct Case {
    const char* scenario;
    bool fails;
};

TEST(ErrorTripwire, FailsATestOnAnUndeclaredFailureLine) {
    const Case cases[] = {
        {"undeclared", true},
        {"by context", false},
        {"by reason", false},
        {"after its scope", true},
        {"other context", true},
        {"from a thread", true},
        {"not an error", false},
        {"fixed failure text", true},
        {"fixed failure text declared", false},
        {"error text in a note", false},
        {"critical of another category", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kChildSwitch), QString::fromLatin1(c.scenario));
        QProcess child;
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=ErrorTripwireChild.RunsOneScenario")});
        ASSERT_TRUE(child.waitForFinished(60000));
        const std::string out = QString::fromUtf8(child.readAllStandardOutput()).toStdString();
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child.exitCode() != 0, c.fails) << out;
        EXPECT_EQ(out.find("did not declare") != std::string::npos, c.fails) << out;
        EXPECT_NE(out.find(c.fails ? "[  FAILED  ] ErrorTripwireChild.RunsOneScenario" : "[  PASSED  ] 1 test"),
                  std::string::npos)
            << out;
    }
}

}  // namespace ErrorTripwireCases
}  // namespace kelmaro::test
