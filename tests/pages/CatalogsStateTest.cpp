// The catalogs page's state without a window: the download button's warning and confirmation,
// and the favourites it opens.

#include "pages/SincroCatalogosPageState.h"
#include "support/RecordingPageUi.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

namespace kelmaro::test {
namespace CatalogsStateCases {

// Drives SincroCatalogosPageState directly, with a RecordingPageUi in place of the screen to hold
// the alerts and routes the state asks for. Each test ticks catalogs or presses a star through the
// state's own methods, then reads back what was recorded. The download is a coroutine, so
// QCoro::waitFor runs it to its end before anything is checked. The state is built from ui, which
// therefore has to stay declared before it.
class CatalogsState : public TempHome {
protected:
    std::shared_ptr<RecordingPageUi> ui = std::make_shared<RecordingPageUi>();
    SincroCatalogosPageState state{ui};
};

TEST_F(CatalogsState, NothingTickedWarnsAndAsksNothing) {
    state._onCategorySelected(true, QStringLiteral("cat_lithology"));
    // Taking the tick back covers a selection that was emptied, not one that was never made.
    state._onCategorySelected(false, QStringLiteral("cat_lithology"));
    QCoro::waitFor(state.fnSincronizarTablasSeleccionadas());
    ASSERT_EQ(ui->alerts.size(), 1u);
    EXPECT_EQ(ui->alerts[0].alert.kind, AlertKind::Warning);
    EXPECT_EQ(ui->alerts[0].alert.text, SincroCatalogosPageState::noneSelectedText());
    EXPECT_FALSE(state.downloading());
}

struct AnswerCase {
    const char* name;
    AlertOutcome outcome;
};

class UnconfirmedDownload : public CatalogsState, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(UnconfirmedDownload, DownloadsNothing) {
    state._onCategorySelected(true, QStringLiteral("cat_lithology"));
    // Set before the download starts, because waitFor returns only after the whole coroutine,
    // question included, has ended.
    ui->answer = GetParam().outcome;
    QCoro::waitFor(state.fnSincronizarTablasSeleccionadas());
    ASSERT_EQ(ui->alerts.size(), 1u);
    EXPECT_EQ(ui->alerts[0].alert.kind, AlertKind::Info);
    EXPECT_EQ(ui->alerts[0].alert.text, SincroCatalogosPageState::confirmText());
    EXPECT_FALSE(state.downloading());
    EXPECT_EQ(state.catalogsTotal(), 0);
}

// The case's name becomes the end of the test's name, so it must be unique and hold letters and
// digits.
INSTANTIATE_TEST_SUITE_P(CatalogsState, UnconfirmedDownload,
                         ::testing::Values(AnswerCase{"cancelled", AlertOutcome::Cancelled},
                                           AnswerCase{"dismissed", AlertOutcome::Dismissed}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CatalogsState, AStarOpensTheCatalogsFavourites) {
    state.fnSeleccionarFavoritos(QStringLiteral("cat_lithology"));
    ASSERT_EQ(ui->routes.size(), 1u);
    EXPECT_EQ(ui->routes[0].how, RecordingPageUi::Opened::How::push);
    EXPECT_EQ(ui->routes[0].route, PageRoute::favoriteFields);
    EXPECT_EQ(ui->routes[0].args.text, QStringLiteral("cat_lithology"));
}

}  // namespace CatalogsStateCases
}  // namespace kelmaro::test
