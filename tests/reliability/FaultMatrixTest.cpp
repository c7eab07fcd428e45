// Every endpoint of the server, each through the screen that calls it, against every fault form
// of the stand-in: the screen ends in its clear message or its silent failure, its overlay and
// busy flags come down, it can be used again, and not one local row changed.
#include "DevServer.h"
#include "controllers/BackgroundController.h"
#include "controllers/CatalogoController.h"
#include "pages/CollarListPage.h"
#include "pages/CollarListPageState.h"
#include "pages/DataConfigPage.h"
#include "pages/DataConfigPageState.h"
#include "pages/HomePage.h"
#include "pages/InitState.h"
#include "pages/LoginFullPage.h"
#include "pages/MyApp.h"
#include "pages/ProjectPage.h"
#include "pages/ProjectPageState.h"
#include "pages/ServerCollarPage.h"
#include "pages/SincroCatalogosPage.h"
#include "pages/SincroCatalogosPageState.h"
#include "support/CollarHome.h"
#include "support/DatabaseSnapshot.h"
#include "support/DbHome.h"
#include "support/ExpectedErrors.h"
#include "support/FakeNetwork.h"
#include "support/PortLog.h"
#include "support/StandInSchema.h"
#include "widgets/Alert.h"
#include "widgets/BottomSheet.h"
#include "widgets/ErrorView.h"
#include "widgets/OverlayLoader.h"
#include "widgets/RefreshableList.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace kelmaro::test {
namespace FaultMatrixCases {

using namespace std::chrono_literals;

// The limit of every call here: a stalled or late answer ends in a time-out soon after it, and
// an answer slowed by a loaded machine still comes within it.
constexpr std::chrono::milliseconds kLimit = 4000ms;
// The body limit of every call here: far above the stand-in's usual answers.
constexpr qint64 kBodyLimit = qint64{4} << 20;
// Long enough for a loaded machine; a wait ends as soon as its condition holds.
constexpr int kWait = 30000;

struct Form {
    const char* name;
    char form;
    int count;
    int variant;
};

// The fourteen forms. A connection closed without an answer is sent again once by Qt, so it fails
// twice per call; a late answer comes after the limit; a nested answer is 100,000 lists deep; a
// stalled body stops right after its headers; an oversize body is offered far past the limit.
const Form kForms[] = {
    {"a", 'a', 1, 0},
    {"b", 'b', 1, 0},
    {"c", 'c', 1, 0},
    {"d", 'd', 1, 0},
    {"e", 'e', 1, 0},
    {"f", 'f', 1, 1},
    {"g", 'g', 1, 0},
    {"i", 'i', 2, 0},
    {"j", 'j', 1, 0},
    {"k", 'k', 1, 7000},
    // A nested answer is refused while it is read; a stalled body ends at its idle limit.
    {"l", 'l', 1, 0},
    {"n", 'n', 1, 0},
    // An answer past the body limit is given up while it is read (64 MiB offered, 4 MiB read).
    {"o", 'o', 1, 64},
    // Last: past its headers a trickled answer still arrives, and what it asked for is done.
    {"h", 'h', 1, 0},
};

enum class Endpoint {
    signIn,
    tableList,
    catalogList,
    tableDefinition,
    catalogPage,
    upload,
    collarList,
    projects,
    collarData,
};

struct EndpointCase {
    const char* name;
    Endpoint endpoint;
    const char* path;
};

void PrintTo(const EndpointCase& c, std::ostream* os) {
    *os << c.name;
}

const EndpointCase kEndpoints[] = {
    {"signIn", Endpoint::signIn, "api/sign_in"},
    {"tableList", Endpoint::tableList, "sincronizar/lista_tablas"},
    {"catalogList", Endpoint::catalogList, "sincronizar/obtener_tablas"},
    {"tableDefinition", Endpoint::tableDefinition, "sincronizar/obtener_datos_tabla"},
    {"catalogPage", Endpoint::catalogPage, "sincronizar/registros_datos_tabla"},
    {"upload", Endpoint::upload, "sincronizar/subir_datos_sincro"},
    {"collarList", Endpoint::collarList, "sincronizar/collars_x_usuario_and_subproject"},
    {"projects", Endpoint::projects, "BaseData/project_and_subproject_collar"},
    {"collarData", Endpoint::collarData, "BaseData/base_data_collar"},
};

const QString kLab = QStringLiteral("cat_lab");

class FaultMatrix : public CollarHome, public ::testing::WithParamInterface<EndpointCase> {
protected:
    void SetUp() override {
        CollarHome::SetUp();
        if (HasFatalFailure()) return;
        setClientTimeouts(kLimit);
        APIController::Settings settings = APIController::defaultSettings();
        settings.bodyLimit = kBodyLimit;
        APIController::setDefaultSettings(settings);  // ServerHome puts the defaults back
    }

