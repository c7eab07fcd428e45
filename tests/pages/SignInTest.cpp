// The sign-in screen driven through its real widgets against the in-process server stand-in.
#include "DevServer.h"
#include "controllers/DBKelmaro.h"
#include "controllers/SincronizarController.h"
#include "models/ProfileTabsFieldsModel.h"
#include "models/RelProfileTabsFieldsModal.h"
#include "models/TablaSincroLocalModel.h"
#include "pages/LoginFullPage.h"
#include "pages/LoginFullPageState.h"
#include "pages/LoginPage.h"
#include "pages/MyApp.h"
#include "support/DbHome.h"
#include "support/ExpectedErrors.h"
#include "support/KitHarness.h"
#include "support/PreferencesStore.h"
#include "support/SignInHome.h"
#include "support/TextHolder.h"
#include "widgets/Alert.h"
#include "widgets/Navigator.h"
#include "widgets/OverlayLoader.h"
#include "widgets/ValidatedField.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

namespace kelmaro {
namespace SignInCases {

using Json = nlohmann::ordered_json;
using test::DbHome;

// Faults, canned answers and the request counts below share this path, so a planted failure and
// the check on what was sent concern the same call.
const std::string kSignInPath = "api/sign_in";

Json served() {
    return DevServer::tableDefinitions();
}

// The column names of a served CREATE text, read from the text itself.
QStringList columnsOf(const std::string& createText) {
    // Takes the text between the first "(" and the last ")", splits it at each comma and keeps the
    // first word of each part. For "t (a INT, b TEXT)" the brackets stand at 2 and 16, so mid(3,
    // 13) gives "a INT, b TEXT" and the result is a, b. A comma inside a column's own definition
    // would produce an extra, false name, so the served texts must have none.
    const QString text = QString::fromStdString(createText);
    const QString inner = text.mid(text.indexOf('(') + 1, text.lastIndexOf(')') - text.indexOf('(') - 1);
    QStringList names;
    for (const QString& part : inner.split(',')) names << part.trimmed().section(' ', 0, 0);
    return names;
}

// Joins each relation as "table.field" and keeps the incoming order, so comparing two such lists
// checks the order as well as the content.
QStringList dumpFields(const std::vector<RelProfileTabsFieldsModal>& relations) {
    QStringList out;
    for (const auto& r : relations) out << r.tabName + QLatin1Char('.') + r.fieldName;
    return out;
}

// Adds one special user to the base fixture. Each test acts through the form and then looks at
// what the sign-in left behind: alert, route stack, token store, preferences, database and the
// requests the server recorded.
class SignInTest : public test::SignInHome {
protected:
    // A user whose object carries members beyond those the application reads.
    void addFieldUser() { server().addUser("geo9", "Pw9+&=é% ok", userInfo_); }

