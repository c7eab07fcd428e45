#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kelmaro {

// A stand-in for the company's server: speaks its HTTP API on 127.0.0.1, keeps its data in an
// SQLite file of its own and can be told to fail in every way the client must survive.
class DevServer {
public:
    struct Options {
        std::string dataDir;  // folder of its SQLite file; empty: a temporary folder removed on stop
        int port = 0;         // 0: an ephemeral port
        bool demoData = true; // seed from devserver/data/ on first start
    };

    // One request as received: path, headers, decoded fields (form or multipart) and raw body.
    struct Request {
        std::string path;
        std::vector<std::pair<std::string, std::string>> headers;
        std::vector<std::pair<std::string, std::string>> fields;
        std::string body;
        std::string header(const std::string& name) const;  // case-insensitive, empty when absent
        std::string field(const std::string& name) const;   // empty when absent
        bool hasField(const std::string& name) const;
    };

    explicit DevServer(Options options);
    DevServer();
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    // Binds 127.0.0.1 and serves on a thread of its own; false when it cannot bind.
    bool start();
    void stop();
    int port() const;
    std::string baseUrl() const;  // "http://127.0.0.1:<port>/"

    // Fault forms 'a' to 'k' of the contract for the next `count` calls of the path.
    // `variant` picks among a form's alternatives (e.g. for 'b': 0 {"message":..}, 1 {}).
    void setFailure(const std::string& path, char form, int count = 1, int variant = 0);
    void clearFailures();
    void setDelay(const std::string& path, int ms);
    void setCatalogUpdated(const std::string& catalog, const std::string& time);
    void addServerRow(const std::string& table, const nlohmann::ordered_json& row);
    std::string issueToken(const std::string& username);

    std::vector<Request> requests() const;
    void clearRequests();
    std::vector<nlohmann::ordered_json> uploads() const;

    // The table definitions it serves (the single source of the tables' CREATE texts):
    // [{"id","nombre_tabla","tipo_tabla_id","order_table","create_tabla_sqllite"}, ...]
    static nlohmann::ordered_json tableDefinitions();
    static std::string createText(const std::string& table);  // empty when unknown

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace kelmaro
