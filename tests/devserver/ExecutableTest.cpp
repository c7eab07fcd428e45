// The stand-in as `make run` uses it: the real executable in a child process, talked to over HTTP.
#include "ServerClient.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <QRegularExpression>

namespace kelmaro::test {
namespace ExecutableCases {

// The executable lands beside the test binaries.
QString executable() {
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section('/', 0, -2) +
           QStringLiteral("/kelmaro-devserver");
}

class Executable : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QFileInfo(executable()).isExecutable()) << executable().toStdString();
        ASSERT_TRUE(data.isValid());
    }
    void TearDown() override {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
    // Starts the executable on a port the system picks and waits until it prints its address,
    // which names the port: nothing else can take it between the pick and the bind.
    void launch() {
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(executable(), {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data"),
                                     data.path() + QStringLiteral("/server")});
        ASSERT_TRUE(process.waitForStarted(5000));
        // Waits for its lines, not for a time; the bound only keeps a hang from holding ctest.
        while (!output.contains("Stop with")) {
            ASSERT_NE(process.state(), QProcess::NotRunning) << output.toStdString();
            ASSERT_TRUE(process.waitForReadyRead(60000)) << output.toStdString();
            output += QString::fromUtf8(process.readAll());
        }
        const QRegularExpressionMatch address =
            QRegularExpression(QStringLiteral("listening on http://127\\.0\\.0\\.1:(\\d+)/")).match(output);
        ASSERT_TRUE(address.hasMatch()) << output.toStdString();
        port = address.captured(1).toInt();
        ASSERT_GT(port, 0) << output.toStdString();
    }
    void terminate() {
        process.terminate();  // SIGTERM
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0);
        output.clear();
    }

    QTemporaryDir data;
    QProcess process;
    QString output;
    int port = 0;
};

TEST_F(Executable, ServesTheDemoDataAndKeepsUploads) {
    launch();
    // It prints every demo user with the password to sign in with.
    const auto users = DevServer::demoUsers();
    ASSERT_FALSE(users.empty());
    for (const auto& [user, password] : users)
        EXPECT_TRUE(output.contains(QString::fromStdString(user + " / " + password))) << output.toStdString();

    ServerClient client(port);
    const Answer signIn = client.signIn(users.front().first, users.front().second);
    ASSERT_EQ(signIn.status, 200);
    const std::string token = signIn.json()["data"]["token"].get<std::string>();
    client.useToken(token);

    // A multipart call without the token.
    const Answer refused = client.callWith("/sincronizar/lista_tablas", {}, "", false);
    EXPECT_EQ(refused.status, 401);
    EXPECT_EQ(refused.json(), Json::parse(R"({"message":"Unauthenticated."})"));

    // A catalog of more than 500 rows, paged with counts as texts.
    size_t rows = 0;
    Json info;
    for (int page = 1; page <= 3; ++page) {
        const Json d =
            client.data("/sincronizar/registros_datos_tabla",
                        {{"nombre_tabla", "cat_lithspec"}, {"pagina", std::to_string(page)}, {"registros", "500"}});
        info = d["informacion"];
        rows += d["registros"].size();
    }
    EXPECT_TRUE(info["paginas"].is_string());
    EXPECT_EQ(info["paginas"], "3");
    EXPECT_EQ(info["registros_totales"], "1234");
    EXPECT_EQ(rows, 1234u);

    // An upload whose rows are then served back.
    Json lithology = Json::parse(R"({"Id":9,"IdCollar":501,"GeolFrom":0,"GeolTo":3.5,"Chk":null,
        "Geology_Comment":"Uploaded from the field","status":1,"status_sync":4})");
    Json tableEntry = Json::object();
    tableEntry["tb_lithology"] = Json::array({lithology});
    Json collarEntry = Json::object();
    collarEntry["DH-002"] = Json::array({tableEntry});
    const Json uploaded =
        client.call("/sincronizar/subir_datos_sincro", {{"arreglo_datos_sincro", Json::array({collarEntry}).dump()}})
            .json();
    EXPECT_EQ(uploaded["status"], true) << uploaded.dump();
    auto servedBack = [&](ServerClient& c) {
        const Json d = c.data("/BaseData/base_data_collar", {{"hold_id", "DH-002"}});
        return d.contains("tb_lithology") ? d["tb_lithology"] : Json::array();
    };
    ASSERT_EQ(servedBack(client).size(), 1u);
    EXPECT_EQ(servedBack(client)[0]["Geology_Comment"], "Uploaded from the field");
    EXPECT_EQ(servedBack(client)[0]["IdCollar"], 501);
    terminate();

    // Started again on the same folder it is not seeded anew: the upload and the token remain.
    launch();
    ServerClient again(port);
    again.useToken(token);
    EXPECT_EQ(servedBack(again).size(), 1u);
    terminate();
    // Its folder holds its database, and no password or token in the clear.
    QFile file(data.path() + QStringLiteral("/server/kelmaro-devserver.db"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray content = file.readAll();
    QFile wal(file.fileName() + QStringLiteral("-wal"));
    if (wal.open(QIODevice::ReadOnly)) content += wal.readAll();
    EXPECT_FALSE(content.contains(QByteArray::fromStdString(users.front().second)));
    EXPECT_FALSE(content.contains(QByteArray::fromStdString(token)));
}

TEST_F(Executable, RefusesBadArgumentsAndABusyPort) {
    for (const QStringList& args : {QStringList{"--port", "x"}, QStringList{"--port", "70000"},
                                    QStringList{"--port", "-1"}, QStringList{"--bogus"}}) {
        QProcess bad;
        bad.start(executable(), args);
        ASSERT_TRUE(bad.waitForFinished(10000));
        EXPECT_EQ(bad.exitCode(), 2) << args.join(' ').toStdString();
    }
    DevServer busy({"", 0, false});
    ASSERT_TRUE(busy.start());
    port = busy.port();
    QProcess second;
    second.start(executable(),
                 {QStringLiteral("--port"), QString::number(port), QStringLiteral("--data"), data.path()});
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitCode(), 1);
}

}  // namespace
}  // namespace kelmaro::test