    // The ordered JSON type keeps members in the order written here, which lets a test compare
    // dump() with the stored text character by character. The id is decimal text, "12", and must
    // come back as the number 12 in the profile row. Accented letters, a nested object and a null
    // cover values that are easily changed on the way.
    Json userInfo_ = Json::parse(R"({"id":"12","id_rol":"1","id_company":"3","name":"Zoë","middle_name":"",
        "last_name":"Ñúñez","username":"geo9","email":"geo9@example.test","company":"Company A",
        "extra":{"shift":[1,2]},"phone":null})");
};

// Follows one successful sign-in through everything it touches. Rows of an earlier user are
// planted first, because only their absence afterwards proves that the database was rebuilt and
// not just added to.
TEST_F(SignInTest, SignsInMirrorsTheServerAndOpensTheHomeShellInsideTheFrame) {
    addFieldUser();
    // What the last user left: a collar that was uploaded long ago, a profile of theirs.
    ASSERT_TRUE(DBKelmaro().fnCrearTabla(QString::fromStdString(DevServer::createText("tb_collar")), "tb_collar"));
    // With status_sync 1 this row does not count as pending, so the rebuild may drop it without
    // leaving a .bak file, as checked below. The tests that need pending work use 4.
    DbHome::db()->exec(
        QStringLiteral("INSERT INTO tb_collar (id, HoleId, status, status_sync) VALUES (1, 'DH-OLD', 1, 1)"));
    // If this row survived, the active profiles below would not be exactly one with id 1 and user
    // 12.
    DbHome::db()->exec(
        QStringLiteral("INSERT INTO tb_profile_tabs_fields (userId, profileName, status) VALUES (7, 'Mine', 1)"));

    // The password holds characters that form encoding must escape: a bare "&" would end the
    // value, a bare "+" would arrive as a space, and "%" starts an escape. The é also needs the
    // right text encoding.
    signIn(QStringLiteral("geo9"), QStringLiteral("Pw9+&=é% ok"));
    ASSERT_TRUE(waitForOutcome());
    // The streamed message is evaluated only when the assertion fails, and then topAlert() is not
    // null.
    ASSERT_EQ(topAlert(), nullptr) << topAlert()->text().toStdString();

    // The frames: [Init, LoginPage] and, inside the sign-in frame, the home shell alone.
    EXPECT_EQ(test::routeNames(app().navigator()), QStringList({"initPage", "loginPage"}));
    // The form's route must have been replaced: had the home page been pushed on top of it, the
    // list would have two names.
    EXPECT_EQ(test::routeNames(loginNavigator()), QStringList({"homePage"}));
    EXPECT_FALSE(OverlayLoader::of(&app())->isLoaderShown());

    // The database was made anew: the bookkeeping tables and every server table, nothing old.
    QStringList expected = DBKelmaro::bookkeepingTables();
    // The names come from what the server serves, so a table added there is expected here without
    // editing the test.
    for (const Json& d : served()) expected << QString::fromStdString(d["nombre_tabla"].get<std::string>());
    expected.sort();
    EXPECT_EQ(DbHome::tableNames(), expected);
    // The table itself exists again, made from the server's definition; only the old row is gone.
    EXPECT_EQ(DbHome::db()->query(QStringLiteral("SELECT * FROM tb_collar")).size(), 0u);
    EXPECT_EQ(DbHome::db()->query(QStringLiteral("SELECT id FROM cat_status_sync ORDER BY id")).size(), 6u);
    EXPECT_FALSE(QDir(QFileInfo(DBKelmaro::databasePath()).absolutePath())
                     .entryList({QStringLiteral("*.bak")}, QDir::Files)
                     .size());  // nothing was pending

    // The fifteen logging tables, registered with their tab order.
    QStringList registered;
    // Each entry pairs a name with its order value, such as "tb_x:3", so a right table with a
    // wrong position fails too.
    for (const auto& r : TablaSincroLocalModel().getAll()) {
        registered << QStringLiteral("%1:%2").arg(r.nombre_tabla).arg(r.order_table);
    }
    QStringList logging;
    for (const Json& d : served()) {
        // The server sends this type as text; comparing with the number 2 would match nothing and
        // leave the list empty.
        if (d["tipo_tabla_id"] == "2") {
            logging << QStringLiteral("%1:%2").arg(QString::fromStdString(d["nombre_tabla"].get<std::string>()),
                                                   QString::fromStdString(d["order_table"].get<std::string>()));
        }
    }
    EXPECT_EQ(logging.size(), 15);
    // Neither list is sorted, so getAll() must return the tables in the order in which the server
    // lists them.
    EXPECT_EQ(registered, logging);

    // The token went to the token store only; it is the one the server issued at this sign-in.
    const QString token = tokens().token();
    EXPECT_FALSE(token.isEmpty());
    // The local variable hides the fixture's method of the same name, hence "this->". The two must
    // differ, because a sign-in issues a token of its own.
    EXPECT_NE(token, this->token());
    // The sign-in's own mirroring asks first (with the token it has not stored yet), then the
    // home shell when it opens.
    const auto lists = requestsTo("sincronizar/lista_tablas");
    // The home shell's request may or may not have arrived by now, so both one and two are
    // accepted.
    ASSERT_GE(lists.size(), 1u);
    ASSERT_LE(lists.size(), 2u);
    for (const auto& list : lists) EXPECT_EQ(list.header("Authorization"), token.toStdString());
    // Reads the raw file instead of asking PreferencesStore for a key, so the token is noticed
    // under whatever key it was written.
    QFile prefs(PreferencesStore::filePath());
    ASSERT_TRUE(prefs.open(QIODevice::ReadOnly));
    const QString prefsText = QString::fromUtf8(prefs.readAll());
    EXPECT_FALSE(prefsText.contains(token));
    // In multiline mode "^" matches at each line start, so this also catches a token entry whose
    // value is empty, which the search above cannot see.
    EXPECT_FALSE(
        prefsText.contains(QRegularExpression(QStringLiteral("^token\\s*="), QRegularExpression::MultilineOption)));
    // The password was sent as typed.
    const auto signIns = requestsTo(kSignInPath);
    ASSERT_EQ(signIns.size(), 1u);
    EXPECT_EQ(signIns[0].field("password"), "Pw9+&=é% ok");

    // "userInfo": the object as the server sent it, every member in its order.
    EXPECT_EQ(PreferencesStore().getString(PreferencesStore::kUserInfo).toStdString(), userInfo_.dump());

    // The Default profile of user 12 (the first profile of the new file), with every column of
    // the logging tables but ids, intervals and status, table by table in registry order.
    const auto profiles = ProfileTabsFieldsModel().selectActivos();
    ASSERT_EQ(profiles.size(), 1u);
    EXPECT_EQ(profiles[0].id, 1);
    EXPECT_EQ(profiles[0].userId, 12);
    EXPECT_EQ(profiles[0].profileName, "Default");
    QStringList fields;
    for (const Json& d : served()) {
        if (d["tipo_tabla_id"] != "2") continue;
        // Rebuilds the expected list from the CREATE texts: the outer loop gives the table order,
        // the inner one the column order.
        for (const QString& column : columnsOf(d["create_tabla_sqllite"].get<std::string>())) {
            const QString key = column.trimmed().toLower();
            // These are substring tests on the lower-cased name, so "id" removes more than key
            // columns: GridName goes because of "Gr-id-Name", and HoleId and Id_Collar go too,
            // while candado stays. "status" also covers status_sync. The field keeps its original
            // spelling, since only the key is lower-cased.
            if (key.contains("id") || key.contains("geolfrom") || key.contains("geolto") || key.contains("status"))
                continue;
            fields << QString::fromStdString(d["nombre_tabla"].get<std::string>()) + QLatin1Char('.') + column;
        }
    }
    const QStringList stored = dumpFields(RelProfileTabsFieldsModal().fnObtenerFiltradoPorPerfil(1));
    EXPECT_EQ(stored, fields);
    // The expected list above is computed, so a mistake in that computation could hide one in the
    // application. These fixed names, present and absent, do not depend on it.
    for (const char* present :
         {"tb_collar.Campaign", "tb_lithology.Lith1Spec", "tb_sample.Aquifer", "tb_collar.candado"}) {
        EXPECT_TRUE(stored.contains(present)) << present;
    }
    for (const char* absent : {"tb_collar.GridName", "tb_collar.HoleId", "tb_lithology.GeolFrom", "tb_sampqc.SampleID",
                               "tb_geotechcorelog.Id_Collar", "tb_lostcore.status_sync"}) {
        EXPECT_FALSE(stored.contains(absent)) << absent;
    }
}

// The checks run in the order a user would cause them: untouched form, typing, eye button,
// clearing, link. Later steps rely on the texts typed earlier.
TEST_F(SignInTest, TheFormShowsItsChecksFromTheFirstDisplayAndTheEyeOnlyChangesHowThePasswordShows) {
    LoginFullPage* page = form();
    ASSERT_NE(page, nullptr);
    auto* user = page->findChild<ValidatedField*>("userNameField");
    auto* pass = page->findChild<ValidatedField*>("passwordField");
    ASSERT_TRUE(user && pass);
    EXPECT_EQ(user->errorText(), "Please enter your username.");
    EXPECT_EQ(pass->errorText(), "Enter your password.");
    EXPECT_EQ(user->lineEdit()->placeholderText(), "Enter your username ...");
    EXPECT_EQ(pass->lineEdit()->placeholderText(), "Enter your password ...");
    for (const char* name : {"signInTitleLabel", "signInSubtitleLabel", "logoLabel"}) {
        EXPECT_NE(page->findChild<QLabel*>(name), nullptr) << name;
    }
    EXPECT_EQ(page->findChild<QLabel*>("signInTitleLabel")->text(), "SIGN IN,");
    EXPECT_EQ(page->findChild<QLabel*>("signInSubtitleLabel")->text(), "Enter your credentials to continue ...");
    EXPECT_FALSE(page->findChild<QLabel*>("logoLabel")->pixmap().isNull());
    // Walks the whole widget tree, nested children included. Each line edit and each button must
    // have a name ending in "Edit" or "Button", so a new input without such a name fails here.
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (!qobject_cast<QLineEdit*>(w) && !qobject_cast<QAbstractButton*>(w)) continue;
        const QString name = w->objectName();
        EXPECT_TRUE(name.endsWith("Edit") || name.endsWith("Button")) << name.toStdString();
    }

