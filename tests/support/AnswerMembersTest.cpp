// The one reader of server answer members: what each rule takes and what it refuses.
#include "support/AnswerMembers.h"
#include "support/ServerAnswerError.h"

#include <gtest/gtest.h>
#include <optional>

namespace kelmaro {
namespace AnswerMembersCases {

using Json = nlohmann::ordered_json;

// One member for each form the rules must tell apart. The number in "big" is 2^64 - 1, which is
// valid JSON but above the largest qint64, 9223372036854775807. "absent", used in the table below,
// is deliberately not among them.
const Json kDefinition = Json::parse(R"({
    "id": "12", "idNumber": 12, "negative": "-3", "padded": " 7 ", "big": 18446744073709551615,
    "fraction": "1.5", "word": "eighth", "float": 2.0, "empty": "", "null": null, "flag": true,
    "nombre_tabla": "tb_lithology", "list": [1, 2], "object": {"paginas": "3"}
})");

// One row of expectations: the member to read and the outcome of the three strict rules, where an
// empty optional means that ServerAnswerError must be thrown.
struct Case {
    const char* member;
    std::optional<QString> text;    // what text() answers; none: it refuses
    std::optional<qint64> whole;    // what wholeNumber() answers
    std::optional<qint64> decimal;  // what decimalText() answers
};

// The rows show where the rules part. " 7 " stays as it is when read as text but gives 7 as a
// number; 12 without quotes is a whole number but not text; 2.0 is refused by the three rules
// although its value is whole.
const Case kCases[] = {
    {"id", "12", 12, 12},
    {"idNumber", std::nullopt, 12, std::nullopt},
    {"negative", "-3", -3, -3},
    {"padded", " 7 ", 7, 7},
    {"big", std::nullopt, std::nullopt, std::nullopt},
    {"fraction", "1.5", std::nullopt, std::nullopt},
    {"word", "eighth", std::nullopt, std::nullopt},
    {"float", std::nullopt, std::nullopt, std::nullopt},
    {"empty", std::nullopt, std::nullopt, std::nullopt},
    {"null", std::nullopt, std::nullopt, std::nullopt},
    {"flag", std::nullopt, std::nullopt, std::nullopt},
    {"list", std::nullopt, std::nullopt, std::nullopt},
    {"object", std::nullopt, std::nullopt, std::nullopt},
    {"absent", std::nullopt, std::nullopt, std::nullopt},
};

// Runs one read and checks it against its expectation, either an equal value or a refusal. The
// read comes as a callable so that its exception is raised inside the try block here.
template <typename T, typename Read>
void expectRead(const std::optional<T>& expected, Read read, const char* rule) {
    SCOPED_TRACE(rule);
    if (expected) {
        EXPECT_EQ(read(), *expected);
        return;
    }
    // Only ServerAnswerError counts as a refusal. Another exception type leaves this function and
    // fails the test, and a normal return reaches the explicit failure.
    try {
        read();
        ADD_FAILURE() << "read a member that breaks the rule";
    } catch (const ServerAnswerError& e) {
        EXPECT_FALSE(std::string(e.what()).empty());
    }
}

TEST(AnswerMembers, EachMemberIsReadByOneRuleSet) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.member);
        expectRead(
            c.text, [&] { return AnswerMembers::text(kDefinition, c.member); }, "text");
        expectRead(
            c.whole, [&] { return AnswerMembers::wholeNumber(kDefinition, c.member); }, "whole number");
        expectRead(
            c.decimal, [&] { return AnswerMembers::decimalText(kDefinition, c.member); }, "decimal text");
        // The lenient reading agrees with the strict one and falls back where that refuses.
        EXPECT_EQ(AnswerMembers::wholeNumberOr(kDefinition, c.member, -99), c.whole.value_or(-99));
    }
}

TEST(AnswerMembers, ListsAndObjectsAreTheirJsonTypes) {
    EXPECT_EQ(AnswerMembers::list(kDefinition, "list").size(), 2u);
    EXPECT_EQ(AnswerMembers::objectMember(kDefinition, "object").size(), 1u);
    EXPECT_THROW(AnswerMembers::list(kDefinition, "object"), ServerAnswerError);
    EXPECT_THROW(AnswerMembers::list(kDefinition, "absent"), ServerAnswerError);
    EXPECT_THROW(AnswerMembers::objectMember(kDefinition, "list"), ServerAnswerError);
    EXPECT_THROW(AnswerMembers::objectMember(kDefinition, "null"), ServerAnswerError);
    // Comparing addresses proves that the object itself is handed back and not a copy of it.
    EXPECT_EQ(&AnswerMembers::object(kDefinition, QStringLiteral("a definition")), &kDefinition);

    // A value that is no object has no members: every rule refuses it, and says what it was.
    for (const Json& notObject : {Json::array({"id"}), Json("id"), Json(), Json(3)}) {
        // The first two values contain the text "id" without having a member of that name, which
        // shows that a matching element or string is not taken for a member.
        SCOPED_TRACE(notObject.dump());
        EXPECT_THROW(AnswerMembers::object(notObject, QStringLiteral("a definition")), ServerAnswerError);
        EXPECT_THROW(AnswerMembers::text(notObject, "id"), ServerAnswerError);
        EXPECT_THROW(AnswerMembers::wholeNumber(notObject, "id"), ServerAnswerError);
        EXPECT_THROW(AnswerMembers::list(notObject, "id"), ServerAnswerError);
        EXPECT_EQ(AnswerMembers::wholeNumberOr(notObject, "id", 5), 5);
    }
    try {
        AnswerMembers::object(Json::array(), QStringLiteral("a table definition"));
    } catch (const ServerAnswerError& e) {
        EXPECT_STREQ(e.what(), "a table definition is array, not an object");
    }
    // The message has to quote both the member's name and the text found there, so that a bad
    // answer can be traced from the log alone.
    try {
        AnswerMembers::wholeNumber(kDefinition, "word");
    } catch (const ServerAnswerError& e) {
        EXPECT_STREQ(e.what(), "\"word\" is 'eighth', not a whole number");
    }
}

}  // namespace
}  // namespace kelmaro
