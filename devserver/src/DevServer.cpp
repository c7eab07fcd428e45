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
