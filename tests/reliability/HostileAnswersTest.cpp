// Broken and hostile server answers, fed to the code that reads each kind of answer: mutations
// of the stand-in's real answers end in a value, never an exception, and leave the local
// database sound; hostile texts in HoleIds, catalog labels and table names stay data.
//
// KELMARO_MUTATIONS sets the mutations per reader (120 by default).
#include "AnswerMutator.h"
#include "AnswerParsers.h"
#include "DevServer.h"
#include "StandInAnswers.h"
#include "controllers/DBKelmaro.h"
#include "controllers/SincronizarController.h"
#include "support/ConsoleCapture.h"
#include "support/DatabaseSnapshot.h"
#include "support/DbHome.h"
#include "support/ExpectedErrors.h"
#include "support/OutsideText.h"
#include "support/ServerHome.h"

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>
#include <QDirIterator>
#include <nlohmann/json.hpp>

namespace kelmaro::test {
namespace HostileAnswersCases {

using fuzz::Parser;
using Json = nlohmann::ordered_json;

int mutationsPerReader() {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("KELMARO_MUTATIONS", &ok);
    return ok && n > 0 ? n : 120;
}

// Every file below the home folder: a hostile name must never make one.
QStringList filesBelow(const QString& folder) {
    QStringList out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) out << it.next();
    out.sort();
    return out;
}

class HostileAnswers : public ServerHome {
protected:
    void SetUp() override {
        ServerHome::SetUp();
        if (HasFatalFailure()) return;
        answers_ = fuzz::standInAnswers(server());
        ASSERT_EQ(answers_.size(), 7u);
        bench_ = std::make_unique<fuzz::ParserBench>(answers_);
        ASSERT_GT(DbHome::count(QStringLiteral("cat_status_sync")), 0);
    }
    void TearDown() override {
        bench_.reset();
        ServerHome::TearDown();
    }

    void expectSound() {
        std::string why;
        EXPECT_TRUE(bench_->databaseSound(&why)) << why;
    }