    QTest::keyClicks(user->lineEdit(), "  ");  // spaces pass
    EXPECT_EQ(user->errorText(), "");
    QTest::keyClicks(pass->lineEdit(), "s3cret");
    EXPECT_EQ(pass->errorText(), "");
    EXPECT_EQ(pass->lineEdit()->echoMode(), QLineEdit::Password);

    auto* eye = page->findChild<QToolButton*>("passwordEyeButton");
    ASSERT_NE(eye, nullptr);
    // Must be taken before the tap. The icons are compared as images because QImage compares
    // pixels, while QIcon and QPixmap offer no comparison by content.
    const QImage hiddenIcon = eye->icon().pixmap(24).toImage();
    test::tap(eye);
    EXPECT_EQ(pass->lineEdit()->echoMode(), QLineEdit::Normal);
    EXPECT_FALSE(page->state()->passwordHidden());
    EXPECT_NE(eye->icon().pixmap(24).toImage(), hiddenIcon);
    EXPECT_EQ(pass->text(), "s3cret");
    test::tap(eye);
    EXPECT_EQ(pass->lineEdit()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(pass->text(), "s3cret");
    // Selecting all and pressing Backspace empties the field the way a user does, so the error has
    // to return through the normal editing signals.
    QTest::keyClick(pass->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(pass->lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(pass->errorText(), "Enter your password.");

    // The link does nothing: no request, no route, nothing changes.
    const QStringList before = diskSnapshot();
    test::tap(page->findChild<QPushButton*>("forgotPasswordButton"));
    // Lets queued work run first; otherwise a request or route started late would slip past the
    // checks.
    test::settle();
    EXPECT_EQ(test::routeNames(loginNavigator()), QStringList({"loginFullPage"}));
    EXPECT_TRUE(server().requests().empty());
    EXPECT_EQ(diskSnapshot(), before);
}

// The server can refuse in two ways, by a false status or by HTTP 401, and both must look the same
// to the user. Both passes share one screen, so each has to leave the form open without an alert
// for the next.
TEST_F(SignInTest, ARefusedSignInShowsTheServersMessageAndChangesNothing) {
    for (bool as401 : {false, true}) {
        SCOPED_TRACE(as401 ? "HTTP 401" : "status false");
        server().setSignInRefusalAsHttp401(as401);
        // "IF NOT EXISTS" here and "OR REPLACE" below let the second pass run the same statements
        // on what the first one left.
        DbHome::db()->exec(
            QStringLiteral("CREATE TABLE IF NOT EXISTS tb_lithology (Id INTEGER PRIMARY KEY, status_sync INTEGER)"));
        DbHome::db()->exec(QStringLiteral("INSERT OR REPLACE INTO tb_lithology VALUES (1, 4)"));  // pending work
        // Taken after the pending row is written; a backup or rebuild made before the refusal was
        // known would show as a difference.
        const QStringList before = diskSnapshot();

        LoginFullPage* page = form();
        // On the second pass the fields still hold "geo1" and "wrong", because a refusal keeps
        // them.
        page->userNameField()->setText(QString());
        page->passwordField()->setText(QString());
        signIn(QStringLiteral("geo1"), QStringLiteral("wrong"));
        ASSERT_TRUE(waitForOutcome());
        Alert* alert = topAlert();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->title(), "Oops!");
        EXPECT_EQ(alert->text(), "Invalid username or password.");
        EXPECT_EQ(alert->alertKind(), AlertKind::Warning);
        EXPECT_EQ(alert->options().scheme, AlertScheme::Grey);
        EXPECT_EQ(alert->cancelButton(), nullptr);
        EXPECT_EQ(alert->confirmButton()->text(), "Ok");

        EXPECT_EQ(diskSnapshot(), before);
        EXPECT_TRUE(tokens().token().isEmpty());
        EXPECT_EQ(page->userNameField()->text(), "geo1");  // the form keeps its texts
        EXPECT_EQ(page->passwordField()->text(), "wrong");

        test::tap(alert->confirmButton());
        // Closing takes a while, and the next pass must not mistake this alert for its own.
        ASSERT_TRUE(test::waitUntil([&] { return topAlert() == nullptr; }));
        EXPECT_EQ(test::routeNames(loginNavigator()), QStringList({"loginFullPage"}));
    }
}

// The field errors are hints only: the form shows them and still sends the request, so the refusal
// has to come from the server.
TEST_F(SignInTest, EmptyFieldsAreSentAsTheyAreAndTheServerDecides) {
    signIn(QString(), QString());
    ASSERT_TRUE(waitForOutcome());
    ASSERT_NE(topAlert(), nullptr);
    EXPECT_EQ(topAlert()->text(), "Invalid username or password.");
    const auto signIns = requestsTo(kSignInPath);
    ASSERT_EQ(signIns.size(), 1u);
    // Shows that the name was sent at all, which an empty value alone would not prove.
    EXPECT_TRUE(signIns[0].hasField("username"));
    EXPECT_EQ(signIns[0].field("username"), "");
    EXPECT_EQ(signIns[0].field("password"), "");
    EXPECT_EQ(form()->userNameField()->errorText(), "Please enter your username.");
}

// A fault of the exchange, and how the client's message begins (the whole message when exact).
struct Fault {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* label;
    // Chooses the kind of fault in setFailure(); 'h' also makes the test set the trickle.
    char form;
    // Selects among faults of one form: the four 'b' rows differ only in this and in the message
    // they expect.
    int variant;
    // setFailure() takes this before the variant, the reverse of the order in this struct, so the
    // two integers are easy to swap.
    int count;
    const char* message;
    // When false, only the beginning is compared, and the rest of the text is left open.
    bool exact;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Fault.
// Without it, failures would print the struct as raw bytes.
void PrintTo(const Fault& f, std::ostream* os) {
    *os << f.label;
}

class SignInFaultTest : public SignInTest, public ::testing::WithParamInterface<Fault> {
protected:
    // The table's texts name the short limit.
    std::chrono::milliseconds clientTimeout() const override { return kTimeout; }
};

// Whatever goes wrong in the exchange, the outcome must be the same: one grey "Oops!" above the
// form, no token and an unchanged disk. Only the message depends on the row.
TEST_P(SignInFaultTest, ShowsTheClientsMessageAndChangesNothing) {
    const Fault& f = GetParam();
    // The slow body ends with the same message as a server that stalls, so data that keeps
    // arriving must not extend the limit.
    if (f.form == 'h') server().setTrickle(4, 150);
    server().setFailure(kSignInPath, f.form, f.count, f.variant);
    const QStringList before = diskSnapshot();

    signIn(QStringLiteral("geo1"), QStringLiteral("Geo1-demo!"));
    ASSERT_TRUE(waitForOutcome());
    Alert* alert = topAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "Oops!");
    EXPECT_EQ(alert->options().scheme, AlertScheme::Grey);
    if (f.exact) {
        EXPECT_EQ(alert->text().toStdString(), f.message);
    } else {
        EXPECT_TRUE(alert->text().startsWith(QString::fromUtf8(f.message))) << alert->text().toStdString();
    }
    EXPECT_EQ(diskSnapshot(), before);
    EXPECT_TRUE(tokens().token().isEmpty());
    EXPECT_EQ(test::routeNames(loginNavigator()), QStringList({"loginFullPage", "warningAlert"}));
    server().clearFailures();
}

// A message from the server is shown bare, as in b_401, while faults the client finds itself carry
// a prefix and brackets. For c_500Json the JSON body is shown as it came, without its message
// being picked out.
const Fault kFaults[] = {
    {"a_statusFalse", 'a', 0, 1, "The server could not complete the request.", true},
    {"b_401", 'b', 0, 1, "Unauthenticated.", true},
    {"b_401Empty", 'b', 1, 1, "", true},  // the server gave no message: there is none to show
    {"b_401List", 'b', 2, 1, "General Error: [The 401 answer is array, not a JSON object]", true},
    {"b_401NumberMessage", 'b', 3, 1, "General Error: [", false},
    {"c_500Json", 'c', 0, 1, R"({"message":"Server Error"})", true},
    {"d_500Text", 'd', 0, 1, "Exception Error: [", false},
    {"e_200Text", 'e', 0, 1, "Exception Error: [", false},
    {"f_list", 'f', 0, 1, "General Error: [Invalid server answer: the answer is array, not an object]", true},
    {"f_statusAsText", 'f', 1, 1, "General Error: [Invalid server answer: \"status\" is string, not a boolean]", true},
    {"g_stall", 'g', 0, 1, "Timeout Error: [The sign-in exchange did not end within 1500 ms]", true},
    {"h_slowBody", 'h', 0, 1, "Timeout Error: [The sign-in exchange did not end within 1500 ms]", true},
    {"i_closed", 'i', 0, -1, "Socket Error: ", false},
    {"j_invalidUtf8", 'j', 0, 1, "Exception Error: [The answer is not valid utf-8 text]", true},
    {"k_late", 'k', 3000, 1, "Timeout Error: [The sign-in exchange did not end within 1500 ms]", true},
};

// The label replaces the index in the name, giving for example
// Forms/SignInFaultTest.ShowsTheClientsMessageAndChangesNothing/g_stall.
INSTANTIATE_TEST_SUITE_P(Forms, SignInFaultTest, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.label); });

