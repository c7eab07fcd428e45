// The core runs tab through its real widgets on the demo collar DH-001 (runs 30-33, 33-36 and
// 36-39) in a real local database: the live percentages and the raw-length alerts, the longest
// piece's errors, the record-anyway Confirmation and the captions a profile leaves.

#include "controllers/DBKelmaro.h"
#include "support/ProfileRows.h"
#include "support/StandInData.h"
#include "support/TabHost.h"
#include "tabs/TabForm.h"
#include "tabs/TabViews.h"
#include "widgets/Alert.h"
#include "widgets/DataTable.h"
#include "widgets/SearchableSelect.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace kelmaro::test {
namespace CoreRunsTabCases {

// Exercises a form whose derived fields depend on the order of typing: the interval gives the run
// length, a raw length divided by it gives a percentage, and ADD ROW checks the whole run before
// anything is stored. The fixture opens the tab on copied rows, and its helpers type into edits
// and read the alerts. Queries on the table then confirm what was, or was not, written. The steps
// of the long test build on one another, so moving one changes the figures expected after it.
const QString kTable = QStringLiteral("tb_geotechcorerun");

// Each test starts with the demo runs and the five catalogs that turn stored ids into pick-list
// labels; the profile is left to the test, because it decides which fields show.
class CoreRunsTabTest : public TabHost {
protected:
    void SetUp() override {
        TabHost::SetUp();
        DBKelmaro().fnInitDataBaseLocal();
        loadCollar(kCollar,
                   {QStringLiteral("cat_lithspec"), QStringLiteral("cat_rock_strength"), QStringLiteral("cat_hardness"),
                    QStringLiteral("cat_alterationgrade"), QStringLiteral("cat_weathering")},
                   {kTable});
    }
    // The 250.5 is the collar's depth. A profile has to be granted before this call for its fields
    // to be on show.
    Geotech1CoreRunsTab* open() {
        return show(new Geotech1CoreRunsTab(CollarContext{kCollar, 250.5, {}, {}},
                                            [this](bool value) { calls.push_back(value); }));
    }
    QString text(const char* edit) const { return lineEdit(QString::fromLatin1(edit))->text(); }
    // Types into the field and, when that raises an alert, answers its title and text.
    QString typeAndRead(const char* edit, const char* value) {
        // An empty answer means that no alert came up. The alert is confirmed here so that the
        // next step reaches the form again; call this only with no alert open, or an older one
        // would be read as this field's.
        type(QString::fromLatin1(edit), QString::fromLatin1(value));
        if (!topAlert()) return QString();
        const QString shown = alertTitle() + QStringLiteral(": ") + alertText();
        confirmAlert();
        return shown;
    }

