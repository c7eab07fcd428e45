/*
 * Brings the application up in a fixed order: configuration asset, SQLite, then the main window
 * with its navigator and first page. Both entry points run prepare() first and open() last;
 * start() hands back an unshown frame, while startProgram() also claims the data folder in between
 * and shows the window. A second start for the same folder ends before open(), and the running
 * window answers it through bringToFront(). Preparation failures are logged and end the start
 * without a frame.
 */
#include "pages/MyApp.h"

#include "pages/PlainHttpBuild.h"

#include "support/ConfigAsset.h"
#include "support/Log.h"
#include "themes/KelmaroTheme.h"
#include "widgets/Assets.h"
#include "widgets/IconButton.h"
#include "widgets/KeyboardNet.h"
#include "widgets/Navigator.h"

#include <sqlite3.h>
#include <QApplication>
#include <QLocale>

namespace kelmaro {

// The steps run cheapest refusal first: an asset that does not load returns false before SQLite is
// touched. The plain-http notice is a warning only, so a build with a non-empty URL still answers
// true.
bool MyApp::prepare(const QString& configPath) {
    QString error;
    if (!ConfigAsset::instance().load(configPath, &error)) {
        failureLine(logApp(), QStringLiteral("Kelmaro cannot start: %1").arg(error));
        return false;
    }
    // The SQLite library of the desktop: set up once before the first database open.
    if (sqlite3_initialize() != SQLITE_OK) {
        failureLine(logApp(), QStringLiteral("Kelmaro cannot start: the SQLite library cannot be initialised"));
        return false;
    }
    if (const QString plain = QString::fromUtf8(kPlainHttpUrl); !plain.isEmpty()) {
        consoleLine(logApp(), QStringLiteral("Kelmaro: this build talks plain http to %1 (KELMARO_ALLOW_PLAIN_HTTP): "
                                             "the password and the token travel unencrypted")
                                  .arg(plain));
    }
    return true;
}

std::unique_ptr<MyApp> MyApp::open(InitHooks hooks) {
    // The sign-in form's logo is read while the window starts.
    Assets::prefetch({QString::fromLatin1(Assets::logo)});
    Assets::loadFonts();
    return std::make_unique<MyApp>(std::move(hooks));
}

std::unique_ptr<MyApp> MyApp::start(const QString& configPath, InitHooks hooks) {
    if (!prepare(configPath)) return nullptr;
    return open(std::move(hooks));
}

// Because prepare() comes before the claim, a bad asset gives exit code 1 even when another
// instance is running. In the returned Program the frame is declared after the instance, so it is
// destroyed first and the instance outlives the window it serves.
MyApp::Program MyApp::startProgram(const QString& configPath, InitHooks hooks) {
    Program program;
    if (!prepare(configPath)) {
        program.exitCode = 1;
        return program;
    }
    program.instance = std::make_unique<SingleInstance>(SingleInstance::applicationDataFolder());
    const QString folder = program.instance->dataFolder();
    switch (program.instance->claim()) {
        case SingleInstance::Claim::First:
            break;
        // Handing over to the running window counts as success: exitCode keeps its 0 and the frame
        // stays null. The two cases below also leave the frame null but end with 1.
        case SingleInstance::Claim::Raised:
            consoleLine(
                logApp(),
                QStringLiteral("Kelmaro is already running for %1: its window was brought to the front").arg(folder));
            return program;
        case SingleInstance::Claim::Unreached:
            failureLine(
                logApp(),
                QStringLiteral("Kelmaro is already running for %1, but its window could not be reached").arg(folder));
            program.exitCode = 1;
            return program;
        case SingleInstance::Claim::Failed:
            failureLine(logApp(),
                        QStringLiteral("Kelmaro cannot start: the data folder %1 cannot be locked").arg(folder));
            program.exitCode = 1;
            return program;
    }
    program.frame = open(std::move(hooks));
    // The frame is the receiver, so Qt drops this connection when the window is destroyed.
    QObject::connect(program.instance.get(), &SingleInstance::raiseRequested, program.frame.get(),
                     &MyApp::bringToFront);
    program.frame->show();
    return program;
}

void MyApp::bringToFront() {
    // Only the minimised bit is cleared; the other bits survive, so a window that was maximised
    // and then minimised comes back maximised.
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
    consoleLine(logApp(),
                QStringLiteral("Kelmaro: another start for this data folder brought this window to the front"));
}

MyApp::MyApp(InitHooks hooks, QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("myApp"));
    setWindowTitle(title());
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // The default locale is set before the pages are built, so a QLocale made without arguments in
    // them is already English (United States).
    QLocale::setDefault(english);
    setLocale(english);
    KelmaroTheme::appTheme().applyTo(this);
    // Every icon-only button of every screen says what it does.
    AccessibleNames::install(qobject_cast<QApplication*>(QCoreApplication::instance()));
    // Enter presses the focused button, as Space does; Tab stops only where a control shows it.
    KeyboardNet::install(qobject_cast<QApplication*>(QCoreApplication::instance()));
    resize(1280, 800);
    setMinimumSize(720, 540);

    navigator_ = new Navigator;
    navigator_->setObjectName(QStringLiteral("mainNavigator"));
    setCentralWidget(navigator_);
    init_ = new Init(std::move(hooks));
    navigator_->push(init_);
}

}  // namespace kelmaro
