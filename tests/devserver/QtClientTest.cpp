// The stand-in against Qt's own HTTP stack, which the application uses: form and multipart
// bodies as QNetworkAccessManager writes them, keep-alive with parallel requests, and time-outs.
#include "ServerClient.h"

#include <QEventLoop>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <QUrl>

#include <chrono>

namespace kelmaro::test {
namespace QtClientCases {

// Holds copies of what the tests read from a reply, so an answer stays usable after the reply
// object is deleted. json() throws when the body is not JSON.
struct QtAnswer {
    int status = 0;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QByteArray body;
    QByteArray contentType;
    Json json() const { return Json::parse(body.toStdString()); }
};

// Turns Qt's asynchronous reply into a plain value by running a local event loop until the reply
// finishes or 20 seconds pass. It takes over the reply: the caller must not touch the pointer
// afterwards.
QtAnswer await(QNetworkReply* reply) {
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The loop is the timer's context object, so a reply that finishes early takes the pending
    // timer away with the loop.
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    // A reply that has already finished does not emit finished again, and without this check the
    // loop would sit out the full 20 seconds.
    if (!reply->isFinished()) loop.exec();
    QtAnswer a;
    // Without a status line the attribute is an invalid QVariant and toInt() gives 0, which the
    // fault tests below take as "no HTTP answer".
    a.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    a.error = reply->error();
    a.body = reply->readAll();
    a.contentType = reply->rawHeader("Content-Type");
    reply->deleteLater();
    return a;
}

// Starts the post and returns without waiting, so that several can run side by side. Each reply
// should go through await, which also frees it. A timeoutMs of 0 sets no transfer time-out on the
// request.
QNetworkReply* postMultipart(QNetworkAccessManager& nam, const QUrl& url, const QByteArray& token,
                             const FieldList& fields, int timeoutMs = 0) {
    auto* multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const auto& [name, value] : fields) {
        QHttpPart part;
        // The name is placed between the quotes without escaping, so a field name must not contain
        // a quote itself.
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"%1\"").arg(QString::fromStdString(name)));
        part.setBody(QByteArray::fromStdString(value));
        multipart->append(part);
    }
    QNetworkRequest request(url);
    request.setRawHeader("Authorization", token);
    if (timeoutMs > 0) request.setTransferTimeout(timeoutMs);
    QNetworkReply* reply = nam.post(request, multipart);
    // post() does not take ownership, and the body is read while it is being sent. As a child of
    // the reply the multipart lives exactly long enough and goes with it in await.
    multipart->setParent(reply);
    return reply;
}

// Adds Qt's network manager to the signed-in server fixture. Paths are given without a leading
// slash because they are appended directly to the base URL.
class QtClient : public ServerTest {
protected:
    QUrl url(const char* path) const { return QUrl(QString::fromStdString(server.baseUrl()) + QLatin1String(path)); }
    QNetworkAccessManager nam;
};

