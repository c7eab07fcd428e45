// The drilling tabs as the geologist meets them: hosted on the collar page of the demo collar
// DH-001 (250.5 deep, dated 2024-03-05 to 2024-03-19), among the other live tab views, each picked
// in the page's chooser. The four listing tabs add, refuse, edit and delete through their widgets
// and store nothing on a locked collar; the collar tab's saved depth reaches the live lithology
// tab, its Date End cannot be picked before Date Start, and a collar of empty fields shows the
// form's defaults.

#include "controllers/DBKelmaro.h"
#include "pages/CollarPage.h"
#include "pages/CollarPageState.h"
#include "support/DrillingTabSteps.h"
#include "support/ExpectedErrors.h"
#include "support/ProfileRows.h"
#include "support/StandInData.h"
#include "tabs/TabForm.h"
#include "tabs/TabViews.h"
#include "widgets/DateField.h"
#include "widgets/DatePickerDialog.h"
#include "widgets/KeepAliveColumn.h"
#include "widgets/SearchableSelect.h"

#include <gtest/gtest.h>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace kelmaro::test {
namespace CollarPageDrillingTabsCases {

class CollarPageDrillingTabs : public DrillingTabSteps {
protected:
    TabView* open() override {
        openPage();
        // The profile names this tab alone: the chooser offers it and the page shows it first.
        EXPECT_EQ(chooserLabels(), QStringList{GetParam().label});
        return openTab(GetParam().label);
    }
};

TEST_P(CollarPageDrillingTabs, AddRefuseEditAndDeleteOnThePage) {
    addRefuseEditAndDelete();
    // Each change refreshed the page; its views were kept, not built again.
    EXPECT_EQ(page_->body()->current(), view_);
    EXPECT_EQ(page_->state()->collarDepth(), 250.5);
}

TEST_P(CollarPageDrillingTabs, OnALockedCollarNothingIsStoredUpdatedOrDeleted) {
    ExpectedErrors expectedErrors(QStringLiteral("[error]: the collar is locked"));
    lockedCollarStoresNothing();
}

INSTANTIATE_TEST_SUITE_P(Tabs, CollarPageDrillingTabs, ::testing::ValuesIn(DrillingRecipes::all()),
                         drillingRecipeName);

// The collar tab and the lithology tab on one collar page.
class CollarPageCollarTab : public CollarPageTabHost {
protected:
    void SetUp() override {
        CollarPageTabHost::SetUp();
        DBKelmaro().fnInitDataBaseLocal();
        StandInData::copyTables(collarTabTables());
        StandInData::copyTables(lithologyCatalogs());
        StandInData::copyCollar(kCollar, {QStringLiteral("tb_lithology")});
        ProfileRows::grant(kCollar, QStringLiteral("tb_collar"), {QStringLiteral("Depth")});
        ProfileRows::grant(kCollar, QStringLiteral("tb_lithology"), {QStringLiteral("Lith1Spec")});
    }
    Row collarRow() { return db()->query(QStringLiteral("SELECT * FROM tb_collar WHERE id = 500")).front(); }
    CollarTabState* collarState() const { return CollarTab::of(view_)->typedState(); }
    DateField* dateField(const QString& name) const { return view_->findChild<DateField*>(name); }
    DatePickerDialog* openPicker(const QString& field) {
        tapThroughWindow(dateField(field)->calendarButton());
        EXPECT_TRUE(waitUntil([&] { return qobject_cast<DatePickerDialog*>(navigator()->top()) != nullptr; }));
        return qobject_cast<DatePickerDialog*>(navigator()->top());
    }
    qint64 lithologyRows() {
        return db()
            ->query(QStringLiteral("SELECT COUNT(*) FROM tb_lithology WHERE IdCollar = 500 AND status = 1"))
            .front()
            .valueAt(0)
            .toLongLong();
    }
};

TEST_F(CollarPageCollarTab, ASavedDepthReachesTheLiveLithologyTabsDepthWarning) {
    // The list ends at 140, so that 140-260 only passes the collar's depth.
    db()->exec(QStringLiteral("DELETE FROM tb_lithology WHERE Id = 1003"));
    openPage();
    ASSERT_EQ(chooserLabels(), QStringList({"COLLAR", "LITHOLOGY"}));
    TabView* lithology = openTab(QStringLiteral("LITHOLOGY"));
    ASSERT_NE(lithology, nullptr);
    const qint64 before = lithologyRows();
    type(QStringLiteral("geolFromEdit"), QStringLiteral("140"));
    type(QStringLiteral("geolToEdit"), QStringLiteral("260"));
    press(QStringLiteral("addRowButton"));
    EXPECT_EQ(alertTitle(), QStringLiteral("Confirmation"));
    EXPECT_EQ(alertText(), QStringLiteral("The following errors have been detected:\n\n\u2022 The value of GeolTo "
                                          "cannot be greater than TotalDepth(250.5) of Collar.\n"));
    confirmAlert();
    EXPECT_EQ(lithologyRows(), before);

    // Typed in the collar tab but not saved, the depth reaches no one; saved, it does.
    ASSERT_NE(openTab(QStringLiteral("COLLAR")), nullptr);
    type(QStringLiteral("depthEdit"), QStringLiteral("300"));
    settle();
    EXPECT_EQ(lithology->state()->collarDepth(), 250.5);
    press(QStringLiteral("saveCollarDataButton"));
    EXPECT_EQ(alertTitle(), QStringLiteral("Success!"));
    confirmAlert();
    EXPECT_EQ(collarRow().value(QStringLiteral("Depth")), QVariant(300.0));
    ASSERT_TRUE(waitUntil([&] { return page_->state()->collarDepth() == 300.0; }));

    // Back in the same lithology view, with what was typed in it, the interval now passes.
    ASSERT_EQ(openTab(QStringLiteral("LITHOLOGY")), lithology);
    EXPECT_EQ(lithology->state()->collarDepth(), 300.0);
    EXPECT_EQ(lineEdit(QStringLiteral("geolToEdit"))->text(), QStringLiteral("260"));
    press(QStringLiteral("addRowButton"));
    EXPECT_EQ(alertTitle(), QStringLiteral("Success!"));
    confirmAlert();
    EXPECT_EQ(lithologyRows(), before + 1);
}

TEST_F(CollarPageCollarTab, DateEndCannotBePickedBeforeDateStart) {
    openPage();
    ASSERT_NE(openTab(QStringLiteral("COLLAR")), nullptr);
    DatePickerDialog* end = openPicker(QStringLiteral("dateEndDateField"));
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->firstOffered(), QDate(2024, 3, 5));
    EXPECT_EQ(end->calendar()->minimumDate(), QDate(2024, 3, 5));
    end->choose(QDate(2024, 3, 1));
    EXPECT_TRUE(waitUntil([&] { return dateField(QStringLiteral("dateEndDateField"))->text() == "03/05/2024"; }));

