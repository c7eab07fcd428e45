// The collar list's state without a window: the local list, a tap on a collar that is not held
// locally, and the delete behind its question, on the demo collar DH-001 in a real local database.

#include "models/CollarModel.h"
#include "pages/CollarListPageState.h"
#include "support/RecordingPageUi.h"
#include "support/TabCollarHome.h"

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>
#include <QSignalSpy>

namespace kelmaro::test {
namespace CollarListStateCases {

// Runs CollarListPageState on a real local database while RecordingPageUi keeps its alerts, routes
// and overlay calls for checking. SetUp stores the collar and the tables its list reads, looks up
// the collar's sub-project, builds the state for it and waits for the first load. The order
// matters: the state needs the sub-project's id, and the tests expect the list to be filled
// already. Answers to a question are given by hand with press, so a test can look at the database
// before and after.
class CollarListState : public TabCollarHome {
protected:
    void SetUp() override {
        TabCollarHome::SetUp();
        // The list joins the sub-project, its project and the names of the collar's codes.
        loadCollar(kCollar,
                   {QStringLiteral("tb_projects"), QStringLiteral("tb_subprojects"), QStringLiteral("cat_campaign"),
                    QStringLiteral("cat_country"), QStringLiteral("cat_geologist"), QStringLiteral("cat_coordsyst"),
                    QStringLiteral("cat_ellipsoid"), QStringLiteral("cat_gridname")},
                   {});
        // The sub-project is read back from the stored row, so the fixture does not depend on a
        // fixed id.
        const Rows found = db()->query(QStringLiteral("SELECT subproject FROM tb_collar WHERE id = ?"), {kCollar});
        ASSERT_EQ(found.size(), 1u);
        subProject = found.front().value(QStringLiteral("subproject")).toLongLong();
        ui = std::make_shared<RecordingPageUi>();
        state = std::make_unique<CollarListPageState>(subProject, false, ui);
        QCoro::waitFor(state->fnCargarBarrenos());
    }

    QStringList shownHoleIds() const {
        QStringList ids;
        // The shown rows are positions in the collars vector, so a filter changes the rows and
        // each HoleId is looked up through them.
        for (const int row : state->shown().rows) ids << (*state->shown().collars)[static_cast<size_t>(row)].holeId();
        return ids;
    }

    qint64 subProject = 0;
    std::shared_ptr<RecordingPageUi> ui;
    std::unique_ptr<CollarListPageState> state;
};

TEST_F(CollarListState, ListsTheLocalCollarsOfTheSubProject) {
    EXPECT_EQ(shownHoleIds(), QStringList{QStringLiteral("DH-001")});
    EXPECT_TRUE(state->isLocal(QStringLiteral("DH-001")));
    EXPECT_FALSE(state->isLocal(QStringLiteral("dh-001"))) << "HoleIds compare exactly";
    // Unlike isLocal, the filter ignores case: "dh-0" finds DH-001.
    state->_runFilter(QStringLiteral("dh-0"));
    EXPECT_EQ(shownHoleIds(), QStringList{QStringLiteral("DH-001")});
    state->_runFilter(QStringLiteral("nothing like it"));
    EXPECT_TRUE(shownHoleIds().isEmpty());
}

TEST_F(CollarListState, ACollarNotHeldLocallyNeedsADownloadFirst) {
    CollarModel elsewhere;
    elsewhere.id = 9999;
    elsewhere.HoleId = QStringLiteral("DH-SERVER");
    state->tapCard(elsewhere);
    ASSERT_EQ(ui->alerts.size(), 1u);
    EXPECT_EQ(ui->alerts[0].alert.kind, AlertKind::Info);
    EXPECT_EQ(ui->alerts[0].alert.text, CollarListPageState::downloadRequiredText());
    // No route may be recorded, since the alert takes the place of opening the collar.
    EXPECT_TRUE(ui->routes.empty());
}

TEST_F(CollarListState, TheDeleteRunsUnderTheOverlayOnlyOnConfirmAndClosesTheQuestion) {
    QSignalSpy changes(state.get(), &CollarListPageState::changed);
    state->pressAction(QStringLiteral("DH-001"));
    ASSERT_EQ(ui->alerts.size(), 1u);
    // This refers into ui->alerts, so it is read before the press, which might record another
    // alert.
    const AlertOptions& asked = ui->alerts[0].alert;
    EXPECT_EQ(asked.kind, AlertKind::Warning);
    EXPECT_EQ(asked.text, QStringLiteral("Are you sure you want to delete it?."));
    EXPECT_EQ(asked.confirmText, QStringLiteral("Ok"));
    EXPECT_EQ(count(QStringLiteral("tb_collar")), 1) << "nothing goes before the answer";

    ui->press(0, true);
    EXPECT_EQ(count(QStringLiteral("tb_collar")), 0);
    // One show and a hidden overlay at the end prove that it was both raised and taken down.
    EXPECT_EQ(ui->overlayShows, 1);
    EXPECT_FALSE(ui->overlayShown);
    EXPECT_EQ(ui->alerts[0].closedWith, AlertOutcome::Confirmed);
    EXPECT_EQ(ui->alerts.size(), 1u) << "a delete that worked says nothing more";
    EXPECT_TRUE(shownHoleIds().isEmpty());
    EXPECT_FALSE(state->isBusy());
    EXPECT_GE(changes.size(), 1);
}

}  // namespace CollarListStateCases
}  // namespace kelmaro::test
