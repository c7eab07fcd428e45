#include "controllers/BackgroundController.h"
#include "controllers/CatalogoController.h"
#include "controllers/GeneralController.h"
#include "support/ConfigAsset.h"
#include "support/Connectivity.h"
#include "support/FakeNetwork.h"
#include "support/KitHarness.h"
#include "support/PortLog.h"
#include "support/TempHome.h"
#include "support/Worker.h"

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <future>

namespace kelmaro::test {
namespace BackgroundWorkersCases {

using namespace std::chrono_literals;
using Answer = FakeNetwork::Answer;
using Transport = Connectivity::Transport;

RequestMap mapIn(const QVariant& message) {
    EXPECT_EQ(message.metaType(), QMetaType::fromType<RequestMap>());
    return message.value<RequestMap>();
}

// Every worker thread of the process has ended and been joined, and what they posted before
// has been delivered: after this, a message that has not arrived never will.
bool allWorkersEnded(int timeoutMs = 5000) {
    const bool ended = waitUntil([] { return Worker::liveThreads() == 0; }, timeoutMs);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return ended;
}

TEST(StatusValues, StartValues) {
    EXPECT_EQ(BackgroundController::conexion, 0);
    EXPECT_EQ(BackgroundController::datosBase, 0);
    EXPECT_EQ(CatalogoController::catalogo, 0);
    EXPECT_EQ(BackgroundController::projects(), -1);
}

TEST(Workers, PostsReachTheEventLoopInTheOrderSent) {
    ReceivePort port;
    PortLog log(port);
    const Worker worker = Worker::start(
        [send = port.sendPort()](const Worker::Control& control) {
            for (int i = 0; i < 5; ++i) control.post(send, i);
        },
        QStringLiteral("test worker"));
    ASSERT_FALSE(worker.isEmpty());
    ASSERT_TRUE(waitUntil([&] { return log.size() == 5; }));
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(log.messages[i].toInt(), i);
        EXPECT_EQ(log.threads[i], QCoreApplication::instance()->thread());
    }
    EXPECT_TRUE(worker.wait(1s));
}

TEST(Workers, AWorkerStoppedBeforeItPostsNeverPosts) {
    ReceivePort port;
    PortLog log(port);
    auto gate = std::make_shared<std::promise<void>>();
    auto posted = std::make_shared<std::atomic<int>>(-1);
    std::shared_future<void> opened = gate->get_future().share();
    const Worker worker = Worker::start(
        [send = port.sendPort(), opened, posted](const Worker::Control& control) {
            opened.wait();
            *posted = control.post(send, QStringLiteral("late")) ? 1 : 0;
        },
        QStringLiteral("test worker"));
    worker.stop();
    gate->set_value();
    ASSERT_TRUE(worker.wait(2s));
    ASSERT_TRUE(allWorkersEnded());
    EXPECT_NE(*posted, 1);  // its post was refused, or its routine never ran at all
    EXPECT_EQ(log.size(), 0);
}

TEST(Workers, AWorkerCountsAsEndedOnlyWhenItsTasksHaveEndedAndAStoppedOneStartsNone) {
    auto gate = std::make_shared<std::promise<void>>();
    std::shared_future<void> opened = gate->get_future().share();
    auto ran = std::make_shared<std::atomic<int>>(0);
    auto refused = std::make_shared<std::atomic<bool>>(false);
    auto started = std::make_shared<std::atomic<bool>>(false);
    const Worker worker = Worker::start(
        [opened, ran, refused, started](const Worker::Control& control) {
            control.spawn([opened, ran, started] {
                *started = true;
                opened.wait();
                ++*ran;
            });
            control.sleepFor(60s);  // until stopped
            *refused = !control.spawn([ran] { ++*ran; });
        },
        QStringLiteral("test worker"));
    ASSERT_TRUE(waitUntil([&] { return started->load(); }));
    worker.stop();
    // The routine has returned, but its first task is still held.
    ASSERT_TRUE(waitUntil([&] { return refused->load(); }));
    EXPECT_FALSE(worker.wait(0ms));
    EXPECT_GE(Worker::liveThreads(), 1);
    gate->set_value();
    EXPECT_TRUE(worker.wait(5s));
    ASSERT_TRUE(allWorkersEnded());
    EXPECT_EQ(*ran, 1);  // the task spawned after the stop never ran
}

TEST(Workers, StoppingEndsAWaitAtOnce) {
    const Worker worker =
        Worker::start([](const Worker::Control& control) { control.sleepFor(60s); }, QStringLiteral("test worker"));
    EXPECT_FALSE(worker.wait(20ms));
    worker.stop();
    EXPECT_TRUE(worker.wait(2s));
}

// Nothing may stay listening on the process-wide ports past a test: each log is a local.
class Triggers : public TempHome {};

TEST_F(Triggers, EachKindPostsItsOwnRequestAndStoppingIsPerKind) {
    PortLog projects(BackgroundController::receivePortProjects());
    PortLog datosBase(BackgroundController::receivePortDatosBase());
    PortLog catalogs(CatalogoController::receivePortCatalogo());
    // A projects trigger followed at once by a base-data trigger: both requests arrive.
    BackgroundController::initProjects();
    BackgroundController::initDatosBase({{QStringLiteral("DH-001"), true}, {QStringLiteral("DH-002"), true}});
    CatalogoController::initCatalogo({});
    ASSERT_TRUE(waitUntil([&] { return projects.size() && datosBase.size() && catalogs.size(); }));
    ASSERT_TRUE(allWorkersEnded());
    ASSERT_EQ(projects.size(), 1);
    ASSERT_EQ(datosBase.size(), 1);
    ASSERT_EQ(catalogs.size(), 1);
    EXPECT_TRUE(mapIn(projects.messages[0]).isEmpty());
    EXPECT_EQ(mapIn(datosBase.messages[0]),
              RequestMap({{QStringLiteral("DH-001"), true}, {QStringLiteral("DH-002"), true}}));
    EXPECT_TRUE(mapIn(catalogs.messages[0]).isEmpty());
    EXPECT_EQ(catalogs.threads[0], QCoreApplication::instance()->thread());
}

TEST_F(Triggers, TheNewestRequestOfAKindAlwaysArrives) {
    PortLog catalogs(CatalogoController::receivePortCatalogo());
    CatalogoController::initCatalogo({{QStringLiteral("cat_lab"), true}});
    CatalogoController::initCatalogo({{QStringLiteral("cat_lithspec"), true}});
    ASSERT_TRUE(waitUntil(
        [&] { return catalogs.size() && mapIn(catalogs.messages.last()).contains(QStringLiteral("cat_lithspec")); }));
    ASSERT_TRUE(allWorkersEnded());
    // The first worker either posted before it was stopped, or never.
    ASSERT_LE(catalogs.size(), 2);
    if (catalogs.size() == 2) {
        EXPECT_TRUE(mapIn(catalogs.messages[0]).contains(QStringLiteral("cat_lab")));
    }
}

class ConnectionWorker : public TempHome {
protected:
    void SetUp() override {
        TempHome::SetUp();
        saved_ = BackgroundController::connectionInterval();
    }
    void TearDown() override {
        BackgroundController::stopConnectionWorker();
        BackgroundController::setConnectionInterval(saved_);
        TempHome::TearDown();
    }
    std::chrono::milliseconds saved_{};
};

TEST_F(ConnectionWorker, PostsWhatEachLookUpSaysAndAnEmptyAnswerRepeatsThePreviousOne) {
    FakeNetwork network;
    network.script(
        {Answer::empty, Answer::addresses, Answer::empty, Answer::failure, Answer::empty, Answer::addresses});
    PortLog conexion(BackgroundController::receivePortConexion());
    BackgroundController::setConnectionInterval(40ms);
    BackgroundController::initChecarConexionIternet();
    ASSERT_TRUE(waitUntil([&] { return conexion.size() >= 6; }, 5000));
    BackgroundController::stopConnectionWorker();
    QList<bool> flags;
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(conexion.messages[i].typeId(), QMetaType::Bool);
        flags << conexion.messages[i].toBool();
    }
    EXPECT_EQ(flags, QList<bool>({false, true, true, false, false, true}));
    // The look-up host: the host of URL_BASE when the asset names no other.
    EXPECT_EQ(network.hostsAsked().first(), QUrl(ConfigAsset::instance().value(QStringLiteral("URL_BASE"))).host());

