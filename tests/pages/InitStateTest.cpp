// The start-up page's state without a window: the first page chosen by the stored token, the wait
// for a token store that is slow to answer, and the background hooks it starts and stops.

#include "pages/InitState.h"
#include "support/ConsoleCapture.h"
#include "support/MemoryTokenStore.h"
#include "support/PreferencesStore.h"
#include "support/RecordingPageUi.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>
#include <QTest>

namespace kelmaro::test {
namespace InitStateCases {

class InitStateTest : public TempHome {};

struct FirstPageCase {
    const char* name;
    const char* token;
    PageRoute route;
};

class FirstPage : public InitStateTest, public ::testing::WithParamInterface<FirstPageCase> {};

TEST_P(FirstPage, FollowsTheStoredToken) {
    const auto store = MemoryTokenStore::install(QString::fromUtf8(GetParam().token));
    auto ui = std::make_shared<RecordingPageUi>();
    InitState state(ui, {});
    QCoro::waitFor(state.init());
    ASSERT_EQ(ui->routes.size(), 1u);
    EXPECT_EQ(ui->routes[0].how, RecordingPageUi::Opened::How::push) << "the start-up page stays below";
    EXPECT_EQ(ui->routes[0].route, GetParam().route);
    EXPECT_TRUE(ui->alerts.empty());
}

INSTANTIATE_TEST_SUITE_P(InitState, FirstPage,
                         ::testing::Values(FirstPageCase{"signedIn", "a-token", PageRoute::home},
                                           FirstPageCase{"signedOut", "", PageRoute::signIn}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InitStateTest, StartsEachHookOnceAndStopsTheWorkerOnlyWhenStarted) {
    const auto store = MemoryTokenStore::install();
    QStringList called;
    InitHooks hooks;
    hooks.startConnectionWorker = [&](InitState&) { called << QStringLiteral("start"); };
    hooks.subscribePortListeners = [&](InitState&) { called << QStringLiteral("subscribe"); };
    hooks.stopConnectionWorker = [&] { called << QStringLiteral("stop"); };
    InitState state(PageUi::none(), hooks);
    state.stop();
    EXPECT_TRUE(called.isEmpty()) << "no worker was started";
    state.start();
    EXPECT_TRUE(state.workerStarted());
    EXPECT_EQ(called, QStringList({"start", "subscribe"}));
    state.stop();
    state.stop();
    EXPECT_EQ(called, QStringList({"start", "subscribe", "stop"}));
    EXPECT_FALSE(state.workerStarted());
}

// A token store locked behind its unlock prompt: the wait is shortened a hundredfold (the notice
// at 5 s, the choice at 30 s, the answer at 40 s), and the store answers only when released.
class SlowStore : public InitStateTest {
protected:
    using Wait = InitState::TokenWait;

    void SetUp() override {
        InitStateTest::SetUp();
        saved_ = InitState::waitTimes();
        InitState::setWaitTimes({std::chrono::milliseconds(50), std::chrono::milliseconds(300)});
        store_->holdReads();
    }
    void TearDown() override {
        // No read may be left waiting on a store that goes.
        store_->releaseReads();
        EXPECT_TRUE(QTest::qWaitFor([this] { return store_->readsWaiting() == 0; }, 1000));
        InitState::setWaitTimes(saved_);
        InitStateTest::TearDown();
    }
    static void storeUser() {
        ASSERT_TRUE(
            PreferencesStore().setString(PreferencesStore::kUserInfo, QStringLiteral(R"({"id":"7","name":"Ana"})")));
    }
    // Starts the wait; the task is dropped and runs on.
    void begin(InitState& state) {
        [[maybe_unused]] const QCoro::Task<> running = state.init();
        ASSERT_EQ(store_->readsWaiting(), 1);
    }
    // Waits the rest of the "40 s", then lets the store answer `token`.
    void answerLate(InitState& state, const QString& token) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return state.tokenWait() == Wait::choosing; }, 3000));
        QTest::qWait(100);
        store_->setToken(token);
        store_->releaseReads();
    }

    MemoryTokenStore::Installed store_ = MemoryTokenStore::install();
    std::shared_ptr<RecordingPageUi> ui_ = std::make_shared<RecordingPageUi>();
    InitState::WaitTimes saved_;
};

