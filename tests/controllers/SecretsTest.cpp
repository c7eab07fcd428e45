/*
 * Signs in, makes successful and failing calls, and then searches the printed text for the
 * passwords and the token, and the preferences for the token. Order matters: console capture
 * begins before the first sign-in, and the token is written to the store before the later calls,
 * which send it as their Authorization header. Positive checks come before the searches, so that
 * an empty console or the wrong file cannot pass for a good result.
 */
#include "controllers/CollarController.h"
#include "controllers/SincronizarController.h"
#include "controllers/UserController.h"
#include "support/ConsoleCapture.h"
#include "support/ExpectedErrors.h"
#include "support/KeychainTokenStore.h"
#include "support/PreferencesStore.h"
#include "support/ServerHome.h"

#include <sys/stat.h>
#include <QFile>

namespace kelmaro {
namespace SecretsCases {

using Json = nlohmann::ordered_json;

class SecretsTest : public test::ServerHome {};

// The sign-in as the sign-in screen keeps it: the token in the token store (here its file form,
// so no secret store of the machine is touched), "userInfo" in the preferences. Then the calls
// that print something, successes and failures, with the diagnostic trace switched on.
TEST_F(SecretsTest, NeitherThePasswordNorTheTokenReachesTheConsoleOrThePreferences) {
    test::ExpectedErrors expectedErrors(QStringLiteral("[json.exception.parse_error"));
    KeychainTokenStore::Options fileOnly;
    fileOnly.useKeychain = false;
    // The store is reached through one shared instance, so it is replaced before the first call is
    // made.
    TokenStore::setInstance(std::make_shared<KeychainTokenStore>(fileOnly));
    const QString password = QStringLiteral("Geo1-demo!");

    test::ConsoleCapture console;
    // A mistyped password is a secret too, so this one is also searched for in the printed text.
    EXPECT_FALSE(settle(UserController().login(QStringLiteral("geo1"), QStringLiteral("Wrong-pass!"))).status());
    server().setFailure("api/sign_in", 'd');
    // The planted failure is used up by this attempt: the next sign-in succeeds without a reset.
    EXPECT_FALSE(settle(UserController().login(QStringLiteral("geo1"), password)).status());
    const ResultModel signIn = settle(UserController().login(QStringLiteral("geo1"), password));
    ASSERT_TRUE(signIn.status());
    const QString token = QString::fromStdString(signIn.data().at("token").get<std::string>());
    // Every text contains the empty string, so an empty token would make the searches below
    // meaningless.
    ASSERT_FALSE(token.isEmpty());
    ASSERT_TRUE(QCoro::waitFor(TokenStore::instance()->write(token)));
    // Only the userInfo part is stored, because the surrounding data also holds the token.
    ASSERT_TRUE(PreferencesStore().setString(PreferencesStore::kUserInfo,
                                             QString::fromStdString(signIn.data().at("userInfo").dump())));

    SincronizarController sync;
    EXPECT_TRUE(settle(sync.listaTablasPorTipo()).status());
    EXPECT_TRUE(settle(sync.datosDeTabla(QStringLiteral("tb_collar"))).status());
    EXPECT_TRUE(settle(sync.obtenerInfoDatosTabla(QStringLiteral("cat_lithspec"), 1)).status());
    server().setFailure("sincronizar/lista_tablas", 'd');
    EXPECT_FALSE(settle(sync.listaTablas()).status());
    server().setFailure("sincronizar/lista_tablas", 'b', 1, 0);
    EXPECT_FALSE(settle(sync.listaTablas()).status());
    useShortTimeouts();
    server().setFailure("sincronizar/collars_x_usuario_and_subproject", 'g');
    EXPECT_FALSE(settle(CollarController().getCollarsForUserAndSubProject(100)).status());
    EXPECT_TRUE(settle(CollarController().getCollarsForUserAndSubProject(100)).status());

    // The trace was on, and every call carried the token read from the store.
    EXPECT_TRUE(console.contains(QStringLiteral("POST sincronizar/obtener_tablas tipo_tabla=1")));
    EXPECT_TRUE(console.contains(QStringLiteral("\"nombre_tabla\":\"tb_collar\"")));
    // The last request to this path is the one that succeeded after the planted failure, hence
    // back().
    EXPECT_EQ(requestsTo("sincronizar/collars_x_usuario_and_subproject").back().header("Authorization"),
              token.toStdString());
    const QString printed = console.text();
    EXPECT_FALSE(printed.contains(password));
    EXPECT_FALSE(printed.contains(QStringLiteral("Wrong-pass!")));
    EXPECT_FALSE(printed.contains(token));

    QFile preferences(PreferencesStore::filePath());
    ASSERT_TRUE(preferences.open(QIODevice::ReadOnly));
    const QByteArray stored = preferences.readAll();
    // Shows that the sign-in data is in the file read, so the missing token is not due to an empty
    // file.
    EXPECT_TRUE(stored.contains("userInfo"));
    EXPECT_FALSE(stored.contains(token.toUtf8()));

    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(KeychainTokenStore::fallbackFilePath()).constData(), &st), 0);
    // The mask drops the file type bits; 0600 leaves reading and writing to the owner alone.
    EXPECT_EQ(st.st_mode & 0777u, 0600u);
}

}  // namespace
}  // namespace kelmaro
