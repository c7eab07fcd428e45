/*
 * Checks a fast reader of large JSON answers against the general one, which is the nlohmann parser
 * followed by JsonRow::toRow. An answer the fast reader takes has to give the same envelope,
 * names, rows and value types; one it cannot match exactly has to come back as nullopt, so that a
 * caller can fall back on the general reader. The taken texts go through both readers and
 * expectSameRows compares the rows. The tables, page and list shapes are covered in turn, the list
 * also row by row through a callback.
 */
#include "models/ResultModel.h"
#include "support/JsonRow.h"
#include "support/LargeAnswer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace kelmaro;
using Json = nlohmann::ordered_json;

namespace LargeAnswerCases {

// What the general reader makes of a download answer: the envelope, then each table's rows.
struct General {
    bool status = false;
    QString message;
    // A list of pairs and not a map, so that the order of the tables in the answer is compared as
    // well.
    std::vector<std::pair<QString, std::vector<Row>>> tables;
};

General generalTables(const std::string& text) {
    const ResultModel result = ResultModel::fromJson(Json::parse(text));
    General general{result.status(), result.message(), {}};
    for (auto it = result.data().begin(); it != result.data().end(); ++it) {
        std::vector<Row> rows;
        for (const Json& row : it.value()) rows.push_back(JsonRow::toRow(row));
        general.tables.emplace_back(QString::fromStdString(it.key()), std::move(rows));
    }
    return general;
}

// Rows equal value for value and type for type (1 and 1.0 are not the same column value).
void expectSameRows(const std::vector<Row>& fast, const std::vector<Row>& general) {
    // ASSERT leaves only this helper, not the calling test; without it the loop below could index
    // past the end of the shorter list.
    ASSERT_EQ(fast.size(), general.size());
    for (size_t r = 0; r < fast.size(); ++r) {
        // The same keys in the same order, so that position c means the same column on both sides
        // below.
        ASSERT_EQ(fast[r].keys(), general[r].keys()) << "row " << r;
        EXPECT_EQ(fast[r], general[r]) << "row " << r;
        for (int c = 0; c < fast[r].size(); ++c) {
            // Types are compared apart from the values, because numeric variants of different
            // types can compare equal, as 3 and 3.0 do.
            EXPECT_EQ(fast[r].valueAt(c).typeId(), general[r].valueAt(c).typeId())
                << "row " << r << " column " << fast[r].keyAt(c).toStdString();
        }
    }
}

std::optional<LargeAnswer> readTables(const std::string& text) {
    // The byte array is a temporary that ends with this statement, so the tests also rely on the
    // answer not pointing into a buffer that is gone.
    return LargeAnswer::read(QByteArray::fromStdString(text), LargeAnswer::Shape::tables);
}

struct Taken {
    const char* name;
    std::string text;
};

class LargeAnswerTaken : public ::testing::TestWithParam<Taken> {};

// Every answer the fast reader takes, it reads exactly as the general reader does.
TEST_P(LargeAnswerTaken, ReadsAsTheGeneralReader) {
    const std::string& text = GetParam().text;
    const std::optional<LargeAnswer> fast = readTables(text);
    // Declining would be harmless to a caller, but here it fails: these are answers the fast
    // reader is expected to take itself.
    ASSERT_TRUE(fast.has_value());
    const General general = generalTables(text);
    EXPECT_EQ(fast->status, general.status);
    EXPECT_EQ(fast->message, general.message);
    ASSERT_EQ(fast->tables.size(), general.tables.size());
    for (size_t t = 0; t < fast->tables.size(); ++t) {
        EXPECT_EQ(fast->tables[t].name, general.tables[t].first);
        expectSameRows(fast->tables[t].rows.toRows(), general.tables[t].second);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, LargeAnswerTaken,
    ::testing::Values(
        Taken{"Values",
              R"({"status":true,"message":"Collar","data":{"tb_collar":[{"id":7,"HoleId":"DH-1","Depth":120.5,)"
              R"("Note":null,"Flag":true,"Off":false,"Neg":-12,"Zero":-0,"NegZero":-0.0,"Exp":1e2,"Whole":3.0,)"
              R"("Big":18446744073709551615,"Max":9223372036854775807}]},"code":200})"},
        Taken{"Texts",
              R"({"status":true,"message":"caf\u00e9 \"q\"","data":{"t":[{"a":"l\u00ednea\n\t\\","b":"",)"
              R"("c":"\ud83d\ude00","d":"\u0000x"}]}})"},
        Taken{"OrderAndRepeats",
              R"({"code":1,"data":{" tb_a ":[{"z":1,"a":2,"z":3},{"a":1,"z":2},{}],"tb_b":[]},"status":false,)"
              R"("message":null})"},
        Taken{"NullEnvelope", R"( { "status" : null , "data" : { } } )"},
        Taken{"ColumnsChange",
              R"({"status":true,"data":{"t":[{"a":1,"b":2},{"b":3,"a":4},{"a":5},{"a":6,"b":7,"c":8}]}})"}),
    [](const ::testing::TestParamInfo<Taken>& info) { return std::string(info.param.name); });

struct Declined {
    const char* name;
    std::string text;
};

class LargeAnswerDeclined : public ::testing::TestWithParam<Declined> {};

// Whatever the general reader would refuse or read otherwise goes back to it whole.
TEST_P(LargeAnswerDeclined, LeavesTheAnswerToTheGeneralReader) {
    EXPECT_FALSE(readTables(GetParam().text).has_value());
}

// Some of these are broken JSON, others are valid but outside the expected shape. A repeated table
// is valid to the general reader, which keeps the last one, and 184467440737095516150 is past the
// unsigned 64-bit range, so it would become a decimal there. ControlCharacter and InvalidUtf8 use
// ordinary literals because the bytes 01 and ff must really be in the text; in the raw literal of
// BadEscape, \x stays a backslash and a letter.
INSTANTIATE_TEST_SUITE_P(
    Answers, LargeAnswerDeclined,
    ::testing::Values(
        Declined{"SyntaxError", R"({"status":true,"data":{"t":[{"a":1,}]}})"},
        Declined{"Truncated", R"({"status":true,"data":{"t":[{"a":1}])"},
        Declined{"TrailingText", R"({"status":true,"data":{}} x)"},
        Declined{"TwoDocuments", R"({"status":true,"data":{}}{"status":true,"data":{}})"},
        Declined{"RepeatedTable", R"({"status":true,"data":{"t":[{"a":1}],"t":[{"a":2}]}})"},
        Declined{"RepeatedEnvelopeMember", R"({"status":true,"status":false,"data":{}})"},
        Declined{"NoData", R"({"status":true,"message":"x"})"},
        Declined{"NullData", R"({"status":true,"data":null})"},
        Declined{"DataIsList", R"({"status":true,"data":[]})"},
        Declined{"RowsNotList", R"({"status":true,"data":{"t":{"a":1}}})"},
        Declined{"RowNotObject", R"({"status":true,"data":{"t":[1]}})"},
        Declined{"ListValue", R"({"status":true,"data":{"t":[{"a":[1]}]}})"},
        Declined{"ObjectValue", R"({"status":true,"data":{"t":[{"a":{}}]}})"},
        Declined{"StatusText", R"({"status":"true","data":{}})"},
        Declined{"MessageNumber", R"({"status":true,"message":1,"data":{}})"},
        Declined{"CodeDecimal", R"({"status":true,"code":200.5,"data":{}})"},
        Declined{"OtherMember", R"({"status":true,"data":{},"extra":1})"},
        Declined{"NotAnObject", R"([{"status":true}])"},
        Declined{"BeyondWholeNumbers", R"({"status":true,"data":{"t":[{"a":184467440737095516150}]}})"},
        Declined{"BadEscape", R"({"status":true,"data":{"t":[{"a":"\x"}]}})"},
        Declined{"LoneSurrogate", R"({"status":true,"data":{"t":[{"a":"\ud83d"}]}})"},
        Declined{"ControlCharacter", "{\"status\":true,\"data\":{\"t\":[{\"a\":\"a\x01\"}]}}"},
        Declined{"InvalidUtf8", "{\"status\":true,\"data\":{\"t\":[{\"a\":\"\xff\"}]}}"},
        Declined{"Empty", ""}),
    [](const ::testing::TestParamInfo<Declined>& info) { return std::string(info.param.name); });

std::optional<LargeAnswer> readPage(const std::string& text) {
    return LargeAnswer::read(QByteArray::fromStdString(text), LargeAnswer::Shape::page);
}

TEST(LargeAnswerPage, ReadsTheInformationAndRowsAsTheGeneralReader) {
    const std::string text =
        R"({"status":true,"message":"","data":{"informacion":{"paginas":"2","registros_totales":600,"x":-1,)"
        R"("y":null,"z":1.5},"registros":[{"id":1,"campaign":"A","repetitions":0},{"id":2,"campaign":"B"}]},)"
        R"("code":200})";
    const std::optional<LargeAnswer> fast = readPage(text);
    ASSERT_TRUE(fast.has_value());
    const Json general = Json::parse(text)["data"];
    EXPECT_TRUE(fast->status);
    EXPECT_EQ(fast->info, general["informacion"]);
    // The dumps are compared too, because Json equality takes 600 and 600.0 for the same number
    // while their dumps differ.
    EXPECT_EQ(fast->info.dump(), general["informacion"].dump());
    std::vector<Row> rows;
    for (const Json& row : general["registros"]) rows.push_back(JsonRow::toRow(row));
    expectSameRows(fast->rows, rows);
    EXPECT_TRUE(fast->tables.empty());
}

TEST(LargeAnswerPage, LeavesOtherPagesToTheGeneralReader) {
    // Each text breaks one rule of the page shape: both members present, once each and with
    // nothing beside them, and the information an object of plain values without repeated names.
    for (const std::string text : {
             R"({"status":true,"data":{"registros":[]}})",
             R"({"status":true,"data":{"informacion":{}}})",
             R"({"status":true,"data":{"informacion":{},"registros":[],"otro":1}})",
             R"({"status":true,"data":{"informacion":{"paginas":[1]},"registros":[]}})",
             R"({"status":true,"data":{"informacion":{"a":1,"a":2},"registros":[]}})",
             R"({"status":true,"data":{"informacion":[],"registros":[]}})",
             R"({"status":true,"data":{"informacion":{},"registros":[],"registros":[]}})",
         }) {
        EXPECT_FALSE(readPage(text).has_value()) << text;
    }
}

TEST(LargeAnswer, RefusesABufferWithoutRoomForThePadding) {
    const QByteArray text = R"({"status":true,"data":{}})";
    // The size is passed as the capacity too, which leaves no room for padding. The next line
    // reads the same text successfully, so the refusal comes from the buffer and not from the
    // JSON.
    EXPECT_FALSE(LargeAnswer::read(text.constData(), text.size(), text.size(), LargeAnswer::Shape::tables));
    EXPECT_TRUE(LargeAnswer::read(text, LargeAnswer::Shape::tables).has_value());
}

// A list read row by row hands over each row as it reads it, the same rows as the list kept
// whole and as the general reader's: texts that repeat down a column (beyond those the reader
// keeps at hand), texts in other places and a repeated member included.
TEST(LargeAnswerList, HandsOverEachRowAsTheGeneralReaderReadsIt) {
    Json data = Json::array();
    for (int i = 0; i < 60; ++i) {
        Json row = Json::object();
        row["id"] = std::to_string(1000 + i);
        row["same"] = "Project North";
        // 23 different texts in turn, so rows 0, 23 and 46 share "Geologist 0" with many others in
        // between.
        row["cycle"] = "Geologist " + std::to_string(i % 23);
        // Only every fifth row has this member, and its texts also occur in other columns: row 10
        // gets "Geologist 3", row 5 "Project North".
        if (i % 5 == 0) row["late"] = i % 2 == 0 ? "Geologist 3" : "Project North";
        row["number"] = i;
        data.push_back(row);
    }
    const std::string listed = Json{{"status", true}, {"message", "ok"}, {"data", data}}.dump();
    std::string text = listed;
    // Edited in the text, since a Json object cannot hold a name twice. The first match lies in
    // row 0, whose cycle then reads "Twice" instead of "Geologist 0".
    text.insert(text.find("\"number\":0"), R"("cycle":"Twice",)");  // a later member replaces it
    std::vector<Row> general;
    // Kept in a variable, because a loop straight over parse(text)["data"] would refer into a
    // temporary already destroyed.
    const Json parsed = Json::parse(text);
    for (const Json& row : parsed["data"]) general.push_back(JsonRow::toRow(row));
    const auto padded = [](const std::string& from) {
        QByteArray bytes;
        // Reserved before the append, so that the capacity handed to readList covers the text and
        // the padding after it.
        bytes.reserve(static_cast<qsizetype>(from.size() + LargeAnswer::padding()));
        bytes.append(from.data(), static_cast<qsizetype>(from.size()));
        return bytes;
    };
    const QByteArray bytes = padded(text);
    std::vector<Row> handed;
    const std::optional<LargeAnswer> read = LargeAnswer::readList(bytes.constData(), static_cast<size_t>(bytes.size()),
                                                                  static_cast<size_t>(bytes.capacity()),
                                                                  [&](Row&& row) { handed.push_back(std::move(row)); });
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(read->status);
    EXPECT_EQ(read->message, "ok");
    EXPECT_TRUE(read->rows.empty()) << "handed over, not kept";
    expectSameRows(handed, general);
    const std::optional<LargeAnswer> whole = LargeAnswer::read(bytes, LargeAnswer::Shape::list);
    ASSERT_TRUE(whole.has_value());
    expectSameRows(whole->rows, general);

    // Rows may have been handed over before the answer turns out to be one to decline.
    const QByteArray declined = padded(R"({"status":true,"data":[{"id":"1"},{"id":"2"},{"id":[3]}]})");
    handed.clear();
    EXPECT_FALSE(LargeAnswer::readList(declined.constData(), static_cast<size_t>(declined.size()),
                                       static_cast<size_t>(declined.capacity()),
                                       [&](Row&& row) { handed.push_back(std::move(row)); }));
    // The third row holds a list and makes the whole answer declined, after two rows went out. A
    // caller therefore has to discard what it was handed when the result is nullopt.
    EXPECT_EQ(handed.size(), 2u);
}

}  // namespace
