// The samples, sample quality-control and specific gravity tabs as the collar page hosts them, on
// a collar made here after a real sign-in: each is picked in the chooser and adds, edits, updates
// and deletes a row through its widgets in the window; on a locked collar none stores anything.

#include "models/CollarModel.h"
#include "models/ProfileTabsFieldsModel.h"
#include "models/RelProfileTabsFieldsModal.h"
#include "pages/CollarPage.h"
#include "pages/CollarPageState.h"
#include "support/CollarPageHost.h"
#include "support/DbHome.h"
#include "tabs/TabViews.h"
#include "widgets/Alert.h"
#include "widgets/BottomSheet.h"
#include "widgets/ChoiceDialog.h"
#include "widgets/DataTable.h"
#include "widgets/DateField.h"
#include "widgets/KeepAliveColumn.h"
#include "widgets/Navigator.h"
#include "widgets/SearchableSelect.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <QTest>

namespace kelmaro::test {
namespace SamplingTabsOnCollarPageCases {

// Drives three tabs of a live collar page the way a user would: text is typed, picks are made,
// buttons pressed and alerts read, and each result is then checked in the local database. In the
// tab tests openTab comes first, since it creates the collar whose id stored filters on. One row
// then passes through adding, editing and deleting, each stage starting from the form and list the
// previous one left. Alerts have to be closed through alertSays before the next step. The locked
// collar test skips openTab and compares row counts taken before and after on a collar that
// already exists.
class SamplingTabsOnCollarPage : public CollarPageHost {
protected:
    // A collar made here, 120 deep, logged in March 2024, opened with the Default profile (every
    // field of every tab); its page shows the tab picked by its chooser label.
    template <class View>
    View* openTab(const QString& label) {
        collarId_ = addLocalCollar(QStringLiteral("DDH-S1"));
        // Depth and dates are written before the page opens, so the page meets a collar that
        // already has them. The tests lean on these values: a depth of 121 must exceed the limit
        // of 120, and the sample dated 10 March lies inside the logging period.
        DbHome::db()->exec(QStringLiteral("UPDATE tb_collar SET Depth = 120, DateStart = '2024-03-01 00:00:00.000', "
                                          "DateEnd = '2024-03-31 00:00:00.000' WHERE id = ?"),
                           {collarId_});
        openCollar(collarId_);
        return View::of(pickTab(label));
    }
    void alertSays(const QString& text) {
        // A fatal assertion in a helper returns from the helper only, so after a failure here the
        // calling test still runs its next lines.
        ASSERT_TRUE(waitForAlert()) << text.toStdString();
        EXPECT_EQ(alertText(), text);
        pressAlertConfirm();
        // Waits until the alert is really gone; otherwise the next wait for an alert could be met
        // by this one and compare the wrong text.
        ASSERT_TRUE(waitUntil([this] { return topAlert() == nullptr; }));
    }
    // Edit record, or Delete and its confirmation, on the listed row.
    void editRow(int row) {
        tapRow(row);
        ASSERT_TRUE(waitUntil([this] { return shownTab()->rowActions() != nullptr; }));
        ASSERT_TRUE(press(QStringLiteral("editRecordButton")));
        // Both conditions matter: the row's actions have closed and the update button is on show,
        // so the typing that follows goes into a form that is editing the row and not adding a new
        // one.
        ASSERT_TRUE(waitUntil(
            [this] { return shownTab()->rowActions() == nullptr && shownTab()->updateButton()->isVisible(); }));
    }
    void deleteRow(int row) {
        tapRow(row);
        ASSERT_TRUE(waitUntil([this] { return shownTab()->rowActions() != nullptr; }));
        ASSERT_TRUE(press(QStringLiteral("deleteRecordButton")));
        // The dialog is a route above the page. The confirm button is pressed once that route is
        // on top, and the deletion counts as finished when collarPage is on top again; the tests
        // read the table straight afterwards.
        ASSERT_TRUE(waitUntil([this] { return routes().last() == QStringLiteral("deleteDialog"); }));
        ASSERT_TRUE(press(QStringLiteral("deleteConfirmButton")));
        ASSERT_TRUE(waitUntil([this] { return routes().last() == QStringLiteral("collarPage"); }));
    }
    Rows stored(const QString& table) const {
        // A table name cannot be a bound parameter, so it is placed in the text in quotes, while
        // the collar id is bound. There is no filter on status, so deleted rows are returned too,
        // which is how the tests see a delete.
        return DbHome::db()->query(QStringLiteral("SELECT * FROM \"%1\" WHERE IdCollar = ? ORDER BY Id").arg(table),
                                   {collarId_});
    }