    // Runs the screen's call once; `fails` tells whether the fault must make it fail.
    void drive(Endpoint endpoint, bool fails);

    void signIn(bool fails);
    void tableList(bool fails);
    void catalogList(bool fails);
    void tableDefinition(bool fails);
    void catalogPage(bool fails);
    void upload(bool fails);
    void collarList(bool fails);
    void projects(bool fails);
    void collarData(bool fails);

    // A message shown for a failure is there, and cut as outside texts are.
    static void expectClear(const QString& text) {
        EXPECT_FALSE(text.trimmed().isEmpty());
        EXPECT_LE(text.size(), 1001) << text.left(200).toStdString();
    }

    SincroCatalogosPage* openCatalogs() {
        auto* page = new SincroCatalogosPage(1);
        navigator()->push(page);
        EXPECT_TRUE(
            waitUntil([&] { return page->state()->connectionChecked() && !page->state()->disabled(); }, kWait));
        return page;
    }

    void popTo(int depth) {
        while (navigator()->depth() > depth) navigator()->pop();
        QCoreApplication::processEvents();
    }

    FakeNetwork network_;
};

void FaultMatrix::drive(Endpoint endpoint, bool fails) {
    switch (endpoint) {
        case Endpoint::signIn:
            return signIn(fails);
        case Endpoint::tableList:
            return tableList(fails);
        case Endpoint::catalogList:
            return catalogList(fails);
        case Endpoint::tableDefinition:
            return tableDefinition(fails);
        case Endpoint::catalogPage:
            return catalogPage(fails);
        case Endpoint::upload:
            return upload(fails);
        case Endpoint::collarList:
            return collarList(fails);
        case Endpoint::projects:
            return projects(fails);
        case Endpoint::collarData:
            return collarData(fails);
    }
}

// The sign-in form: every failure says why in "Oops!" and leaves the database and token alone.
void FaultMatrix::signIn(bool fails) {
    ASSERT_TRUE(fails);
    const int depth = navigator()->depth();
    const QString stored = tokens().token();
    auto* form = new LoginFullPage;
    navigator()->push(form);
    ASSERT_TRUE(waitUntil([form] { return form->isVisible(); }));
    QTest::keyClicks(form->findChild<QLineEdit*>(QStringLiteral("userNameEdit")), QStringLiteral("geo1"));
    QTest::keyClicks(form->findChild<QLineEdit*>(QStringLiteral("passwordEdit")), QStringLiteral("Geo1-demo!"));
    tap(form->logInButton());
    ASSERT_TRUE(waitUntil([&] { return topAlert() != nullptr && !overlayShown(); }, kWait)) << routes().join(' ').toStdString();
    EXPECT_EQ(alertTitle(), LoginFullPage::oopsTitle());
    expectClear(alertText());
    pressAlertConfirm();
    EXPECT_EQ(navigator()->top()->content(), form);
    EXPECT_TRUE(form->logInButton()->isEnabled());
    EXPECT_EQ(tokens().token(), stored);
    popTo(depth);
}

// The home shell's opening runs the server's CREATE texts; a failed list is silent.
void FaultMatrix::tableList(bool) {
    const int depth = navigator()->depth();
    PortLog catalogs(CatalogoController::receivePortCatalogo());
    auto* home = new HomePage;
    navigator()->push(home);
    // The list's end sets the catalog download going.
    ASSERT_TRUE(waitUntil([&] { return catalogs.size() > 0; }, kWait));
    EXPECT_EQ(topAlert(), nullptr);
    EXPECT_EQ(navigator()->top()->content(), home);
    EXPECT_FALSE(overlayShown());
    popTo(depth);
}

// The catalogs page: a refused list shows "No results found." and the page stays enabled.
void FaultMatrix::catalogList(bool fails) {
    const int depth = navigator()->depth();
    SincroCatalogosPage* page = openCatalogs();
    EXPECT_EQ(page->state()->listTablas().empty(), fails);
    EXPECT_FALSE(page->state()->disabled());
    if (fails) {
        bool said = false;
        for (QLabel* label : page->list()->findChildren<QLabel*>()) said = said || label->text() == "No results found.";
        EXPECT_TRUE(said);
    }
    EXPECT_EQ(topAlert(), nullptr);
    EXPECT_FALSE(overlayShown());
    EXPECT_TRUE(page->list()->requestReload());
    ASSERT_TRUE(waitUntil([&] { return !page->list()->isReloading(); }, kWait));
    popTo(depth);
}

// The project list fetches the definition of a project table it misses; a failed one leaves the
// table missing, without a message.
void FaultMatrix::tableDefinition(bool fails) {
    const int depth = navigator()->depth();
    auto* page = new ProjectPage;
    navigator()->push(page);
    ASSERT_TRUE(waitUntil([&] { return page->state()->loadsEnded() > 0; }, kWait));
    EXPECT_EQ(DBKelmaro().fnExiste(QStringLiteral("tb_asignedproject")), !fails);
    EXPECT_EQ(topAlert(), nullptr);
    EXPECT_FALSE(overlayShown());
    popTo(depth);
}

// The catalogs page's reload of one catalog: a failed page keeps the catalog as it was.
void FaultMatrix::catalogPage(bool fails) {
    const int depth = navigator()->depth();
    SincroCatalogosPage* page = openCatalogs();
    ASSERT_NE(page->card(kLab), nullptr);
    const QString subtitle = page->card(kLab)->findChild<QLabel*>(QStringLiteral("subtitleLabel"))->text();
    QSignalSpy ended(page->state(), &SincroCatalogosPageState::downloadEnded);
    tap(page->card(kLab)->findChild<QCheckBox*>(QStringLiteral("catalogCheckBox")));
    tap(page->downloadButton());
    ASSERT_TRUE(waitUntil([&] { return topAlert() != nullptr; }, kWait));
    pressAlertConfirm();
    ASSERT_TRUE(waitUntil([&] { return ended.count() == 1; }, kWait));
    EXPECT_FALSE(page->state()->disabled());
    EXPECT_EQ(DbHome::count(kLab) > 0, !fails);
    if (fails) {
        EXPECT_EQ(page->card(kLab)->findChild<QLabel*>(QStringLiteral("subtitleLabel"))->text(), subtitle);
        EXPECT_TRUE(page->state()->selectedTables().value(kLab));  // still ticked: it can go again
        EXPECT_TRUE(page->downloadButton()->isVisible());
    }
    EXPECT_EQ(topAlert(), nullptr);
    EXPECT_FALSE(overlayShown());
    popTo(depth);
}

// The sync-up page: a failed upload says why in an error alert and keeps the collar pending.
void FaultMatrix::upload(bool fails) {
    const int depth = navigator()->depth();
    auto* page = new DataConfigPage;
    navigator()->push(page);
    ASSERT_TRUE(waitUntil([&] { return !page->state()->firstLoad(); }, kWait));
    QWidget* card = nullptr;
    for (QWidget* c : page->findChildren<QWidget*>(QStringLiteral("collarCard"))) {
        if (c->property("holeId").toString() == QStringLiteral("DH-UP")) card = c;
    }
    ASSERT_NE(card, nullptr);
    QSignalSpy ended(page->state(), &DataConfigPageState::uploadEnded);
    tap(card->findChild<QToolButton*>(QStringLiteral("actionsButton")));
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<BottomSheet*>(navigator()->top()); }, kWait));
    tap(navigator()->top()->findChild<QPushButton*>(QStringLiteral("uploadServerButton")));
    ASSERT_TRUE(waitUntil([&] { return ended.count() == 1 && topAlert() != nullptr && !overlayShown(); }, kWait));
    EXPECT_EQ(ended.front().front().toBool(), !fails);
    if (fails) {
        EXPECT_EQ(topAlert()->alertKind(), AlertKind::Error);
        expectClear(alertText());
    } else {
        EXPECT_EQ(alertText(), DataConfigPageState::syncDone());
    }
    pressAlertConfirm();
    EXPECT_TRUE(waitUntil([&] { return !page->state()->syncing(); }, kWait));
    EXPECT_EQ(DbHome::db()->query(QStringLiteral("SELECT 1 FROM tb_collar WHERE HoleId = 'DH-UP'")).size(),
              fails ? 1u : 0u);
    popTo(depth);
}

