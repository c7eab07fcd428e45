/*
 * Starts the application frame and checks what happens before any user action: configuration,
 * database, connection worker, port listeners and the choice of the first page. The fixture writes
 * a configuration whose server address is a local socket, so each call the program makes can be
 * seen, and installs an in-memory token store. Hooks passed to the frame append to a shared log,
 * which turns the order of the start steps into a list that can be compared. A start goes through
 * start(), which shows the frame, and the tests then wait until the navigator holds two routes.
 * The last test runs the built program as a separate process instead.
 */
#include "controllers/DBKelmaro.h"
#include "pages/HomePage.h"
#include "pages/Init.h"
#include "pages/InitState.h"
#include "pages/LoginPage.h"
#include "pages/MyApp.h"
#include "support/ExpectedErrors.h"
#include "support/KitHarness.h"
#include "support/MemoryTokenStore.h"
#include "support/SqliteDb.h"
#include "support/TempHome.h"
#include "themes/KelmaroTheme.h"
#include "widgets/Navigator.h"

#include <gtest/gtest.h>
#include <qcoro/qcorotimer.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace kelmaro::test {
namespace StartupCases {

// A message handler is a plain function and can capture nothing, so the lines live in a static
// shared with the test. They outlast a test, so the user clears them first.
QStringList& consoleLines() {
    static QStringList lines;
    return lines;
}

void collectConsole(QtMsgType, const QMessageLogContext&, const QString& message) {
    consoleLines() << message;
}

// Keeps the socket, token store and log outside the frame, so they can still be examined after the
// frame has been destroyed.
class Startup : public TempHome {
protected:
    void SetUp() override {
        TempHome::SetUp();
        // Port 0 lets the system pick a free port, so test processes running side by side do not
        // collide.
        ASSERT_TRUE(server_.listen(QHostAddress::LocalHost, 0));
        // Any call to "the server" would reach this socket.
        QString text = configText();
        // Multiline mode confines the match to the one URL_BASE line; the other settings stay as
        // the usual text has them.
        text.replace(QRegularExpression(QStringLiteral("^URL_BASE=.*$"), QRegularExpression::MultilineOption),
                     QStringLiteral("URL_BASE=http://127.0.0.1:%1/").arg(server_.serverPort()));
        envPath_ = home() + QStringLiteral("/assets/.env");
        QDir().mkpath(home() + QStringLiteral("/assets"));
        QFile env(envPath_);
        ASSERT_TRUE(env.open(QIODevice::WriteOnly));
        // The file is flushed and closed when env goes out of scope at the end of this function,
        // before a test can read it.
        env.write(text.toUtf8());
    }

    // Starts the frame with the token store holding `token` (never written when null).
    std::unique_ptr<MyApp> start(const std::optional<QString>& token) {
        auto store = std::make_shared<MemoryTokenStore>();
        // Null and empty are different cases: with null nothing is ever written, with an empty
        // string an empty token is.
        if (token) store->setToken(*token);
        store_ = store;
        // Assigning the new object directly would construct it before destroying the old one,
        // whose destructor would then undo the new installation.
        installed_.reset();  // the earlier one puts back what it replaced first
        installed_ = std::make_unique<MemoryTokenStore::Installed>(store);
        InitHooks hooks;
        // The hooks hold their own share of the log instead of the fixture's pointer, so they can
        // write for as long as the frame keeps them.
        auto log = log_;
        hooks.startConnectionWorker = [log, store](InitState&) {
            // Records "token asked" only if the token has been read exactly once when the worker
            // starts; the next entry tells whether the database tables were there by then.
            if (store->reads() == 1) log->append(QStringLiteral("token asked"));
            log->append(DBKelmaro().fnExiste(QStringLiteral("cat_status_sync"))
                            ? QStringLiteral("worker after database")
                            : QStringLiteral("worker before database"));
        };
        hooks.subscribePortListeners = [log](InitState&) { log->append(QStringLiteral("ports")); };
        hooks.stopConnectionWorker = [log] { log->append(QStringLiteral("worker stopped")); };
        auto app = MyApp::start(envPath_, hooks);
        if (app) {
            app->show();
        }
        return app;
    }

