#pragma once

// Small helpers for talking to the server stand-in the way the client does: a form post for
// sign-in, multipart posts with the token for the rest.
#include "DevServer.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kelmaro::test {

using Json = nlohmann::ordered_json;
using FieldList = std::vector<std::pair<std::string, std::string>>;

struct Answer {
    int status = 0;  // 0: no HTTP answer at all
    std::string body;
    std::string contentType;
    httplib::Headers headers;
    Json json() const { return Json::parse(body); }
};

inline Answer toAnswer(const httplib::Result& result) {
    Answer a;
    if (!result) return a;
    a.status = result->status;
    a.body = result->body;
    a.contentType = result->get_header_value("Content-Type");
    a.headers = result->headers;
    return a;
}

// Form encoding as browsers do it: a space as '+', every other byte but the unreserved as %XX.
inline std::string formEscape(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~')
            out += static_cast<char>(c);
        else if (c == ' ')
            out += '+';
        else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out;
}

inline std::string formEncode(const FieldList& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty()) body += '&';
        body += formEscape(name) + "=" + formEscape(value);
    }
    return body;
}

class ServerClient {
public:
    explicit ServerClient(int port, int readTimeoutMs = 5000) : client_("127.0.0.1", port) {
        client_.set_read_timeout(readTimeoutMs / 1000, (readTimeoutMs % 1000) * 1000);
        client_.set_keep_alive(true);
        client_.set_tcp_nodelay(true);
    }

    Answer signIn(const std::string& user, const std::string& password) {
        return form("/api/sign_in", formEncode({{"username", user}, {"password", password}}));
    }
    Answer form(const std::string& path, const std::string& body,
                const std::string& type = "application/x-www-form-urlencoded") {
        return toAnswer(client_.Post(path.c_str(), body, type.c_str()));
    }
    // The token from a sign-in that must succeed.
    std::string tokenFor(const std::string& user, const std::string& password) {
        const Answer a = signIn(user, password);
        EXPECT_EQ(a.status, 200) << a.body;
        const Json j = Json::parse(a.body);
        EXPECT_TRUE(j["status"].get<bool>()) << a.body;
        token_ = j["data"]["token"].get<std::string>();
        return token_;
    }
    Answer call(const std::string& path, const FieldList& fields = {}) { return callWith(path, fields, token_); }
    Answer callWith(const std::string& path, const FieldList& fields, const std::string& token, bool sendToken = true) {
        httplib::MultipartFormDataItems items;
        for (const auto& [name, value] : fields) items.push_back({name, value, "", ""});
        httplib::Headers headers;
        if (sendToken) headers.emplace("Authorization", token);
        return toAnswer(client_.Post(path.c_str(), headers, items));
    }
    // The data of a call whose envelope must say status true.
    Json data(const std::string& path, const FieldList& fields = {}) {
        const Answer a = call(path, fields);
        EXPECT_EQ(a.status, 200) << path << " " << a.body;
        const Json j = Json::parse(a.body);
        EXPECT_EQ(j["status"], true) << path << " " << a.body;
        return j["data"];
    }
    void useToken(std::string token) { token_ = std::move(token); }
    httplib::Client& raw() { return client_; }

private:
    httplib::Client client_;
    std::string token_;
};

// A stand-in on an ephemeral port with its data in a temporary folder, and a client signed in
// as the demo geologist.
class ServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.start());
        client = std::make_unique<ServerClient>(server.port());
        for (const auto& [user, password] : DevServer::demoUsers()) passwords[user] = password;
        client->tokenFor("geo1", passwords["geo1"]);
        server.clearRequests();
    }
    void TearDown() override { server.stop(); }

    DevServer server;
    std::unique_ptr<ServerClient> client;
    std::map<std::string, std::string> passwords;
};

}  // namespace kelmaro::test
