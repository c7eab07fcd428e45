// The new-collar form's state and the collar opener it shares with the collar list, without a
// window: the refusals, the question for a viewing profile and where the collar page goes, on the
// demo collar DH-001 in a real local database.

#include "models/CollarModel.h"
#include "pages/CollarOpener.h"
#include "pages/NewCollarPageState.h"
#include "support/ExpectedErrors.h"
#include "support/RecordingPageUi.h"
#include "support/TabCollarHome.h"
#include "support/TextHolder.h"

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

namespace kelmaro::test {
namespace NewCollarStateCases {

using Opened = RecordingPageUi::Opened;

// Each test awaits a call on the state to its end, then reads what the recording screen noted: the
// alerts raised, the routes opened and the pops. An alert stays open until the test answers it
// with press, so the question and what follows from its answer can be checked apart. The demo
// collar is loaded before the state is made, which gives the name check a DH-001 to find.
class NewCollarState : public TabCollarHome {
protected:
    void SetUp() override {
        TabCollarHome::SetUp();
        loadCollar(kCollar, {}, {});
        ui = std::make_shared<RecordingPageUi>();
        state = std::make_unique<NewCollarPageState>(7, 3, ui);
        state->start();
    }

    // The id of the collar that bears the HoleId, 0 for none.
    static qint64 collarNamed(const QString& holeId) {
        // Zero stands for no match, so a test can check that a collar was stored with a plain
        // comparison against 0 before it uses the id.
        const Rows found = db()->query(QStringLiteral("SELECT id FROM tb_collar WHERE HoleId = ?"), {holeId});
        return found.empty() ? 0 : found.front().value(QStringLiteral("id")).toLongLong();
    }