    // Stopped: the worker and every look-up it started have ended, so none can start or post.
    ASSERT_TRUE(allWorkersEnded());
    EXPECT_LE(network.lookups(), conexion.size() + 1);  // at most one was in flight at the stop
}

TEST_F(ConnectionWorker, TheFirstCheckComesOneIntervalAfterTheStart) {
    FakeNetwork network;
    PortLog conexion(BackgroundController::receivePortConexion());
    BackgroundController::setConnectionInterval(150ms);
    QElapsedTimer sinceStart;
    sinceStart.start();
    BackgroundController::initChecarConexionIternet();
    ASSERT_TRUE(waitUntil([&] { return network.lookups() > 0; }));
    EXPECT_GE(sinceStart.elapsed(), 150);
    ASSERT_TRUE(waitUntil([&] { return conexion.size() > 0; }));
    EXPECT_TRUE(conexion.messages[0].toBool());
}

// Each worker looks up a host of its own, so every look-up says which worker asked for it.
TEST_F(ConnectionWorker, AReplacedWorkerNeverLooksUpAgain) {
    FakeNetwork network;
    PortLog conexion(BackgroundController::receivePortConexion());
    const QString first = QStringLiteral("first.check.test");
    const QString second = QStringLiteral("second.check.test");
    BackgroundController::setConnectionInterval(20ms);
    loadConfigText(configText() + QStringLiteral("\nCONNECTION_CHECK_HOST=%1\n").arg(first));
    BackgroundController::initChecarConexionIternet();
    ASSERT_TRUE(waitUntil([&] { return network.hostsAsked().count(first) >= 2; }));

    loadConfigText(configText() + QStringLiteral("\nCONNECTION_CHECK_HOST=%1\n").arg(second));
    BackgroundController::setConnectionInterval(60ms);
    BackgroundController::initChecarConexionIternet();  // stops the first worker
    ASSERT_TRUE(waitUntil([&] { return network.hostsAsked().count(second) >= 4; }, 5000));
    BackgroundController::stopConnectionWorker();
    ASSERT_TRUE(allWorkersEnded());

    const QStringList asked = network.hostsAsked();
    const qsizetype replaced = asked.indexOf(second);
    ASSERT_GT(replaced, 0);
    EXPECT_FALSE(asked.mid(replaced).contains(first)) << asked.join(QLatin1Char(' ')).toStdString();
    for (const QString& host : asked) EXPECT_TRUE(host == first || host == second) << host.toStdString();
}