// A sign-in answer that says yes but cannot be used: refused before anything changes.
struct Unusable {
    const char* label;
    // Raw JSON that is pasted into the answer, so it must be valid JSON itself; otherwise the row
    // would test a parse failure instead.
    const char* data;
    const char* message;
};

void PrintTo(const Unusable& u, std::ostream* os) {
    *os << u.label;
}

class SignInUnusableAnswerTest : public SignInTest, public ::testing::WithParamInterface<Unusable> {};

// The refusal has to come before the database is rebuilt and before the token is stored, which is
// why the disk must match a snapshot taken before the sign-in.
TEST_P(SignInUnusableAnswerTest, ShowsOopsStoresNoTokenAndKeepsTheDatabase) {
    test::ExpectedErrors expectedErrors(QStringLiteral("fnLogin[error]: the sign-in answer was refused"));
    const Unusable& u = GetParam();
    // For DataNull this gives {"status":true,"message":"Welcome","data":null,"code":200}: a
    // well-formed success whose only trouble is the data.
    const std::string body = std::string(R"({"status":true,"message":"Welcome","data":)") + u.data + R"(,"code":200})";
    server().setAnswer(kSignInPath, 200, body);
    const QStringList before = diskSnapshot();

    signIn(QStringLiteral("geo1"), QStringLiteral("Geo1-demo!"));
    ASSERT_TRUE(waitForOutcome());
    ASSERT_NE(topAlert(), nullptr);
    EXPECT_EQ(topAlert()->title(), "Oops!");
    EXPECT_EQ(topAlert()->text().toStdString(), u.message);
    EXPECT_TRUE(tokens().token().isEmpty());
    EXPECT_EQ(diskSnapshot(), before);
}

