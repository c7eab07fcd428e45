/*
 * Checks how ResultModel reads a JSON envelope into a status, a message and a data value. Table
 * rows go through fromJson and are compared through the three getters, so absent and null members
 * are covered next to present ones. A separate loop feeds values of the wrong type and expects
 * ServerAnswerError, and the last test reads the member order of data.
 */
#include "models/ResultModel.h"
#include "support/ServerAnswerError.h"

#include <gtest/gtest.h>

namespace kelmaro {
namespace ResultModelCases {

using Json = nlohmann::ordered_json;

TEST(ResultModelTest, DefaultIsAFailureWithEmptyTextsAndInitClearsData) {
    ResultModel result;
    EXPECT_FALSE(result.status());
    EXPECT_EQ(result.message(), QString());
    EXPECT_EQ(result.data(), Json(""));

    result.init(QStringLiteral("Error: boom"));
    EXPECT_FALSE(result.status());
    EXPECT_EQ(result.message(), QStringLiteral("Error: boom"));
    EXPECT_TRUE(result.data().is_null());  // nothing, unlike the default's empty text
}

struct EnvelopeCase {
    // Becomes the suffix of the generated test name, so it must be unique in the table and hold
    // only letters, digits or underscores.
    const char* name;
    const char* json;
    bool status;
    const char* message;
    const char* data;  // as JSON text
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EnvelopeCase; without it a failure would show the struct as raw bytes.
void PrintTo(const EnvelopeCase& c, std::ostream* os) {
    *os << c.name;
}

class ResultModelEnvelopeTest : public ::testing::TestWithParam<EnvelopeCase> {};

TEST_P(ResultModelEnvelopeTest, ReadsTheEnvelope) {
    const EnvelopeCase& c = GetParam();
    const ResultModel result = ResultModel::fromJson(Json::parse(c.json));
    EXPECT_EQ(result.status(), c.status);
    EXPECT_EQ(result.message(), QString::fromUtf8(c.message));
    // Parsing the expectation compares JSON values, not spelling, and tells the boolean false from
    // a text.
    EXPECT_EQ(result.data(), Json::parse(c.data));
}

INSTANTIATE_TEST_SUITE_P(
    Envelopes, ResultModelEnvelopeTest,
    ::testing::Values(
        EnvelopeCase{"full", R"({"status":true,"message":"ok","data":{"b":1,"a":2},"code":200})", true, "ok",
                     R"({"b":1,"a":2})"},
        EnvelopeCase{"falseWithoutData", R"({"status":false,"message":"No.","code":401})", false, "No.", R"("")"},
        EnvelopeCase{"nullData", R"({"status":false,"message":"No.","data":null})", false, "No.", R"("")"},
        EnvelopeCase{"onlyDataList", R"({"data":[1,"x"]})", false, "", R"([1,"x"])"},
        EnvelopeCase{"noCode", R"({"status":true,"message":"ok","data":"t"})", true, "ok", R"("t")"},
        EnvelopeCase{"answerMapOfAFailure", R"({"result":false,"message":"Socket Error: refused"})", false,
                     "Socket Error: refused", R"("")"},
        EnvelopeCase{"absentMessageFromA401", R"({"result":false,"message":null})", false, "", R"("")"},
        EnvelopeCase{"unicode", R"({"status":true,"message":"Pérez ✓","data":false})", true, "Pérez ✓", "false"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ResultModelTest, MembersOfAnotherTypeAreRefused) {
    // Nothing is converted: 1 is not taken for true, nor "200" for a number, and 200.5 is no valid
    // code. The first two inputs are not objects at all.
    for (const char* json : {R"([])", R"("text")", R"({"status":"true"})", R"({"status":1})", R"({"message":5})",
                             R"({"message":{"a":1}})", R"({"code":"200"})", R"({"code":200.5})"}) {
        SCOPED_TRACE(json);
        EXPECT_THROW(ResultModel::fromJson(Json::parse(json)), ServerAnswerError);
    }
}

TEST(ResultModelTest, DataKeepsMemberOrder) {
    const ResultModel result = ResultModel::fromJson(Json::parse(R"({"status":true,"data":{"z":1,"a":2,"m":3}})"));
    std::vector<std::string> keys;
    for (const auto& [key, value] : result.data().items()) keys.push_back(key);
    // A key-sorting JSON type would yield a, m, z here.
    EXPECT_EQ(keys, (std::vector<std::string>{"z", "a", "m"}));
}

}  // namespace
}  // namespace kelmaro
