#include "controllers/CollarController.h"
#include "controllers/DatosBaseController.h"
#include "controllers/SincronizarController.h"
#include "controllers/UserController.h"
#include "support/KitHarness.h"
#include "support/RawHttpServer.h"
#include "support/ServerHome.h"

#include <functional>

namespace kelmaro {
namespace EndpointsCases {

using Json = nlohmann::ordered_json;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// The two download calls are for the downloads of the same class; tests reach them from here.
class OpenDatosBase : public DatosBaseController {
public:
    using DatosBaseController::_baseDataCollar;
    using DatosBaseController::_projectAndSubProjectCollar;
};

// One row of the table: the call to make, what the server must receive and what the answer must
// hold.
struct OperationCase {
    // Also becomes the last part of the test's name, so it must be unique in the table and made
    // only of letters, digits and underscores, as GoogleTest requires.
    const char* name;
    // Each call makes its controller as a temporary that is gone before the answer arrives:
    // a call must not need its controller once it waits.
    std::function<QCoro::Task<ResultModel>()> call;
    std::string path;
    // Compared as a list, so the order of the fields counts, and so does a field sent twice.
    Pairs fields;
    // Also decides the expected body format: multipart for the calls with a token, URL-encoded for
    // the sign-in, the one call without.
    bool carriesToken;
    // Null where the status is all there is to check, as for the empty upload.
    std::function<void(const Json&)> checkData;
};

// GoogleTest finds this through the namespace of the type, so it must stay in the same one as
// OperationCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const OperationCase& c, std::ostream* os) {
    *os << c.name;
}

// Holds characters with a meaning of their own in a URL-encoded body. The %20 is plain text here:
// it must arrive as these three characters, not as a space.
const char* const kGeo2Password = "Field+Work&Map=é%20ok";

// The calls are stored as functions, not as started tasks, because the table is built when the
// tests are registered, before any fixture has its server. The expected data is looked up inside
// the checks for the same reason.
std::vector<OperationCase> operations() {
    return {
        {"login",
         [] { return UserController().login(QStringLiteral("geo2"), QString::fromUtf8(kGeo2Password)); },
         "api/sign_in",
         {{"username", "geo2"}, {"password", kGeo2Password}},
         false,
         [](const Json& data) {
             EXPECT_FALSE(data.at("token").get<std::string>().empty());
             EXPECT_EQ(data.at("userInfo").at("last_name"), "Núñez");
             // The id is expected as text, and so are the other numbers that the checks below
             // compare with quoted values.
             EXPECT_EQ(data.at("userInfo").at("id"), "9");
         }},
        {"listaTablas",
         [] { return SincronizarController().listaTablas(); },
         "sincronizar/lista_tablas",
         {},
         true,
         [](const Json& data) {
             ASSERT_TRUE(data.at("tablas").is_array());
             EXPECT_EQ(data.at("tablas"), DevServer::tableDefinitions());
         }},
        {"listaTablasPorTipo",
         [] { return SincronizarController().listaTablasPorTipo(); },
         "sincronizar/obtener_tablas",
         {{"tipo_tabla", "1"}},
         true,
         [](const Json& data) {
             ASSERT_FALSE(data.at("tablas").empty());
             for (const auto& definition : data.at("tablas")) {
                 EXPECT_EQ(definition.at("tipo_tabla_id"), "1");
                 EXPECT_TRUE(definition.at("ultima_actualizacion").is_string());
             }
         }},
        {"datosDeTabla",
         [] { return SincronizarController().datosDeTabla(QStringLiteral("tb_lithology")); },
         "sincronizar/obtener_datos_tabla",
         {{"nombre_tabla", "tb_lithology"}},
         true,
         [](const Json& data) {
             EXPECT_EQ(data.at("nombre_tabla"), "tb_lithology");
             EXPECT_EQ(data.at("create_tabla_sqllite"), DevServer::createText("tb_lithology"));
         }},
        {"obtenerInfoDatosTablaPage1",
         [] { return SincronizarController().obtenerInfoDatosTabla(QStringLiteral("cat_lithspec"), 1); },
         "sincronizar/registros_datos_tabla",
         {{"nombre_tabla", "cat_lithspec"}, {"pagina", "1"}, {"registros", "500"}},
         true,
         [](const Json& data) {
             // 1234 records at 500 a page make three pages: 500, 500 and 234. The next case asks
             // for page 12, far past the end, and gets an empty list with a true status, not an
             // error.
             EXPECT_EQ(data.at("informacion").at("paginas"), "3");
             EXPECT_EQ(data.at("informacion").at("registros_totales"), "1234");
             EXPECT_EQ(data.at("registros").size(), 500u);
         }},
        {"obtenerInfoDatosTablaPage12",
         [] { return SincronizarController().obtenerInfoDatosTabla(QStringLiteral("cat_lithspec"), 12); },
         "sincronizar/registros_datos_tabla",
         {{"nombre_tabla", "cat_lithspec"}, {"pagina", "12"}, {"registros", "500"}},
         true,
         [](const Json& data) { EXPECT_EQ(data.at("registros"), Json::array()); }},
        {"subirDatosSincroEmpty",
         [] { return SincronizarController().subirDatosSincro(Json::array()); },
         "sincronizar/subir_datos_sincro",
         {{"arreglo_datos_sincro", "[]"}},
         true,
         nullptr},
        {"getCollarsForUserAndSubProject",
         [] { return CollarController().getCollarsForUserAndSubProject(100); },
         "sincronizar/collars_x_usuario_and_subproject",
         {{"sub_proyecto_id", "100"}},
         true,
         [](const Json& data) {
             ASSERT_TRUE(data.is_array());
             bool found = false;
             // Looks through the whole list, so the check does not depend on the order in which
             // the server gives its collars.
             for (const auto& collar : data) found = found || collar.at("HoleId") == "DH-001";
             EXPECT_TRUE(found);
             EXPECT_TRUE(data.at(0).at("id").is_string());
         }},
        {"getCollarsOfSubProject7",
         [] { return CollarController().getCollarsForUserAndSubProject(7); },
         "sincronizar/collars_x_usuario_and_subproject",
         {{"sub_proyecto_id", "7"}},
         true,
         [](const Json& data) { EXPECT_EQ(data, Json::array()); }},
        {"_projectAndSubProjectCollar",
         [] { return OpenDatosBase()._projectAndSubProjectCollar(); },
         "BaseData/project_and_subproject_collar",
         {},
         true,
         [](const Json& data) {
             for (const char* table : {"tb_projects", "tb_subprojects", "tb_asignedproject"}) {
                 EXPECT_TRUE(data.at(table).is_array()) << table;
             }
         }},
        {"_baseDataCollar",
         [] { return OpenDatosBase()._baseDataCollar(QStringLiteral("DH-001")); },
         "BaseData/base_data_collar",
         {{"hold_id", "DH-001"}},
         true,
         [](const Json& data) { EXPECT_EQ(data.at("tb_collar").at(0).at("HoleId"), "DH-001"); }},
    };
}

// ServerHome is a plain fixture, so the parameter comes in through the separate interface class
// that GoogleTest has for this.
class EndpointsTest : public test::ServerHome, public ::testing::WithParamInterface<OperationCase> {};

// Counts how often a header was sent, so that a token sent twice is noticed. Header names do not
// depend on case, so the received ones are lowered first; the name given must already be in lower
// case.
int headerCount(const DevServer::Request& request, const std::string& name) {
    int count = 0;
    for (const auto& [key, value] : request.headers) {
        std::string lower = key;
        // std::tolower is only defined for unsigned char values and EOF, while a plain char may be
        // negative.
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        count += lower == name ? 1 : 0;
    }
    return count;
}

TEST_P(EndpointsTest, SendsItsPathFieldsAndHeaderAndReadsTheAnswer) {
    const OperationCase& c = GetParam();
    const ResultModel result = settle(c.call());

    const auto requests = server().requests();
    // One call makes exactly one request. The test ends here otherwise, because front() must not
    // be called on an empty list.
    ASSERT_EQ(requests.size(), 1u);
    const DevServer::Request& request = requests.front();
    EXPECT_EQ(request.path, c.path);
    EXPECT_EQ(request.fields, c.fields);
    if (c.carriesToken) {
        EXPECT_EQ(headerCount(request, "authorization"), 1);
        EXPECT_EQ(request.header("Authorization"), token().toStdString());
        // The boundary is chosen by the client, so only the start is compared. rfind with position
        // 0 tries that position alone, which makes it a test for the prefix.
        EXPECT_EQ(request.header("Content-Type").rfind("multipart/form-data; boundary=", 0), 0u);
    } else {
        EXPECT_EQ(headerCount(request, "authorization"), 0);
        EXPECT_EQ(request.header("Content-Type"), "application/x-www-form-urlencoded; charset=utf-8");
    }

    // The server's message is printed on failure, since it says why the call was refused.
    EXPECT_TRUE(result.status()) << result.message().toStdString();
    if (c.checkData) c.checkData(result.data());
}

INSTANTIATE_TEST_SUITE_P(Operations, EndpointsTest, ::testing::ValuesIn(operations()),
                         [](const auto& info) { return std::string(info.param.name); });

class EndpointTokenTest : public test::ServerHome {};

TEST_F(EndpointTokenTest, EveryCallReadsTheTokenAtTheMomentItIsMade) {
    const std::string second = server().issueToken("lead1");
    SincronizarController controller;
    EXPECT_TRUE(settle(controller.listaTablasPorTipo()).status());
    // The controller stays the same between the two calls; only the store changes. A token kept
    // from the first call would show up again in the second request.
    tokens().setToken(QString::fromStdString(second));
    EXPECT_TRUE(settle(controller.listaTablasPorTipo()).status());

    const auto requests = requestsTo("sincronizar/obtener_tablas");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].header("Authorization"), token().toStdString());
    EXPECT_EQ(requests[1].header("Authorization"), second);
    // One read of the store for each call, none when the controller is made.
    EXPECT_EQ(tokens().reads(), 2);
}