const char* const kNoToken = "The server's answer holds no valid sign-in token.";
// The message tells which check failed. DataNull lacks both token and user yet gets kNoToken, so
// the token is judged first. An id must be decimal text: "abc" is refused, and so is the number 7,
// although "7" would do.
const Unusable kUnusable[] = {
    {"TokenAsNumber", R"({"token":12345,"userInfo":{"id":"7"}})", kNoToken},
    {"NoToken", R"({"userInfo":{"id":"7"}})", kNoToken},
    {"EmptyToken", R"({"token":"","userInfo":{"id":"7"}})", kNoToken},
    {"DataNull", "null", kNoToken},
    {"IdNotDecimal", R"({"token":"1|abc","userInfo":{"id":"abc"}})", "Token no register."},
    {"IdAsNumber", R"({"token":"1|abc","userInfo":{"id":7}})", "Token no register."},
    {"NoUserInfo", R"({"token":"1|abc"})", "Token no register."},
};

INSTANTIATE_TEST_SUITE_P(Answers, SignInUnusableAnswerTest, ::testing::ValuesIn(kUnusable),
                         [](const auto& info) { return std::string(info.param.label); });

// One row with status_sync 4 is enough to count as pending work. The old file must then survive
// under a new name, while the open database starts empty.
TEST_F(SignInTest, PendingChangesAreKeptAsABackupAndAFreshDatabaseOpens) {
    ASSERT_TRUE(
        DBKelmaro().fnCrearTabla(QString::fromStdString(DevServer::createText("tb_lithology")), "tb_lithology"));
    DbHome::db()->exec(
        QStringLiteral("INSERT INTO tb_lithology (Id, IdCollar, GeolFrom, GeolTo, status, status_sync) "
                       "VALUES (1, 3, 0.0, 2.5, 1, 4)"));

    signIn(QStringLiteral("geo1"), QStringLiteral("Geo1-demo!"));
    ASSERT_TRUE(waitForOutcome());
    ASSERT_EQ(topAlert(), nullptr);
    EXPECT_EQ(test::routeNames(loginNavigator()), QStringList({"homePage"}));

    const QDir folder = QFileInfo(DBKelmaro::databasePath()).absoluteDir();
    // The loose pattern finds any backup, so a second or badly named one is noticed; the
    // expression below then requires eight digits, a hyphen and six digits.
    const QStringList backups = folder.entryList({QStringLiteral("kelmaro_db.db.*.bak")}, QDir::Files);
    ASSERT_EQ(backups.size(), 1);
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^kelmaro_db\\.db\\.\\d{8}-\\d{6}\\.bak$")).match(backups[0]).hasMatch());
    {
        auto backup = SqliteDb::open(folder.filePath(backups[0]));
        // Reading the value back proves that the backup is a usable database holding the row, not
        // merely a file with the right name.
        const Rows kept = backup->query(QStringLiteral("SELECT GeolTo, status_sync FROM tb_lithology"));
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(kept[0].value("GeolTo"), 2.5);
        // Connections are closed by path, so this must be the same path that open() was given.
        SqliteDb::close(folder.filePath(backups[0]));
    }
    EXPECT_TRUE(DbHome::db()->query(QStringLiteral("SELECT * FROM tb_lithology")).empty());
    EXPECT_EQ(TablaSincroLocalModel().fnObtenerTablasTipoPestanas().size(), 15u);
    EXPECT_EQ(ProfileTabsFieldsModel().selectActivos().size(), 1u);
    EXPECT_FALSE(tokens().token().isEmpty());
}

