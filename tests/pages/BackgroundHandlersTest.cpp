// The start-up page's background download handlers, reached through the real triggers, ports and
// downloads against the server stand-in: each download's status value goes to 1 when its run
// starts and to 0 or 2 when it ends, whatever way it ends.
#include "DevServer.h"
#include "controllers/BackgroundController.h"
#include "controllers/CatalogoController.h"
#include "pages/Init.h"
#include "pages/InitState.h"
#include "pages/MyApp.h"
#include "support/ConsoleCapture.h"
#include "support/ExpectedErrors.h"
#include "support/FakeNetwork.h"
#include "support/KitHarness.h"
#include "support/PortLog.h"
#include "support/ServerHome.h"
#include "support/StandInSchema.h"
#include "support/StatusValuesGuard.h"
#include "support/Worker.h"
#include "widgets/Navigator.h"

#include <gtest/gtest.h>
#include <QTest>
#include <functional>

namespace kelmaro::test {
namespace BackgroundHandlersCases {

using namespace std::chrono_literals;

std::shared_ptr<SqliteDb> db() {
    return DBKelmaro().database();
}

qint64 count(const QString& table, const QString& where) {
    return db()
        ->query(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(SqliteDb::quoteIdentifier(table), where))
        .front()
        .valueAt(0)
        .toLongLong();
}

// The value a status had right after its handler took each message of the port (the handler
// listens first, so it has run up to its first wait by then).
class StatusTrail {
public:
    StatusTrail(ReceivePort& port, std::function<int()> status) : status_(std::move(status)) {
        QObject::connect(&port, &ReceivePort::received, &context_, [this](const QVariant&) { seen << status_(); });
    }
    QList<int> seen;

private:
    std::function<int()> status_;
    QObject context_;
};

int datosBase() {
    return BackgroundController::datosBase;
}
int catalogo() {
    return CatalogoController::catalogo;
}
int projects() {
    return BackgroundController::projects();
}

class Handlers : public ServerHome {
protected:
    void SetUp() override {
        ServerHome::SetUp();
        savedInterval_ = BackgroundController::connectionInterval();
        BackgroundController::setConnectionInterval(20ms);
        PortLog catalogs(CatalogoController::receivePortCatalogo());
        PortLog projectRuns(BackgroundController::receivePortProjects());
        app_ = std::make_unique<MyApp>(InitHooks::background());
        app_->show();
        // Init's first showing: the database, the worker and the four listeners.
        ASSERT_TRUE(waitUntil([&] { return app_->navigator()->depth() == 2; }));
        ASSERT_TRUE(app_->initPage()->state()->workerStarted());
        // The stored token opens the home shell, whose opening runs a catalog and a projects
        // download of its own: each test's trail starts once both have ended.
        ASSERT_TRUE(waitUntil([&] {
            return catalogs.size() >= 1 && projectRuns.size() >= 1 && catalogo() != 1 && projects() != 1;
        }, 30000));
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        app_.reset();
        BackgroundController::setConnectionInterval(savedInterval_);
        ServerHome::TearDown();
    }

