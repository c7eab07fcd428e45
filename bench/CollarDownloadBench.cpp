// Measures a collar download of 15 tables with 2,000 rows each against the server stand-in: the
// time of the whole download, and the longest time the event loop went without serving a 1 ms
// timer meanwhile (the longest stretch a screen could not answer). Run it from a release build:
//   cmake --build build/bench --target kelmaro_collar_bench && build/bench/bin/kelmaro_collar_bench
#include "DevServer.h"
#include "controllers/DatosBaseController.h"
#include "support/ConfigAsset.h"
#include "support/SqliteDb.h"
#include "support/TokenStore.h"

#include <qcoro/qcorotask.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace kelmaro;
using Json = nlohmann::ordered_json;

namespace {

constexpr int kRows = 2000;

// Holds the token in memory. Its coroutines await nothing, so reading or writing the token adds no
// wait to the measured download.
class FixedToken : public TokenStore {
public:
    explicit FixedToken(QString token) : token_(std::move(token)) {}
    QCoro::Task<QString> read() override { co_return QString(token_); }
    QCoro::Task<bool> write(QString token) override {
        token_ = token;
        co_return true;
    }
    QCoro::Task<bool> clear() override {
        token_.clear();
        co_return true;
    }

private:
    QString token_;
};

// A row with a value for every column of the table's CREATE text.
Json fullRow(const std::string& table, int i, int collarId) {
    // Captures a column's name and type where the name follows "(" or "," and the type comes
    // straight after it: "(id INTEGER, HoleId TEXT" yields id/INTEGER and HoleId/TEXT. It is
    // static so that the pattern is built once, not again for each row.
    static const QRegularExpression column(QStringLiteral("[(,]\\s*(\\w+)\\s+(INTEGER|REAL|TEXT)"));
    const QString create = QString::fromStdString(DevServer::createText(table));
    Json row = Json::object();
    auto it = column.globalMatch(create);
    while (it.hasNext()) {
        const auto m = it.next();
        const std::string name = m.captured(1).toStdString();
        const QString type = m.captured(2);
        // The one matched column that is left out of the row, so the answer carries no status_sync
        // member.
        if (name == "status_sync") continue;
        if (name == "status") {
            row[name] = 1;
        } else if (name == "id" || name == "Id") {
            // The names are tested before the types, because these columns need values that fit
            // together. Row 0 gets id 100000, the same number bigAnswer passes as collarId, so the
            // rows of the other tables point at the first collar.
            row[name] = 100000 + i;
        } else if (name == "IdCollar" || name == "Id_Collar") {
            row[name] = collarId;
        } else if (name == "HoleId") {
            // Row 0 becomes "DH-B0", the hole that download() asks for.
            row[name] = "DH-B" + std::to_string(i);
        } else if (type == QLatin1String("INTEGER")) {
            row[name] = i % 50;
        } else if (type == QLatin1String("REAL")) {
            row[name] = i * 1.5;
        } else {
            row[name] = "value " + std::to_string(i);
        }
    }
    return row;
}

// Builds the body the server gives to every run: one array of kRows rows per table, under the
// table's name in "data". All rows carry collar id 100000, the id of row 0.
std::string bigAnswer() {
    Json data = Json::object();
    for (const Json& definition : DevServer::tableDefinitions()) {
        if (definition["tipo_tabla_id"] != "2") continue;  // the 15 logging tables, the collar first
        const std::string table = definition["nombre_tabla"];
        Json rows = Json::array();
        for (int i = 0; i < kRows; ++i) rows.push_back(fullRow(table, i, 100000));
        data[table] = std::move(rows);
    }
    Json answer = {{"status", true}, {"message", "Collar"}, {"data", data}, {"code", 200}};
    return answer.dump();
}

// Results of one run, in milliseconds; lastDefinitionAtMs counts from the start of the run's
// clock. The three definition fields stay 0 when no definition message was seen.
struct Measure {
    double totalMs = 0;
    double longestGapMs = 0;
    double longestBeforeDefinitions = 0;  // reading the answer, before the first definition
    double longestAfterDefinitions = 0;   // storing it, after the last definition arrived
    double lastDefinitionAtMs = 0;
    bool stored = false;
};

// The definitions' answers are printed on kelmaro.api: their times split the run in two.
QElapsedTimer* runClock = nullptr;
// Points, like runClock, at a local of measureOnce while a run lasts and is null otherwise. A Qt
// message handler is a plain function and can't capture, so it reaches the run through these two.
std::vector<double>* definitionTimes = nullptr;

// Stands in for Qt's message handler during a run. Messages that don't match are dropped, so
// nothing logged through Qt is printed meanwhile.
void noteDefinitions(QtMsgType, const QMessageLogContext& context, const QString& message) {
    if (runClock && definitionTimes && context.category && qstrcmp(context.category, "kelmaro.api") == 0 &&
        message.contains(QLatin1String("create_tabla_sqllite"))) {
        definitionTimes->push_back(runClock->nsecsElapsed() / 1e6);
    }
}

// The controller and the map live in this coroutine's frame, so they outlast the awaited download.
QCoro::Task<bool> download() {
    const DatosBaseController controller;
    RequestMap map;
    map.set(QStringLiteral("DH-B0"), true);
    co_return co_await controller.fnDescargaDatos(map);
}

// Runs one download on a fresh database and splits its event-loop gaps around the definitions.
Measure measureOnce(DevServer& server, const std::string& body) {
    server.setAnswer("BaseData/base_data_collar", 200, body);
    // Connections are closed before the file is removed, since an open one would go on using the
    // deleted database. The file is then set up anew, so no run finds the rows of the one before.
    SqliteDb::closeAll();
    QFile::remove(DBKelmaro::databasePath());
    DBKelmaro().fnInitDataBaseLocal();

    Measure m;
    QElapsedTimer clock;
    std::vector<double> definitions;
    std::vector<std::pair<double, double>> gaps;  // (end, length)
    runClock = &clock;
    definitionTimes = &definitions;
    // Without this rule debug messages of the category may be filtered out before they reach
    // noteDefinitions.
    QLoggingCategory::setFilterRules(QStringLiteral("kelmaro.api.debug=true"));
    const QtMessageHandler previous = qInstallMessageHandler(noteDefinitions);
    qint64 last = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(1);
    // A blocked loop can't serve the timer, so the block shows as one long distance between two
    // ticks: ticks at 10 ms and 52 ms give a gap of 42 ms. As last starts at 0, the first gap
    // counts from the start of the clock.
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        const double gap = (now - last) / 1e6;
        m.longestGapMs = std::max(m.longestGapMs, gap);
        gaps.emplace_back(now / 1e6, gap);
        last = now;
    });
    clock.start();
    tick.start();
    // waitFor spins an event loop until the task ends, which is what lets the timer tick while the
    // download is suspended.
    m.stored = QCoro::waitFor(download());
    m.totalMs = clock.nsecsElapsed() / 1e6;
    tick.stop();
    // The handler is put back before the pointers are cleared and the locals they point at go out
    // of scope.
    qInstallMessageHandler(previous);
    runClock = nullptr;
    definitionTimes = nullptr;
    if (!definitions.empty()) {
        m.lastDefinitionAtMs = definitions.back();
        for (const auto& [end, length] : gaps) {
            // A gap counts here only if it ended by the first definition. One that spans that
            // moment enters longestGapMs alone.
            if (end <= definitions.front()) m.longestBeforeDefinitions = std::max(m.longestBeforeDefinitions, length);
            // end - length is where the gap began. The 1 ms of slack admits a gap whose last tick
            // came just before the definition: with the last definition at 300 ms, a gap from
            // 299.4 to 340 counts, one from 298 doesn't.
            if (end - length >= definitions.back() - 1)
                m.longestAfterDefinitions = std::max(m.longestAfterDefinitions, length);
        }
        // The store starts with the last definition and ends the run.
        m.longestAfterDefinitions =
            std::max(m.longestAfterDefinitions,
                     m.totalMs - std::max(definitions.back(), gaps.empty() ? 0.0 : gaps.back().first));
    }
    // The last stretch ends with the run, after the last tick.
    m.longestGapMs = std::max(m.longestGapMs, m.totalMs - (gaps.empty() ? 0.0 : gaps.back().first));
    return m;
}

}  // namespace

