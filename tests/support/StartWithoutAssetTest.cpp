// The application does not start without its configuration asset.
#include "support/QtPrinters.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace kelmaro {
namespace StartWithoutAssetCases {

// With writeFile false no .env is made at all; with true one is written that holds no setting. The
// reason is the text that standard error must then contain.
struct AssetCase {
    const char* label;
    bool writeFile;
    const char* reason;
};

class StartWithoutAsset : public ::testing::TestWithParam<AssetCase> {};

TEST_P(StartWithoutAsset, EndsWithAClearConsoleLineBeforeAnyPage) {
    const AssetCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A copy of the application whose assets folder has no usable .env beside it.
    const QString app = dir.filePath(QStringLiteral("kelmaro"));
    // QFile::copy carries the file permissions over, so the copy can be executed.
    ASSERT_TRUE(QFile::copy(QStringLiteral(KELMARO_APP_BINARY), app));
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("assets")));
    if (c.writeFile) {
        QFile env(dir.filePath(QStringLiteral("assets/.env")));
        ASSERT_TRUE(env.open(QIODevice::WriteOnly));
        // The file has bytes, but just a blank line and a comment, and the case expects it to be
        // reported as empty.
        env.write("\n# nothing here\n");
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // This folder is only named here, never made, so finding it at the end would mean that the
    // application wrote something.
    environment.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Where set, these take precedence over the default folders under HOME, and anything written
    // there would escape the last check.
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        environment.remove(QString::fromLatin1(name));

    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(app, {});
    // This is also false when the process could not be started.
    ASSERT_TRUE(process.waitForFinished(60000)) << "the application kept running without its configuration";
    // A crash gives CrashExit, and its exit code would then say nothing.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(process.exitCode(), 0);
    const QString console = QString::fromUtf8(process.readAllStandardError());
    EXPECT_TRUE(console.contains(QStringLiteral("cannot start"))) << console;
    EXPECT_TRUE(console.contains(QString::fromLatin1(c.reason))) << console;
    EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("home"))).exists()) << "nothing is created before the asset is read";
}

INSTANTIATE_TEST_SUITE_P(Assets, StartWithoutAsset,
                         ::testing::Values(AssetCase{"Missing", false, "does not exist"},
                                           AssetCase{"Empty", true, "is empty"}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace kelmaro