    // Shared with the state: the state writes its alerts and routes here and the test reads them.
    std::shared_ptr<RecordingPageUi> ui;
    std::unique_ptr<NewCollarPageState> state;
};

struct RefusalCase {
    const char* name;
    const char* holeId;
    AlertKind kind;
    QString text;
};

// As a parameterised fixture it runs SetUp again for each case, so one refusal cannot affect the
// next.
class Refusals : public NewCollarState, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusals, AlertAndStoreNothing) {
    // The table already holds the demo collar, so the count is compared with its own earlier value
    // and not with zero.
    const qint64 before = count(QStringLiteral("tb_collar"));
    QCoro::waitFor(state->fnNuevoBarreno(QString::fromUtf8(GetParam().holeId)));
    // An assertion that stops the test, because the next lines index the first alert.
    ASSERT_EQ(ui->alerts.size(), 1u);
    EXPECT_EQ(ui->alerts[0].alert.kind, GetParam().kind);
    EXPECT_EQ(ui->alerts[0].alert.text, GetParam().text);
    EXPECT_EQ(count(QStringLiteral("tb_collar")), before);
    EXPECT_TRUE(ui->routes.empty());
}

// The expected texts come from the page's own functions, so this suite checks which text is
// chosen. The literal wording of both refusals is checked in NewCollarTest.cpp.
INSTANTIATE_TEST_SUITE_P(
    NewCollarState, Refusals,
    ::testing::Values(RefusalCase{"empty", "", AlertKind::Warning, NewCollarPageState::emptyNameText()},
                      RefusalCase{"taken", "DH-001", AlertKind::Error, NewCollarPageState::nameTakenText()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NewCollarState, ANewCollarAsksForAProfileWithBothButtons) {
    QCoro::waitFor(state->fnNuevoBarreno(QStringLiteral("DDH-NEW")));
    // The collar is already stored while the question is still unanswered.
    ASSERT_GT(collarNamed(QStringLiteral("DDH-NEW")), 0);
    ASSERT_EQ(ui->alerts.size(), 1u);
    const AlertOptions& asked = ui->alerts[0].alert;
    EXPECT_EQ(asked.kind, AlertKind::Warning);
    EXPECT_EQ(asked.text, CollarOpener::noProfileAssignedText());
    EXPECT_EQ(asked.confirmText, QStringLiteral("Select a Profile"));
    EXPECT_TRUE(asked.showCancel);
    EXPECT_EQ(asked.cancelText, QStringLiteral("Default profile"));
    EXPECT_TRUE(ui->routes.empty()) << "nothing opens before an answer";
}

TEST_F(NewCollarState, TheDefaultProfileOpensTheCollarInPlaceOfTheForm) {
    QCoro::waitFor(state->fnNuevoBarreno(QStringLiteral("DDH-NEW")));
    const qint64 id = collarNamed(QStringLiteral("DDH-NEW"));
    // False presses the cancel button, which this question labels "Default profile". It is
    // therefore a real choice: a profile gets assigned and the collar page opens.
    ui->press(0, false);
    EXPECT_FALSE(CollarModel().fnPerfilTabAsignado(id).empty());
    // The alert is taken off, then the collar page replaces the form.
    EXPECT_EQ(ui->pops, 1);
    ASSERT_EQ(ui->routes.size(), 1u);
    EXPECT_EQ(ui->routes[0].how, Opened::How::replace);
    EXPECT_EQ(ui->routes[0].route, PageRoute::collarPage);
    EXPECT_EQ(ui->routes[0].args.id, id);
}

TEST_F(NewCollarState, APickedProfileIsStoredByTheDialogAndOpensTheCollar) {
    QCoro::waitFor(state->fnNuevoBarreno(QStringLiteral("DDH-NEW")));
    const qint64 id = collarNamed(QStringLiteral("DDH-NEW"));
    // Has to be set before the press, because the recorded dialog is answered during it: by the
    // time press returns, both the dialog and the collar page are in the list of routes.
    ui->routeAnswer = true;
    ui->press(0, true);
    // The new-collar form leaves the question open under the dialog.
    EXPECT_FALSE(ui->alerts[0].closedWith.has_value());
    ASSERT_EQ(ui->routes.size(), 2u);
    const Opened& dialog = ui->routes[0];
    EXPECT_EQ(dialog.how, Opened::How::push);
    EXPECT_EQ(dialog.route, PageRoute::profilePicker);
    EXPECT_EQ(dialog.args.profiles.size(), state->opener()->profileItems().size());
    ASSERT_TRUE(dialog.args.onProfile);
    // The dialog is only recorded, never shown, so the test plays its part and hands the callback
    // a profile.
    EXPECT_TRUE(dialog.args.onProfile(CollarOpener::kDefaultProfileId));
    EXPECT_EQ(state->opener()->pickedProfileId(), CollarOpener::kDefaultProfileId);
    EXPECT_FALSE(CollarModel().fnPerfilTabAsignado(id).empty());
    EXPECT_EQ(ui->routes[1].route, PageRoute::collarPage);
    EXPECT_EQ(ui->routes[1].args.id, id);
}

TEST_F(NewCollarState, ACancelledDialogOpensNothing) {
    test::ExpectedErrors expectedErrors(QStringLiteral("An error occurred while inserting."));
    QCoro::waitFor(state->fnNuevoBarreno(QStringLiteral("DDH-NEW")));
    ui->routeAnswer = false;
    ui->press(0, true);
    ASSERT_EQ(ui->routes.size(), 1u);
    EXPECT_EQ(ui->routes[0].route, PageRoute::profilePicker);
    // The default-profile path pops once; here nothing is taken off and no collar page follows.
    EXPECT_EQ(ui->pops, 0);
}

TEST_F(NewCollarState, TheCollarListClosesTheQuestionBeforeTheDialog) {
    const qint64 id = collarNamed(QStringLiteral("DH-001"));
    // With the assignments gone, DH-001 counts as a collar without a profile, so opening it has to
    // raise the question.
    db()->exec(QStringLiteral("DELETE FROM tb_rel_profile_collars"));
    CollarOpener opener(CollarOpener::Caller::collarList, ui);
    opener.load();
    QCoro::waitFor(opener.fnIrBarreno(id));
    ASSERT_EQ(ui->alerts.size(), 1u);
    ui->routeAnswer = true;
    ui->press(0, true);
    // The same answer on the new-collar form leaves the question without an outcome; for the list
    // it is closed as confirmed.
    EXPECT_EQ(ui->alerts[0].closedWith, AlertOutcome::Confirmed);
    ASSERT_EQ(ui->routes.size(), 2u);
    EXPECT_EQ(ui->routes[0].route, PageRoute::profilePicker);
    // The collar page takes the list's place; nothing is popped first.
    EXPECT_EQ(ui->pops, 0);
    EXPECT_EQ(ui->routes[1].how, Opened::How::replace);
    EXPECT_EQ(ui->routes[1].args.id, id);
}

TEST_F(NewCollarState, WithoutAScreenNothingOpens) {
    NewCollarPageState alone(7, 3, PageUi::none());
    // A second state beside the fixture's, since the fixture's one is bound to the recording
    // screen.
    alone.start();
    QCoro::waitFor(alone.fnNuevoBarreno(QStringLiteral("DDH-ALONE")));
    // The collar is made; the question is dismissed at once, and nothing is assigned.
    const qint64 id = collarNamed(QStringLiteral("DDH-ALONE"));
    ASSERT_GT(id, 0);
    EXPECT_TRUE(CollarModel().fnPerfilTabAsignado(id).empty());
}

}  // namespace NewCollarStateCases
}  // namespace kelmaro::test
