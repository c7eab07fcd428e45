#include "controllers/CollarController.h"
#include "controllers/UserController.h"
#include "support/ExpectedErrors.h"
#include "support/ServerHome.h"

#include <QElapsedTimer>

namespace kelmaro {
namespace APIControllerFaultsCases {

using Json = nlohmann::ordered_json;
using std::chrono::milliseconds;

const char* const kSignInPath = "api/sign_in";
const char* const kCollarsPath = "sincronizar/collars_x_usuario_and_subproject";

// What a call must end in: a success, an exact message, or a message with this start.
struct Expect {
    enum Kind { ok, exact, prefix } kind;
    std::string text;
};

Expect ok() {
    return {Expect::ok, {}};
}
Expect exact(std::string text) {
    return {Expect::exact, std::move(text)};
}
Expect startsWith(std::string text) {
    return {Expect::prefix, std::move(text)};
}

struct FaultCase {
    const char* name;
    char form;
    int variant;
    int count;
    Expect signIn;
    Expect multipart;
};

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

const std::string kSignInTimeout = "Timeout Error: [The sign-in exchange did not end within 1500 ms]";
const std::string kHeaderTimeout = "Timeout Error: [The server sent no answer within 1500 ms]";
const std::string kBadAnswer = "General Error: [Invalid server answer: ";
const std::string kTooDeep = "Exception Error: [The answer nests deeper than 256 levels]";
const std::string kBodyStalled = "Timeout Error: [The server sent no more of its answer within 1500 ms]";

std::vector<FaultCase> faults() {
    return {
        {"a_statusFalseDataNull", 'a', 0, 1, exact("The server could not complete the request."),
         exact("The server could not complete the request.")},
        {"a_statusFalseNoData", 'a', 1, 1, exact("The server could not complete the request."),
         exact("The server could not complete the request.")},
        {"b_401WithMessage", 'b', 0, 1, exact("Unauthenticated."), exact("Unauthenticated.")},
        {"b_401EmptyObject", 'b', 1, 1, exact(""), exact("")},
        {"b_401List", 'b', 2, 1, exact("General Error: [The 401 answer is array, not a JSON object]"),
         exact("General Error: [The 401 answer is array, not a JSON object]")},
        {"b_401NumberAsMessage", 'b', 3, 1, exact(kBadAnswer + "\"message\" is number, not a string]"),
         exact(kBadAnswer + "\"message\" is number, not a string]")},
        {"c_500Json", 'c', 0, 1, exact(R"({"message":"Server Error"})"), exact(R"({"message":"Server Error"})")},
        {"d_500Text", 'd', 0, 1, startsWith("Exception Error: ["), startsWith("Exception Error: [")},
        {"e_200Text", 'e', 0, 1, startsWith("Exception Error: ["), startsWith("Exception Error: [")},
        {"f_list", 'f', 0, 1, exact(kBadAnswer + "the answer is array, not an object]"),
         exact(kBadAnswer + "the answer is array, not an object]")},
        {"f_statusAsText", 'f', 1, 1, exact(kBadAnswer + "\"status\" is string, not a boolean]"),
         exact(kBadAnswer + "\"status\" is string, not a boolean]")},
        {"f_messageAsNumber", 'f', 2, 1, exact(kBadAnswer + "\"message\" is number, not a string]"),
         exact(kBadAnswer + "\"message\" is number, not a string]")},
        {"f_codeAsText", 'f', 3, 1, exact(kBadAnswer + "\"code\" is string, not an integer]"),
         exact(kBadAnswer + "\"code\" is string, not an integer]")},
        {"g_stall", 'g', 0, 1, exact(kSignInTimeout), exact(kHeaderTimeout)},
        // The sign-in limit covers the body; past the headers, other answers wait only for each
        // next bytes: a body trickled for longer than the limit still reads.
        {"h_slowBody", 'h', 0, 1, exact(kSignInTimeout), ok()},
        // A body that stops after its headers, or part-way, is not waited for without end.
        {"n_stalledAfterHeaders", 'n', 0, 1, exact(kSignInTimeout), exact(kBodyStalled)},
        {"n_stalledPartWay", 'n', 20, 1, exact(kSignInTimeout), exact(kBodyStalled)},
        // Nested past the bound, an answer fails as one that is not JSON; at the bound it reads.
        {"l_nested", 'l', 0, 1, exact(kTooDeep), exact(kTooDeep)},
        {"l_pastTheBound", 'l', 256, 1, exact(kTooDeep), exact(kTooDeep)},
        {"l_atTheBound", 'l', 255, 1, ok(), ok()},
        // Qt sends a request again on a connection closed before any answer: every try fails.
        {"i_closed", 'i', 0, -1, startsWith("Socket Error: "), startsWith("Socket Error: ")},
        {"j_invalidUtf8", 'j', 0, 1, exact("Exception Error: [The answer is not valid utf-8 text]"),
         exact("Exception Error: [The answer is not valid UTF-8 text]")},
        {"k_pastTheLimit", 'k', 3000, 1, exact(kSignInTimeout), exact(kHeaderTimeout)},
        {"k_withinTheLimit", 'k', 300, 1, ok(), ok()},
    };
}

enum class Kind { signIn, multipart };

class APIControllerFaultsTest : public test::ServerHome,
                                public ::testing::WithParamInterface<std::tuple<FaultCase, Kind>> {
protected:
    // The table's texts name the short limit.
    std::chrono::milliseconds clientTimeout() const override { return kTimeout; }
};

void check(const ResultModel& result, const Expect& expect) {
    const std::string message = result.message().toStdString();
    if (expect.kind == Expect::ok) {
        EXPECT_TRUE(result.status()) << message;
        return;
    }
    EXPECT_FALSE(result.status());
    if (expect.kind == Expect::exact) {
        EXPECT_EQ(message, expect.text);
    } else {
        EXPECT_EQ(message.rfind(expect.text, 0), 0u) << message;
    }
    if (expect.text.rfind("Timeout Error: [", 0) == 0 || expect.text.rfind("Exception Error: [", 0) == 0) {
        EXPECT_EQ(message.back(), ']') << message;
    }
    if (expect.text.rfind("Socket Error: ", 0) == 0) {
        EXPECT_NE(message.rfind("Socket Error: [", 0), 0u) << message;
    }
    // A failed exchange carries the empty text as data; a refused answer shape carries none.
    EXPECT_EQ(result.data(), message.rfind(kBadAnswer, 0) == 0 ? Json() : Json("")) << message;
}

TEST_P(APIControllerFaultsTest, EndsInAResultWithinTheLimit) {
    test::ExpectedErrors expectedErrors({QStringLiteral("[json.exception.parse_error"),
                                         QStringLiteral("The answer is not valid UTF-8 text"),
                                         QStringLiteral("The answer nests deeper than 256 levels")});
    const auto& [fault, kind] = GetParam();
    const bool signIn = kind == Kind::signIn;
    if (fault.form == 'h') server().setTrickle(4, 150);
    server().setFailure(signIn ? kSignInPath : kCollarsPath, fault.form, fault.count, fault.variant);

    QElapsedTimer clock;
    clock.start();
    const ResultModel result =
        settle(signIn ? UserController().login(QStringLiteral("geo1"), QStringLiteral("Geo1-demo!"))
                      : CollarController().getCollarsForUserAndSubProject(7));
    check(result, signIn ? fault.signIn : fault.multipart);
    const bool slowBodyRead = fault.form == 'h' && !signIn;
    // Bounds relative to the server's own times: the call ends long before a stalled server
    // would have answered (it stalls 90 s, the limit is kTimeout).
    constexpr milliseconds kServerStall{90000};
    EXPECT_LT(clock.elapsed(), (kServerStall / 2).count());
    if (slowBodyRead) {
        EXPECT_GT(clock.elapsed(), kTimeout.count());  // read on past the header limit
    }
    if (fault.form == 'n') {
        // A stalled body is given its limit (which Qt's coarse timers may end 5 % early).
        EXPECT_GE(clock.elapsed(), kTimeout.count() * 9 / 10);
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, APIControllerFaultsTest,
                         ::testing::Combine(::testing::ValuesIn(faults()),
                                            ::testing::Values(Kind::signIn, Kind::multipart)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == Kind::signIn ? "_signIn" : "_multipart");
                         });

// Answers past the body limit (shortened here to 1 MiB), streamed without a length or announced
// by one, for both kinds of request.
constexpr qint64 kBodyLimit = qint64{1} << 20;
const std::string kTooLarge = "Exception Error: [The answer is larger than 1 MiB]";

struct LimitCase {
    const char* name;
    enum Source { streamed, announced } source;
    qint64 size;  // streamed: the MiB after which the stand-in ends the body; announced: its bytes
    bool fits;
};

void PrintTo(const LimitCase& c, std::ostream* os) {
    *os << c.name;
}

const LimitCase kLimitCases[] = {
    // Far more than the limit offered: the client reads a little past it and stops.
    {"streamedFarPastTheLimit", LimitCase::streamed, 128, false},
    {"streamedToTheLimit", LimitCase::streamed, 1, true},
    {"announcedPastTheLimit", LimitCase::announced, kBodyLimit + 1, false},
    {"announcedAtTheLimit", LimitCase::announced, kBodyLimit, true},
};

// An envelope of exactly `size` bytes.
std::string envelopeOfSize(qint64 size) {
    const std::string head = R"({"status":true,"message":"ok","data":")";
    const std::string tail = R"(","code":200})";
    return head + std::string(static_cast<size_t>(size) - head.size() - tail.size(), 'x') + tail;
}