    // Unintended: the stored token opens the home shell without the user that a sign-in stores
    // with it, so the shell's project list fails at every opening.
    ExpectedErrors shellWithoutUser_{QStringLiteral("fnCargarProyectos[error]: the stored user has no decimal")};
    StatusValuesGuard statuses_;
    FakeNetwork network_;
    std::unique_ptr<MyApp> app_;
    std::chrono::milliseconds savedInterval_{};
};

TEST_F(Handlers, AProjectsDownloadGoesFrom1To0AndStoresItsRows) {
    StandInSchema::create({QStringLiteral("tb_projects")});
    // The shell's own opening may have stored the server's row 10 already: edit it locally.
    db()->query(QStringLiteral("DELETE FROM tb_projects WHERE id = 10"));
    StandInSchema::insert(QStringLiteral("tb_projects"),
                          Row{{"id", 10}, {"name", "Edited here"}, {"status", 1}, {"status_sync", 5}});
    StatusTrail trail(BackgroundController::receivePortProjects(), projects);

    BackgroundController::initProjects();

    ASSERT_TRUE(waitUntil([&] { return trail.seen.size() == 1 && projects() != 1; }, 10000));
    EXPECT_EQ(trail.seen, QList<int>({1}));
    EXPECT_EQ(projects(), 0);
    EXPECT_EQ(
        count(QStringLiteral("tb_projects"), QStringLiteral("id = 10 AND name = 'Edited here' AND status_sync = 5")),
        1);
    EXPECT_GT(count(QStringLiteral("tb_subprojects"), QStringLiteral("status_sync = 1")), 0);
}

TEST_F(Handlers, ACollarDownloadGoesFrom1To0AndLeavesALocalEditAlone) {
    StandInSchema::create({QStringLiteral("tb_lithology")});
    StandInSchema::insert(QStringLiteral("tb_lithology"),
                          Row{{"Id", 1002}, {"IdCollar", 500}, {"GeolTo", 77.0}, {"status", 1}, {"status_sync", 5}});
    StatusTrail trail(BackgroundController::receivePortDatosBase(), datosBase);

    BackgroundController::initDatosBase({{QStringLiteral("DH-001"), true}});

    ASSERT_TRUE(waitUntil([&] { return trail.seen.size() == 1 && datosBase() != 1; }, 10000));
    EXPECT_EQ(trail.seen, QList<int>({1}));
    EXPECT_EQ(datosBase(), 0);
    EXPECT_EQ(count(QStringLiteral("tb_collar"), QStringLiteral("HoleId = 'DH-001' AND status_sync = 1")), 1);
    EXPECT_EQ(count(QStringLiteral("tb_lithology"), QStringLiteral("IdCollar = 500")), 3);
    EXPECT_EQ(count(QStringLiteral("tb_lithology"), QStringLiteral("Id = 1002 AND GeolTo = 77.0 AND status_sync = 5")),
              1);
}

TEST_F(Handlers, ACatalogRunGoesFrom1To0) {
    StandInSchema::create({QStringLiteral("cat_lab")});
    StatusTrail trail(CatalogoController::receivePortCatalogo(), catalogo);
    CatalogoController::initCatalogo({{QStringLiteral("cat_lab"), true}});
    ASSERT_TRUE(waitUntil([&] { return trail.seen.size() == 1 && catalogo() != 1; }, 10000));
    EXPECT_EQ(trail.seen, QList<int>({1}));
    EXPECT_EQ(catalogo(), 0);
    EXPECT_GT(count(QStringLiteral("cat_lab"), QStringLiteral("1")), 0);
}

TEST_F(Handlers, AFailedDownloadEndsAt2) {
    test::ExpectedErrors expectedFailures(QStringLiteral("Conexión: false"));
    ExpectedErrors expectedErrors({QStringLiteral("fnDescargaDatosProjectosSubProyetos[error]"),
                                   QStringLiteral("fnDescargaDatos[error]: DH-CLASH")});
    // A collar whose id a local collar holds, a projects answer whose CREATE text is rejected, a
    // catalog run without a connection.
    StandInSchema::create({QStringLiteral("tb_collar")});
    StandInSchema::insert(QStringLiteral("tb_collar"),
                          Row{{"id", 1}, {"HoleId", "DH-L1"}, {"status", 1}, {"candado", 0}, {"status_sync", 4}});
    server().setDefinitionKnob("tb_subprojects", DevServer::DefinitionKnob::RejectedSql);
    network_.setTransport(Connectivity::Transport::none);

    BackgroundController::initDatosBase({{QStringLiteral("DH-CLASH"), true}});
    BackgroundController::initProjects();
    CatalogoController::initCatalogo({});

    ASSERT_TRUE(waitUntil([&] { return datosBase() == 2 && projects() == 2 && catalogo() == 2; }, 10000));
    EXPECT_EQ(count(QStringLiteral("tb_collar"), QStringLiteral("HoleId = 'DH-L1' AND id = 1")), 1);
}

TEST_F(Handlers, ADownloadThatEndsInAnExceptionEndsAt2) {
    test::ExpectedErrors expectedFailures(
        {QStringLiteral("the connection kind cannot be read"), QStringLiteral("CATCH")});
    ConsoleCapture console;
    ExpectedErrors expectedErrors(QStringLiteral("datosBase[error]"));
    // A message that is not a request map, and a connection query that throws.
    BackgroundController::receivePortDatosBase().sendPort().send(QVariant(42));
    network_.setTransportThrows(true);
    CatalogoController::initCatalogo({});
    ASSERT_TRUE(waitUntil([&] { return datosBase() == 2 && catalogo() == 2; }, 10000));
    EXPECT_TRUE(console.contains(QStringLiteral("datosBase[error]: the message is int, not a request map")));
    // The catalog run absorbs the failure: it prints it and "CATCH" and answers false.
    EXPECT_TRUE(console.contains(QStringLiteral("the connection kind cannot be read")));
    EXPECT_TRUE(console.contains(QStringLiteral("CATCH")));

    // The next message starts a new run that ends well.
    network_.setTransportThrows(false);
    BackgroundController::initDatosBase({{QStringLiteral("DH-002"), true}});
    ASSERT_TRUE(waitUntil([&] { return datosBase() == 0; }, 10000));
}

TEST_F(Handlers, TwoBaseDataMessagesRunTwoDownloads) {
    server().setDelay("BaseData/base_data_collar", 150);
    BackgroundController::receivePortDatosBase().sendPort().send(
        QVariant::fromValue(RequestMap{{QStringLiteral("DH-002"), true}}));
    BackgroundController::receivePortDatosBase().sendPort().send(
        QVariant::fromValue(RequestMap{{QStringLiteral("DH-001"), true}}));
    ASSERT_TRUE(waitUntil([&] { return requestsTo("BaseData/base_data_collar").size() == 2; }, 5000));
    EXPECT_EQ(datosBase(), 1);
    // Each run writes its own end: the one that ends last leaves the value.
    ASSERT_TRUE(waitUntil(
        [&] {
            return DBKelmaro().fnExiste(QStringLiteral("tb_collar")) &&
                   count(QStringLiteral("tb_collar"), QStringLiteral("HoleId IN ('DH-001','DH-002')")) == 2;
        },
        10000));
    ASSERT_TRUE(waitUntil([&] { return datosBase() == 0; }));
}

TEST_F(Handlers, TheConnectionValueFollowsTheLookUpsUntilThePageGoes) {
    ASSERT_TRUE(waitUntil([&] { return BackgroundController::conexion == 1; }));
    network_.answer(FakeNetwork::Answer::failure);
    ASSERT_TRUE(waitUntil([&] { return BackgroundController::conexion == 0; }));
    network_.answer(FakeNetwork::Answer::addresses);
    ASSERT_TRUE(waitUntil([&] { return BackgroundController::conexion == 1; }));

    // Only a boolean is a connection message.
    {
        ConsoleCapture console;
        ExpectedErrors expectedErrors(QStringLiteral("conexion[error]"));
        BackgroundController::stopConnectionWorker();
        network_.answer(FakeNetwork::Answer::failure);
        BackgroundController::receivePortConexion().sendPort().send(QStringLiteral("yes"));
        ASSERT_TRUE(waitUntil([&] {
            return console.contains(QStringLiteral("conexion[error]: the message is QString, not a boolean"));
        }));
        EXPECT_EQ(BackgroundController::conexion, 1);
    }

    // The page goes with the frame: its worker is stopped and its listeners with it.
    BackgroundController::initChecarConexionIternet();
    ASSERT_TRUE(waitUntil([&] { return BackgroundController::conexion == 0; }));
    BackgroundController::conexion = 5;
    app_.reset();
    // No worker thread is left to look up or post: the worker and its look-ups have all ended.
    ASSERT_TRUE(waitUntil([] { return Worker::liveThreads() == 0; }));
    kelmaro::test::settle();
    EXPECT_EQ(BackgroundController::conexion, 5);
    BackgroundController::receivePortConexion().sendPort().send(true);
    kelmaro::test::settle();
    EXPECT_EQ(BackgroundController::conexion, 5);
}

}  // namespace
}  // namespace kelmaro::test