    // The first line of each request that reaches the socket, until `count` came.
    QStringList requestLines(int count) {
        QStringList lines;
        // The result of the wait is ignored: after one second the caller gets whatever has come,
        // possibly nothing.
        waitUntil(
            [&] {
                while (QTcpSocket* socket = server_.nextPendingConnection()) sockets_.push_back(socket);
                // Rebuilt on each poll, because the sockets are kept and would otherwise add their
                // line again.
                lines.clear();
                for (QTcpSocket* socket : sockets_) {
                    if (socket->canReadLine() || socket->bytesAvailable() > 0) {
                        // peek() leaves the bytes in the socket for the next poll. In "POST /x
                        // HTTP/1.1" the line end is found at 16, so the first 16 characters are
                        // taken; an unfinished line gives -1 and is left for later.
                        const QByteArray head = socket->peek(4096);
                        const qsizetype end = head.indexOf("\r\n");
                        if (end > 0) lines << QString::fromLatin1(head.left(end));
                    }
                }
                return lines.size() >= count;
            },
            1000);
        return lines;
    }

    void TearDown() override {
        // The earlier token store is put back while the temporary home still exists.
        installed_.reset();
        TempHome::TearDown();
    }

    std::shared_ptr<MemoryTokenStore> store_;
    std::unique_ptr<MemoryTokenStore::Installed> installed_;
    QTcpServer server_;
    // The server owns these sockets and deletes them with itself, so plain pointers are enough.
    std::vector<QTcpSocket*> sockets_;
    QString envPath_;
    std::shared_ptr<QStringList> log_ = std::make_shared<QStringList>();
};

TEST_F(Startup, TokenChoosesTheFirstPageAboveInitWithoutCallingTheServer) {
    struct Case {
        std::optional<QString> token;
        const char* page;
    };
    // The home page case must come last: it connects to the shared socket, and the login cases
    // check that no connection has come.
    for (const Case& c : {Case{std::nullopt, "loginPage"}, Case{QString(), "loginPage"},
                          Case{QStringLiteral("3|Hw9sT0k3n"), "homePage"}}) {
        // A stored token is trusted as it is: the server is not asked, offline or not.
        SCOPED_TRACE(c.page);
        auto app = start(c.token);
        ASSERT_NE(app, nullptr);
        Navigator* nav = app->navigator();
        ASSERT_TRUE(waitUntil([&] { return nav->depth() == 2; }));
        EXPECT_EQ(routeNames(nav), QStringList({QStringLiteral("initPage"), QString::fromLatin1(c.page)}));
        EXPECT_EQ(nav->routes().first(), app->initPage());
        EXPECT_FALSE(app->initPage()->isVisible());
        settle();
        EXPECT_EQ(nav->depth(), 2);  // pushed once
        if (QString::fromLatin1(c.page) == QLatin1String("homePage")) {
            // The shell asks for the server's table list when it opens (the project list may
            // ask for its missing tables too); the stored token is trusted: no sign-in call.
            QStringList lines;
            // One line is enough for requestLines() to return, and it may belong to another
            // request, so the outer wait asks again until the expected one is there.
            ASSERT_TRUE(waitUntil([&] {
                lines = requestLines(1);
                return lines.contains(QStringLiteral("POST /sincronizar/lista_tablas HTTP/1.1"));
            })) << lines.join(" | ").toStdString();
            for (const QString& line : lines) EXPECT_FALSE(line.contains(QStringLiteral("sign_in")));
        } else {
            EXPECT_FALSE(server_.hasPendingConnections());
            EXPECT_FALSE(server_.waitForNewConnection(0));
            EXPECT_EQ(store_->reads(), 1);
        }
    }
}

// The inner block ends the frame's life, so the worker's stop can be checked afterwards; the log
// remains because the fixture shares it.
TEST_F(Startup, StartSequenceOrderDatabaseAndWorkerStop) {
    {
        auto app = start(QStringLiteral("t"));
        ASSERT_NE(app, nullptr);
        EXPECT_TRUE(log_->isEmpty());  // nothing runs before the page is first shown
        ASSERT_TRUE(waitUntil([&] { return app->navigator()->depth() == 2; }));
        // The complete list is compared, so a step that is missing, repeated or out of order
        // fails.
        EXPECT_EQ(*log_, QStringList({"token asked", "worker after database", "ports"}));
        for (const QString& table : DBKelmaro::bookkeepingTables())
            EXPECT_TRUE(DBKelmaro().fnExiste(table)) << table.toStdString();
        const Rows codes = DBKelmaro().database()->query(QStringLiteral("SELECT id FROM cat_status_sync"));
        EXPECT_EQ(codes.size(), 6u);
        EXPECT_TRUE(app->initPage()->state()->workerStarted());
    }
    EXPECT_EQ(log_->last(), QStringLiteral("worker stopped"));  // the frame ended
}

TEST_F(Startup, FrameTitleThemeAndLocale) {
    test::ExpectedErrors expectedErrors(QStringLiteral("Navigator: the last route stays"));
    auto app = start(std::nullopt);
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->windowTitle(), QStringLiteral("Kelmaro"));
    EXPECT_EQ(app->palette().color(QPalette::Highlight), KelmaroTheme::kmGrayMedium());
    EXPECT_EQ(QLocale().name(), QStringLiteral("en_US"));
    ASSERT_TRUE(waitUntil([&] { return app->navigator()->depth() == 2; }));
    auto* login = qobject_cast<LoginPage*>(app->navigator()->top());
    ASSERT_NE(login, nullptr);
    // The sign-in frame has its own navigator and the light theme.
    EXPECT_EQ(Navigator::of(login->frameNavigator()->top()), login->frameNavigator());
    EXPECT_EQ(login->palette().color(QPalette::Window), KelmaroTheme::kmWhite());
    EXPECT_TRUE(login->font().families().contains(KelmaroTheme::fontFamily()));
    // The home shell refuses going back; Init is never removed.
    app->navigator()->replace(new HomePage);
    // maybePop() respects the page's refusal, whereas pop() in the loop below does not. The loop
    // ends when pop() returns false at the last route, which is where the expected log message
    // comes from.
    EXPECT_FALSE(app->navigator()->maybePop());
    while (app->navigator()->pop()) {
    }
    EXPECT_EQ(app->navigator()->top(), app->initPage());
}

