#pragma once

#include "DevServer.h"
#include "controllers/APIController.h"
#include "support/MemoryTokenStore.h"
#include "support/TempHome.h"

#include <QTemporaryDir>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace kelmaro::test {

// A TempHome with the server stand-in running on 127.0.0.1 (an ephemeral port), URL_BASE pointing
// at it and a token of the demo user "geo1" in an in-memory token store. Client time-outs are
// patient by default, so an answer slowed by a loaded machine (sanitizers, ctest -j) still arrives;
// a test that waits for a time-out sets the short limit with useShortTimeouts().
class ServerHome : public TempHome {
protected:
    void SetUp() override;
    void TearDown() override;

    DevServer& server() { return *server_; }
    // Stops the stand-in, as a server out of reach is to the client: its data (users, tokens,
    // uploads) stays in its folder, and startServer() serves it again on the same port,
    // the one URL_BASE names.
    void stopServer();
    void startServer();
    QString token() const { return token_; }
    MemoryTokenStore& tokens() { return **tokens_; }
    // The requests the server saw for the path (without its leading "/").
    std::vector<DevServer::Request> requestsTo(const std::string& path) const;

    // The limit of tests that wait for a time-out, and the default of the others.
    static constexpr std::chrono::milliseconds kTimeout{1500};
    static constexpr std::chrono::milliseconds kPatientTimeout{60000};
    void useShortTimeouts() { setClientTimeouts(kTimeout); }
    // The limit set before the fixture builds anything: a fixture whose screens keep their own
    // controller (the sign-in form) and waits for time-outs answers kTimeout here.
    virtual std::chrono::milliseconds clientTimeout() const { return kPatientTimeout; }
    static void setClientTimeouts(std::chrono::milliseconds limit);

    // Waits for a server call. Server calls never throw; one that does fails the test here
    // instead of hanging (QCoro 0.8's waitFor never returns from a task that throws).
    static ResultModel settle(QCoro::Task<ResultModel> task);

    // A member of one catalog's definition in the server's catalog list, set to `value` or, with
    // none, left out.
    struct CatalogMemberChange {
        const char* catalog;
        const char* member;
        std::optional<nlohmann::ordered_json> value;
    };
    // The server's catalog list with those members changed, for every later call that asks for it.
    void serveCatalogListWith(const std::vector<CatalogMemberChange>& changes);

private:
    QTemporaryDir serverData_;
    std::unique_ptr<DevServer> server_;
    std::optional<MemoryTokenStore::Installed> tokens_;
    QString token_;
    APIController::Settings savedSettings_;
};

}  // namespace kelmaro::test