// The server's collar list: a failed list is empty ("No result found."), without a message.
void FaultMatrix::collarList(bool fails) {
    const int depth = navigator()->depth();
    auto* host = new ServerCollarPage(kSubProject, kProject);
    auto* list = host->findChild<CollarListPage*>();
    ASSERT_NE(list, nullptr);
    QSignalSpy loaded(list->state(), &CollarListPageState::changed);
    navigator()->push(host);
    ASSERT_TRUE(waitUntil([&] { return loaded.count() > 0; }, kWait));
    EXPECT_EQ(list->cards().isEmpty(), fails);
    auto* empty = list->findChild<ErrorView*>(QStringLiteral("noCollarsView"));
    EXPECT_EQ(empty && empty->message() == QStringLiteral("No result found."), fails);
    EXPECT_EQ(topAlert(), nullptr);
    EXPECT_FALSE(overlayShown());
    EXPECT_TRUE(list->list()->requestReload());
    ASSERT_TRUE(waitUntil([&] { return loaded.count() > 1; }, kWait));
    popTo(depth);
}

// The application's start with a stored token: the home shell sets the projects download going
// on the start-up page's port. A server that fails it leaves the projects as they were and the
// download ends as done (its status 0), silently; only a database failure gives 2.
void FaultMatrix::projects(bool) {
    InitHooks hooks;
    hooks.subscribePortListeners = InitHooks::background().subscribePortListeners;
    BackgroundController::setProjects(-1);
    auto app = std::make_unique<MyApp>(hooks);
    app->show();
    ASSERT_TRUE(waitUntil([&] { return app->navigator()->depth() == 2; }, kWait));
    ASSERT_TRUE(waitUntil(
        [&] {
            return BackgroundController::projects() != -1 && BackgroundController::projects() != 1 &&
                   CatalogoController::catalogo != 1;
        },
        kWait));
    EXPECT_EQ(BackgroundController::projects(), 0);
    EXPECT_EQ(qobject_cast<Alert*>(app->navigator()->top()), nullptr);
    EXPECT_EQ(app->navigator()->top()->content()->objectName(), QStringLiteral("homePage"));
    EXPECT_FALSE(OverlayLoader::of(app.get())->isLoaderShown());
    app.reset();
    QCoreApplication::processEvents();
}

