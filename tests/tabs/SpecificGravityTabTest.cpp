// The specific gravity tab through its real widgets, on the demo collar DH-001 (250.5 deep, two
// measurements) in a real local database: the figures worked out as the user types, the live
// depth check, ADD ROW's checks, the update and the delete.

#include "support/ExpectedErrors.h"
#include "support/GeologyRows.h"
#include "support/StandInSchema.h"
#include "support/TabHost.h"
#include "support/Tasks.h"
#include "tabs/TabForm.h"
#include "tabs/TabViews.h"
#include "widgets/DataTable.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace kelmaro::test {
namespace SpecificGravityTabCases {

// Drives the specific gravity form by typing and pressing, and judges the outcome by the widgets'
// texts, the alert on top and the rows in the table. open() puts the collar's rows and its field
// profile in the database before it builds the tab, so the list is already filled when a case
// begins. The cases go from typing to ADD ROW, Update and Delete; the last two swap the full
// profile for a narrow one and the open collar for a locked one, to see what is then withheld.
const QString kTable = QStringLiteral("tb_specificgravity");
// Profile keys for the fields the cases type into or read. They are not always the form's own
// keys: the form's Chk1 and Chk2 go by Chk and Chk1 here.
const QStringList kAllFields{"Depth",
                             "Length",
                             "WeightDryAir",
                             "WeightWater",
                             "WeigthWaterSealed",
                             "FinalWeightNoSealed",
                             "Chk",
                             "Chk1",
                             "SpecificGravity_1",
                             "Vol_1",
                             "Vol_2",
                             "DifVol",
                             "SpecificGravity_2",
                             "SpecificGravityComment"};

class SpecificGravityTabTest : public TabHost {
protected:
    // The defaults give the demo collar with the full profile; a case passes its own list to hide
    // fields. The depth handed over in the context is the limit that a typed Depth is held to.
    SpecificGravityTab* open(qint64 collar = kCollar, double depth = 250.5, const QStringList& profile = kAllFields) {
        loadCollar(collar, {}, {kTable});
        GeologyRows::profile(collar, kTable, profile);
        return show(new SpecificGravityTab(CollarContext{collar, depth, {}, {}},
                                           [this](bool value) { calls.push_back(value); }));
    }
    QString text(const QString& edit) const { return lineEdit(edit)->text(); }
    // The five computed fields: Specific Gravity 1, DifVol, Specific Gravity 2, Chk1, Chk2.
    QStringList computed() const {
        // The order is fixed, as the cases compare this list by position.
        return {text(QStringLiteral("specificGravity_1Edit")), text(QStringLiteral("difVolEdit")),
                text(QStringLiteral("specificGravity_2Edit")), text(QStringLiteral("chk1Edit")),
                text(QStringLiteral("chk2Edit"))};
    }