TEST_F(Startup, MissingOrEmptyConfigurationOpensNoPage) {
    consoleLines().clear();
    // The previous handler has to be put back before the checks, or later messages would still go
    // into the list.
    const auto previous = qInstallMessageHandler(collectConsole);
    QFile::remove(envPath_);
    EXPECT_EQ(MyApp::start(envPath_), nullptr);
    QFile empty(envPath_);
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    EXPECT_EQ(MyApp::start(envPath_), nullptr);
    qInstallMessageHandler(previous);
    // An assertion, because the lines are then read by index.
    ASSERT_EQ(consoleLines().size(), 2);
    EXPECT_TRUE(consoleLines().at(0).startsWith(QStringLiteral("Kelmaro cannot start: ")));
    EXPECT_TRUE(consoleLines().at(0).contains(QStringLiteral("does not exist")));
    EXPECT_TRUE(consoleLines().at(1).contains(QStringLiteral("is empty")));
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty() ||
                std::none_of(QApplication::topLevelWidgets().begin(), QApplication::topLevelWidgets().end(),
                             [](QWidget* w) { return qobject_cast<MyApp*>(w) != nullptr; }));
}

TEST(StartupBinary, WithoutItsAssetsTheProgramExitsWithAMessage) {
    const QString built = QStringLiteral(KELMARO_TEST_ASSETS_DIR) + QStringLiteral("/../kelmaro");
    ASSERT_TRUE(QFile::exists(built));
    QTemporaryDir folder;
    // A copy in an empty folder has no assets beside it, and working directory and HOME point
    // there too, so the real ones are not found by chance.
    const QString copy = folder.path() + QStringLiteral("/kelmaro");
    ASSERT_TRUE(QFile::copy(built, copy));
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // In a build with AddressSanitizer a leak report would also give a non-zero exit code, and the
    // check below could pass for the wrong reason.
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    env.insert(QStringLiteral("HOME"), folder.path());
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(folder.path());
    program.start(copy, {});
    ASSERT_TRUE(program.waitForFinished(30000));
    // A crash must not count as the expected failure: the program has to end by itself and report
    // an error code.
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(program.exitCode(), 0);
    const QString errors = QString::fromUtf8(program.readAllStandardError());
    EXPECT_TRUE(errors.contains(QStringLiteral("Kelmaro cannot start: The configuration asset ") + folder.path() +
                                QStringLiteral("/assets/.env does not exist")))
        << errors.toStdString();
}

}  // namespace StartupCases
}  // namespace kelmaro::test
