#include "support/ServerHome.h"

#include "controllers/SincronizarController.h"

#include <gtest/gtest.h>

#include <qcoro/qcoronetworkreply.h>
#include <qcoro/qcorotask.h>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace kelmaro::test {

namespace {

QCoro::Task<ResultModel> catching(QCoro::Task<ResultModel> task) {
    try {
        co_return co_await std::move(task);
    } catch (const std::exception& e) {
        ADD_FAILURE() << "a server call threw: " << e.what();
    } catch (...) {
        ADD_FAILURE() << "a server call threw";
    }
    ResultModel threw;
    threw.init(QStringLiteral("<threw>"));
    co_return threw;
}

// The stand-in's start() returns before its accept loop runs, and a stop() in that window never
// returns. A GET (which it answers 405 and does not log) tells when it is up.
QCoro::Task<> untilServing(QString url) {
    QNetworkAccessManager manager;
    std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(QUrl(url))));
    co_await reply.get();
}

}  // namespace

ResultModel ServerHome::settle(QCoro::Task<ResultModel> task) {
    return QCoro::waitFor(catching(std::move(task)));
}

void ServerHome::SetUp() {
    TempHome::SetUp();
    // Its data lives in a folder of the fixture's own (beside the home, so that nothing of it
    // shows among the client's files), and a stop and a start keep it.
    ASSERT_TRUE(serverData_.isValid());
    server_ = std::make_unique<DevServer>(DevServer::Options{serverData_.path().toStdString()});
    ASSERT_TRUE(server_->start());
    QCoro::waitFor(untilServing(QString::fromStdString(server_->baseUrl())));
    loadConfig(QString::fromStdString(server_->baseUrl()));
    token_ = QString::fromStdString(server_->issueToken("geo1"));
    ASSERT_FALSE(token_.isEmpty());
    tokens_.emplace(std::make_shared<MemoryTokenStore>());
    (*tokens_)->setToken(token_);
    savedSettings_ = APIController::defaultSettings();
    setClientTimeouts(clientTimeout());
}

void ServerHome::stopServer() {
    server_->stop();
}

void ServerHome::startServer() {
    // A stopped server forgets its port (0 asks for any): the new one binds the configured one.
    // Its log of requests and uploads starts empty.
    const int port = server_->port();
    const std::string data = server_->dataDir();
    server_->stop();
    server_ = std::make_unique<DevServer>(DevServer::Options{data, port});
    ASSERT_TRUE(server_->start()) << "port " << port << " is taken";
    QCoro::waitFor(untilServing(QString::fromStdString(server_->baseUrl())));
}

void ServerHome::setClientTimeouts(std::chrono::milliseconds limit) {
    APIController::Settings settings = APIController::defaultSettings();
    settings.signInTimeout = limit;
    settings.headerTimeout = limit;
    settings.bodyIdleTimeout = limit;
    APIController::setDefaultSettings(settings);
}

void ServerHome::TearDown() {
    APIController::setDefaultSettings(savedSettings_);
    if (server_) server_->stop();
    server_.reset();
    tokens_.reset();
    TempHome::TearDown();
}

std::vector<DevServer::Request> ServerHome::requestsTo(const std::string& path) const {
    std::vector<DevServer::Request> found;
    for (const auto& request : server_->requests()) {
        if (request.path == path) found.push_back(request);
    }
    return found;
}

void ServerHome::serveCatalogListWith(const std::vector<CatalogMemberChange>& changes) {
    using Json = nlohmann::ordered_json;
    const ResultModel list = settle(SincronizarController().listaTablasPorTipo());
    ASSERT_TRUE(list.status());
    Json data = list.data();
    for (Json& d : data["tablas"]) {
        for (const CatalogMemberChange& c : changes) {
            if (d["nombre_tabla"] != c.catalog) continue;
            if (c.value) {
                d[c.member] = *c.value;
            } else {
                d.erase(c.member);
            }
        }
    }
    server().setAnswer("sincronizar/obtener_tablas", 200,
                       Json{{"status", true}, {"message", "Tables"}, {"data", data}, {"code", 200}}.dump());
}

}  // namespace kelmaro::test