    // What the tab reported through its callback, in order, so a case can count the calls as well
    // as see that there were some.
    std::vector<bool> calls;
};

TEST_F(SpecificGravityTabTest, WorksOutTheFiguresAsTheyAreTypedAndStoresThem) {
    open();
    ASSERT_EQ(table()->model()->rowCount(), 2);
    EXPECT_EQ(cell(0, 0), QStringLiteral("50.200"));
    EXPECT_EQ(cell(0, 1), QStringLiteral("0.120"));
    EXPECT_EQ(cell(0, 2), QStringLiteral("350.4"));
    EXPECT_EQ(cell(0, 12), QStringLiteral("Andesite porphyry"));
    // The computed fields take no typing.
    for (const char* name : {"chk1Edit", "chk2Edit", "specificGravity_1Edit", "difVolEdit", "specificGravity_2Edit"}) {
        EXPECT_TRUE(lineEdit(QString::fromLatin1(name))->isReadOnly()) << name;
    }

    type(QStringLiteral("depthEdit"), QStringLiteral("12.5"));
    type(QStringLiteral("weightDryAirEdit"), QStringLiteral("265"));
    type(QStringLiteral("weightWaterEdit"), QStringLiteral("300"));
    // With no sealed weight yet, the divisor is WeightWater: 265 / 300 = 0.883, shown as 0.88.
    EXPECT_EQ(text(QStringLiteral("specificGravity_1Edit")), QStringLiteral("0.88"));
    // Once typed, the sealed weight takes over as the divisor, which moves Specific Gravity 1 from
    // 0.88 to 265 / 100 = 2.65.
    type(QStringLiteral("weigthWaterSealedEdit"), QStringLiteral("100"));
    type(QStringLiteral("finalWeightNoSealedEdit"), QStringLiteral("250"));
    const QString red = QStringLiteral("rgba(244, 67, 54, 255)");
    // Asked while both volumes are still empty, and again after the save has emptied the field:
    // the colour does not go away with the text.
    EXPECT_TRUE(lineEdit(QStringLiteral("chk1Edit"))->styleSheet().contains(red));
    type(QStringLiteral("vol_1Edit"), QStringLiteral("100"));
    type(QStringLiteral("vol_2Edit"), QStringLiteral("210"));
    // DifVol is 210 - 100 = 110.0 and Specific Gravity 2 is 265 / 110 = 2.409, shown as 2.41. Chk2
    // agrees with 265 - 250 = 15, and Chk1 with the distance between the two gravities as a share
    // of the first: 0.241 / 2.65 is about 9 percent.
    EXPECT_EQ(computed(), (QStringList{"2.65", "110.0", "2.41", "9", "15"}));
    // Seven numeric fields have been typed by now without a single call. The comment does report,
    // once for each of its two keys.
    EXPECT_TRUE(calls.empty());
    typeText(QStringLiteral("specificGravityCommentEdit"), QStringLiteral("ok"));
    EXPECT_EQ(calls.size(), 2u);

    press(QStringLiteral("addRowButton"));
    expectAlert(QStringLiteral("Success!"), QStringLiteral("SpecificGravity data has been saved successfully"));
    // Found by a Depth that neither demo measurement has. front() needs a non-empty result, so
    // this line relies on the save having stored the row.
    const Row row = DbHome::db()->query(QStringLiteral("SELECT * FROM tb_specificgravity WHERE Depth = 12.5")).front();
    EXPECT_EQ(row.value(QStringLiteral("SpecificGravity_1")), QVariant(2.65));
    // The form shows 9, but the column gives back a double, which is why the list prints 9.0
    // further down.
    EXPECT_EQ(row.value(QStringLiteral("Chk1")), QVariant(9.0));
    EXPECT_EQ(row.value(QStringLiteral("DifVol")), QVariant(110.0));
    EXPECT_EQ(row.value(QStringLiteral("SpecificGravityComment")), QVariant(QStringLiteral("ok")));
    // A row added through the tab carries 4 here, while an updated one carries 2, as the update
    // case shows.
    EXPECT_EQ(row.value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(4));
    // Listed first (by Depth); every field empty but Chk2, the Chk1 field still red.
    ASSERT_EQ(table()->model()->rowCount(), 3);
    EXPECT_EQ(cell(0, 0), QStringLiteral("12.500"));
    EXPECT_EQ(cell(0, 6), QStringLiteral("9.0"));
    EXPECT_EQ(computed(), (QStringList{"", "", "", "", "15"}));
    EXPECT_EQ(text(QStringLiteral("depthEdit")), QString());
    EXPECT_TRUE(lineEdit(QStringLiteral("chk1Edit"))->styleSheet().contains(red));
}

TEST_F(SpecificGravityTabTest, RefusesADepthBeyondTheCollarAndTheSavesOutOfOrder) {
    open();
    // Compared as a whole at the end, so a refused save that still added or changed a row would be
    // noticed.
    const Rows before = rows(kTable);
    // The limit is inclusive: 250.5 raises nothing. 250.6 is refused while it is being typed, at
    // its last key, since 2, 25 and 250 are all below the limit, and the field is emptied.
    type(QStringLiteral("depthEdit"), QStringLiteral("250.5"));
    EXPECT_EQ(topAlert(), nullptr);
    type(QStringLiteral("depthEdit"), QStringLiteral("250.6"));
    expectAlert(QStringLiteral("Incorrect data"),
                QStringLiteral("The Depth cannot be grater than the total collar depth"));
    EXPECT_EQ(text(QStringLiteral("depthEdit")), QString());

    type(QStringLiteral("vol_1Edit"), QStringLiteral("5"));
    // Vol 2 is still empty, and a Vol 1 of 5 counts as above it. Depth is empty too after the
    // refusal above, yet the alert is the one about the volumes.
    press(QStringLiteral("addRowButton"));
    expectAlert(QStringLiteral("Incorrect data"), QStringLiteral("The Vol 1 cannot be gratter than Vol 2"));
    type(QStringLiteral("vol_1Edit"), QStringLiteral("10.5"));
    type(QStringLiteral("vol_2Edit"), QStringLiteral("3"));
    type(QStringLiteral("weightDryAirEdit"), QStringLiteral("5"));
    // WeightDryAir is 5 against an empty WeightWater, and that is the pair this alert names.
    press(QStringLiteral("addRowButton"));
    expectAlert(QStringLiteral("Incorrect data"),
                QStringLiteral("The WeightDryAir cannot be gratter than WeightWater"));
    // A refused save leaves the form as typed, so the values can be corrected in place.
    EXPECT_EQ(text(QStringLiteral("vol_1Edit")), QStringLiteral("10.5"));
    EXPECT_EQ(rows(kTable), before);
}

TEST_F(SpecificGravityTabTest, EditsAMeasurementUpdatesAndDeletesIt) {
    open();
    // The list goes by Depth, so row 1 is the measurement at 180.7, stored under Id 1002; row 0 is
    // the one at 50.2, under Id 1001.
    editRow(1);
    ASSERT_TRUE(editing());
    EXPECT_EQ(text(QStringLiteral("depthEdit")), QStringLiteral("180.7"));
    // Loaded from the stored row and not worked out, hence 1.0 with a decimal where typing gives a
    // bare 9.
    EXPECT_EQ(text(QStringLiteral("chk1Edit")), QStringLiteral("1.0"));
    EXPECT_EQ(text(QStringLiteral("specificGravity_2Edit")), QStringLiteral("2.66"));
    // No check at Update: Vol 1 above Vol 2 is stored, and the form keeps its texts.
    type(QStringLiteral("lengthEdit"), QStringLiteral("0.25"));
    type(QStringLiteral("vol_1Edit"), QStringLiteral("600"));
    press(QStringLiteral("updateButton"));
    expectAlert(QStringLiteral("Success!"), QStringLiteral("SpecificGravity data has been updated successfully"));
    EXPECT_FALSE(editing());
    const Row row = GeologyRows::storedRow(kTable, 1002);
    EXPECT_EQ(row.value(QStringLiteral("Length")), QVariant(0.25));
    EXPECT_EQ(row.value(QStringLiteral("Vol_1")), QVariant(600.0));
    EXPECT_EQ(row.value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(2));
    EXPECT_EQ(text(QStringLiteral("vol_1Edit")), QStringLiteral("600"));
    EXPECT_EQ(cell(1, 1), QStringLiteral("0.250"));

    deleteRow(0);
    // The delete only marks the row: it stays in the table with status 0 and drops out of the
    // list, which goes from two rows to one.
    EXPECT_EQ(GeologyRows::storedRow(kTable, 1001).value(QStringLiteral("status")), QVariant::fromValue<qint64>(0));
    EXPECT_EQ(table()->model()->rowCount(), 1);
}

TEST_F(SpecificGravityTabTest, TheProfileShowsTheChecksUnderShiftedKeys) {
    open(kCollar, 250.5, {QStringLiteral("Chk1"), QStringLiteral("WeightDryAir")});
    TabForm* form = view_->form();
    EXPECT_FALSE(lineEdit(QStringLiteral("chk1Edit"))->isVisible());
    EXPECT_TRUE(lineEdit(QStringLiteral("chk2Edit"))->isVisible());
    EXPECT_EQ(form->caption(QStringLiteral("Chk2"))->text(), QStringLiteral("Chk2"));
    EXPECT_FALSE(lineEdit(QStringLiteral("depthEdit"))->isVisible());
    // A hidden field leaves an empty caption line.
    EXPECT_TRUE(form->caption(QStringLiteral("Depth"))->isVisible());
    EXPECT_EQ(form->caption(QStringLiteral("Depth"))->text(), QString());
    // Without a Depth every figure is "0.0".
    type(QStringLiteral("weightDryAirEdit"), QStringLiteral("265"));
    // Fields are read here whether shown or hidden. The two gravities and Chk2 take 0.0, while
    // DifVol and Chk1 stay empty.
    EXPECT_EQ(computed(), (QStringList{"0.0", "", "0.0", "", "0.0"}));
}

TEST_F(SpecificGravityTabTest, OnALockedCollarNothingIsStored) {
    ExpectedErrors expectedErrors(QStringLiteral("[error]: the collar is locked"));
    loadCollar(kLockedCollar, {}, {kTable});
    GeologyRows::profile(kLockedCollar, kTable, kAllFields);
    // One row of its own, so that the tap below has something to land on.
    StandInSchema::insert(kTable, Row{{QStringLiteral("Id"), qint64(1201)},
                                      {QStringLiteral("IdCollar"), kLockedCollar},
                                      {QStringLiteral("Depth"), 10.0},
                                      {QStringLiteral("status"), qint64(1)},
                                      {QStringLiteral("status_sync"), qint64(1)}});
    show(new SpecificGravityTab(CollarContext{kLockedCollar, 310, {}, {}}, [](bool) {}));
    const Rows before = rows(kTable);
    ASSERT_EQ(table()->model()->rowCount(), 1);
    EXPECT_FALSE(view_->addRowButton()->isEnabled());
    EXPECT_FALSE(tryPress(QStringLiteral("addRowButton")));
    tapRow(0);
    EXPECT_EQ(view_->rowActions(), nullptr);
    type(QStringLiteral("depthEdit"), QStringLiteral("20"));
    // Calls the save directly, past the disabled button, to show that the state itself refuses a
    // locked collar. The Depth of 20 is well within 310, so the typed value is not the reason.
    runDetached(view_->state()->save(), QStringLiteral("test"));
    EXPECT_EQ(alertText(), QStringLiteral("The record could not be saved."));
    EXPECT_EQ(rows(kTable), before);
}

}  // namespace
}  // namespace kelmaro::test