TEST_F(EndpointTokenTest, WithoutATokenTheRefusalIsTheResult) {
    tokens().setToken(QString());
    for (bool challenge : {false, true}) {
        server().setWwwAuthenticate(challenge);  // Qt asks for credentials first when challenged
        const ResultModel result = settle(CollarController().getCollarsForUserAndSubProject(100));
        EXPECT_FALSE(result.status());
        EXPECT_EQ(result.message(), QStringLiteral("Unauthenticated."));
        // After a refusal the data is an empty JSON string. A failure that never reached the
        // server gives null instead, as the test of the broken upload shows.
        EXPECT_EQ(result.data(), Json(""));
    }
    // One request for each round: the challenge does not make the client send the call a second
    // time.
    EXPECT_EQ(requestsTo("sincronizar/collars_x_usuario_and_subproject").size(), 2u);
}

// A token store that waits for its unlock prompt holds a call up only so long: past the limit the
// call goes without a token and the server's refusal is its result, so no download waits for good.
TEST_F(EndpointTokenTest, AStoreThatDoesNotAnswerHoldsTheCallOnlyUpToItsLimit) {
    APIController::Settings settings = APIController::defaultSettings();
    // A short limit keeps the test quick, since the call has to wait it out in full.
    settings.tokenReadTimeout = std::chrono::milliseconds(100);
    // From here on a read of the token stays open until releaseReads is called.
    tokens().holdReads();
    const ResultModel result = settle(SincronizarController(APIController(settings)).listaTablas());
    EXPECT_FALSE(result.status());
    EXPECT_EQ(result.message(), QStringLiteral("Unauthenticated."));
    EXPECT_EQ(tokens().readsWaiting(), 1) << "the store has still not answered";
    // Lets the open read end while the test is still running, and the next line waits for it, so
    // no read is left over when the fixture is taken down.
    tokens().releaseReads();
    ASSERT_TRUE(test::waitUntil([&] { return tokens().readsWaiting() == 0; }));
    // The late token does not send the call again: the one request is the call that went without
    // it.
    EXPECT_EQ(requestsTo("sincronizar/lista_tablas").size(), 1u);
}