// A resolver that does not answer, as on a field laptop without a network: the look-ups pile up
// on their own threads, and stopping the worker and quitting end everything cleanly.
TEST_F(ConnectionWorker, StoppingAndQuittingWhileLookUpsStallPostsNothingAndLeavesNoThread) {
    FakeNetwork network;
    network.stall();
    PortLog conexion(BackgroundController::receivePortConexion());
    BackgroundController::setConnectionInterval(10ms);
    BackgroundController::initChecarConexionIternet();
    // Several look-ups overlap, each blocked in the resolver: the checks go on regardless.
    ASSERT_TRUE(waitUntil([&] { return network.stalledNow() >= 3; }));
    BackgroundController::initProjects();
    BackgroundController::stopConnectionWorker();
    Worker::stopAll(10ms);  // what quitting the application does
    const int stalled = network.stalledNow();
    EXPECT_GE(stalled, 3);
    EXPECT_GE(Worker::liveThreads(), stalled);  // held by the resolver, not lost

    // The resolver answers at last: every look-up ends without posting, and every thread is joined.
    network.release();
    ASSERT_TRUE(allWorkersEnded());
    EXPECT_EQ(Worker::liveThreads(), 0);
    EXPECT_EQ(conexion.size(), 0);
    EXPECT_EQ(network.stalledNow(), 0);
}

