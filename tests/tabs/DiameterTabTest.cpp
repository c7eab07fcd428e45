// The diameter tab through its widgets on the demo collar DH-001 in a real local database: the
// profile's fields and the live End Depth clear (its state's conversions and edit fill are in
// DiameterStateTest).

#include "controllers/DBKelmaro.h"
#include "support/ProfileRows.h"
#include "support/StandInData.h"
#include "support/TabHost.h"
#include "tabs/TabForm.h"
#include "tabs/TabViews.h"
#include "widgets/SearchableSelect.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace kelmaro::test {
namespace DiameterTabCases {

// Opens the tab with a profile that names two fields, then types, confirms an alert and presses
// ADD ROW as a user would. What the alert did to the form carries on into the saved row, so the
// order of the steps matters. The row is read back with SQL to show what empty and hidden fields
// are stored as.
const QString kTable = QStringLiteral("tb_diameter");
const QStringList kIds{"DiameterType", "DrillType", "CaseType", "CaseDiameter"};

// Holds the database set-up and the values the tab passes to its callback; the test opens the tab
// itself, because it needs a collar depth of its own.
class DiameterTest : public TabHost {
protected:
    void SetUp() override {
        TabHost::SetUp();
        DBKelmaro().fnInitDataBaseLocal();
        StandInData::copyTables({QStringLiteral("cat_diametertype"), QStringLiteral("cat_drilltype"),
                                 QStringLiteral("cat_casetype"), QStringLiteral("cat_casediameter")});
        StandInData::copyCollar(kCollar, {kTable});
    }
    Row newest() { return db()->query(QStringLiteral("SELECT * FROM tb_diameter ORDER BY Id DESC LIMIT 1")).front(); }

    std::vector<bool> calls;
};

TEST_F(DiameterTest, OnlyTheFieldsTheProfileNamesShowAndEndDepthIsClearedWhileTyped) {
    ProfileRows::grant(kCollar, kTable, {QStringLiteral("Startdepth"), QStringLiteral("Enddepth")});
    // A depth of 0.0 makes the limit zero, so even an End Depth of 1 is over it.
    show(new DiameterTab(CollarContext{kCollar, 0.0, {}, {}}, [this](bool value) { calls.push_back(value); }));
    TabForm* form = view_->form();
    EXPECT_TRUE(lineEdit(QStringLiteral("startdepthEdit"))->isVisible());
    EXPECT_EQ(lineEdit(QStringLiteral("enddepthEdit"))->placeholderText(), QStringLiteral("end Depth"));
    // isVisibleTo() asks whether the widget would show with the view, whatever the state of the
    // window. The caption is hidden along with its field here, not left in place with an empty
    // text.
    EXPECT_FALSE(select(QStringLiteral("diameterTypeSelect"))->isVisibleTo(view_));
    EXPECT_FALSE(form->caption(QStringLiteral("DiameterType"))->isVisibleTo(view_));
    EXPECT_FALSE(textEdit(QStringLiteral("dIameterCommentEdit"))->isVisibleTo(view_));
    // On a collar without a depth every positive End Depth is refused; Start Depth is never.
    type(QStringLiteral("enddepthEdit"), QStringLiteral("1"));
    EXPECT_EQ(alertTitle(), QStringLiteral("Incorrect data"));
    EXPECT_EQ(alertText(), QStringLiteral("The End Depth cannot be grater than the total collar depth"));
    EXPECT_EQ(lineEdit(QStringLiteral("enddepthEdit"))->text(), QString());
    confirmAlert();
    // 5 is over the zero depth as well, yet no alert comes up.
    type(QStringLiteral("startdepthEdit"), QStringLiteral("5"));
    EXPECT_EQ(topAlert(), nullptr);
    EXPECT_TRUE(calls.empty());
    press(QStringLiteral("addRowButton"));
    EXPECT_EQ(alertText(), QStringLiteral("Diameter data has been saved successfully"));
    const Row added = newest();
    EXPECT_EQ(added.value(QStringLiteral("Startdepth")), QVariant(5.0));
    // The refused 1 was cleared, so an empty text is saved, and ADD ROW turns that into 0.0. The
    // hidden ids become 0 in the same way, while the hidden comment is stored as an empty string,
    // not NULL.
    EXPECT_EQ(added.value(QStringLiteral("Enddepth")), QVariant(0.0));
    for (const QString& key : kIds) EXPECT_EQ(added.value(key), QVariant::fromValue<qint64>(0));
    EXPECT_EQ(added.value(QStringLiteral("DIameterComment")), QVariant(QStringLiteral("")));
}

}  // namespace
}  // namespace kelmaro::test