// The stand-in drops headers with an empty value when it parses a request, so the header is
// looked for on the wire.
TEST_F(EndpointTokenTest, WithoutATokenTheHeaderStillGoesWithAnEmptyValue) {
    test::RawHttpServer wire(
        "HTTP/1.1 401 Unauthorized\r\nContent-Type: application/json\r\nContent-Length: 2\r\n"
        "Connection: close\r\n\r\n{}");
    ASSERT_TRUE(wire.listen());
    loadConfig(wire.baseUrl());
    tokens().setToken(QString());
    const ResultModel result = settle(SincronizarController().listaTablas());
    EXPECT_FALSE(result.status());
    EXPECT_EQ(result.message(), QString());  // a 401 whose body has no "message"
    ASSERT_EQ(wire.requests().size(), 1);
    // The line break on both sides pins the whole header line: after the colon and one blank
    // nothing may follow.
    EXPECT_TRUE(wire.requests().front().contains("\r\nAuthorization: \r\n")) << wire.requests().front().toStdString();
}

// The stand-in sees header values percent-decoded, so the token's own bytes are looked for on the
// wire: nothing in it may be encoded or changed on the way.
TEST_F(EndpointTokenTest, TheTokenGoesOnTheWireByteForByte) {
    // The Content-Length must match the body, which is 47 bytes long here. Whoever changes the
    // body has to count it again, or the client waits for bytes that never come or cuts the JSON
    // short.
    test::RawHttpServer wire(
        "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 47\r\n"
        "Connection: close\r\n\r\n{\"status\":true,\"message\":\"\",\"data\":[],\"code\":0}");
    ASSERT_TRUE(wire.listen());
    loadConfig(wire.baseUrl());
    // Each special character would show a different change: a decoded %7C becomes |, an encoded +
    // becomes %2B, and the blank could turn into + or %20.
    const QString raw = QStringLiteral("7|Ab%7C+/= x");
    tokens().setToken(raw);
    // The result is left unread, because this test is only about the request.
    settle(SincronizarController().listaTablas());
    ASSERT_EQ(wire.requests().size(), 1);
    EXPECT_TRUE(wire.requests().front().contains("\r\nAuthorization: " + raw.toUtf8() + "\r\n"))
        << wire.requests().front().toStdString();
}

