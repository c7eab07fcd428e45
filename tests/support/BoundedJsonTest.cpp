/*
 * Checks a JSON parser that refuses nesting deeper than 256 levels, with the library's own parser
 * as the measure of what it should accept. Small builders make texts of an exact depth, and one
 * helper hands them to the bounded parser. The tests try both sides of the bound, compare values,
 * order and errors with the library, and last check that the fast reader of large answers declines
 * nested input.
 */
#include "support/BoundedJson.h"
#include "support/LargeAnswer.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <string>

using namespace kelmaro;
using Json = nlohmann::ordered_json;

namespace BoundedJsonCases {

// The innermost list is empty, so the depth is exactly the count of opening brackets: 2 gives
// [[]].
std::string lists(int depth) {
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

// Each level needs a member value, so the innermost holds the number 1, which adds no level: 2
// gives {"a":{"a":1}}.
std::string objects(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "{\"a\":";
    text += "1";
    text += std::string(static_cast<size_t>(depth), '}');
    return text;
}

Json parse(const std::string& text) {
    return BoundedJson::parse(text.data(), text.data() + text.size());
}

struct DepthCase {
    const char* name;
    std::string text;
    // True asks for the library's own result, false for TooDeepError.
    bool taken;
};

TEST(BoundedJson, TakesNestingUpToTheBoundAndRefusesDeeper) {
    // Lists and objects mixed, 128 pairs: 256 levels.
    std::string mixed;
    for (int i = 0; i < 128; ++i) mixed += "{\"m\":[";
    mixed += "null";
    for (int i = 0; i < 128; ++i) mixed += "]}";
    const DepthCase cases[] = {
        {"lists256", lists(256), true},
        {"lists257", lists(257), false},
        {"objects256", objects(256), true},
        {"objects257", objects(257), false},
        {"mixed256", mixed, true},
        {"mixed257", "[" + mixed + "]", false},
        // Levels closed count no more: many deep siblings are taken.
        {"deepSiblings", "[" + lists(255) + "," + lists(255) + "," + lists(255) + "]", true},
        // Refused while it is read, before the rest (here: nothing closes) is seen.
        {"unclosed", std::string(300, '['), false},
        {"million", lists(1000000), false},
    };
    for (const DepthCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.taken) {
            EXPECT_EQ(parse(c.text), Json::parse(c.text));
        } else {
            // The type matters for the unclosed text: read to its end it would be a syntax error,
            // so TooDeepError shows that the depth stopped it first.
            EXPECT_THROW(parse(c.text), BoundedJson::TooDeepError);
        }
    }
}

TEST(BoundedJson, ReadsAsTheLibraryDoes) {
    // The name z comes twice: the later value 2 takes the place of the first, so z stays the first
    // member. The big number is the largest that 64 unsigned bits hold.
    const std::string text = R"( {"z":1,"a":[1.5,-0,"Pérez",true,null,{}],"z":2,"big":18446744073709551615} )";
    const Json bounded = parse(text);
    EXPECT_EQ(bounded, Json::parse(text));
    EXPECT_EQ(bounded.dump(), Json::parse(text).dump());  // member order and number kinds too
    EXPECT_EQ(bounded.begin().key(), "z");
    // None of these is deep, so the library's own error must come through, also for a second value
    // after a complete one.
    for (const std::string bad : {"", "{", "[1,]", "{} {}", "tru", "\"a"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(parse(bad), Json::parse_error);
    }
    try {
        parse(lists(300));
        // FAIL returns from the test without throwing, so the handler below cannot take it for the
        // expected error.
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "The answer nests deeper than 256 levels");
    }
}

// The fast reader of large answers walks only the levels of its shape: a nested answer in any of
// its places is left to the general reader (which refuses it), whatever its depth.
TEST(BoundedJson, TheLargeAnswerReaderLeavesNestedAnswersToTheGeneralReader) {
    const std::string nested = lists(100000);
    const struct {
        LargeAnswer::Shape shape;
        std::string data;
    } cases[] = {
        {LargeAnswer::Shape::tables, nested},
        {LargeAnswer::Shape::tables, R"({"tb_collar":)" + nested + "}"},
        {LargeAnswer::Shape::tables, R"({"tb_collar":[{"HoleId":)" + nested + "}]}"},
        {LargeAnswer::Shape::page, R"({"informacion":{"paginas":)" + nested + "}}"},
        {LargeAnswer::Shape::page, R"({"informacion":{},"registros":[{"Lab":)" + nested + "}]}"},
        {LargeAnswer::Shape::list, nested},
        {LargeAnswer::Shape::list, "[" + nested + "]"},
    };
    for (const auto& c : cases) {
        // The data runs to some 200,000 characters, so the trace shows only its start.
        SCOPED_TRACE(c.data.substr(0, 40));
        const std::string answer = R"({"status":true,"message":"ok","data":)" + c.data + R"(,"code":200})";
        EXPECT_FALSE(LargeAnswer::read(QByteArray::fromStdString(answer), c.shape).has_value());
        EXPECT_THROW(parse(answer), BoundedJson::TooDeepError);
    }
    // The nesting can also sit beside the data, in a member of the answer itself.
    const std::string code = R"({"status":true,"message":"ok","code":)" + nested + "}";
    EXPECT_FALSE(LargeAnswer::read(QByteArray::fromStdString(code), LargeAnswer::Shape::list).has_value());
}

}  // namespace BoundedJsonCases
