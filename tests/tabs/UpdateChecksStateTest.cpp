// The tabs whose Update is checked like their save run their own checks there too, not only the
// interval's: an edited row that breaks one is refused with its alert, stays in edit mode and
// stays as it was stored; the same row within the rule is written. On the demo collar DH-001
// (dated 2024-03-05 to 2024-03-19), 150 deep in these tabs, through a screen port that records
// what the state shows.

#include "support/GeologyRows.h"
#include "support/RecordingTabUi.h"
#include "support/TabCollarHome.h"
#include "tabs/LithologyTabState.h"
#include "tabs/LoggedByTabState.h"
#include "tabs/MineralisationTabState.h"

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <vector>

namespace kelmaro::test {
namespace UpdateChecksStateCases {

// One row of the case table. The first pair in typed is special: after a refusal it is the one
// read back from the form, so put the value worth checking first. The column named in changed is
// compared only when the row is written.
struct UpdateCase {
    const char* name;
    QString table;
    std::function<std::unique_ptr<TabState>()> make;
    std::vector<std::pair<const char*, const char*>> typed;  // over the edited row's fill
    const char* changed;                                     // a column the typed texts change
    const char* refused;                                     // "": the row is written
};

// Loads the collar afresh before each test, with the catalogs the three tabs need and the three
// tables whose rows the cases replace.
class UpdateChecks : public TabCollarHome {
protected:
    void SetUp() override {
        TabCollarHome::SetUp();
        QStringList catalogs = lithologyCatalogs();
        catalogs << GeologyRows::mineralisationCatalogs()
                 << QStringList{QStringLiteral("cat_geologist"), QStringLiteral("tb_projects"),
                                QStringLiteral("tb_company_geologist")};
        // The lists come from two helpers and a literal, which may name the same catalog, so
        // repeats are dropped before loading.
        catalogs.removeDuplicates();
        loadCollar(
            kCollar, catalogs,
            {QStringLiteral("tb_lithology"), QStringLiteral("tb_mineralisation"), QStringLiteral("tb_loggedby")});
    }
};

TEST_F(UpdateChecks, AnEditedRowThatBreaksTheTabsOwnRuleIsRefusedAndStaysInEditMode) {
    const QString lithology = QStringLiteral("tb_lithology");
    const QString mineralisation = QStringLiteral("tb_mineralisation");
    const QString loggedBy = QStringLiteral("tb_loggedby");
    // The tabs are given as factories, not objects, so each case gets a new state and no edit mode
    // or typed text carries over from the case before.
    const auto lithologyTab = [] {
        return std::make_unique<LithologyTabState>(CollarContext{kCollar, 150, {}, {}}, OnTabChanged{});
    };
    const auto mineralisationTab = [] {
        return std::make_unique<MineralisationTabState>(CollarContext{kCollar, 150, {}, {}}, OnTabChanged{});
    };
    // The last two fields of the context are the collar's dates with the end first and the start
    // second. They look reversed but must stay in this order for the two date cases to test the
    // right limit.
    const auto loggedByTab = [] {
        return std::make_unique<LoggedByTabState>(CollarContext{kCollar, 150, QStringLiteral("2024-03-19 00:00:00.000"),
                                                                QStringLiteral("2024-03-05 00:00:00.000")},
                                                  OnTabChanged{});
    };
    // The cases sit on both sides of each limit: 60 + 50 = 110 is refused while 60 + 40 = 100 is
    // written, and 101 % fails where 100 % passes. For the dates, March 20 and March 4 are one day
    // outside the collar and March 19 is its last day, which still counts as inside.
    const UpdateCase cases[] = {
        {"lithology, a sum of 110",
         lithology,
         lithologyTab,
         {{"Lith1Abund", "60"}, {"Lith2Abund", "50"}},
         "Lith1Abund",
         "The LithAbund sum must not exceed 100."},
        {"lithology, a sum of 100",
         lithology,
         lithologyTab,
         {{"Lith1Abund", "60"}, {"Lith2Abund", "40"}},
         "Lith1Abund",
         ""},
        {"mineralisation, 101 %",
         mineralisation,
         mineralisationTab,
         {{"Mineral1_Percent", "101"}},
         "Mineral1_Percent",
         "The Mineral1_Percent data cannot be greater than 100."},
        {"mineralisation, 100 %",
         mineralisation,
         mineralisationTab,
         {{"Mineral1_Percent", "100"}},
         "Mineral1_Percent",
         ""},
        {"logged by, a day after the collar's end",
         loggedBy,
         loggedByTab,
         {{"DateLogged", "03/20/2024"}},
         "DateLogged",
         "The date Logged is After the Date of the collar"},
        {"logged by, a day before the collar's start",
         loggedBy,
         loggedByTab,
         {{"DateLogged", "03/04/2024"}},
         "DateLogged",
         "The date Logged is before the Date of the collar"},
        {"logged by, the collar's last day", loggedBy, loggedByTab, {{"DateLogged", "03/19/2024"}}, "DateLogged", ""},
    };
    for (const UpdateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts one known row in the table, from 0 to 10 and so well within the depth of 150. The
        // interval is therefore no reason for a refusal, and a row written by an earlier case
        // can't affect this one.
        GeologyRows::replaceRows(c.table, {GeologyRows::intervalRow(1, 0, 10)});
        const Row before = GeologyRows::storedRow(c.table, 1);
        RecordingTabUi ui;  // outlives the state
        std::unique_ptr<TabState> state = c.make();
        state->attachUi(&ui);
        state->start();
        // The row must be selected before chooseEdit. The assertion below stops the test if edit
        // mode was not entered, since update would then prove nothing about an edited row.
        state->_getSelectedRowInfo(1);
        state->chooseEdit();
        ASSERT_TRUE(state->editMode());
        // Typed after edit mode has begun, so these texts replace only the named fields and the
        // rest keep the values of the edited row.
        for (const auto& [key, text] : c.typed) state->setText(QString::fromLatin1(key), QString::fromLatin1(text));

        // Runs the event loop until the coroutine ends, so the alerts and the stored row can be
        // read directly afterwards.
        QCoro::waitFor(state->update());

        // Both outcomes show exactly one alert. This has to be an ASSERT because the front() calls
        // below are undefined on an empty list.
        ASSERT_EQ(ui.alerts.size(), 1u);
        const Row after = GeologyRows::storedRow(c.table, 1);
        const QString changed = QString::fromLatin1(c.changed);
        // Tests the first character, not the pointer: an empty text starts with the terminating
        // zero and so selects the branch for a written row.
        if (*c.refused) {
            EXPECT_EQ(ui.alerts.front().kind, AlertKind::Error);
            EXPECT_EQ(ui.alerts.front().title, QStringLiteral("Incorrect data"));
            EXPECT_EQ(ui.alerts.front().text, QString::fromUtf8(c.refused));
            EXPECT_TRUE(state->editMode());
            EXPECT_EQ(state->text(QString::fromLatin1(c.typed.front().first)),
                      QString::fromLatin1(c.typed.front().second));
            // Compares the whole row, so a partial write of some columns would fail too.
            EXPECT_EQ(after, before);
        } else {
            EXPECT_EQ(ui.alerts.front().kind, AlertKind::Success);
            EXPECT_FALSE(state->editMode());
            // Shows only that the column differs from its earlier value, not what it holds now. A
            // typed text equal to the value from intervalRow would fail here even if the update
            // worked.
            EXPECT_NE(after.value(changed), before.value(changed));
        }
        // Holds for both outcomes: no overlay is left showing and the user is asked no question.
        EXPECT_EQ(ui.overlayDepth, 0);
        EXPECT_TRUE(ui.confirmations.isEmpty());
    }
}

}  // namespace UpdateChecksStateCases
}  // namespace kelmaro::test