    std::map<std::string, QByteArray> answers_;
    std::unique_ptr<fuzz::ParserBench> bench_;
};

class Mutations : public HostileAnswers, public ::testing::WithParamInterface<Parser> {};

TEST_P(Mutations, EndInAValueAndLeaveTheDatabaseSound) {
    test::ExpectedErrors expectedFailures({QStringLiteral("Error: "), QStringLiteral("[json.exception."),
                                           QStringLiteral("The answer is not valid UTF-8 text")});
    // A mutated answer may fail any reader: whatever it prints is provoked.
    ExpectedErrors expectedErrors(QStringLiteral("[error]"));
    const Parser parser = GetParam();
    const QByteArray real = answers_.at(fuzz::answerPath(parser));
    // The real answer reads.
    const fuzz::Outcome first = bench_->feed(parser, real);
    ASSERT_FALSE(first.threw) << first.what;
    EXPECT_TRUE(first.status);

    fuzz::AnswerMutator mutator(20261216u + static_cast<unsigned>(parser));
    const int count = mutationsPerReader();
    for (int n = 0; n < count; ++n) {
        const QByteArray mutant = mutator.mutate(real);
        const fuzz::Outcome outcome = bench_->feed(parser, mutant);
        EXPECT_FALSE(outcome.threw) << "mutant " << n << ": " << outcome.what << "\n"
                                    << mutant.left(400).toStdString();
        std::string why;
        ASSERT_TRUE(bench_->databaseSound(&why)) << "mutant " << n << ": " << why << "\n"
                                                 << mutant.left(400).toStdString();
    }
    // And the reader still reads the real answer afterwards.
    const fuzz::Outcome last = bench_->feed(parser, real);
    EXPECT_FALSE(last.threw) << last.what;
    EXPECT_TRUE(last.status);
}

INSTANTIATE_TEST_SUITE_P(Readers, Mutations, ::testing::ValuesIn(fuzz::allParsers()),
                         [](const auto& info) { return std::string(fuzz::parserName(info.param)); });

// An answer nested 100,000 lists deep (about 200 kB), as the whole data or in place of the first
// value the reader takes from it (a column value, a member of a definition, the token): whatever
// reads it, it fails as an answer that is not JSON, and nothing is stored.
enum class Nesting { asData, asFirstValue };

struct NestedCase {
    Parser parser;
    Nesting nesting;
};

std::string nestedCaseName(const NestedCase& c) {
    return std::string(fuzz::parserName(c.parser)) + (c.nesting == Nesting::asData ? "_asData" : "_asFirstValue");
}

void PrintTo(const NestedCase& c, std::ostream* os) {
    *os << nestedCaseName(c);
}

std::vector<NestedCase> nestedCases() {
    std::vector<NestedCase> cases;
    for (Parser parser : fuzz::allParsers()) {
        cases.push_back({parser, Nesting::asData});
        cases.push_back({parser, Nesting::asFirstValue});
    }
    return cases;
}

QByteArray nestedAnswer(const QByteArray& real, Nesting nesting) {
    constexpr int kDepth = 100000;
    const std::string nested = std::string(kDepth, '[') + std::string(kDepth, ']');
    const std::string mark = "\"@nested@\"";
    Json answer = Json::parse(real.toStdString());
    Json* node = &answer["data"];
    if (nesting == Nesting::asFirstValue) {
        while (node->is_structured() && !node->empty()) node = &*node->begin();
    }
    *node = "@nested@";
    std::string text = answer.dump();
    text.replace(text.find(mark), mark.size(), nested);
    return QByteArray::fromStdString(text);
}

class NestedAnswers : public HostileAnswers, public ::testing::WithParamInterface<NestedCase> {};

TEST_P(NestedAnswers, EndInTheReadersFailureAndStoreNothing) {
    test::ExpectedErrors expectedFailures(QStringLiteral("The answer nests deeper than 256 levels"));
    const QString kTooDeep = QStringLiteral("Exception Error: [The answer nests deeper than 256 levels]");
    // The table list prints its failure; read again below, it finds its tables registered.
    ExpectedErrors expectedErrors({QStringLiteral("fnDescargarYCrearTablaLocal[error]: ") + kTooDeep,
                                   QStringLiteral("UNIQUE constraint failed: tb_sincronizacion_local_app.id")});
    const NestedCase& c = GetParam();
    const QByteArray nested = nestedAnswer(answers_.at(fuzz::answerPath(c.parser)), c.nesting);
    ASSERT_GT(nested.size(), 200000);
    const QStringList before = databaseSnapshot();
    ConsoleCapture console;
    const fuzz::Outcome outcome = bench_->feed(c.parser, nested);
    EXPECT_FALSE(outcome.threw) << outcome.what;
    // (The collar download passes over a collar the server did not give: its screen says so.)
    EXPECT_EQ(outcome.status, c.parser == Parser::collarData);
    // The readers that answer a result carry the failure's message (the others print theirs).
    if (c.parser == Parser::envelope || c.parser == Parser::signIn || c.parser == Parser::uploadAnswer) {
        EXPECT_EQ(outcome.message, kTooDeep.toStdString());
    } else {
        EXPECT_TRUE(console.contains(QStringLiteral("The answer nests deeper than 256 levels"))) << console.text();
    }
    EXPECT_EQ(databaseSnapshot(), before);
    expectSound();
    // And the reader still reads the real answer afterwards.
    const fuzz::Outcome real = bench_->feed(c.parser, answers_.at(fuzz::answerPath(c.parser)));
    EXPECT_FALSE(real.threw) << real.what;
    EXPECT_TRUE(real.status);
}

INSTANTIATE_TEST_SUITE_P(Readers, NestedAnswers, ::testing::ValuesIn(nestedCases()),
                         [](const auto& info) { return nestedCaseName(info.param); });

// Texts that must be stored as they are, and never act as SQL, a path or a layout.
const std::vector<std::string>& hostileTexts() {
    static const std::vector<std::string> texts{
        "DH-'; DROP TABLE tb_collar; --",
        "DH-\" OR \"1\"=\"1",
        "../../../../tmp/kelmaro-escape",
        "DH-\x01\x1b[2J\r\n\t",
        std::string("DH-\xc2\x9b") + "31m\xc2\x85",  // C1: CSI and NEL, as UTF-8
        std::string(2 << 20, 'M'),                   // two megabytes
    };
    return texts;
}

TEST_F(HostileAnswers, HoleIdsAndCatalogLabelsAreStoredAsTheyCame) {
    const QStringList filesBefore = filesBelow(home());
    for (const std::string& text : hostileTexts()) {
        SCOPED_TRACE(text.substr(0, 40));
        // A collar whose HoleId is the text.
        Json collar = Json::parse(answers_.at("BaseData/base_data_collar").toStdString());
        collar["data"]["tb_collar"][0]["HoleId"] = text;
        collar["data"]["tb_collar"][0]["Collar_Comment"] = text;
        const fuzz::Outcome stored = bench_->feed(Parser::collarData, QByteArray::fromStdString(collar.dump()));
        EXPECT_FALSE(stored.threw) << stored.what;
        expectSound();
        // (The bench empties the collar tables after each download: the answer was read whole.)
        EXPECT_TRUE(stored.status);

        // A catalog whose labels are the text.
        Json page = Json::parse(answers_.at("sincronizar/registros_datos_tabla").toStdString());
        for (Json& row : page["data"]["registros"]) row["Lab"] = text;
        const fuzz::Outcome loaded = bench_->feed(Parser::catalogPage, QByteArray::fromStdString(page.dump()));
        EXPECT_FALSE(loaded.threw) << loaded.what;
        EXPECT_TRUE(loaded.status);
        const Rows labels = DbHome::db()->query(QStringLiteral("SELECT DISTINCT Lab FROM cat_lab"));
        ASSERT_EQ(labels.size(), 1u);
        EXPECT_EQ(labels.front().valueAt(0).toString().toStdString(), text);
        // Shown, a label of megabytes is cut.
        EXPECT_LE(OutsideText::shown(labels.front().valueAt(0).toString()).size(), 1001);
        expectSound();
    }
    QStringList filesAfter = filesBelow(home());
    EXPECT_EQ(filesAfter, filesBefore);
}

// The first control character (C0, DEL or C1) of the line, or nothing.
std::optional<char16_t> controlIn(const QString& line) {
    for (QChar c : line) {
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() <= 0x9f)) return c.unicode();
    }
    return std::nullopt;
}