QCoro::Task<bool> internet() {
    co_return co_await GeneralController::hayConexionInternet();
}

class InternetTest : public TempHome {};

TEST_F(InternetTest, TheConnectionKindAndTheLookUpDecide) {
    struct Case {
        Transport kind;
        Answer answer;
        bool expected;
        bool looksUp;
    };
    const Case cases[] = {
        {Transport::none, Answer::addresses, false, false}, {Transport::other, Answer::addresses, false, false},
        {Transport::wifi, Answer::addresses, true, true},   {Transport::ethernet, Answer::addresses, true, true},
        {Transport::mobile, Answer::addresses, true, true}, {Transport::wifi, Answer::failure, false, true},
        {Transport::ethernet, Answer::empty, false, true},  {Transport::mobile, Answer::failure, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind) * 10 + static_cast<int>(c.answer));
        FakeNetwork network(c.kind);
        network.answer(c.answer);
        EXPECT_EQ(QCoro::waitFor(internet()), c.expected);
        EXPECT_EQ(network.lookups(), c.looksUp ? 1 : 0);
    }
}

TEST_F(InternetTest, AStalledLookUpAnswersWhenTheResolverDoesAndItsThreadIsJoined) {
    FakeNetwork network;
    network.stall();
    auto answer = std::make_shared<std::optional<bool>>();
    auto run = [](std::shared_ptr<std::optional<bool>> into) -> QCoro::Task<void> {
        *into = co_await GeneralController::hayConexionInternet();
    };
    QCoro::Task<void> task = run(answer);
    ASSERT_TRUE(waitUntil([&] { return network.stalledNow() == 1; }));
    EXPECT_FALSE(answer->has_value());  // the event loop goes on meanwhile
    network.release();
    ASSERT_TRUE(waitUntil([&] { return answer->has_value(); }));
    EXPECT_TRUE(answer->value());
    EXPECT_TRUE(allWorkersEnded());
}

TEST_F(InternetTest, TheLookUpHostAndTheSystemResolver) {
    EXPECT_EQ(Connectivity::checkHost(), QUrl(ConfigAsset::instance().value(QStringLiteral("URL_BASE"))).host());
    loadConfigText(configText() + QStringLiteral("\nCONNECTION_CHECK_HOST= check.example.test \n"));
    EXPECT_EQ(Connectivity::checkHost(), QStringLiteral("check.example.test"));
    loadConfigText(QStringLiteral("URL_BASE=\n"));
    EXPECT_EQ(Connectivity::checkHost(), QString());

    // Address literals and empty names never reach a name server.
    const QHostInfo literal = Connectivity::systemResolve(QStringLiteral("127.0.0.1"));
    EXPECT_TRUE(Connectivity::hasAddress(literal));
    EXPECT_EQ(literal.addresses().first(), QHostAddress(QStringLiteral("127.0.0.1")));
    const QHostInfo none = Connectivity::systemResolve(QString());
    EXPECT_FALSE(Connectivity::hasAddress(none));
    EXPECT_NE(none.error(), QHostInfo::NoError);
    QHostInfo nullFirst;
    nullFirst.setAddresses({QHostAddress(), QHostAddress(QStringLiteral("127.0.0.1"))});
    EXPECT_FALSE(Connectivity::hasAddress(nullFirst));
}

}  // namespace
}  // namespace kelmaro::test