TEST_F(EndpointTokenTest, CallsInFlightTogetherKeepTheirOwnAnswers) {
    // A limit the stalled call reaches and the delayed one stays well within, even on a loaded machine.
    setClientTimeouts(std::chrono::milliseconds(8000));
    server().setDelay("BaseData/base_data_collar", 600);
    server().setFailure("sincronizar/lista_tablas", 'g');
    // All three calls are started before any of them is waited for, so they are in flight at the
    // same time. Their tasks begin to run when they are made, not when they are settled.
    QCoro::Task<ResultModel> slow = OpenDatosBase()._baseDataCollar(QStringLiteral("DH-002"));
    QCoro::Task<ResultModel> stalled = SincronizarController().listaTablas();
    QCoro::Task<ResultModel> quick = CollarController().getCollarsForUserAndSubProject(7);
    // The call made last is settled first, while the delayed one and the stalled one are still
    // open. If answers were mixed up between calls, the checks on the data below would show it.
    const ResultModel quickResult = settle(std::move(quick));
    const ResultModel slowResult = settle(std::move(slow));
    const ResultModel stalledResult = settle(std::move(stalled));
    for (const auto& request : server().requests()) EXPECT_EQ(request.header("Authorization"), token().toStdString());
    EXPECT_EQ(quickResult.data(), Json::array()) << quickResult.message().toStdString();
    EXPECT_EQ(slowResult.data().at("tb_collar").at(0).at("HoleId"), "DH-002");
    // The stalled call ends by the client's own time limit, and its message is written by the
    // client, not by the server.
    EXPECT_TRUE(stalledResult.message().startsWith(QStringLiteral("Timeout Error: [")));
}

