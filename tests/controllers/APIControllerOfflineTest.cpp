/*
 * Checks the calls that end before any server answers: a URL without a host, an unsupported
 * scheme, a port nobody listens on, a malformed header value and a configuration that is not
 * loaded. The first four come back as ordinary failed results whose text tells a General Error
 * from a Socket Error, while the last one throws out of the task. No server fixture is needed, so
 * the tasks are run directly with QCoro::waitFor.
 */
#include "controllers/APIController.h"
#include "controllers/SincronizarController.h"
#include "controllers/UserController.h"
#include "support/ConfigAsset.h"
#include "support/MemoryTokenStore.h"
#include "support/TempHome.h"

#include <qcoro/qcorotask.h>
#include <QRegularExpression>
#include <QTcpServer>

namespace kelmaro {
namespace APIControllerOfflineCases {

using Json = nlohmann::ordered_json;

// Failures that need no server: the request cannot be made, or nothing listens.
class APIControllerOfflineTest : public test::TempHome {
protected:
    // Port 0 lets the system pick a free port, which is then released so that connecting to it is
    // refused. The result is empty if the probe cannot listen.
    static QString closedPortUrl() {
        QTcpServer probe;
        if (!probe.listen(QHostAddress::LocalHost, 0)) return {};
        // Has to be read before close, since a QTcpServer that is not listening reports port 0.
        const quint16 port = probe.serverPort();
        probe.close();
        return QStringLiteral("http://127.0.0.1:%1/").arg(port);
    }
};

TEST_F(APIControllerOfflineTest, AUrlWithoutAHostIsAGeneralErrorOnBothKinds) {
    auto tokens = test::MemoryTokenStore::install(QStringLiteral("t"));
    // MultilineOption lets ^ and $ match at each line, so only the URL_BASE line is emptied and
    // the other settings stay.
    loadConfigText(
        configText().replace(QRegularExpression(QStringLiteral("^URL_BASE=.*$"), QRegularExpression::MultilineOption),
                             QStringLiteral("URL_BASE=")));
    const ResultModel signIn = QCoro::waitFor(UserController().login(QStringLiteral("geo1"), QStringLiteral("pw")));
    EXPECT_FALSE(signIn.status());
    EXPECT_EQ(signIn.message(), QStringLiteral("General Error: [No host specified in URI api/sign_in]"));

    const ResultModel list = QCoro::waitFor(SincronizarController().listaTablas());
    EXPECT_FALSE(list.status());
    EXPECT_EQ(list.message(), QStringLiteral("General Error: [No host specified in URI sincronizar/lista_tablas]"));
    EXPECT_EQ(list.data(), Json(""));  // a failure of the exchange, not an exception
}

TEST_F(APIControllerOfflineTest, AnUnsupportedSchemeIsAGeneralError) {
    const Json answer = QCoro::waitFor(
        APIController().httpPostMultipart(QStringLiteral("ftp://127.0.0.1/"), QStringLiteral("x"), {}, {}));
    // Comparing the whole map also shows that a failed call has no "body" entry.
    EXPECT_EQ(answer, (Json{{"result", false},
                            {"message", "General Error: [Unsupported scheme 'ftp' in URI ftp://127.0.0.1/x]"}}));
}

TEST_F(APIControllerOfflineTest, NothingListeningIsASocketErrorWithoutBracket) {
    const QString url = closedPortUrl();
    // An empty URL would fail for its missing host and never reach the socket.
    ASSERT_FALSE(url.isEmpty());
    const APIController api;
    for (const Json& answer :
         {QCoro::waitFor(api.httpPost(url, {}, {{QStringLiteral("username"), QStringLiteral("u")}})),
          QCoro::waitFor(api.httpPostMultipart(url, QStringLiteral("sincronizar/lista_tablas"), {}, {}))}) {
        EXPECT_EQ(answer.at("result"), false);
        const std::string message = answer.at("message").get<std::string>();
        EXPECT_EQ(message.rfind("Socket Error: ", 0), 0u) << message;
        EXPECT_NE(message.rfind("Socket Error: [", 0), 0u) << message;
        EXPECT_FALSE(answer.contains("body"));
    }
}

TEST_F(APIControllerOfflineTest, AHeaderValueWithALineBreakIsRefusedWithoutShowingIt) {
    // The port is closed, so a request that got as far as connecting would end in a Socket Error;
    // the General Error shows that the header is refused first.
    const Json answer = QCoro::waitFor(
        APIController().httpPostMultipart(closedPortUrl(), QStringLiteral("x"),
                                          {{QStringLiteral("Authorization"), QStringLiteral("abc\r\nX-Evil: 1")}}, {}));
    const std::string message = answer.at("message").get<std::string>();
    EXPECT_EQ(message, "General Error: [The value of the header \"Authorization\" is not one line]");
}

// QCoro 0.8's waitFor never returns from a task that throws, so the throw is caught in here.
QCoro::Task<bool> throwsConfigNotLoaded(QCoro::Task<ResultModel> task) {
    try {
        // The exception kept in the task is rethrown here, inside the try. A task that ends
        // normally gives false, which fails the expectation instead of hanging the wait.
        co_await std::move(task);
    } catch (const ConfigNotLoadedError&) {
        co_return true;
    }
    co_return false;
}

TEST_F(APIControllerOfflineTest, WithoutTheConfigurationNoCallIsMade) {
    auto tokens = test::MemoryTokenStore::install();
    ConfigAsset::instance().unload();
    EXPECT_TRUE(QCoro::waitFor(throwsConfigNotLoaded(SincronizarController().listaTablas())));
    EXPECT_TRUE(
        QCoro::waitFor(throwsConfigNotLoaded(UserController().login(QStringLiteral("u"), QStringLiteral("p")))));
}

}  // namespace
}  // namespace kelmaro