TEST_F(SignInTest, ADatabaseThatCannotBeRebuiltShowsOopsAndStoresNoToken) {
    test::ExpectedErrors expectedErrors(QStringLiteral("fnLogin[error]: cannot open"));
    // A plain file where the databases folder belongs: the file can be neither removed nor made.
    SqliteDb::closeAll();
    const QString folder = QFileInfo(DBKelmaro::databasePath()).absolutePath();
    ASSERT_TRUE(QDir(folder).removeRecursively());
    QFile blocker(folder);
    // Opening for writing creates the empty file that takes the folder's place.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    signIn(QStringLiteral("geo1"), QStringLiteral("Geo1-demo!"));
    ASSERT_TRUE(waitForOutcome());
    ASSERT_NE(topAlert(), nullptr);
    EXPECT_EQ(topAlert()->title(), "Oops!");
    EXPECT_TRUE(topAlert()->text().startsWith("The local database could not be prepared: "))
        << topAlert()->text().toStdString();
    EXPECT_TRUE(tokens().token().isEmpty());
    // The user object must be missing as well as the token, so that no half-finished sign-in
    // remains.
    EXPECT_FALSE(PreferencesStore().contains(PreferencesStore::kUserInfo));
    EXPECT_EQ(test::routeNames(loginNavigator()), QStringList({"loginFullPage", "warningAlert"}));
}