TEST_F(QtClient, FormSignInAndMultipartCalls) {
    const std::string password = passwords["geo2"];
    QNetworkRequest request(url("api/sign_in"));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    // The encoding turns '+' into %2B and '&' into %26; left bare, the first would be read as a
    // blank and the second would end the field.
    const QByteArray body = "username=geo2&password=" + QUrl::toPercentEncoding(QString::fromStdString(password));
    const QtAnswer signIn = await(nam.post(request, body));
    ASSERT_EQ(signIn.status, 200);
    EXPECT_EQ(signIn.contentType, "application/json; charset=utf-8");
    const Json j = signIn.json();
    ASSERT_EQ(j["status"], true) << signIn.body.toStdString();
    const QByteArray token = QByteArray::fromStdString(j["data"]["token"].get<std::string>());
    EXPECT_EQ(server.requests().back().field("password"), password);

    const QtAnswer page =
        await(postMultipart(nam, url("sincronizar/registros_datos_tabla"), token,
                            {{"nombre_tabla", "cat_lithspec"}, {"pagina", "2"}, {"registros", "500"}}));
    ASSERT_EQ(page.status, 200) << page.body.toStdString();
    // Page 2 at 500 records a page covers rows 501 to 1000 of the catalog, so it must be full.
    EXPECT_EQ(page.json()["data"]["registros"].size(), 500u);
    const auto logged = server.requests().back();
    EXPECT_EQ(logged.fields, (FieldList{{"nombre_tabla", "cat_lithspec"}, {"pagina", "2"}, {"registros", "500"}}));
    EXPECT_EQ(logged.header("Authorization"), token.toStdString());
    // rfind with start 0 yields 0 only if the text begins with the prefix. The boundary after it
    // is chosen by Qt and is left unchecked.
    EXPECT_EQ(logged.header("Content-Type").rfind("multipart/form-data; boundary=", 0), 0u);

    // A value with line breaks and non-ASCII text arrives as sent.
    const std::string text = "DH-001 \"quoted\"\r\nsecond line é";
    await(postMultipart(nam, url("BaseData/base_data_collar"), token, {{"hold_id", text}}));
    EXPECT_EQ(server.requests().back().field("hold_id"), text);

    // Six requests at once over the manager's connections.
    std::vector<QNetworkReply*> replies;
    for (int i = 0; i < 6; ++i)
        replies.push_back(postMultipart(nam, url("sincronizar/collars_x_usuario_and_subproject"), token,
                                        {{"sub_proyecto_id", "100"}}));
    // Waiting for one reply runs the event loop for all of them, so later ones may be finished
    // before their turn; await copes with that.
    for (auto* reply : replies) {
        const QtAnswer a = await(reply);
        EXPECT_EQ(a.status, 200);
        EXPECT_EQ(a.json()["data"].size(), 5u);
    }
}

TEST_F(QtClient, StalledAnswerTimesOutAndTheServerStopsAtOnce) {
    constexpr std::chrono::milliseconds kStall{60000};
    // The stall outlasts both the 300 ms transfer time-out and await's 20 seconds, so only the
    // time-out can end the request properly.
    server.setStallMs(static_cast<int>(kStall.count()));
    server.setFailure("sincronizar/lista_tablas", 'g');
    const QByteArray token = QByteArray::fromStdString(server.issueToken("geo1"));
    const QtAnswer a = await(postMultipart(nam, url("sincronizar/lista_tablas"), token, {}, 300));
    EXPECT_EQ(a.status, 0);
    // Had await merely given up after its 20 seconds, the unfinished reply would still report
    // NoError and fail here.
    EXPECT_NE(a.error, QNetworkReply::NoError);
    const auto start = std::chrono::steady_clock::now();
    server.stop();
    // The bound is 60000 / 4 = 15 seconds.
    EXPECT_LT(std::chrono::steady_clock::now() - start, kStall / 4);  // it does not wait the stall out
}

// Qt sends a request again when its connection closes before any answer, so the fault must
// outlast those attempts to reach the application as a socket error.
TEST_F(QtClient, ClosedConnectionIsASocketError) {
    // The fault is set for two requests, one for the first attempt and one for Qt's own repeat.
    server.setFailure("sincronizar/lista_tablas", 'i', 2);
    const QByteArray token = QByteArray::fromStdString(server.issueToken("geo1"));
    server.clearRequests();
    const QtAnswer a = await(postMultipart(nam, url("sincronizar/lista_tablas"), token, {}));
    EXPECT_EQ(a.status, 0);
    EXPECT_EQ(a.error, QNetworkReply::RemoteHostClosedError);
    // One post by the test shows up as two requests at the server. The log was cleared just
    // before, so nothing else is counted.
    EXPECT_EQ(server.requests().size(), 2u);
    // Both faults are used up by now, so the same manager gets a normal answer again.
    EXPECT_EQ(await(postMultipart(nam, url("sincronizar/lista_tablas"), token, {})).status, 200);
}

}  // namespace
}  // namespace kelmaro::test