TEST_F(SlowStore, ASignedInUsersStoreIsWaitedForUntilItAnswersHoweverLate) {
    struct Case {
        const char* name;
        const char* token;
        PageRoute route;
    };
    const Case cases[] = {{"a token opens the shell", "3|late", PageRoute::home},
                          {"no token, or a refusal, the sign-in form", "", PageRoute::signIn}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storeUser();
        ui_->routes.clear();
        const int readsBefore = store_->reads();
        InitState state(ui_, {});
        begin(state);
        EXPECT_TRUE(state.waitsForSignedInUser());
        EXPECT_EQ(state.tokenWait(), Wait::reading);
        ASSERT_TRUE(QTest::qWaitFor([&] { return state.tokenWait() == Wait::noticed; }, 3000));
        EXPECT_TRUE(ui_->routes.empty());
        answerLate(state, QString::fromUtf8(c.token));
        EXPECT_TRUE(ui_->routes.empty()) << "only the answer decides, not the time";
        ASSERT_TRUE(QTest::qWaitFor([&] { return !ui_->routes.empty(); }, 3000));
        ASSERT_EQ(ui_->routes.size(), 1u);
        EXPECT_EQ(ui_->routes[0].how, RecordingPageUi::Opened::How::push);
        EXPECT_EQ(ui_->routes[0].route, c.route);
        EXPECT_EQ(state.tokenWait(), Wait::decided);
        EXPECT_EQ(store_->reads(), readsBefore + 1) << "the store was asked once";
        store_->holdReads();
    }
}

TEST_F(SlowStore, TryAgainAsksTheStoreAgainAndTheFirstAnswerDecides) {
    storeUser();
    InitState state(ui_, {});
    state.tryAgain();  // offered only once the wait is long
    begin(state);
    state.tryAgain();
    EXPECT_EQ(store_->reads(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.tokenWait() == Wait::choosing; }, 3000));

    state.tryAgain();
    EXPECT_EQ(store_->reads(), 2);
    EXPECT_EQ(store_->readsWaiting(), 2);
    // The wait starts over: the notice stays, the choice comes back after the whole time.
    EXPECT_EQ(state.tokenWait(), Wait::noticed);
    QTest::qWait(100);
    EXPECT_EQ(state.tokenWait(), Wait::noticed);
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.tokenWait() == Wait::choosing; }, 3000));
    EXPECT_TRUE(ui_->routes.empty());

    store_->setToken(QStringLiteral("3|unlocked"));
    store_->releaseReads();
    ASSERT_TRUE(QTest::qWaitFor([&] { return store_->readsWaiting() == 0; }, 3000));
    QCoreApplication::processEvents();
    ASSERT_EQ(ui_->routes.size(), 1u) << "both reads answered; the page opened once";
    EXPECT_EQ(ui_->routes[0].route, PageRoute::home);
}

TEST_F(SlowStore, SignInAgainOpensTheFormAndALaterAnswerChangesNothing) {
    test::ConsoleCapture console;
    storeUser();
    InitState state(ui_, {});
    begin(state);
    state.signInAgain();
    EXPECT_TRUE(ui_->routes.empty()) << "offered only once the wait is long";
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.tokenWait() == Wait::choosing; }, 3000));

    state.signInAgain();
    ASSERT_EQ(ui_->routes.size(), 1u);
    EXPECT_EQ(ui_->routes[0].how, RecordingPageUi::Opened::How::push);
    EXPECT_EQ(ui_->routes[0].route, PageRoute::signIn);
    EXPECT_EQ(state.tokenWait(), Wait::decided);
    EXPECT_TRUE(console.contains(QStringLiteral("the user chose to sign in again")));

    state.tryAgain();
    EXPECT_EQ(store_->reads(), 1);
    store_->setToken(QStringLiteral("3|unlocked"));
    store_->releaseReads();
    ASSERT_TRUE(QTest::qWaitFor([&] { return store_->readsWaiting() == 0; }, 3000));
    QCoreApplication::processEvents();
    EXPECT_EQ(ui_->routes.size(), 1u);
}

// Without a stored "userInfo" nobody is signed in whose work a sign-in could set aside: the page
// says nothing and, at the choice time, opens the sign-in form.
TEST_F(SlowStore, WithoutAStoredUserASilentStoreOpensTheSignInFormAtTheChoiceTime) {
    test::ConsoleCapture console;
    InitState state(ui_, {});
    begin(state);
    EXPECT_FALSE(state.waitsForSignedInUser());
    QTest::qWait(150);
    EXPECT_EQ(state.tokenWait(), Wait::reading) << "no notice";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ui_->routes.empty(); }, 3000));
    ASSERT_EQ(ui_->routes.size(), 1u);
    EXPECT_EQ(ui_->routes[0].route, PageRoute::signIn);
    EXPECT_TRUE(console.contains(QStringLiteral("nobody is signed in")));
    store_->setToken(QStringLiteral("3|late"));
    store_->releaseReads();
    ASSERT_TRUE(QTest::qWaitFor([&] { return store_->readsWaiting() == 0; }, 3000));
    QCoreApplication::processEvents();
    EXPECT_EQ(ui_->routes.size(), 1u);
}

}  // namespace InitStateCases
}  // namespace kelmaro::test