TEST_F(HostileAnswers, HostileTableNamesAreRefusedAndDropNothing) {
    ConsoleCapture console;
    ExpectedErrors expectedErrors({QStringLiteral("fnCrearTabla[error]: refused"),
                                   QStringLiteral("fnDescargaDatos[error]"),
                                   QStringLiteral("fnDescargarYCrearTablaLocal[error]")});
    const QStringList tablesBefore = DbHome::tableNames();
    // The mirroring runs here over tables already mirrored and registered: each registration it
    // tries again is refused (the id is there) with its table's transaction, and none is lost.
    const Rows registryBefore = DbHome::rows(QStringLiteral("tb_sincronizacion_local_app"));
    ASSERT_FALSE(registryBefore.empty());
    for (const std::string& text : hostileTexts()) {
        SCOPED_TRACE(text.substr(0, 40));
        // As a member of the collar data, which names the table its rows go to.
        Json collar = Json::parse(answers_.at("BaseData/base_data_collar").toStdString());
        collar["data"]["tb_lithology" + text] = collar["data"]["tb_lithology"];
        collar["data"][text] = Json::array({Json::object({{"Id", 1}})});
        const fuzz::Outcome download = bench_->feed(Parser::collarData, QByteArray::fromStdString(collar.dump()));
        EXPECT_FALSE(download.threw) << download.what;
        // As a table the server defines.
        Json list = Json::parse(answers_.at("sincronizar/lista_tablas").toStdString());
        Json definition = list["data"]["tablas"][0];
        definition["nombre_tabla"] = text;
        definition["create_tabla_sqllite"] = "CREATE TABLE IF NOT EXISTS \"" + text + "\" (Id INTEGER); DROP TABLE tb_collar";
        list["data"]["tablas"].push_back(definition);
        const fuzz::Outcome mirrored = bench_->feed(Parser::tableList, QByteArray::fromStdString(list.dump()));
        EXPECT_FALSE(mirrored.threw) << mirrored.what;
        expectSound();
        EXPECT_EQ(DbHome::tableNames(), tablesBefore);
        EXPECT_EQ(DbHome::rows(QStringLiteral("tb_sincronizacion_local_app")), registryBefore);
    }
    // The names and CREATE texts were printed, each control character escaped.
    EXPECT_TRUE(console.contains(QStringLiteral("DH-\\x01\\x1b[2J\\x0d\\x0a\\x09"))) << console.text().toStdString();
    EXPECT_TRUE(console.contains(QStringLiteral("DH-\\x9b31m\\x85"))) << console.text().toStdString();
    for (const QString& line : console.lines()) {
        EXPECT_EQ(controlIn(line), std::nullopt) << line.left(300).toStdString();
    }
}

// The stand-in's own answers, through the real client (the readers above are fed from a canned
// network).
class ServerTexts : public ServerHome {};

// A server's message reaches the console as data: its escape sequences (a window title, a screen
// wipe, a C1 CSI), tabs and line breaks are printed escaped, within one line.
TEST_F(ServerTexts, AMessageWithEscapeSequencesPrintsEscaped) {
    ConsoleCapture console;
    ExpectedErrors expectedErrors(QStringLiteral("fnDescargarYCrearTablaLocal[error]"));
    server().setAnswer(
        "sincronizar/lista_tablas", 200,
        R"({"status":false,"message":"\u001b]0;owned\u0007\u001b[2Jgone\u009b31m\ttab\nnext","data":null})");
    EXPECT_EQ(QCoro::waitFor(SincronizarController().fnDescargarYCrearTablaLocal()), 0);
    EXPECT_EQ(console.lines(QStringLiteral("kelmaro.sync")),
              QStringList{QStringLiteral(
                  "fnDescargarYCrearTablaLocal[error]: \\x1b]0;owned\\x07\\x1b[2Jgone\\x9b31m\\x09tab\\x0anext.")});
}

}  // namespace
}  // namespace kelmaro::test
