/*
 * Checks how an HTTP answer becomes a result: which character set its text is decoded with, what
 * map each kind of request yields, which thread reads the body and what a redirect turns into.
 * Most tests script an answer for a path on the fixture's local server, run a controller's task to
 * its end with settle and compare the ResultModel. Two calls stand for the two kinds of request:
 * login for the sign-in post, getCollarsForUserAndSubProject for the multipart one. The answer has
 * to be scripted before the call that meets it.
 */
#include "controllers/APIController.h"
#include "controllers/CollarController.h"
#include "controllers/UserController.h"
#include "support/ExpectedErrors.h"
#include "support/RawHttpServer.h"
#include "support/ServerHome.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QThread>
#include <memory>
#include <string_view>

namespace kelmaro {
namespace APIControllerAnswersCases {

using Json = nlohmann::ordered_json;

const char* const kSignInPath = "api/sign_in";
const char* const kCollarsPath = "sincronizar/collars_x_usuario_and_subproject";

// The message bytes go in raw, without JSON escaping, so a case can carry bytes that are not valid
// UTF-8. A quote or a backslash among them would change the JSON itself.
std::string envelope(const std::string& messageBytes) {
    return R"({"status":true,"message":")" + messageBytes + R"(","data":null,"code":200})";
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores. The same bytes can expect different texts: C3 A9 is "Ã©" in a sign-in answer that
// names ISO-8859-1, but "é" in a multipart answer with the same header.
struct CharsetCase {
    const char* name;
    bool signIn;
    const char* contentType;
    const char* messageBytes;
    const char* expected;  // the decoded message, or the start of the failure's message
    bool decodes;
};

void PrintTo(const CharsetCase& c, std::ostream* os) {
    *os << c.name;
}

class APIControllerCharsetTest : public test::ServerHome, public ::testing::WithParamInterface<CharsetCase> {};

TEST_P(APIControllerCharsetTest, DecodesByTheCharacterSetOfItsKind) {
    test::ExpectedErrors expectedErrors(QStringLiteral("The answer is not valid UTF-8 text"));
    const CharsetCase& c = GetParam();
    server().setAnswer(c.signIn ? kSignInPath : kCollarsPath, 200, envelope(c.messageBytes), c.contentType);
    // The temporary controller lives until the end of this full expression, so it outlasts the
    // task that settle runs to its end.
    const ResultModel result = settle(c.signIn ? UserController().login(QStringLiteral("geo1"), QStringLiteral("x"))
                                               : CollarController().getCollarsForUserAndSubProject(7));
    EXPECT_EQ(result.status(), c.decodes);
    if (c.decodes) {
        EXPECT_EQ(result.message(), QString::fromUtf8(c.expected));
    } else {
        EXPECT_TRUE(result.message().startsWith(QString::fromUtf8(c.expected))) << result.message().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Charsets, APIControllerCharsetTest,
    ::testing::Values(
        // Sign-in without a charset: UTF-8 when the bytes are UTF-8, else Latin-1.
        CharsetCase{"signInNoCharsetUtf8", true, "application/json", "P\xC3\xA9rez", "Pérez", true},
        CharsetCase{"signInNoCharsetLatin1", true, "application/json", "P\xE9rez", "Pérez", true},
        CharsetCase{"signInNamedLatin1", true, "application/json; charset=ISO-8859-1", "P\xC3\xA9rez", "PÃ©rez", true},
        CharsetCase{"signInNamedUtf8Quoted", true, "application/json; charset=\"UTF-8\"", "P\xC3\xA9rez", "Pérez",
                    true},
        CharsetCase{"signInNamedUtf8InvalidBytes", true, "application/json; charset=utf-8", "P\xE9rez",
                    "Exception Error: [The answer is not valid utf-8 text]", false},
        CharsetCase{"signInUnknownCharset", true, "application/json; charset=x-unknown", "P\xE9rez", "Pérez", true},
        // Every other answer is UTF-8, whatever its header says.
        CharsetCase{"multipartNamedLatin1", false, "application/json; charset=ISO-8859-1", "P\xC3\xA9rez", "Pérez",
                    true},
        CharsetCase{"multipartNoCharsetLatin1Bytes", false, "application/json", "P\xE9rez",
                    "Exception Error: [The answer is not valid UTF-8 text]", false},
        CharsetCase{"multipartTruncatedSequence", false, "application/json", "P\xE2\x82",
                    "Exception Error: [The answer is not valid UTF-8 text]", false}),
    [](const auto& info) { return std::string(info.param.name); });

class APIControllerAnswersTest : public test::ServerHome {};

TEST_F(APIControllerAnswersTest, InvalidUtf8FromTheStandInWithoutACharsetSignsInAsLatin1) {
    // The Latin-1 fallback needs the charset left out: under a header that names utf-8, a sign-in
    // answer with invalid bytes fails instead.
    server().setCharsetOmitted(true);
    server().setFailure(kSignInPath, 'j');
    const ResultModel result = settle(UserController().login(QStringLiteral("geo1"), QStringLiteral("Geo1-demo!")));
    EXPECT_TRUE(result.status());
    // Latin-1 maps each byte to the code point of the same value, so the bytes C3, FF and FE come
    // out as U+00C3, U+00FF and U+00FE.
    EXPECT_EQ(result.message(), QString::fromUtf8("Caf\u00C3 \u00FF\u00FE invalid"));
}

TEST_F(APIControllerAnswersTest, TheAnswerMapOfEachKind) {
    const APIController api;
    const QString base = QString::fromStdString(server().baseUrl());
    // httpPost is given only the base URL and reaches the sign-in path by itself, while
    // httpPostMultipart below is told its path.
    const Json signIn = QCoro::waitFor(api.httpPost(base, {},
                                                    {{QStringLiteral("username"), QStringLiteral("geo1")},
                                                     {QStringLiteral("password"), QStringLiteral("Geo1-demo!")}}));
    // The three entries are result, message and body; the size check would catch a fourth.
    ASSERT_EQ(signIn.size(), 3u);
    EXPECT_EQ(signIn.at("result"), true);
    EXPECT_EQ(signIn.at("message"), "");
    EXPECT_EQ(signIn.at("body").at("data").at("userInfo").at("last_name"), "Pérez");

    // The space before the colon and the final newline would be lost if the body were parsed and
    // written out again, so they show whether the text is passed on untouched.
    server().setAnswer(kCollarsPath, 500, "{\"message\" : \"Fallo  técnico\"}\n");
    const Json failed = QCoro::waitFor(api.httpPostMultipart(base, QString::fromLatin1(kCollarsPath),
                                                             {{QStringLiteral("Authorization"), token()}}, {}));
    // Any status but 200 and 401: the body's text exactly as received.
    EXPECT_EQ(failed, (Json{{"result", false}, {"message", "{\"message\" : \"Fallo  técnico\"}\n"}}));
}

TEST_F(APIControllerAnswersTest, TheInjectedNetworkManagerCarriesTheRequest) {
    QNetworkAccessManager manager;
    // Counts the exchanges this manager ends: it stays 0 if the request goes through another
    // manager and passes 1 if the request is repeated.
    int finished = 0;
    QObject::connect(&manager, &QNetworkAccessManager::finished, [&finished] { ++finished; });
    APIController::Settings settings;
    settings.manager = &manager;
    const ResultModel result = settle(CollarController(APIController(settings)).getCollarsForUserAndSubProject(7));
    EXPECT_TRUE(result.status());
    EXPECT_EQ(finished, 1);
    // These read a fresh Settings, not the shared defaults, which a test can replace through
    // setDefaultSettings.
    EXPECT_EQ(APIController::Settings{}.signInTimeout, std::chrono::seconds(60));
    EXPECT_EQ(APIController::Settings{}.headerTimeout, std::chrono::seconds(60));
    EXPECT_EQ(APIController::Settings{}.bodyIdleTimeout, std::chrono::seconds(60));
}

// A reader of large answers may run on a pool thread while the caller's thread serves its events:
// it gets the whole body there, and a body it declines is read by the general reader as before.
// A small answer is read at once, and a failed exchange is offered to no reader.
TEST_F(APIControllerAnswersTest, APoolReaderReadsALargeAnswerOffTheCallingThreadAndWhatItDeclinesReadsAsBefore) {
    using ReadOn = APIController::ReadOn;
    // The large body carries a note of 1,048,576 characters and the small one a note of 10, which
    // puts them on either side of the size at which a pool reader leaves the calling thread.
    const auto body = [](bool large) {
        const std::string note(large ? 1 << 20 : 10, 'x');
        return R"({"status":true,"message":"listo","data":[{"HoleId":"DH-1","note":")" + note + R"("}],"code":200})";
    };
    struct Case {
        const char* name;
        ReadOn readOn;
        bool large;
        bool takes;
        int status;
        bool onPool;
    };
    // onPool is true only where the pool is asked for, the body is large and the status is 200.
    // Each remaining row drops one of these: a small body or ReadOn::caller keeps the reader on
    // the calling thread, and status 500 means it is not called.
    const Case cases[] = {
        {"pool, taken", ReadOn::pool, true, true, 200, true},
        {"pool, declined", ReadOn::pool, true, false, 200, true},
        {"pool, small", ReadOn::pool, false, true, 200, false},
        {"caller, taken", ReadOn::caller, true, true, 200, false},
        {"pool, server error", ReadOn::pool, true, true, 500, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server().setAnswer(kCollarsPath, c.status, body(c.large));
        // Written by the reader, read once the call has ended.
        struct Seen {
            QThread* thread = nullptr;
            std::string body;
        };
        // Shared ownership keeps the record alive for every copy made of the reader, whichever
        // thread holds it.
        const auto seen = std::make_shared<Seen>();
        const bool takes = c.takes;
        APIController::BodyReader reader = [seen, takes](const char* data, std::size_t size,
                                                         std::size_t) -> std::optional<APIController::Envelope> {
            seen->thread = QThread::currentThread();
            seen->body.assign(data, size);
            // An empty optional declines the body. The message tells the two ways apart: "read"
            // comes from this reader, "listo" from the body as parsed by the general reader.
            if (!takes) return std::nullopt;
            return APIController::Envelope{true, QStringLiteral("read")};
        };
        const ResultModel result =
            settle(APIController().endpoint(QString::fromLatin1(kCollarsPath), {}, reader, c.readOn));
        if (c.status != 200) {
            // A thread still null means the reader was never called, since its first act is to
            // record one.
            EXPECT_EQ(seen->thread, nullptr);
            EXPECT_FALSE(result.status());
            continue;
        }
        ASSERT_NE(seen->thread, nullptr);
        EXPECT_EQ(seen->thread != QThread::currentThread(), c.onPool);
        EXPECT_EQ(seen->body, body(c.large));
        EXPECT_TRUE(result.status());
        EXPECT_EQ(result.message(), c.takes ? QStringLiteral("read") : QStringLiteral("listo"));
        // Only a declined body has its data checked, because the envelope this reader returns is
        // given just a status and a message.
        if (!c.takes) {
            EXPECT_EQ(result.data().at(0).at("HoleId"), "DH-1");
        }
    }
}

// A redirect is answered like any other status: it would post the form, password included, to
// wherever it points.
TEST_F(APIControllerAnswersTest, RedirectsAreNotFollowed) {
    const QByteArray body = "{\"moved\":true}";
    // The Location points at the fixture's own server, so a followed redirect would show among
    // that server's requests. Status 307 asks for the same method and body again, which is what
    // would resend the form.
    test::RawHttpServer redirecting(
        QByteArray("HTTP/1.1 307 Temporary Redirect\r\nLocation: ") + QByteArray::fromStdString(server().baseUrl()) +
        kSignInPath + "\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size()) +
        "\r\nConnection: close\r\n\r\n" + body);
    ASSERT_TRUE(redirecting.listen());
    // The controllers take their base URL from the configuration, so it has to name the
    // redirecting server before either call is made.
    loadConfig(redirecting.baseUrl());
    const ResultModel signIn = settle(UserController().login(QStringLiteral("geo1"), QStringLiteral("Geo1-demo!")));
    const ResultModel other = settle(CollarController().getCollarsForUserAndSubProject(7));
    for (const ResultModel& result : {signIn, other}) {
        EXPECT_FALSE(result.status());
        EXPECT_EQ(result.message(), QString::fromLatin1(body));
    }
    // One request for each call and none at the redirect's target: neither kind followed it or
    // tried again.
    EXPECT_EQ(redirecting.requests().size(), 2);
    EXPECT_TRUE(server().requests().empty());
}

}  // namespace
}  // namespace kelmaro
