#include "ServerClient.h"

#include <set>

namespace kelmaro::test {
namespace SignInCases {

using SignIn = ServerTest;

TEST_F(SignIn, AnswersTokenAndUserInfoAsTexts) {
    const Answer a = client->signIn("geo1", passwords["geo1"]);
    ASSERT_EQ(a.status, 200);
    EXPECT_EQ(a.contentType, "application/json; charset=utf-8");
    const Json j = a.json();
    EXPECT_EQ(j["status"], true);
    EXPECT_TRUE(j["message"].is_string());
    EXPECT_EQ(j["code"], 200);
    const std::string token = j["data"]["token"].get<std::string>();
    // The token contains '|' and '=', characters a client must pass on unchanged in the header.
    EXPECT_NE(token.find('|'), std::string::npos);
    EXPECT_NE(token.find('='), std::string::npos);
    const Json& info = j["data"]["userInfo"];
    // The check must stop the test at the first missing key: info is const, and operator[] with an
    // absent key is undefined there. For the same reason contains() stands before the type check.
    for (const char* key :
         {"id", "id_rol", "id_company", "name", "middle_name", "last_name", "username", "email", "company"})
        ASSERT_TRUE(info.contains(key) && info[key].is_string()) << key;
    EXPECT_EQ(info["id"], "7");
    EXPECT_EQ(info["id_rol"], "1");
    EXPECT_EQ(info["id_company"], "3");
    EXPECT_EQ(info["last_name"], "Pérez");
    // A new token at every sign-in, and the earlier one still works.
    const std::string second = client->tokenFor("geo1", passwords["geo1"]);
    // tokenFor has replaced the token stored in the client, so the earlier one is handed to
    // callWith explicitly.
    EXPECT_NE(second, token);
    EXPECT_EQ(client->callWith("/sincronizar/lista_tablas", {}, token).status, 200);
}

TEST_F(SignIn, DecodesPlusAndPercentOfTheForm) {
    const std::string password = passwords["geo2"];
    // Guards the fixture: with a password lacking these characters the test would pass without
    // having proved any decoding.
    for (char c : std::string("+&=%"))
        ASSERT_NE(password.find(c), std::string::npos) << "the fixture password lacks " << c;
    ASSERT_NE(password.find("é"), std::string::npos);
    EXPECT_EQ(client->signIn("geo2", password).json()["status"], true);
    // Sent unencoded, '+' reads as a blank and "%20" as a blank: the sign-in must fail.
    const Answer raw = client->form("/api/sign_in", "username=geo2&password=" + password);
    // The bare '&' also cuts the password short, since it starts a new field.
    EXPECT_EQ(raw.json()["status"], false);

    const auto log = server.requests();
    // The refused attempt is logged like the accepted one, while the fixture's own sign-in was
    // cleared before the test began.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].path, "api/sign_in");
    EXPECT_EQ(log[0].field("password"), password);
    EXPECT_EQ(log[0].fields.front().first, "username");
    // header() gives an empty text for a header that was not sent; signing in carries no token.
    EXPECT_EQ(log[0].header("Authorization"), "");
    // The log keeps the body as received beside the decoded fields, so both forms can be compared.
    EXPECT_EQ(log[0].body, formEncode({{"username", "geo2"}, {"password", password}}));
    EXPECT_EQ(log[0].header("content-type"), "application/x-www-form-urlencoded");
}

TEST_F(SignIn, AcceptsACharsetParameter) {
    const Answer a = client->form("/api/sign_in", formEncode({{"username", "geo1"}, {"password", passwords["geo1"]}}),
                                  "application/x-www-form-urlencoded; charset=utf-8");
    EXPECT_EQ(a.json()["status"], true);
}

// By default a refusal is HTTP 200 with status false and the 401 only inside the envelope. With
// the switch on it becomes a real HTTP 401 whose body holds just the message.
TEST_F(SignIn, RefusesWithStatusFalseOrHttp401) {
    struct Case {
        std::string user, password;
    };
    // The last case pairs the right password with an upper-case name, so user names are compared
    // case-sensitively.
    for (const Case& c : {Case{"geo1", "wrong"}, Case{"nobody", "x"}, Case{"", ""}, Case{"GEO1", passwords["geo1"]}}) {
        const Answer a = client->signIn(c.user, c.password);
        ASSERT_EQ(a.status, 200) << c.user;
        const Json j = a.json();
        EXPECT_EQ(j["status"], false);
        EXPECT_EQ(j["message"], "Invalid username or password.");
        EXPECT_TRUE(j["data"].is_null());
        EXPECT_EQ(j["code"], 401);
    }
    server.setSignInRefusalAsHttp401(true);
    const Answer a = client->signIn("geo1", "wrong");
    EXPECT_EQ(a.status, 401);
    EXPECT_EQ(a.json(), Json::parse(R"({"message":"Invalid username or password."})"));
    // The switch affects refusals only; a correct password is still answered with 200.
    EXPECT_EQ(client->signIn("geo1", passwords["geo1"]).status, 200);
}

TEST_F(SignIn, CallsNeedAnIssuedTokenExactly) {
    const std::string token = client->tokenFor("geo1", passwords["geo1"]);
    const Json unauthenticated = Json::parse(R"({"message":"Unauthenticated."})");
    struct Case {
        std::string name, token;
        bool send;
    };
    // The first two cases have the same empty token and differ in the flag: false leaves the
    // Authorization header out, true sends it empty.
    const std::vector<Case> cases = {
        {"no header", "", false},
        {"empty", "", true},
        {"unknown", "7|not-a-token=", true},
        {"with a scheme", "Bearer " + token, true},
        {"other case",
         [&] {
             // Swaps the case of the letters and leaves digits, '|' and '=' alone, so only an
             // exact comparison refuses the result.
             std::string t = token;
             for (char& ch : t) ch = static_cast<char>(std::islower(ch) ? std::toupper(ch) : std::tolower(ch));
             return t;
         }(),
         true}};
    for (const auto& c : cases) {
        const Answer a = client->callWith("/sincronizar/lista_tablas", {}, c.token, c.send);
        EXPECT_EQ(a.status, 401) << c.name;
        EXPECT_EQ(a.json(), unauthenticated) << c.name;
        EXPECT_FALSE(a.headers.count("WWW-Authenticate")) << c.name;
    }
    // The unchanged token is accepted, which shows that the refusals above came from the
    // alterations and not from the path or an expired token.
    EXPECT_EQ(client->callWith("/sincronizar/lista_tablas", {}, token).status, 200);

    server.setWwwAuthenticate(true);
    // Passes an empty token through callWith because call would send the valid one stored in the
    // client.
    const Answer challenged = client->callWith("/sincronizar/lista_tablas", {}, "");
    EXPECT_EQ(challenged.status, 401);
    EXPECT_TRUE(challenged.headers.count("WWW-Authenticate"));
}

TEST_F(SignIn, IssuedTokensAndAddedUsersWork) {
    const std::string token = server.issueToken("lead1");
    ASSERT_FALSE(token.empty());
    EXPECT_TRUE(server.issueToken("nobody").empty());
    // Replaces the fixture's geo1 token, so the next call runs as lead1 without that user ever
    // signing in.
    client->useToken(token);
    EXPECT_EQ(client->call("/BaseData/project_and_subproject_collar").json()["status"], true);

    // This object is what sign-in later returns as userInfo, so its ids are texts like those of
    // the demo users.
    Json info = Json::parse(R"({"id":"40","id_rol":"1","id_company":"4","name":"Eva","middle_name":"",
        "last_name":"Soto","username":"geo40","email":"geo40@example.test","company":"Company B"})");
    server.addUser("geo40", "s3cret pass", info);
    const Json signedIn = client->signIn("geo40", "s3cret pass").json();
    EXPECT_EQ(signedIn["status"], true);
    EXPECT_EQ(signedIn["data"]["userInfo"]["id_company"], "4");
}

// The switch covers the sign-in answer and the ordinary calls alike.
TEST_F(SignIn, CharsetCanBeOmitted) {
    server.setCharsetOmitted(true);
    EXPECT_EQ(client->signIn("geo1", passwords["geo1"]).contentType, "application/json");
    EXPECT_EQ(client->call("/sincronizar/lista_tablas").contentType, "application/json");
}

TEST_F(SignIn, UnknownPathsAndMethods) {
    const Answer a = client->call("/sincronizar/nothing");
    EXPECT_EQ(a.status, 404);
    EXPECT_EQ(a.json()["status"], false);
    // ServerClient itself only posts, so the GET goes through the raw client. A known path with
    // the wrong method gives 405, where an unknown path gives 404.
    EXPECT_EQ(toAnswer(client->raw().Get("/api/sign_in")).status, 405);
}

}  // namespace
}  // namespace kelmaro::test