    std::vector<bool> calls;
};

TEST_F(CoreRunsTabTest, WorksOutThePercentagesAsTypedAndRefusesLongerRawLengths) {
    ProfileRows::grant(kCollar, kTable,
                       {"RQDraw", "Recoveryraw", "RECOVERY", "RQD", "Lith1Spec", "Longest_Piece", "Rock_Strength",
                        "Hardness", "AlterationGrade", "Weathering", "Comment"});
    open();
    EXPECT_EQ(text("geolFromEdit"), QStringLiteral("39.0"));
    EXPECT_TRUE(lineEdit(QStringLiteral("rECOVERYEdit"))->isReadOnly());
    EXPECT_TRUE(lineEdit(QStringLiteral("rQDEdit"))->isReadOnly());
    // The run is now 42 - 39.0 = 3.0 long, the divisor of both percentages and the limit for both
    // raw lengths: 2.7 / 3.0 gives 90.00.
    type(QStringLiteral("geolToEdit"), QStringLiteral("42"));
    EXPECT_EQ(typeAndRead("recoveryrawEdit", "2.7"), QString());
    EXPECT_EQ(text("rECOVERYEdit"), QStringLiteral("90.00"));
    // 3.5 is over 3.0, so the refusal empties the raw length and the percentage worked out from
    // it, leaving no stale 90.00 behind.
    EXPECT_EQ(typeAndRead("recoveryrawEdit", "3.5"),
              QStringLiteral("Incorrect data: The value of Recovery Raw cannot be greater than 3.0."));
    EXPECT_EQ(text("recoveryrawEdit"), QString());
    EXPECT_EQ(text("rECOVERYEdit"), QString());
    EXPECT_EQ(typeAndRead("recoveryrawEdit", "2.85"), QString());
    // 2 / 3.0 is 66.67 after rounding to two decimals.
    EXPECT_EQ(typeAndRead("rQDrawEdit", "2"), QString());
    EXPECT_EQ(text("rQDEdit"), QStringLiteral("66.67"));
    // A shorter run: both worked out again.
    type(QStringLiteral("geolToEdit"), QStringLiteral("41.5"));
    EXPECT_EQ(text("rQDEdit"), QStringLiteral("80.00"));
    // 2.85 was accepted against 3.0 and now stands against 2.5, which gives 114.00. A change of
    // the interval does not clear a raw length typed earlier, so a percentage above 100 can stay
    // on the form.
    EXPECT_EQ(text("rECOVERYEdit"), QStringLiteral("114.00"));
    EXPECT_EQ(typeAndRead("rQDrawEdit", "2.6"),
              QStringLiteral("Incorrect data: The value of RQDRaw cannot be greater than 2.5."));
    EXPECT_EQ(text("rQDEdit"), QString());
    // A raw length equal to the run passes; only a longer one is refused.
    EXPECT_EQ(typeAndRead("rQDrawEdit", "2.5"), QString());
    EXPECT_EQ(text("rQDEdit"), QStringLiteral("100.00"));

    // The longest piece's errors come alone and store nothing.
    const Rows before = rows(kTable);
    // The run 39 to 41.5 follows the last one without a gap, so the longest piece is the only
    // thing left to complain about.
    press(QStringLiteral("addRowButton"));
    EXPECT_EQ(alertTitle() + QStringLiteral(": ") + alertText(),
              QStringLiteral("Incorrect data: Please enter the Longest Piece (numeric)"));
    confirmAlert();
    // 2.6 against a run of 2.5. Unlike the raw lengths, this field is compared when ADD ROW is
    // pressed, not while it is typed.
    type(QStringLiteral("longest_PieceEdit"), QStringLiteral("2.6"));
    press(QStringLiteral("addRowButton"));
    EXPECT_EQ(alertText(), QStringLiteral("The Longest Piece is larger than the interval length"));
    confirmAlert();
    EXPECT_EQ(rows(kTable), before);

    // A gap after 39: Cancel stores nothing, Ok stores the run as shown.
    type(QStringLiteral("longest_PieceEdit"), QStringLiteral("0.8"));
    // The run shrinks to 41.5 - 39.5 = 2.0 and 2.5 / 2.0 gives 125.00.
    type(QStringLiteral("geolFromEdit"), QStringLiteral("39.5"));
    // GeolFrom's change works the percentages out but compares no raw length.
    EXPECT_EQ(text("rQDEdit"), QStringLiteral("125.00"));
    ASSERT_TRUE(choose(QStringLiteral("hardnessSelect"), QStringLiteral("Hard")));
    ASSERT_TRUE(choose(QStringLiteral("rock_StrengthSelect"), QStringLiteral("R4 - Strong")));
    // 40 to 42.5 brings the length back to 2.5, so the percentages return to 100 and 114, and it
    // leaves a gap of 1 after the last run's 39.0.
    type(QStringLiteral("geolFromEdit"), QStringLiteral("40"));
    type(QStringLiteral("geolToEdit"), QStringLiteral("42.5"));
    press(QStringLiteral("addRowButton"));
    EXPECT_EQ(alertTitle(), QStringLiteral("Confirmation"));
    EXPECT_EQ(alertText(), QStringLiteral("The following errors have been detected:\n\n\u2022 Your last GeolTo was "
                                          "\"39.0\" and your GeolFrom is \"40\", so there is a difference.\n\n\nDo "
                                          "you want to proceed to record the data?"));
    QTest::mouseClick(topAlert()->cancelButton(), Qt::LeftButton);
    // The state has to be idle as well as the alert gone; otherwise the rows could be compared
    // before the cancelled action has finished.
    ASSERT_TRUE(waitUntil([&] { return topAlert() == nullptr && !view_->state()->isBusy(); }));
    EXPECT_EQ(rows(kTable), before);
    press(QStringLiteral("addRowButton"));
    confirmAlert();
    // The save ends some time after Ok, so the test waits for its message before it queries the
    // table.
    ASSERT_TRUE(waitUntil([&] { return alertTitle() == QStringLiteral("Success!"); }));
    EXPECT_EQ(alertText(), QStringLiteral("Geotech1CoreRun data has been saved successfully"));
    confirmAlert();
    const Rows added = DbHome::db()->query(
        QStringLiteral("SELECT RQD, RECOVERY, Hardness, Rock_Strength, Longest_Piece FROM tb_geotechcorerun "
                       "WHERE GeolFrom = 40"));
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].value(QStringLiteral("RQD")), QVariant(100.0));
    // The 114 goes in as shown: a recovery above 100 does not hold the run back.
    EXPECT_EQ(added[0].value(QStringLiteral("RECOVERY")), QVariant(114.0));
    // The labels chosen on the form are stored as catalog ids, here 4 for Hard and 6 for R4 -
    // Strong.
    EXPECT_EQ(added[0].value(QStringLiteral("Hardness")), QVariant::fromValue<qint64>(4));
    EXPECT_EQ(added[0].value(QStringLiteral("Rock_Strength")), QVariant::fromValue<qint64>(6));
    // The three demo runs and the new one; the cancelled attempt added none. The list shows the
    // strength by its label again, not by its id.
    ASSERT_EQ(table()->model()->rowCount(), 4);
    EXPECT_EQ(table()->model()->rowAt(3).cells.at(8).text, QStringLiteral("R4 - Strong"));
    // The next run is offered from the end of the one just stored, while the other inputs checked
    // here are emptied.
    EXPECT_EQ(text("geolFromEdit"), QStringLiteral("42.5"));
    EXPECT_EQ(text("rQDEdit"), QString());
    EXPECT_EQ(select(QStringLiteral("hardnessSelect"))->shownLabel(), QString());
}