    DatePickerDialog* start = openPicker(QStringLiteral("dateStartDateField"));
    ASSERT_NE(start, nullptr);
    start->choose(QDate(2024, 3, 8));
    ASSERT_TRUE(waitUntil([&] { return dateField(QStringLiteral("dateStartDateField"))->text() == "03/08/2024"; }));
    end = openPicker(QStringLiteral("dateEndDateField"));
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->firstOffered(), QDate(2024, 3, 8));
    end->choose(QDate(2024, 3, 6));
    EXPECT_TRUE(waitUntil([&] { return dateField(QStringLiteral("dateEndDateField"))->text() == "03/08/2024"; }));

    press(QStringLiteral("saveCollarDataButton"));
    EXPECT_EQ(alertTitle(), QStringLiteral("Success!"));
    confirmAlert();
    const Row row = collarRow();
    EXPECT_EQ(row.value(QStringLiteral("DateStart")), QVariant(QStringLiteral("2024-03-08 00:00:00.000")));
    EXPECT_EQ(row.value(QStringLiteral("DateEnd")), QVariant(QStringLiteral("2024-03-08 00:00:00.000")));
    // The page hands the saved dates to its live tabs.
    ASSERT_TRUE(waitUntil([&] { return page_->state()->collarDateStart() == "2024-03-08 00:00:00.000"; }));
    EXPECT_EQ(qobject_cast<TabView*>(page_->view(QStringLiteral("lithology")))->state()->context().collarDateEnd,
              QStringLiteral("2024-03-08 00:00:00.000"));
}

TEST_F(CollarPageCollarTab, ACollarOfEmptyFieldsShowsTheFormsDefaults) {
    db()->exec(QStringLiteral(
        "UPDATE tb_collar SET Campaign = NULL, Geologist = NULL, Depth = NULL, East = NULL, Dip = NULL, "
        "DateStart = NULL, DateEnd = NULL, Collar_Comment = NULL, Base_Of_Oxides = '', Depth_BedRock = '', "
        "WaterPresent = '' WHERE id = 500"));
    openPage();
    // A collar without a depth or dates still opens, with a depth of 0.
    EXPECT_EQ(page_->state()->collarDepth(), 0.0);
    EXPECT_EQ(page_->state()->holeName(), QStringLiteral("DH-001"));
    ASSERT_NE(openTab(QStringLiteral("COLLAR")), nullptr);
    const std::pair<const char*, const char*> shown[] = {
        {"depthEdit", "0.0"},
        {"eastEdit", "0.0"},
        {"dipEdit", "0.0"},
        {"base_Of_OxidesEdit", "No data"},
        {"depth_BedRockEdit", "No data"},
    };
    for (const auto& [edit, expected] : shown) {
        QLineEdit* field = lineEdit(QString::fromLatin1(edit));
        ASSERT_NE(field, nullptr) << edit;
        EXPECT_EQ(field->text(), QString::fromLatin1(expected)) << edit;
    }
    // The form holds the campaign 0, which its catalog lacks: the field shows it, as SAVE writes it.
    EXPECT_EQ(select(QStringLiteral("campaignSelect"))->shownLabel(), QStringLiteral("0"));
    EXPECT_EQ(select(QStringLiteral("waterPresentSelect"))->shownLabel(), QStringLiteral("Not recorded"));
    EXPECT_EQ(dateField(QStringLiteral("dateEndDateField"))->text(), QString());
    EXPECT_TRUE(collarState()->dateTime(QStringLiteral("DateStart")).isValid());
    EXPECT_FALSE(collarState()->dateTime(QStringLiteral("DateEnd")).isValid());

    // Stored as shown; the page then reads the new depth of 0.0 and the start date.
    press(QStringLiteral("saveCollarDataButton"));
    EXPECT_EQ(alertTitle(), QStringLiteral("Success!"));
    confirmAlert();
    const Row row = collarRow();
    EXPECT_EQ(row.value(QStringLiteral("Depth")), QVariant(0.0));
    EXPECT_EQ(row.value(QStringLiteral("Campaign")), QVariant::fromValue<qint64>(0));
    EXPECT_EQ(row.value(QStringLiteral("WaterPresent")), QVariant::fromValue<qint64>(5));
    EXPECT_TRUE(row.value(QStringLiteral("DateEnd")).isNull());
    ASSERT_TRUE(waitUntil([&] { return !page_->state()->collarDateStart().isEmpty(); }));
    EXPECT_EQ(page_->state()->collarDateStart(), row.value(QStringLiteral("DateStart")).toString());
}

}  // namespace
}  // namespace kelmaro::test
