/*
 * Signs in to a running server as geo1, then posts a fixed list of multipart requests with a token
 * and collects the bodies by path. The result is all or nothing: a failed sign-in, or one call
 * without a usable body, discards what was gathered. The server must be listening before the call,
 * as its port is read at the start.
 */
#include "StandInAnswers.h"

#include "DevServer.h"

#include <httplib.h>

#include <utility>
#include <vector>

namespace kelmaro::fuzz {

namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

std::string post(httplib::Client& client, const std::string& path, const Fields& fields, const std::string& token) {
    httplib::MultipartFormDataItems items;
    // The two empty strings are the file name and content type, so each item goes out as a plain
    // form field.
    for (const auto& [name, value] : fields) items.push_back({name, value, "", ""});
    httplib::Headers headers{{"Authorization", token}};
    const auto result = client.Post(("/" + path).c_str(), headers, items);
    // A failed connection, a status other than 200 and an empty 200 body all come out as the empty
    // string, which the caller takes as failure.
    return result && result->status == 200 ? result->body : std::string();
}

}  // namespace

std::map<std::string, QByteArray> standInAnswers(DevServer& server) {
    httplib::Client client("127.0.0.1", server.port());
    client.set_read_timeout(30, 0);
    std::map<std::string, QByteArray> answers;
    std::string password;
    for (const auto& [user, pass] : DevServer::demoUsers()) {
        if (user == "geo1") password = pass;
    }
    // Percent-encoded because the body is a URL-encoded form: a password "a&b" goes out as a%26b
    // instead of ending the field at "a".
    const std::string form =
        "username=geo1&password=" + QByteArray::fromStdString(password).toPercentEncoding().toStdString();
    const auto signIn = client.Post("/api/sign_in", form, "application/x-www-form-urlencoded");
    if (!signIn || signIn->status != 200) return {};
    answers["api/sign_in"] = QByteArray::fromStdString(signIn->body);
    // The token comes straight from the server object; the sign-in body is kept only as an answer
    // and is not parsed here.
    const std::string token = server.issueToken("geo1");
    // These paths become the keys of the map. The seed writer looks its parsers' paths up with
    // at(), which throws for one that is not here.
    const std::vector<std::pair<std::string, Fields>> calls{
        {"sincronizar/lista_tablas", {}},
        {"sincronizar/obtener_tablas", {{"tipo_tabla", "1"}}},
        {"sincronizar/registros_datos_tabla", {{"nombre_tabla", "cat_lab"}, {"pagina", "1"}, {"registros", "500"}}},
        {"sincronizar/collars_x_usuario_and_subproject", {{"sub_proyecto_id", "100"}}},
        {"BaseData/base_data_collar", {{"hold_id", "DH-001"}}},
        {"sincronizar/subir_datos_sincro",
         {{"arreglo_datos_sincro", R"([{"DH-SEED":[{"tb_collar":[{"id":1,"HoleId":"DH-SEED","project":10,"subproject":100,"status":1,"status_sync":4}]}]}])"}}},
    };
    for (const auto& [path, fields] : calls) {
        const std::string body = post(client, path, fields, token);
        if (body.empty()) return {};
        answers[path] = QByteArray::fromStdString(body);
    }
    return answers;
}

}  // namespace kelmaro::fuzz