// A server collar's download: a failure says so in a warning and stores nothing.
void FaultMatrix::collarData(bool fails) {
    const int depth = navigator()->depth();
    auto* host = new ServerCollarPage(kSubProject, kProject);
    auto* list = host->findChild<CollarListPage*>();
    navigator()->push(host);
    ASSERT_TRUE(waitUntil([&] { return !list->cards().isEmpty(); }, kWait));
    QFrame* card = nullptr;
    for (QFrame* c : list->cards()) {
        if (c->accessibleName() == QStringLiteral("DH-002")) card = c;
    }
    ASSERT_NE(card, nullptr);
    tap(card->findChild<QToolButton*>(QStringLiteral("downloadCollarButton")));
    ASSERT_TRUE(waitUntil([&] { return topAlert() != nullptr && !overlayShown(); }, kWait));
    EXPECT_EQ(alertTitle(), QStringLiteral("Download."));
    if (fails) {
        EXPECT_EQ(topAlert()->alertKind(), AlertKind::Warning);
        EXPECT_EQ(alertText(), QStringLiteral("An error occurred while unloading the hole."));
        EXPECT_EQ(BackgroundController::datosBase, 2);
    } else {
        EXPECT_EQ(alertText(), QStringLiteral("The hole discharged correctly."));
    }
    pressAlertConfirm();
    EXPECT_FALSE(list->state()->isBusy());
    EXPECT_EQ(DbHome::db()->query(QStringLiteral("SELECT 1 FROM tb_collar WHERE HoleId = 'DH-002'")).size(),
              fails ? 0u : 1u);
    popTo(depth);
}