TEST_F(EndpointTokenTest, ARefusedSignInIsAFailureWithTheServersMessage) {
    // The server can refuse a sign-in with or without the HTTP status 401. The caller must see the
    // same result both ways.
    for (bool asHttp401 : {false, true}) {
        server().setSignInRefusalAsHttp401(asHttp401);
        const ResultModel result = settle(UserController().login(QStringLiteral("geo1"), QStringLiteral("wrong")));
        EXPECT_FALSE(result.status());
        EXPECT_EQ(result.message(), QStringLiteral("Invalid username or password."));
    }
}

TEST_F(EndpointTokenTest, AnUploadGoesAsCompactJsonInColumnOrder) {
    // The Json type here is nlohmann's ordered_json, which writes keys in the order they were
    // added. With the plain json type they would come out sorted and the text compared below would
    // differ.
    Json row = Json::object();
    row["Id"] = 1;
    row["IdCollar"] = 500;
    row["GeolFrom"] = 0.5;
    row["Geology_Comment"] = "Pérez \"q\"";
    row["status"] = 1;
    row["status_sync"] = 2;
    // The nesting is a list of holes, each with a list of tables, each with a list of rows. The
    // arrays are written out with Json::array, because nlohmann reads a braced list of name and
    // value pairs as an object.
    const Json entries = Json::array({Json{{"DH-001", Json::array({Json{{"tb_lithology", Json::array({row})}}})}}});
    settle(SincronizarController().subirDatosSincro(entries));

    const auto requests = requestsTo("sincronizar/subir_datos_sincro");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].field("arreglo_datos_sincro"),
              R"([{"DH-001":[{"tb_lithology":[{"Id":1,"IdCollar":500,"GeolFrom":0.5,"Geology_Comment":"Pérez \"q\"",)"
              R"("status":1,"status_sync":2}]}]}])");
}

TEST_F(EndpointTokenTest, AnUploadThatCannotBeWrittenAsJsonIsAFailureNotAnException) {
    // These two bytes are not valid UTF-8, and nlohmann's dump throws on such text by default. The
    // exception must end up in the result instead of reaching the caller.
    const Json broken = Json::array({std::string("\xff\xfe")});
    const ResultModel result = settle(SincronizarController().subirDatosSincro(broken));
    EXPECT_FALSE(result.status());
    EXPECT_TRUE(result.message().startsWith(QStringLiteral("Error: "))) << result.message().toStdString();
    EXPECT_TRUE(result.data().is_null());
    // The text is written before anything is sent, so the failure costs no request.
    EXPECT_TRUE(server().requests().empty());
}

// A day's work is megabytes of text, written and encoded away from the window's thread: it
// must arrive as the same compact text, its non-ASCII characters and their order intact.
TEST_F(EndpointTokenTest, ALargeUploadArrivesWhole) {
    Json rows = Json::array();
    // Each row takes more than 110 bytes as compact JSON, so 3000 of them make well over 300,000
    // bytes.
    for (int i = 0; i < 3000; ++i) {
        Json row = Json::object();
        row["Id"] = i + 1;
        row["GeolFrom"] = i * 0.5;
        // The number makes every comment different, so rows that were lost, repeated or swapped
        // would change the text. The characters take two or three bytes each in UTF-8, so a cut in
        // the middle of one would show as well.
        row["Geology_Comment"] = "Pérez ñandú 日本 \"" + std::to_string(i) + "\" fine grained, weathered";
        row["status_sync"] = 4;
        rows.push_back(std::move(row));
    }
    const Json entries = Json::array({Json{{"DH-001", Json::array({Json{{"tb_lithology", rows}}})}}});
    // dump without arguments writes the compact form, the same one that the upload is expected to
    // use.
    const std::string expected = entries.dump();
    // Guards the test itself: if someone shortens the rows, it fails here instead of passing with
    // an upload that is no longer large. The limit is 262,144 bytes.
    ASSERT_GT(expected.size(), 256u * 1024u);
    EXPECT_TRUE(settle(SincronizarController().subirDatosSincro(entries)).status());

    const auto requests = requestsTo("sincronizar/subir_datos_sincro");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].field("arreglo_datos_sincro"), expected);
}

}  // namespace EndpointsCases
}  // namespace kelmaro
