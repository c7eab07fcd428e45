#include "pages/MyApp.h"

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

std::unique_ptr<MyApp> MyApp::start(const QString& configPath, InitHooks hooks) {
    QString error;
    if (!ConfigAsset::instance().load(configPath, &error)) {
        consoleLine(logApp(), QStringLiteral("Kelmaro cannot start: %1").arg(error));
        return nullptr;
    }
    // The SQLite library of the desktop: set up once before the first database open.
    if (sqlite3_initialize() != SQLITE_OK) {
        consoleLine(logApp(), QStringLiteral("Kelmaro cannot start: the SQLite library cannot be initialised"));
        return nullptr;
    }
    // The sign-in form's logo is read while the window starts.
    Assets::prefetch({QString::fromLatin1(Assets::logo)});
    Assets::loadFonts();
    return std::make_unique<MyApp>(std::move(hooks));
}

MyApp::MyApp(InitHooks hooks, QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("myApp"));
    setWindowTitle(title());
    const QLocale english(QLocale::English, QLocale::UnitedStates);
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