TEST_F(CoreRunsTabTest, WithoutAProfileEveryFieldButTheIntervalLeavesAnEmptyCaption) {
    open();
    for (const char* key : {"RQDraw", "Recoveryraw", "RECOVERY", "RQD", "Lith1Spec", "Longest_Piece", "Rock_Strength",
                            "Hardness", "AlterationGrade", "Weathering", "Comment"}) {
        QLabel* caption = view_->form()->caption(QString::fromLatin1(key));
        // Asserted rather than expected, because the lines below use the pointer.
        ASSERT_NE(caption, nullptr) << key;
        EXPECT_TRUE(caption->isVisible()) << key;
        EXPECT_EQ(caption->text(), QString()) << key;
    }
    EXPECT_FALSE(lineEdit(QStringLiteral("longest_PieceEdit"))->isVisible());
    EXPECT_FALSE(textEdit(QStringLiteral("commentEdit"))->isVisible());
    EXPECT_EQ(table()->minimumTableWidth(), 900);
    ASSERT_EQ(table()->model()->rowCount(), 3);
    // The profile governs the form only: the list still shows the stored figures of the runs.
    EXPECT_EQ(table()->model()->rowAt(0).cells.at(5).text, QStringLiteral("70.0"));
    // Every run is refused while the longest piece is hidden.
    type(QStringLiteral("geolToEdit"), QStringLiteral("42"));
    press(QStringLiteral("addRowButton"));
    EXPECT_EQ(alertText(), QStringLiteral("Please enter the Longest Piece (numeric)"));
}

}  // namespace
}  // namespace kelmaro::test