TEST_P(FaultMatrix, EndsInItsMessageOrSilenceAndChangesNoLocalRow) {
    test::ExpectedErrors expectedFailures(
        {QStringLiteral("Error: cat_lab: "), QStringLiteral("Termio no."),
         QStringLiteral("[json.exception.parse_error"), QStringLiteral("The answer is not valid UTF-8 text"),
         QStringLiteral("The answer nests deeper than 256 levels"), QStringLiteral("The answer is larger than ")});
    ExpectedErrors expectedErrors(QStringLiteral("fnSinronizarBarrenos[error]: no collar DH-002 came from the server"));
    const EndpointCase& c = GetParam();
    // What each screen needs before its call.
    switch (c.endpoint) {
        case Endpoint::upload:
            addLocalCollar(QStringLiteral("DH-UP"));
            break;
        case Endpoint::tableDefinition:
            DbHome::db()->exec(QStringLiteral("DROP TABLE tb_asignedproject"));
            break;
        case Endpoint::projects:
            // A first start loads the catalogs; the runs below then change nothing on a failure.
            drive(c.endpoint, false);
            break;
        default:
            break;
    }
    ASSERT_FALSE(HasFatalFailure());
    for (const Form& form : kForms) {
        SCOPED_TRACE(std::string(c.path) + " form " + form.name);
        const bool fails = form.form != 'h' || c.endpoint == Endpoint::signIn;
        // The sign-in's limit covers its body: trickled, it ends past the limit.
        if (form.form == 'h') {
            if (c.endpoint == Endpoint::signIn) {
                server().setTrickle(8, 250);
            } else {
                server().setTrickle(16384, 200);
            }
        }
        const QStringList before = databaseSnapshot();
        server().setFailure(c.path, form.form, form.count, form.variant);
        drive(c.endpoint, fails);
        server().clearFailures();
        if (HasFatalFailure()) return;
        if (form.form == 'o') {
            // Read no further than the limit and what the sockets hold: not the 64 MiB offered.
            EXPECT_LT(server().oversizeBytesSent(), kBodyLimit + (qint64{16} << 20));
        }
        if (fails) {
            EXPECT_EQ(databaseSnapshot(), before);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Endpoints, FaultMatrix, ::testing::ValuesIn(kEndpoints),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelmaro::test
