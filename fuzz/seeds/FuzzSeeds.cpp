// Writes the real answers of the server stand-in as the first corpus of each fuzz target,
// <folder>/<reader>/real-answer.json, beside the stand-in's nested answer (its data a list in a
// list ... far deeper than any reader takes, within the fuzz runs' input length),
// <folder>/<reader>/nested-answer.json, and every answer the targets serve around the one they
// feed, <folder>/answers/<path with "_" for "/">.json.
//
//   kelmaro-fuzz-seeds <folder>
#include "AnswerParsers.h"
#include "DevServer.h"
#include "StandInAnswers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: kelmaro-fuzz-seeds <folder>\n", stderr);
        return 64;
    }
    kelmaro::DevServer server;
    if (!server.start()) {
        std::fputs("kelmaro-fuzz-seeds: the stand-in did not start\n", stderr);
        return 1;
    }
    const auto answers = kelmaro::fuzz::standInAnswers(server);
    // 2 bytes a level: 32,000 levels fit in the 64 kB the fuzz runs take.
    constexpr int kNestedDepth = 32000;
    for (kelmaro::fuzz::Parser parser : kelmaro::fuzz::allParsers()) {
        server.setFailure(kelmaro::fuzz::answerPath(parser), 'l', 1, kNestedDepth);
    }
    const auto nested = kelmaro::fuzz::standInAnswers(server);
    server.stop();
    if (answers.empty() || nested.empty()) {
        std::fputs("kelmaro-fuzz-seeds: the stand-in did not answer\n", stderr);
        return 1;
    }
    for (kelmaro::fuzz::Parser parser : kelmaro::fuzz::allParsers()) {
        const QString folder = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/') + QLatin1String(kelmaro::fuzz::parserName(parser));
        QDir().mkpath(folder);
        const std::string path = kelmaro::fuzz::answerPath(parser);
        for (const auto& [name, seed] :
             {std::pair{"/real-answer.json", answers.at(path)}, std::pair{"/nested-answer.json", nested.at(path)}}) {
            QFile file(folder + QLatin1String(name));
            if (!file.open(QIODevice::WriteOnly) || file.write(seed) < 0) {
                std::fprintf(stderr, "kelmaro-fuzz-seeds: cannot write %s\n", qPrintable(file.fileName()));
                return 1;
            }
        }
    }
    QDir().mkpath(QString::fromLocal8Bit(argv[1]) + QStringLiteral("/answers"));
    for (const auto& [path, body] : answers) {
        QFile file(QString::fromLocal8Bit(argv[1]) + QStringLiteral("/answers/") +
                   QString::fromStdString(path).replace(QLatin1Char('/'), QLatin1Char('_')) + QStringLiteral(".json"));
        if (!file.open(QIODevice::WriteOnly) || file.write(body) < 0) return 1;
    }
    std::printf("kelmaro-fuzz-seeds: %zu answers written to %s\n", answers.size(), argv[1]);
    return 0;
}
