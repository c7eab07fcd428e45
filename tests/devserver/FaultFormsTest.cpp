/*
 * Checks the faults the development server can be told to act out, and that it stops promptly
 * while they are under way. setFailure() arms a path with a form letter, a number of calls and a
 * variant whose meaning depends on the form; the following calls to that path use the count up. A
 * fault must therefore be armed before its call. ServerClient is used where the whole answer
 * matters, and rawPost() where it matters when bytes arrive or whether any do. Times come from
 * msSince() on a steady clock, so changes of the system time do not disturb them.
 */
#include "ServerClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <limits>

namespace kelmaro::test {
namespace FaultFormsCases {

using Clock = std::chrono::steady_clock;

// The result is cut to whole milliseconds: 299.9 ms reads as 299, so a check for at least 300
// needs the full time to have passed.
long long msSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// A bare HTTP exchange, to see when the status line and the last byte arrive.
struct RawExchange {
    // Both times stay at -1 when no byte arrives, which tells that apart from a byte in the first
    // millisecond, recorded as 0.
    long long firstByteMs = -1;
    long long lastByteMs = -1;
    // Status line, headers and body as they came, unparsed.
    std::string received;
};

// Posts an empty form without a token, so a path that needs sign-in normally answers 401. Because
// it asks for `Connection: close`, the end of the stream marks the end of the answer and no length
// has to be read. It returns whatever arrived by then, or by `limitMs` if the server neither
// finishes nor closes.
RawExchange rawPost(int port, const std::string& path, int limitMs) {
    RawExchange out;
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        // A failed connect gives the same empty result as a connection closed without an answer.
        return out;
    }
    const std::string request = "POST " + path +
                                " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
                                "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 0\r\n\r\n";
    ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    // The clock starts once the request is sent, so connecting is not counted.
    const auto start = Clock::now();
    char buffer[4096];
    while (msSince(start) < limitMs) {
        pollfd p{fd, POLLIN, 0};
        // Waits in slices of 20 ms, so the limit is looked at again even when nothing arrives, and
        // is overrun by about one slice at most.
        if (::poll(&p, 1, 20) <= 0) continue;
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        // Zero means the server closed the connection, a negative value an error; either way what
        // was received so far is kept.
        if (n <= 0) break;
        if (out.firstByteMs < 0) out.firstByteMs = msSince(start);
        out.lastByteMs = msSince(start);
        out.received.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return out;
}

// Walks from one lead byte to the next and checks that each is followed by as many continuation
// bytes as it announces. An empty text is valid.
bool validUtf8(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte give the number of bytes that follow: 0xC3 >> 5 is 6, so
        // one; 0xE2 >> 4 is 14, so two; 0xF0 >> 3 is 30, so three. A byte such as 0x80 fits none
        // of these and gets 99, the mark for invalid.
        size_t extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 99;
        // A sequence cut off by the end of the text is refused before its bytes are read: for a
        // lone 0xC3, 0 + 1 >= 1.
        if (extra == 99 || (extra > 0 && i + extra >= text.size())) return false;
        for (size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 2) return false;
        i += extra + 1;
    }
    return true;
}

using FaultForms = ServerTest;

// The forms that answer at once, on a multipart call and on sign-in alike.
TEST_F(FaultForms, ImmediateForms) {
    struct Case {
        char form;
        int variant;
        int status;
        std::string body;  // exact, or empty to check `isJson` only
        bool isJson;
    };
    // Forms a and f answer with HTTP 200, so the fault lies in the body alone: a reports a failure
    // inside the envelope, f has a wrong shape or a wrong type, such as "true" or "200" as texts.
    // Form b keeps the 401 and varies its body.
    const std::vector<Case> cases = {
        {'a', 0, 200,
         R"({"status":false,"message":"The server could not complete the request.","data":null,"code":500})", true},
        {'a', 1, 200, R"({"status":false,"message":"The server could not complete the request.","code":500})", true},
        {'b', 0, 401, R"({"message":"Unauthenticated."})", true},
        {'b', 1, 401, "{}", true},
        {'b', 2, 401, R"(["Unauthenticated."])", true},
        {'b', 3, 401, R"({"message":401})", true},
        {'c', 0, 500, R"({"message":"Server Error"})", true},
        {'d', 0, 500, "", false},
        {'e', 0, 200, "", false},
        {'f', 0, 200, R"([{"status":true,"message":"ok","data":null,"code":200}])", true},
        {'f', 1, 200, R"({"status":"true","message":"ok","data":null,"code":200})", true},
        {'f', 2, 200, R"({"status":true,"message":17,"data":null,"code":200})", true},
        {'f', 3, 200, R"({"status":true,"message":"ok","data":null,"code":"200"})", true},
    };
    for (const std::string path : {"/sincronizar/lista_tablas", "/api/sign_in"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(path + " form " + c.form + std::to_string(c.variant));
            // Armed for one call, so each case has used up its fault before the next is set.
            server.setFailure(path, c.form, 1, c.variant);
            // Sign-in goes through its own client method because it needs a user and password; the
            // fault replaces the answer even though these are right.
            const Answer a = path == "/api/sign_in" ? client->signIn("geo1", passwords["geo1"]) : client->call(path);
            EXPECT_EQ(a.status, c.status);
            if (!c.body.empty()) {
                EXPECT_EQ(a.body, c.body);
            }
            bool parses = true;
            try {
                const Json parsed = Json::parse(a.body);
                (void)parsed;
            } catch (const Json::exception&) {
                parses = false;
            }
            EXPECT_EQ(parses, c.isJson);
        }
    }
    // Each was for one call only.
    EXPECT_EQ(client->call("/sincronizar/lista_tablas").json()["status"], true);
}

TEST_F(FaultForms, InvalidUtf8) {
    // The path may be given without its leading slash. No count is given either, and the fault
    // lasts for one call: the second answer below is valid again.
    server.setFailure("sincronizar/obtener_tablas", 'j');
    const Answer a = client->call("/sincronizar/obtener_tablas", {{"tipo_tabla", "1"}});
    EXPECT_EQ(a.status, 200);
    // The header still promises UTF-8, so a client cannot tell from it that the bytes are broken.
    EXPECT_EQ(a.contentType, "application/json; charset=utf-8");
    EXPECT_FALSE(validUtf8(a.body));
    EXPECT_TRUE(validUtf8(client->call("/sincronizar/obtener_tablas", {{"tipo_tabla", "1"}}).body));
}

// Nine calls are logged at the end: three around the count of 2, three under -1, one to another
// path, one after the count of 0 and one after clearing.
TEST_F(FaultForms, CountsAndClearing) {
    const std::string path = "BaseData/project_and_subproject_collar";
    server.setFailure(path, 'c', 2);
    EXPECT_EQ(client->call("/" + path).status, 500);
    EXPECT_EQ(client->call("/" + path).status, 500);
    EXPECT_EQ(client->call("/" + path).status, 200);
    // A count of -1 does not run out; it holds until it is replaced or cleared.
    server.setFailure(path, 'a', -1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(client->call("/" + path).json()["status"], false);
    EXPECT_EQ(client->call("/sincronizar/lista_tablas").json()["status"], true);  // other paths untouched
    // A count of 0 withdraws the fault armed for this path.
    server.setFailure(path, 'a', 0);
    EXPECT_EQ(client->call("/" + path).json()["status"], true);
    server.setFailure(path, 'a', -1);
    server.clearFailures();
    EXPECT_EQ(client->call("/" + path).json()["status"], true);
    // Every call is logged, failed ones included.
    EXPECT_EQ(server.requests().size(), 9u);
}

TEST_F(FaultForms, ClosedWithoutAnswer) {
    server.setFailure("/BaseData/base_data_collar", 'i');
    // Sent through the underlying HTTP client, whose result is false when no answer came.
    const auto result =
        client->raw().Post("/BaseData/base_data_collar", "hold_id=DH-001", "application/x-www-form-urlencoded");
    EXPECT_FALSE(result);
    // The same fault seen on a bare socket, which shows that not even part of a status line was
    // sent before the close.
    const RawExchange raw = [&] {
        server.setFailure("/api/sign_in", 'i');
        return rawPost(server.port(), "/api/sign_in", 2000);
    }();
    EXPECT_TRUE(raw.received.empty());
    EXPECT_EQ(client->call("/BaseData/base_data_collar", {{"hold_id", "DH-001"}}).json()["status"], true);
}

TEST_F(FaultForms, DelayedAnswer) {
    // For form k the variant is the delay in milliseconds, and the answer that follows is the
    // normal one.
    server.setFailure("/sincronizar/lista_tablas", 'k', 1, 300);
    auto start = Clock::now();
    EXPECT_EQ(client->call("/sincronizar/lista_tablas").json()["status"], true);
    EXPECT_GE(msSince(start), 300);
    // Unlike an armed fault, a delay is not used up by a call: both rounds below are slowed.
    server.setDelay("sincronizar/obtener_datos_tabla", 200);
    // Starts at the largest value so that the first measured time replaces it.
    long long quickestDelayed = std::numeric_limits<long long>::max();
    for (int i = 0; i < 2; ++i) {
        start = Clock::now();
        EXPECT_EQ(client->call("/sincronizar/obtener_datos_tabla", {{"nombre_tabla", "tb_collar"}}).json()["status"],
                  true);
        const long long took = msSince(start);
        EXPECT_GE(took, 200);
        quickestDelayed = std::min(quickestDelayed, took);
    }
    // The delay is gone: the same call is quicker than either delayed one.
    server.setDelay("sincronizar/obtener_datos_tabla", 0);
    start = Clock::now();
    client->call("/sincronizar/obtener_datos_tabla", {{"nombre_tabla", "tb_collar"}});
    // Compared with the delayed calls rather than a fixed time, so a slow machine slows both
    // sides.
    EXPECT_LT(msSince(start), quickestDelayed);
}

TEST_F(FaultForms, HeadersFirstThenATrickledBody) {
    // Pieces of 4 bytes, 60 ms apart. The 30 bytes make 8 pieces with 7 waits between them, hence
    // at least 420 ms to the last byte.
    server.setTrickle(4, 60);
    server.setFailure("/sincronizar/lista_tablas", 'h');
    const RawExchange raw = rawPost(server.port(), "/sincronizar/lista_tablas", 10000);
    // Skips the four characters of the blank line that ends the headers.
    const std::string body = raw.received.substr(raw.received.find("\r\n\r\n") + 4);
    // rfind() from position 0 can only match at the very start, so this tests for a prefix.
    EXPECT_EQ(raw.received.rfind("HTTP/1.1 401", 0), 0u);
    EXPECT_EQ(Json::parse(body), Json::parse(R"({"message":"Unauthenticated."})"));
    // 30 bytes in steps of 4 every 60 ms: the status line long before the last byte.
    EXPECT_GE(raw.lastByteMs, 7 * 60);
    // A gap of 300 ms out of the expected 420 leaves room for uneven timing.
    EXPECT_LT(raw.firstByteMs, raw.lastByteMs - 300);
}

TEST_F(FaultForms, NestedAnswer) {
    // For form l the variant is the depth of nesting: 3 gives [[[]]].
    server.setFailure("/sincronizar/lista_tablas", 'l', 1, 3);
    EXPECT_EQ(client->call("/sincronizar/lista_tablas").body,
              R"({"status":true,"message":"ok","data":[[[]]],"code":200})");
    // By default 100,000 lists deep, in about 200 kB.
    server.setFailure("/api/sign_in", 'l');
    const Answer deep = client->signIn("geo1", passwords["geo1"]);
    EXPECT_EQ(deep.status, 200);
    // The brackets are counted as text; parsing such a body would put the depth on the JSON
    // parser.
    EXPECT_EQ(std::count(deep.body.begin(), deep.body.end(), '['), 100000);
    EXPECT_EQ(std::count(deep.body.begin(), deep.body.end(), ']'), 100000);
    // The unbroken run of opening and closing brackets starts at the first bracket, so nothing
    // stands between the lists.
    EXPECT_EQ(deep.body.find(std::string(100000, '[') + std::string(100000, ']')), deep.body.find('['));
    EXPECT_EQ(client->signIn("geo1", passwords["geo1"]).json()["status"], true);
}

TEST_F(FaultForms, BodyStalledAfterItsHeaders) {
    // For form n the variant is the number of body bytes sent before the stall. The header
    // announces the full 53, so the client keeps waiting for 43 more.
    server.setFailure("/sincronizar/lista_tablas", 'n', 1, 10);
    const auto start = Clock::now();
    const RawExchange raw = rawPost(server.port(), "/sincronizar/lista_tablas", 1500);
    const size_t end = raw.received.find("\r\n\r\n");
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(raw.received.rfind("HTTP/1.1 200", 0), 0u);
    EXPECT_NE(raw.received.find("Content-Length: 53"), std::string::npos) << raw.received;
    // Ten bytes of the body at once, then nothing more while the client waited.
    EXPECT_EQ(raw.received.substr(end + 4), R"({"status":)");
    // The last byte came early, yet the exchange lasted the full 1500 ms: the wait ended at the
    // limit of rawPost(), not because the server closed.
    EXPECT_LT(raw.lastByteMs, 1000);
    EXPECT_GE(msSince(start), 1500);
    // A stop does not wait the stall out.
    server.setFailure("/sincronizar/lista_tablas", 'n');
    // A short timeout makes this client give up while the server is still stalling, so the stop
    // below meets a stall in progress.
    ServerClient impatient(server.port(), 300);
    impatient.useToken(server.issueToken("geo1"));
    EXPECT_EQ(impatient.call("/sincronizar/lista_tablas").status, 0);
    const auto stopping = Clock::now();
    server.stop();
    EXPECT_LT(msSince(stopping), 15000);
}

TEST_F(FaultForms, StallBeforeTheStatusLineEndsPromptlyOnStop) {
    // For form g the variant is the length of the stall in milliseconds.
    server.setFailure("/sincronizar/lista_tablas", 'g', 1, 200);
    const RawExchange slow = rawPost(server.port(), "/sincronizar/lista_tablas", 3000);
    // Slightly under 200, because the clock of rawPost() starts after sending, when the server may
    // already be stalling.
    EXPECT_GE(slow.firstByteMs, 180);
    EXPECT_EQ(slow.received.rfind("HTTP/1.1 401", 0), 0u);  // after the stall the usual answer

    constexpr int kStallMs = 60000;
    // Sets the stall used when form g is armed without a variant, as on the next line. At 60 s it
    // is far above the 15 s allowed below, so waiting it out could not pass.
    server.setStallMs(kStallMs);
    server.setFailure("/sincronizar/lista_tablas", 'g');
    ServerClient impatient(server.port(), 300);
    impatient.useToken(server.issueToken("geo1"));
    auto start = Clock::now();
    const Answer a = impatient.call("/sincronizar/lista_tablas");
    EXPECT_EQ(a.status, 0);  // the client gave up: no status line came
    // Neither the client nor the stop waits the stall out.
    EXPECT_LT(msSince(start), kStallMs / 4);
    start = Clock::now();
    server.stop();
    EXPECT_LT(msSince(start), kStallMs / 4);
}

TEST_F(FaultForms, StopIsPromptWithIdleConnections) {
    // A second client, so that more than one connection has been used and left idle when the
    // server stops.
    ServerClient other(server.port());
    other.useToken(server.issueToken("geo1"));
    EXPECT_EQ(other.call("/sincronizar/lista_tablas").status, 200);
    EXPECT_EQ(client->call("/sincronizar/lista_tablas").status, 200);
    const auto start = Clock::now();
    server.stop();
    // The stand-in keeps idle connections 30 s: the stop does not wait for them to time out.
    constexpr long long kKeepAliveMs = 30000;
    // A quarter of the keep-alive time, 7.5 s, is generous for a slow machine and still shorter
    // than waiting for a timeout.
    EXPECT_LT(msSince(start), kKeepAliveMs / 4);
    // And it can serve again.
    ASSERT_TRUE(server.start());
    // Needs a new client with the port read again after the restart.
    ServerClient again(server.port());
    EXPECT_EQ(again.signIn("geo1", passwords["geo1"]).json()["status"], true);
}

TEST_F(FaultForms, CannedAnswers) {
    // The last argument is the number of calls that get this answer; the third call below is
    // served normally.
    server.setAnswer("/sincronizar/lista_tablas", 200, R"({"data":[1,2]})", "application/json", 2);
    EXPECT_EQ(client->call("/sincronizar/lista_tablas").body, R"({"data":[1,2]})");
    // Without a token the canned answer is still given, so it takes precedence over the token
    // check.
    EXPECT_EQ(client->callWith("/sincronizar/lista_tablas", {}, "", false).body, R"({"data":[1,2]})");
    EXPECT_EQ(client->call("/sincronizar/lista_tablas").json()["status"], true);
}

}  // namespace
}  // namespace kelmaro::test

// A stop right after the start must return: the accept loop may not have begun yet.
TEST(DevServerLifecycle, StopsRightAfterStart) {
    // Whether the stop overtakes the accept loop depends on timing, so one round could miss it;
    // each round uses a new server.
    for (int i = 0; i < 20; ++i) {
        kelmaro::DevServer server(kelmaro::DevServer::Options{"", 0, false});
        ASSERT_TRUE(server.start());
        server.stop();
    }
}
