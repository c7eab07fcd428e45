#pragma once

#include <QByteArray>
#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelmaro::fuzz {

// The readers of the server's answers, each reached through the controller call that reads it.
enum class Parser { envelope, signIn, tableList, catalogPage, collarData, uploadAnswer };

const std::vector<Parser>& allParsers();
const char* parserName(Parser parser);
std::optional<Parser> parserNamed(const std::string& name);
// The endpoint whose answer the parser reads (without the leading "/").
std::string answerPath(Parser parser);

// How one fed answer ended. A server call never throws: `threw` is a fault.
struct Outcome {
    bool threw = false;
    std::string what;
    bool status = false;
    std::string message;  // the result's message, for the readers that answer a result
};

// Feeds answers to the parsers in this process: a canned network in place of the server (set as
// the client's default), the configuration asset, and the local database of the home folder
// with the stand-in's tables. The real answers serve the calls around the one fed.
class ParserBench {
public:
    // `answers`: the stand-in's real answer by path; `tableList` must be among them.
    explicit ParserBench(std::map<std::string, QByteArray> answers);
    ~ParserBench();
    ParserBench(const ParserBench&) = delete;
    ParserBench& operator=(const ParserBench&) = delete;

    // Answers the parser's call with `body` and runs the code that reads it to its end.
    Outcome feed(Parser parser, const QByteArray& body);

    // Whether the local database is sound: its integrity check passes and the bookkeeping tables
    // hold what the start-up wrote.
    bool databaseSound(std::string* why) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace kelmaro::fuzz
