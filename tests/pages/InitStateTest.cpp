// The start-up page's state without a window: the first page chosen by the stored token, and the
// background hooks it starts and stops.

#include "pages/InitState.h"
#include "support/MemoryTokenStore.h"
#include "support/RecordingPageUi.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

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

}  // namespace InitStateCases
}  // namespace kelmaro::test
