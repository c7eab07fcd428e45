// The lost core tab through its real widgets on the demo collar DH-001 (one row 33-36) in a real
// local database: the blocking Confirmation, the fields a profile leaves and the list of doubles.

#include "controllers/DBKelmaro.h"
#include "support/ProfileRows.h"
#include "support/TabHost.h"
#include "tabs/IntervalRules.h"
#include "tabs/TabForm.h"
#include "tabs/TabViews.h"
#include "widgets/Alert.h"
#include "widgets/DataTable.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace kelmaro::test {
namespace LostCoreTabCases {

const QString kTable = QStringLiteral("tb_lostcore");

// Unlike the state tests, this fixture keeps the rows that loadCollar brings in, so the demo
// collar's single row is the starting point.
class LostCoreTabTest : public TabHost {
protected:
    void SetUp() override {
        TabHost::SetUp();
        DBKelmaro().fnInitDataBaseLocal();
        loadCollar(kCollar, {}, {kTable});
    }
};

TEST_F(LostCoreTabTest, AGapBlocksTheSaveAndTheProfileGovernsTheLostFields) {
    // Granted before show() builds the tab. With LostFrom alone in the profile, the form hides
    // LostTo with its caption and shows the comment field without one.
    ProfileRows::grant(kCollar, kTable, {QStringLiteral("LostFrom")});
    // The depth of 250.5 is far beyond the 39 typed later, so no depth warning joins the gap
    // warning.
    show(new GeoTechLostCoreTab(CollarContext{kCollar, 250.5, {}, {}}, [](bool) {}));
    EXPECT_EQ(table()->minimumTableWidth(), 600);
    ASSERT_EQ(table()->model()->rowCount(), 1);
    const DataRow row = table()->model()->rowAt(0);
    EXPECT_EQ(row.cells.at(0).text, QStringLiteral("33.0"));
    // Red because the first row starts at 33 and not at 0.
    EXPECT_EQ(row.cells.at(0).color, IntervalRules::red());
    // Cell 3 is LostTo: the profile hides it in the form, but the list still shows it.
    EXPECT_EQ(row.cells.at(3).text, QStringLiteral("34.9"));
    EXPECT_EQ(lineEdit(QStringLiteral("geolFromEdit"))->text(), QStringLiteral("36.0"));
    EXPECT_TRUE(lineEdit(QStringLiteral("lostFromEdit"))->isVisible());
    EXPECT_FALSE(lineEdit(QStringLiteral("lostToEdit"))->isVisible());
    EXPECT_FALSE(view_->form()->caption(QStringLiteral("LostTo"))->isVisible());
    EXPECT_TRUE(textEdit(QStringLiteral("lostCoreCommentsEdit"))->isVisible());
    EXPECT_FALSE(view_->form()->caption(QStringLiteral("LostCoreComments"))->isVisible());

    // Whole rows are kept, so the comparison after the refusal would also catch a changed value,
    // not just an added row.
    const Rows before = rows(kTable);
    // The last GeolTo is 36, so 37 leaves a gap of 1. The message quotes 36.0 as a double and 37
    // as typed.
    type(QStringLiteral("geolFromEdit"), QStringLiteral("37"));
    type(QStringLiteral("geolToEdit"), QStringLiteral("39"));
    type(QStringLiteral("lostFromEdit"), QStringLiteral("38"));
    press(QStringLiteral("addRowButton"));
    EXPECT_EQ(alertTitle(), QStringLiteral("Confirmation"));
    EXPECT_EQ(alertText(), QStringLiteral("The following errors have been detected:\n\n\u2022 Your last GeolTo was "
                                          "\"36.0\" and your GeolFrom is \"37\", so there is a difference.\n"));
    // There is no Cancel because there is nothing to choose: confirming closes the alert and
    // stores nothing.
    EXPECT_FALSE(topAlert()->showsCancel());
    confirmAlert();
    EXPECT_EQ(rows(kTable), before);
    // Correcting GeolFrom is enough, as the refused save left 39 and 38 in their fields.
    type(QStringLiteral("geolFromEdit"), QStringLiteral("36"));
    press(QStringLiteral("addRowButton"));
    EXPECT_EQ(alertText(), QStringLiteral("LostCore data has been saved successfully"));
    confirmAlert();
    ASSERT_EQ(table()->model()->rowCount(), 2);
    EXPECT_EQ(table()->model()->rowAt(1).cells.at(2).text, QStringLiteral("38.0"));
    EXPECT_EQ(lineEdit(QStringLiteral("geolFromEdit"))->text(), QStringLiteral("39.0"));
    EXPECT_EQ(lineEdit(QStringLiteral("geolToEdit"))->text(), QString());
    // LostFrom outlives the save as typed, "38", while the list prints the stored value as "38.0".
    EXPECT_EQ(lineEdit(QStringLiteral("lostFromEdit"))->text(), QStringLiteral("38"));
}

}  // namespace
}  // namespace kelmaro::test
