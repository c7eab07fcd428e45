// The structure tab through its widgets on the demo collar DH-001 in a real local database: the
// record-anyway Confirmation, the comment's calls to the page and the captions the profile leaves
// (its state's checks and stored values are in StructureStateTest).

#include "controllers/DBKelmaro.h"
#include "support/ProfileRows.h"
#include "support/StandInData.h"
#include "support/TabHost.h"
#include "tabs/TabForm.h"
#include "tabs/TabViews.h"
#include "widgets/Alert.h"
#include "widgets/DataTable.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace kelmaro::test {
namespace StructureTabCases {

// Takes the structure form through a save that the user must confirm, then looks at what it shows
// when the profile grants nothing. SetUp fills the local database with the type catalog and the
// collar's three intervals, and each case builds its own tab on top of that. The first case grants
// its fields before showing the tab; the second leaves them out on purpose.
const QString kTable = QStringLiteral("tb_structure");

class StructureTest : public TabHost {
protected:
    void SetUp() override {
        TabHost::SetUp();
        DBKelmaro().fnInitDataBaseLocal();
        StandInData::copyTables({QStringLiteral("cat_structype")});
        StandInData::copyCollar(kCollar, {kTable});
    }
    Rows stored() { return rows(kTable, QStringLiteral("Id")); }

    std::vector<bool> calls;
};

TEST_F(StructureTest, AGapMayBeRecordedAnywayAndTheCommentCallsThePageAtEachKey) {
    ProfileRows::grant(
        kCollar, kTable,
        {QStringLiteral("Structure_Type1"), QStringLiteral("Struc_Angle"), QStringLiteral("Structure_Comment")});
    show(new StructureTab(CollarContext{kCollar, 250.5, {}, {}}, [this](bool value) { calls.push_back(value); }));
    // Prefilled from the end of the last stored interval, which the gap message below quotes.
    EXPECT_EQ(lineEdit(QStringLiteral("geolFromEdit"))->text(), QStringLiteral("131.5"));
    type(QStringLiteral("geolFromEdit"), QStringLiteral("140"));
    type(QStringLiteral("geolToEdit"), QStringLiteral("141"));
    ASSERT_TRUE(choose(QStringLiteral("structure_Type1Select"), QStringLiteral("Vein")));
    // 140 to 141 lies within the depth of 250.5 and 70 is under 90, so the gap after 131.5 is the
    // only finding.
    type(QStringLiteral("struc_AngleEdit"), QStringLiteral("70"));
    // Dropped here so that the count covers the comment alone: three keys, three calls with true.
    calls.clear();
    typeText(QStringLiteral("structure_CommentEdit"), QStringLiteral("qtz"));
    EXPECT_EQ(calls, std::vector<bool>(3, true));
    // Three line breaks stand before the question: one ends the warning's own line and two belong
    // to the text around it.
    const QString asked = QStringLiteral(
        "The following errors have been detected:\n\n\u2022 Your last GeolTo was \"131.5\" and your GeolFrom is "
        "\"140\", so there is a difference.\n\n\nDo you want to proceed to record the data?");
    press(QStringLiteral("addRowButton"));
    EXPECT_EQ(alertTitle(), QStringLiteral("Confirmation"));
    EXPECT_EQ(alertText(), asked);
    QTest::mouseClick(topAlert()->cancelButton(), Qt::LeftButton);
    // The alert closing is not enough: the save that was waiting for the answer must also have
    // ended before ADD ROW is pressed again.
    ASSERT_TRUE(waitUntil([&] { return topAlert() == nullptr && !view_->state()->isBusy(); }));
    EXPECT_EQ(stored().size(), 3u);
    // Nothing is retyped, so this also shows that cancelling keeps the form's values.
    press(QStringLiteral("addRowButton"));
    confirmAlert();
    ASSERT_TRUE(waitUntil([&] { return alertTitle() == QStringLiteral("Success!"); }));
    EXPECT_EQ(stored().size(), 4u);
    EXPECT_EQ(table()->model()->rowCount(), 4);
}

TEST_F(StructureTest, TheAngleAndCommentCaptionsShowWhileTheirInputsFollowTheProfile) {
    show(new StructureTab(CollarContext{kCollar, 250.5, {}, {}}, [](bool) {}));
    TabForm* form = view_->form();
    // These two captions stay although their inputs are hidden, unlike the type's, which
    // disappears with its field.
    EXPECT_TRUE(form->caption(QStringLiteral("Struc_Angle"))->isVisible());
    EXPECT_FALSE(lineEdit(QStringLiteral("struc_AngleEdit"))->isVisible());
    EXPECT_TRUE(form->caption(QStringLiteral("Structure_Comment"))->isVisible());
    EXPECT_FALSE(textEdit(QStringLiteral("structure_CommentEdit"))->isVisible());
    // The type's caption goes with its field.
    EXPECT_FALSE(form->caption(QStringLiteral("Structure_Type1"))->isVisible());
    // GeolTo shows without being granted.
    EXPECT_TRUE(lineEdit(QStringLiteral("geolToEdit"))->isVisible());
    EXPECT_EQ(table()->minimumTableWidth(), 900);
    // The list keeps all its columns whatever the profile hides in the form.
    EXPECT_EQ(view_->state()->columnHeaders(),
              (QStringList{"GeolFrom", "GeolTo", "Structure_Type1", "Struc_Angle", "Comment"}));
}

}  // namespace
}  // namespace kelmaro::test