    // Zero until openTab sets it, so stored is of use only after that call.
    qint64 collarId_ = 0;
};

TEST_F(SamplingTabsOnCollarPage, TheSamplesTabAddsEditsAndDeletesASample) {
    auto* tab = openTab<SamplesTab>(QStringLiteral("SAMPLE"));
    ASSERT_NE(tab, nullptr);
    type(QStringLiteral("geolFromEdit"), QStringLiteral("0"));
    type(QStringLiteral("geolToEdit"), QStringLiteral("2"));
    type(QStringLiteral("idSampleEdit"), QStringLiteral("007"));
    ASSERT_TRUE(choosePick(QStringLiteral("labSelect"), QStringLiteral("Andes Analytical")));
    ASSERT_TRUE(choosePick(QStringLiteral("samplerSelect"), QStringLiteral("J. Silva")));
    // The field takes the month first: 03/10/2024 is stored as 2024-03-10 at midnight.
    tab->findChild<DateField*>(QStringLiteral("samp_DateDateField"))->setText(QStringLiteral("03/10/2024"));
    ASSERT_TRUE(press(QStringLiteral("addRowButton")));
    alertSays(QStringLiteral("Samples data has been saved successfully"));
    Rows rows = stored(QStringLiteral("tb_sample"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].value(QStringLiteral("idSample")), QVariant(QStringLiteral("007")));
    // The column holds the numeric id of the picked laboratory, not the label shown in the select.
    EXPECT_EQ(rows[0].value(QStringLiteral("Lab")), QVariant::fromValue<qint64>(2));
    EXPECT_EQ(rows[0].value(QStringLiteral("Samp_Date")), QVariant(QStringLiteral("2024-03-10 00:00:00.000")));
    // After a save the form prepares the next sample. The id 007 is read as a number and raised by
    // one, giving 8 without the leading zeros, and the new interval starts where the last one
    // ended, so 2 becomes 2.0.
    EXPECT_EQ(tab->findChild<QLineEdit*>(QStringLiteral("idSampleEdit"))->text(), QStringLiteral("8"));
    EXPECT_EQ(tab->findChild<QLineEdit*>(QStringLiteral("geolFromEdit"))->text(), QStringLiteral("2.0"));

    // Its id again is refused under its own title.
    type(QStringLiteral("idSampleEdit"), QStringLiteral("007"));
    // The interval 2 to 4 follows on from the stored 0 to 2, which leaves the repeated id as the
    // reason for refusal.
    type(QStringLiteral("geolToEdit"), QStringLiteral("4"));
    ASSERT_TRUE(press(QStringLiteral("addRowButton")));
    // The title has to be read while the alert is open, because alertSays closes it.
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(alertTitle(), QStringLiteral("Incorrect Data"));
    alertSays(QStringLiteral("Sample ID is duplicate."));
    EXPECT_EQ(stored(QStringLiteral("tb_sample")).size(), 1u);

    editRow(0);
    // The edit shows the id as stored, zeros included, in place of the suggested 8.
    EXPECT_EQ(tab->findChild<QLineEdit*>(QStringLiteral("idSampleEdit"))->text(), QStringLiteral("007"));
    type(QStringLiteral("disparchIDEdit"), QStringLiteral("DSP-1"));
    ASSERT_TRUE(press(QStringLiteral("updateButton")));
    alertSays(QStringLiteral("Samples data has been updated successfully"));
    rows = stored(QStringLiteral("tb_sample"));
    EXPECT_EQ(rows[0].value(QStringLiteral("DisparchID")), QVariant(QStringLiteral("DSP-1")));
    EXPECT_EQ(rows[0].value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(5));

    deleteRow(0);
    EXPECT_EQ(listedRows(), 0);
    // Deleting keeps the row and sets its status to 0; the list leaves it out, but the table still
    // returns it.
    EXPECT_EQ(stored(QStringLiteral("tb_sample"))[0].value(QStringLiteral("status")), QVariant::fromValue<qint64>(0));
    // The id after the last sample listed before the delete stays suggested.
    EXPECT_EQ(tab->findChild<QLineEdit*>(QStringLiteral("idSampleEdit"))->text(), QStringLiteral("8"));
}

TEST_F(SamplingTabsOnCollarPage, TheQCTabAddsEditsAndDeletesAControl) {
    auto* tab = openTab<SamplesQCTab>(QStringLiteral("SAMPQC"));
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(choosePick(QStringLiteral("qCTypeSelect"), QStringLiteral("Standard")));
    ASSERT_TRUE(choosePick(QStringLiteral("standardIdSelect"), QStringLiteral("CRM-CU-502")));
    type(QStringLiteral("checkIdEdit"), QStringLiteral("QC-1"));
    ASSERT_TRUE(press(QStringLiteral("addRowButton")));
    // Texts are compared exactly, and this message has a capital S in its last word where the
    // update message of the same tab has a small one.
    alertSays(QStringLiteral("Samples data has been saved Successfully"));
    Rows rows = stored(QStringLiteral("tb_sampqc"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].value(QStringLiteral("StandardId")), QVariant::fromValue<qint64>(2));
    EXPECT_EQ(listedRows(), 1);

    editRow(0);
    // The row holds only the number 2 for the standard, so editing has to show the select again
    // and turn that id back into its label.
    EXPECT_TRUE(tab->findChild<SearchableSelect*>(QStringLiteral("standardIdSelect"))->isVisible());
    EXPECT_EQ(tab->findChild<SearchableSelect*>(QStringLiteral("standardIdSelect"))->shownLabel(),
              QStringLiteral("CRM-CU-502"));
    ASSERT_TRUE(choosePick(QStringLiteral("qCTypeSelect"), QStringLiteral("Pulp duplicate")));
    type(QStringLiteral("sampleIdEdit"), QStringLiteral("S-1"));
    ASSERT_TRUE(press(QStringLiteral("updateButton")));
    alertSays(QStringLiteral("Samples data has been updated successfully"));
    rows = stored(QStringLiteral("tb_sampqc"));
    EXPECT_EQ(rows[0].value(QStringLiteral("QCType")), QVariant::fromValue<qint64>(5));
    EXPECT_EQ(rows[0].value(QStringLiteral("SampleID")), QVariant(QStringLiteral("S-1")));
    // Changing the type from Standard to Pulp duplicate does not clear the standard picked
    // earlier: the update stores type 5 and the sample id, and StandardId stays 2.
    EXPECT_EQ(rows[0].value(QStringLiteral("StandardId")), QVariant::fromValue<qint64>(2));

    deleteRow(0);
    EXPECT_EQ(listedRows(), 0);
    EXPECT_EQ(stored(QStringLiteral("tb_sampqc"))[0].value(QStringLiteral("status")), QVariant::fromValue<qint64>(0));
}

TEST_F(SamplingTabsOnCollarPage, TheSpecificGravityTabAddsEditsAndDeletesAMeasurement) {
    auto* tab = openTab<SpecificGravityTab>(QStringLiteral("SPECIFICGRAVITY"));
    ASSERT_NE(tab, nullptr);
    // Beyond the collar's 120: refused as it is typed.
    type(QStringLiteral("depthEdit"), QStringLiteral("121"));
    // No button has been pressed yet, so the alert comes from the typing alone. It must be closed
    // before a depth within the limit is entered.
    alertSays(QStringLiteral("The Depth cannot be grater than the total collar depth"));
    type(QStringLiteral("depthEdit"), QStringLiteral("60"));
    type(QStringLiteral("weightDryAirEdit"), QStringLiteral("260"));
    type(QStringLiteral("weightWaterEdit"), QStringLiteral("300"));
    type(QStringLiteral("weigthWaterSealedEdit"), QStringLiteral("100"));
    type(QStringLiteral("vol_1Edit"), QStringLiteral("100"));
    type(QStringLiteral("vol_2Edit"), QStringLiteral("200"));
    // The results appear before the row is added. The inputs are easy to check by hand: 260 / 100
    // is 2.6, shown with two decimals as 2.60, and the volumes differ by 200 - 100 = 100, the
    // DifVol checked below.
    EXPECT_EQ(tab->findChild<QLineEdit*>(QStringLiteral("specificGravity_2Edit"))->text(), QStringLiteral("2.60"));
    EXPECT_EQ(tab->findChild<QLineEdit*>(QStringLiteral("chk1Edit"))->text(), QStringLiteral("0"));
    ASSERT_TRUE(press(QStringLiteral("addRowButton")));
    alertSays(QStringLiteral("SpecificGravity data has been saved successfully"));
    Rows rows = stored(QStringLiteral("tb_specificgravity"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].value(QStringLiteral("Depth")), QVariant(60.0));
    EXPECT_EQ(rows[0].value(QStringLiteral("SpecificGravity_1")), QVariant(2.6));
    EXPECT_EQ(rows[0].value(QStringLiteral("DifVol")), QVariant(100.0));

    editRow(0);
    // The depth typed as 60 comes back from the stored number with one decimal.
    EXPECT_EQ(tab->findChild<QLineEdit*>(QStringLiteral("depthEdit"))->text(), QStringLiteral("60.0"));
    type(QStringLiteral("depthEdit"), QStringLiteral("61"));
    ASSERT_TRUE(press(QStringLiteral("updateButton")));
    alertSays(QStringLiteral("SpecificGravity data has been updated successfully"));
    EXPECT_EQ(stored(QStringLiteral("tb_specificgravity"))[0].value(QStringLiteral("Depth")), QVariant(61.0));

    deleteRow(0);
    EXPECT_EQ(listedRows(), 0);
    EXPECT_EQ(stored(QStringLiteral("tb_specificgravity"))[0].value(QStringLiteral("status")),
              QVariant::fromValue<qint64>(0));
}

TEST_F(SamplingTabsOnCollarPage, OnALockedCollarNoneOfTheThreeStoresAnything) {
    const auto count = [](const char* table) {
        // The 502 written here must be the same collar as kLockedCollar, or the counts would watch
        // a collar that the test never opens.
        return DbHome::db()
            ->query(QStringLiteral("SELECT count(*) FROM \"%1\" WHERE IdCollar = 502").arg(QString::fromLatin1(table)))
            .front()
            .valueAt(0)
            .toLongLong();
    };
    // Counted before the page opens, since this collar may already have rows: the test asks for
    // unchanged counts, not for empty tables.
    const qint64 before[] = {count("tb_sample"), count("tb_sampqc"), count("tb_specificgravity")};
    openCollar(kLockedCollar);
    for (const char* label : {"SAMPLE", "SAMPQC", "SPECIFICGRAVITY"}) {
        SCOPED_TRACE(label);
        TabView* tab = pickTab(QString::fromLatin1(label));
        ASSERT_NE(tab, nullptr);
        EXPECT_FALSE(tab->addRowButton()->isEnabled());
        // The helper reports false when it cannot press the button, so this checks the attempt as
        // well as the disabled state.
        EXPECT_FALSE(press(QStringLiteral("addRowButton")));
        // Rows open no actions.
        if (listedRows() > 0) {
            tapRow(0);
            EXPECT_EQ(tab->rowActions(), nullptr);
        }
        // The refusal is silent: neither the attempted press nor the tap on a row raises an alert.
        EXPECT_EQ(topAlert(), nullptr);
    }
    EXPECT_EQ(count("tb_sample"), before[0]);
    EXPECT_EQ(count("tb_sampqc"), before[1]);
    EXPECT_EQ(count("tb_specificgravity"), before[2]);
}

}  // namespace
}  // namespace kelmaro::test