int main(int argc, char* argv[]) {
    QTemporaryDir home;
    // HOME and the test mode are set before anything asks for a path, so Qt's standard paths fall
    // inside the temporary directory, which is deleted when main returns.
    qputenv("HOME", home.path().toUtf8());
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication app(argc, argv);

    DevServer server;
    if (!server.start()) {
        std::fprintf(stderr, "the stand-in did not start\n");
        return 1;
    }
    QFile env(QStringLiteral(KELMARO_BENCH_ENV_FILE));
    if (!env.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "no configuration asset at %s\n", KELMARO_BENCH_ENV_FILE);
        return 1;
    }
    QString text = QString::fromUtf8(env.readAll());
    // MultilineOption lets ^ and $ match at each line, so only the URL_BASE line changes and the
    // other settings stay as read. The server is already running here, as its address is needed.
    text.replace(QRegularExpression(QStringLiteral("^URL_BASE=.*$"), QRegularExpression::MultilineOption),
                 QStringLiteral("URL_BASE=") + QString::fromStdString(server.baseUrl()));
    ConfigAsset::instance().loadFromText(text);
    TokenStore::setInstance(std::make_shared<FixedToken>(QString::fromStdString(server.issueToken("geo1"))));

    const std::string body = bigAnswer();
    std::printf("answer: 15 tables x %d rows, %.1f MB of JSON\n", kRows, body.size() / 1e6);
    {
        // For scale: the JSON parse alone, which the client does before any of the download's code.
        QElapsedTimer parse;
        parse.start();
        const Json parsed = Json::parse(body);
        std::printf("parsing the answer's JSON alone: %.0f ms\n", parse.nsecsElapsed() / 1e6);
    }
    std::vector<double> totals;
    std::vector<double> gaps;
    for (int run = 0; run < 5; ++run) {
        const Measure m = measureOnce(server, body);
        // COUNT(*) gives one row even for an empty table, so front() has something to read.
        const qint64 rows = DBKelmaro()
                                .database()
                                ->query(QStringLiteral("SELECT COUNT(*) FROM tb_lithology"))
                                .front()
                                .valueAt(0)
                                .toLongLong();
        std::printf(
            "run %d: stored %s (%lld lithology rows), download %.0f ms, longest event-loop gap %.0f ms "
            "(reading the answer %.0f ms, storing it %.0f ms; last definition at %.0f ms)\n",
            run + 1, m.stored ? "yes" : "NO", static_cast<long long>(rows), m.totalMs, m.longestGapMs,
            m.longestBeforeDefinitions, m.longestAfterDefinitions, m.lastDefinitionAtMs);
        totals.push_back(m.totalMs);
        gaps.push_back(m.longestGapMs);
    }
    // The two lists are sorted apart, so the medians may come from different runs. With five runs,
    // index 5 / 2 = 2 is the middle value.
    std::sort(totals.begin(), totals.end());
    std::sort(gaps.begin(), gaps.end());
    std::printf("median: download %.0f ms, longest event-loop gap %.0f ms\n", totals[totals.size() / 2],
                gaps[gaps.size() / 2]);
    TokenStore::setInstance(nullptr);
    server.stop();
    return 0;
}
