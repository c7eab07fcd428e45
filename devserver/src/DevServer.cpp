#include "DevServer.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace kelmaro {

namespace {

nlohmann::ordered_json loadDefinitions() {
    const std::string path = std::string(KELMARO_DEVSERVER_DATA) + "/tables.json";
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    auto doc = nlohmann::ordered_json::parse(in);
    return doc.at("tablas");
}

}  // namespace

nlohmann::ordered_json DevServer::tableDefinitions() {
    // Parsed once; a copy goes out so callers may change theirs.
    static const nlohmann::ordered_json definitions = loadDefinitions();
    return definitions;
}

std::string DevServer::createText(const std::string& table) {
    for (const auto& definition : tableDefinitions())
        if (definition.at("nombre_tabla").get<std::string>() == table)
            return definition.at("create_tabla_sqllite").get<std::string>();
    return {};
}

}  // namespace kelmaro

// Interim: the HTTP side follows in the next change; until then the object only exists so
// that the table definitions above can be linked.
namespace kelmaro {
struct DevServer::Impl {
    Options options;
};
std::string DevServer::Request::header(const std::string&) const { return {}; }
std::string DevServer::Request::field(const std::string&) const { return {}; }
bool DevServer::Request::hasField(const std::string&) const { return false; }
DevServer::DevServer(Options options) : impl_(std::make_unique<Impl>(Impl{std::move(options)})) {}
DevServer::DevServer() : DevServer(Options{}) {}
DevServer::~DevServer() = default;
bool DevServer::start() { return false; }
void DevServer::stop() {}
int DevServer::port() const { return 0; }
std::string DevServer::baseUrl() const { return {}; }
void DevServer::setFailure(const std::string&, char, int, int) {}
void DevServer::clearFailures() {}
void DevServer::setDelay(const std::string&, int) {}
void DevServer::setCatalogUpdated(const std::string&, const std::string&) {}
void DevServer::addServerRow(const std::string&, const nlohmann::ordered_json&) {}
std::string DevServer::issueToken(const std::string&) { return {}; }
std::vector<DevServer::Request> DevServer::requests() const { return {}; }
void DevServer::clearRequests() {}
std::vector<nlohmann::ordered_json> DevServer::uploads() const { return {}; }
}  // namespace kelmaro