class APIControllerBodyLimitTest : public test::ServerHome,
                                   public ::testing::WithParamInterface<std::tuple<LimitCase, Kind>> {
protected:
    void SetUp() override {
        ServerHome::SetUp();
        if (HasFatalFailure()) return;
        APIController::Settings settings = APIController::defaultSettings();
        settings.bodyLimit = kBodyLimit;
        APIController::setDefaultSettings(settings);  // ServerHome puts the defaults back
    }
};

TEST_P(APIControllerBodyLimitTest, AnAnswerPastTheLimitFailsAndIsReadNoFurther) {
    // The multipart road prints the failure it ends in.
    test::ExpectedErrors expectedFailures(QStringLiteral("The answer is larger than "));
    const auto& [limitCase, kind] = GetParam();
    const bool signIn = kind == Kind::signIn;
    const char* path = signIn ? kSignInPath : kCollarsPath;
    if (limitCase.source == LimitCase::streamed) {
        server().setFailure(path, 'o', 1, static_cast<int>(limitCase.size));
    } else {
        server().setAnswer(path, 200, envelopeOfSize(limitCase.size));
    }
    const ResultModel result =
        settle(signIn ? UserController().login(QStringLiteral("geo1"), QStringLiteral("Geo1-demo!"))
                      : CollarController().getCollarsForUserAndSubProject(7));
    if (limitCase.fits) {
        EXPECT_TRUE(result.status()) << result.message().toStdString();
        return;
    }
    EXPECT_FALSE(result.status());
    EXPECT_EQ(result.message().toStdString(), kTooLarge);
    EXPECT_EQ(result.data(), Json(""));
    if (limitCase.source == LimitCase::streamed) {
        // What left the stand-in is at most the limit, the little Qt holds past it and what the two
        // ends' socket buffers took: nowhere near the body offered. A client that read the answer
        // to its end would have taken all 128 MiB.
        const long long sent = server().oversizeBytesSent();
        EXPECT_LT(sent, kBodyLimit + (qint64{16} << 20)) << sent;
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, APIControllerBodyLimitTest,
                         ::testing::Combine(::testing::ValuesIn(kLimitCases),
                                            ::testing::Values(Kind::signIn, Kind::multipart)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == Kind::signIn ? "_signIn" : "_multipart");
                         });

}  // namespace
}  // namespace kelmaro
