/*
 * Runs the client's own controller calls against canned answers and reports how each ended. A
 * ParserBench puts its CannedNetwork into the default settings of APIController and prepares the
 * local database; feed() then makes the call that reads the chosen answer, while the network
 * serves the fed body for that one path and stored bodies for the others. The calls are
 * coroutines: run() drives each one on the event loop, and catching() turns an exception into an
 * Outcome. A QCoreApplication must exist before a bench is used. Local data outlives a feed, so
 * databaseSound() judges the effect of all the feeds so far.
 */
#include "AnswerParsers.h"

#include "CannedNetwork.h"
#include "controllers/APIController.h"
#include "controllers/CatalogoController.h"
#include "controllers/DBKelmaro.h"
#include "controllers/DatosBaseController.h"
#include "controllers/SincronizarController.h"
#include "controllers/UserController.h"
#include "support/RequestMap.h"
#include "support/SqliteDb.h"

#include <qcoro/qcorotask.h>
#include <nlohmann/json.hpp>

namespace kelmaro::fuzz {

namespace {

using Json = nlohmann::ordered_json;

// Served for a path without a stored answer. The 404 is only in the body; the HTTP status of the
// reply is still 200.
const QByteArray kNotFound = R"({"status":false,"message":"Table not found","data":null,"code":404})";

// Awaits the task inside the try, so exceptions from any point of the call land in the Outcome.
// The task is taken by value, which keeps it alive in this coroutine while it is suspended. A type
// other than ResultModel and bool must compare with 0 and counts as success above it: 3 is true, 0
// is false.
template <typename T>
QCoro::Task<Outcome> catching(QCoro::Task<T> task) {
    Outcome outcome;
    try {
        T value = co_await std::move(task);
        if constexpr (std::is_same_v<T, ResultModel>) {
            outcome.status = value.status();
            outcome.message = value.message().toStdString();
        } else if constexpr (std::is_same_v<T, bool>) {
            outcome.status = value;
        } else {
            outcome.status = value > 0;
        }
    } catch (const std::exception& e) {
        outcome.threw = true;
        outcome.what = e.what();
    } catch (...) {
        outcome.threw = true;
        outcome.what = "unknown";
    }
    co_return outcome;
}

// Blocks in a nested event loop until the task ends. The loop is needed because canned replies
// send their signals from a timer.
template <typename T>
Outcome run(QCoro::Task<T> task) {
    return QCoro::waitFor(catching(std::move(task)));
}

}  // namespace

const std::vector<Parser>& allParsers() {
    // Kept by hand: a Parser value left out here cannot be found by parserNamed().
    static const std::vector<Parser> all{Parser::envelope,    Parser::signIn,     Parser::tableList,
                                         Parser::catalogPage, Parser::collarData, Parser::uploadAnswer};
    return all;
}

const char* parserName(Parser parser) {
    switch (parser) {
        case Parser::envelope:
            return "envelope";
        case Parser::signIn:
            return "signIn";
        case Parser::tableList:
            return "tableList";
        case Parser::catalogPage:
            return "catalogPage";
        case Parser::collarData:
            return "collarData";
        case Parser::uploadAnswer:
            return "uploadAnswer";
    }
    return "";
}

std::optional<Parser> parserNamed(const std::string& name) {
    for (Parser parser : allParsers()) {
        if (name == parserName(parser)) return parser;
    }
    return std::nullopt;
}

// Must equal the path that the matching call in feed() requests, without the leading "/".
// Otherwise the network never serves the fed body and the call reads a stored answer.
std::string answerPath(Parser parser) {
    switch (parser) {
        case Parser::envelope:
            return "sincronizar/collars_x_usuario_and_subproject";
        case Parser::signIn:
            return "api/sign_in";
        case Parser::tableList:
            return "sincronizar/lista_tablas";
        case Parser::catalogPage:
            return "sincronizar/registros_datos_tabla";
        case Parser::collarData:
            return "BaseData/base_data_collar";
        case Parser::uploadAnswer:
            return "sincronizar/subir_datos_sincro";
    }
    return {};
}

struct ParserBench::Impl {
    std::map<std::string, QByteArray> answers;
    std::string fedPath;
    QByteArray fedBody;
    // The lambda holds `this`, so an Impl must stay at one address, which the unique_ptr in
    // ParserBench ensures. The fed path is tested first and so hides a stored answer of the same
    // path.
    CannedNetwork network{[this](const QString& path) {
        const std::string p = path.toStdString();
        if (p == fedPath) return fedBody;
        const auto it = answers.find(p);
        return it == answers.end() ? kNotFound : it->second;
    }};
    APIController::Settings saved;
    // Stays an empty array when the stored catalog answer is absent or has another shape.
    Json catalogDefinitions = Json::array();
};

ParserBench::ParserBench(std::map<std::string, QByteArray> answers) : impl_(std::make_unique<Impl>()) {
    // Must come before the download below, which reads these answers through the network.
    impl_->answers = std::move(answers);
    // Kept before the override so that the destructor can put the former defaults back.
    impl_->saved = APIController::defaultSettings();
    APIController::Settings settings = impl_->saved;
    settings.manager = &impl_->network;
    settings.token = QStringLiteral("12|canned=");
    APIController::setDefaultSettings(settings);
    DBKelmaro().fnInitDataBaseLocal();
    // Nothing has been fed yet, so this reads the stored table list. Its Outcome is dropped: a
    // failed download does not stop the constructor.
    run(SincronizarController().fnDescargarYCrearTablaLocal());
    const auto catalogs = impl_->answers.find("sincronizar/obtener_tablas");
    if (catalogs != impl_->answers.end()) {
        const Json list = Json::parse(catalogs->second.toStdString(), nullptr, false);
        // Each level is checked before it is indexed, because operator[] on a const object
        // requires the key to exist. A text that failed to parse is no object and stops at the
        // first test.
        if (list.is_object() && list.contains("data") && list["data"].is_object() && list["data"].contains("tablas")) {
            impl_->catalogDefinitions = list["data"]["tablas"];
        }
    }
}

// The defaults point at the network inside impl_, so they are restored here, before the members
// are destroyed.
ParserBench::~ParserBench() {
    APIController::setDefaultSettings(impl_->saved);
}

// The fed path and body stay set until the next feed. Only the collarData case clears local rows
// afterwards; what the other calls store remains for later feeds.
Outcome ParserBench::feed(Parser parser, const QByteArray& body) {
    impl_->fedPath = answerPath(parser);
    impl_->fedBody = body;
    Outcome outcome;
    switch (parser) {
        case Parser::envelope: {
            APIController::Fields fields{{QStringLiteral("sub_proyecto_id"), QStringLiteral("100")}};
            outcome = run(APIController().endpoint(QString::fromStdString(impl_->fedPath), std::move(fields)));
            break;
        }
        case Parser::signIn:
            outcome = run(UserController().login(QStringLiteral("geo1"), QStringLiteral("Geo1-demo!")));
            break;
        case Parser::tableList:
            outcome = run(SincronizarController().fnDescargarYCrearTablaLocal());
            break;
        case Parser::catalogPage: {
            RequestMap chosen;
            chosen.set(QStringLiteral("cat_lab"), true);
            outcome = run(CatalogoController().fnProcesarListaParaActualizar(chosen, impl_->catalogDefinitions));
            break;
        }
        case Parser::collarData: {
            RequestMap collars;
            collars.set(QStringLiteral("DH-001"), true);
            outcome = run(DatosBaseController().fnDescargaDatos(collars));
            // The next answer starts from an empty collar list again.
            auto db = DBKelmaro().database();
            const QStringList keep = DBKelmaro::bookkeepingTables();
            for (const Row& table : db->query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"))) {
                const QString name = table.valueAt(0).toString();
                // The prefix alone is not enough, since bookkeeping tables may carry it too. They
                // are compared without case, as SQLite treats table names.
                if (name.startsWith(QLatin1String("tb_")) && !keep.contains(name, Qt::CaseInsensitive)) {
                    // A table name cannot be a bound parameter, so it is quoted into the text.
                    // Only rows go; the tables stay for the next answer.
                    db->exec(QStringLiteral("DELETE FROM %1").arg(SqliteDb::quoteIdentifier(name)));
                }
            }
            break;
        }
        case Parser::uploadAnswer: {
            // The payload nests as list, collar name, list, table name, list of rows. The explicit
            // array() and object() calls matter: nlohmann would otherwise guess from the braces
            // and read a list of string-led pairs as an object.
            Json payload = Json::array({Json::object({{"DH-001", Json::array({Json::object(
                                                                     {{"tb_collar", Json::array({Json::object(
                                                                                        {{"id", 500}, {"HoleId", "DH-001"}, {"status", 1}, {"status_sync", 2}})})}})})}})});
            outcome = run(SincronizarController().subirDatosSincro(std::move(payload)));
            break;
        }
    }
    return outcome;
}

// `why` must not be null; it is written only when the answer is false.
bool ParserBench::databaseSound(std::string* why) const {
    auto db = DBKelmaro().database();
    const Rows check = db->query(QStringLiteral("PRAGMA integrity_check"));
    // SQLite reports a sound file as the single row "ok", and otherwise describes the problems it
    // found.
    if (check.size() != 1 || check.front().valueAt(0).toString() != QLatin1String("ok")) {
        *why = "the integrity check failed";
        return false;
    }
    for (const QString& table : DBKelmaro::bookkeepingTables()) {
        if (db->query(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
                      {table})
                .empty()) {
            *why = "the bookkeeping table " + table.toStdString() + " is gone";
            return false;
        }
    }
    // The 6 must follow the rows that start-up writes to this table. COUNT(*) gives a row even for
    // an empty table, so front() has one to read.
    if (db->query(QStringLiteral("SELECT COUNT(*) FROM cat_status_sync")).front().valueAt(0).toLongLong() != 6) {
        *why = "cat_status_sync lost its rows";
        return false;
    }
    return true;
}

}  // namespace kelmaro::fuzz