// Fails the last step on purpose. Since the home shell never opens, the table list is requested
// once, by the sign-in itself.
TEST_F(SignInTest, ATokenThatCannotBeStoredShowsTokenNoRegisterAndStoresNothing) {
    tokens().setFailWrites(true);
    signIn(QStringLiteral("geo1"), QStringLiteral("Geo1-demo!"));
    ASSERT_TRUE(waitForOutcome());
    ASSERT_NE(topAlert(), nullptr);
    EXPECT_EQ(topAlert()->text(), "Token no register.");
    EXPECT_TRUE(tokens().token().isEmpty());
    EXPECT_FALSE(PreferencesStore().contains(PreferencesStore::kUserInfo));
    EXPECT_EQ(test::routeNames(loginNavigator()), QStringList({"loginFullPage", "warningAlert"}));
    // The token is written last: the tables were mirrored before its write failed.
    EXPECT_EQ(requestsTo("sincronizar/lista_tablas").size(), 1u);
}

TEST_F(SignInTest, TwoSignInsInARowRebuildTheDatabaseEachTime) {
    signIn(QStringLiteral("geo1"), QStringLiteral("Geo1-demo!"));
    ASSERT_TRUE(waitForOutcome());
    ASSERT_EQ(topAlert(), nullptr);
    const QString first = tokens().token();
    // A second sign-in frame, as signing out of the home shell would put in its place.
    DbHome::db()->exec(
        QStringLiteral("INSERT INTO tb_profile_tabs_fields (userId, profileName, status) VALUES (7, 'Extra', 1)"));
    loginNavigator()->replace(new LoginPage);
    // The new frame needs time to show its form, and typing into it earlier would not be reliable.
    ASSERT_TRUE(test::waitUntil([&] { return form() != nullptr && form()->isVisible(); }));
    signIn(QStringLiteral("lead1"), QStringLiteral("Lead1-demo!"));
    ASSERT_TRUE(waitForOutcome());
    ASSERT_EQ(topAlert(), nullptr);
    EXPECT_NE(tokens().token(), first);
    const auto profiles = ProfileTabsFieldsModel().selectActivos();
    ASSERT_EQ(profiles.size(), 1u);
    // The profile belongs to the second user, and id 1 shows that numbering began again in a new
    // file.
    EXPECT_EQ(profiles[0].userId, 8);
    EXPECT_EQ(profiles[0].id, 1);
    EXPECT_TRUE(Json::parse(PreferencesStore().getString(PreferencesStore::kUserInfo).toStdString())["username"] ==
                "lead1");
}

}  // namespace
}  // namespace kelmaro
