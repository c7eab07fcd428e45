// The four drilling tabs that list rows, through their real widgets on the demo collar DH-001
// (250.5 deep, dated 2024-03-05 to 2024-03-19) in a real local database: each adds a row and
// reloads its list, refuses a hard check with "Incorrect data", edits and updates a row and
// deletes one; on a locked collar none of them stores, updates or deletes anything.

#include "controllers/DBKelmaro.h"
#include "support/ProfileRows.h"
#include "support/StandInData.h"
#include "support/TabHost.h"
#include "support/Tasks.h"
#include "tabs/DiameterTab.h"
#include "tabs/DownholeSurveysTab.h"
#include "tabs/LoggedByTab.h"
#include "tabs/StructureTab.h"
#include "widgets/DataTable.h"
#include "widgets/DateField.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace kelmaro::test {
namespace {

const QString kDateEnd = QStringLiteral("2024-03-19 00:00:00.000");
const QString kDateStart = QStringLiteral("2024-03-05 00:00:00.000");

// One thing the user does in the form.
struct Act {
    enum Kind { Type, Text, Choose, Date } kind;
    QString widget;
    QString value;
};

struct Recipe {
    const char* name;
    QString table;
    QStringList tables;   // catalogs and other tables the tab reads
    QStringList profile;  // the fields the collar's viewing profile names
    std::function<TabView*(OnTabChanged)> make;
    int listed;  // rows listed at start
    // A hard check: after these acts (and ADD ROW when `pressForHard`) the alert says `hardText`.
    std::vector<Act> hardActs;
    bool pressForHard;
    QString hardText;
    // A new row and the cell that shows it.
    std::vector<Act> addActs;
    QString savedText;
    int newColumn;
    QString newCell;
    // An edit of the listed row `editRow` (stored as `editId`): `column` then holds `value`.
    int editRow;
    qint64 editId;
    std::vector<Act> editActs;
    QString updatedText;
    QString column;
    QVariant value;
    // A delete of the listed row `deleteRow`; removed outright, or marked deleted.
    int deleteRow;
    qint64 deleteId;
    bool hardDelete;
};

std::vector<Recipe> recipes() {
    return {
        {"DownholeSurveys",
         QStringLiteral("tb_downholesurveys"),
         {QStringLiteral("cat_surveytype"), QStringLiteral("cat_azimuthtype")},
         {QStringLiteral("Depth"), QStringLiteral("Survtype"), QStringLiteral("Dip"), QStringLiteral("Azimuth"),
          QStringLiteral("Azimuthtype"), QStringLiteral("Survey_Comment")},
         [](OnTabChanged cb) { return new DownholeSurveysTab(std::move(cb), 500, 250.5, kDateEnd, kDateStart); },
         4,
         {{Act::Type, QStringLiteral("depthEdit"), QStringLiteral("120")}},
         true,
         QStringLiteral("Please enter the Survey Type OR Select No Data"),
         {{Act::Choose, QStringLiteral("survtypeSelect"), QStringLiteral("Gyro")},
          {Act::Type, QStringLiteral("dipEdit"), QStringLiteral("-59.2")},
          {Act::Type, QStringLiteral("azimuthEdit"), QStringLiteral("136")},
          {Act::Choose, QStringLiteral("azimuthtypeSelect"), QStringLiteral("True North")},
          {Act::Date, QStringLiteral("surv_DateDateField"), QStringLiteral("03/10/2024")},
          {Act::Text, QStringLiteral("survey_CommentEdit"), QStringLiteral("Mid-hole gyro")}},
         QStringLiteral("Downhole Survey data has been saved successfully"),
         2,
         QStringLiteral("-59.200"),
         1,
         1002,
         {{Act::Type, QStringLiteral("dipEdit"), QStringLiteral("-58.5")}},
         QStringLiteral("Downhole Survey data has been updated successfully"),
         QStringLiteral("Dip"),
         QVariant(-58.5),
         0,
         1001,
         false},
        {"Diameter",
         QStringLiteral("tb_diameter"),
         {QStringLiteral("cat_diametertype"), QStringLiteral("cat_drilltype"), QStringLiteral("cat_casetype"),
          QStringLiteral("cat_casediameter")},
         {QStringLiteral("Startdepth"), QStringLiteral("Enddepth"), QStringLiteral("DiameterType"),
          QStringLiteral("DrillType"), QStringLiteral("CaseType"), QStringLiteral("CaseDiameter"),
          QStringLiteral("DIameterComment")},
         [](OnTabChanged cb) { return new DiameterTab(std::move(cb), 500, 250.5); },
         2,
         // The tab's one check runs while End Depth is typed.
         {{Act::Type, QStringLiteral("enddepthEdit"), QStringLiteral("300")}},
         false,
         QStringLiteral("The End Depth cannot be grater than the total collar depth"),
         {{Act::Type, QStringLiteral("startdepthEdit"), QStringLiteral("100")},
          {Act::Type, QStringLiteral("enddepthEdit"), QStringLiteral("150")},
          {Act::Choose, QStringLiteral("diameterTypeSelect"), QStringLiteral("NQ")},
          {Act::Choose, QStringLiteral("drillTypeSelect"), QStringLiteral("Diamond")},
          {Act::Choose, QStringLiteral("caseTypeSelect"), QStringLiteral("No casing")},
          {Act::Choose, QStringLiteral("caseDiameterSelect"), QStringLiteral("NW")},
          {Act::Text, QStringLiteral("dIameterCommentEdit"), QStringLiteral("Reduced to NQ")}},
         QStringLiteral("Diameter data has been saved successfully"),
         2,
         QStringLiteral("NQ"),
         0,
         1001,
         {{Act::Type, QStringLiteral("enddepthEdit"), QStringLiteral("35")}},
         QStringLiteral("Diameter data has been updated successfully"),
         QStringLiteral("Enddepth"),
         QVariant(35.0),
         1,
         1002,
         false},
        {"LoggedBy",
         QStringLiteral("tb_loggedby"),
         {QStringLiteral("cat_geologist"), QStringLiteral("tb_projects"), QStringLiteral("tb_company_geologist")},
         {QStringLiteral("Geologist")},
         [](OnTabChanged cb) { return new LoggedByTab(std::move(cb), 500, 250.5, kDateEnd, kDateStart); },
         2,
         {{Act::Type, QStringLiteral("geolFromEdit"), QStringLiteral("abc")}},
         true,
         QStringLiteral("Please enter the GeolFrom (numeric)"),
         {{Act::Type, QStringLiteral("geolFromEdit"), QStringLiteral("250.5")},
          {Act::Type, QStringLiteral("geolToEdit"), QStringLiteral("250.5")},
          {Act::Choose, QStringLiteral("geologistSelect"), QStringLiteral("J. Silva")},
          {Act::Date, QStringLiteral("dateLoggedDateField"), QStringLiteral("03/15/2024")}},
         QStringLiteral("LoggedBy data has been saved successfully"),
         3,
         QStringLiteral("03/15/2024"),
         0,
         1001,
         {{Act::Type, QStringLiteral("geolToEdit"), QStringLiteral("119.5")}},
         QStringLiteral("LoggedBy data has been updated successfully"),
         QStringLiteral("GeolTo"),
         QVariant(119.5),
         1,
         1002,
         false},
        {"Structure",
         QStringLiteral("tb_structure"),
         {QStringLiteral("cat_structype")},
         {QStringLiteral("Structure_Type1"), QStringLiteral("Struc_Angle"), QStringLiteral("Structure_Comment")},
         [](OnTabChanged cb) { return new StructureTab(std::move(cb), 500, 250.5); },
         3,
         {},
         true,
         QStringLiteral("Please enter the GeolTo (numeric)"),
         {{Act::Type, QStringLiteral("geolToEdit"), QStringLiteral("140")},
          {Act::Choose, QStringLiteral("structure_Type1Select"), QStringLiteral("Joint")},
          {Act::Type, QStringLiteral("struc_AngleEdit"), QStringLiteral("30")},
          {Act::Text, QStringLiteral("structure_CommentEdit"), QStringLiteral("Open joint")}},
         QStringLiteral("Structure data has been saved successfully"),
         2,
         QStringLiteral("Joint"),
         1,
         1002,
         {{Act::Type, QStringLiteral("struc_AngleEdit"), QStringLiteral("65")}},
         QStringLiteral("Structure data has been updated successfully"),
         QStringLiteral("Struc_Angle"),
         QVariant(65.0),
         0,
         1001,
         true},
    };
}

class DrillingTabs : public TabHost, public ::testing::WithParamInterface<Recipe> {
protected:
    void SetUp() override {
        TabHost::SetUp();
        DBKelmaro().fnInitDataBaseLocal();
        const Recipe& r = GetParam();
        StandInData::copyTables(r.tables);
        StandInData::copyCollar(kCollar, {r.table});
        ProfileRows::grant(kCollar, r.table, r.profile);
    }
    TabView* open() {
        return show(GetParam().make([this](bool value) { calls.push_back(value); }));
    }
    void act(const std::vector<Act>& acts) {
        for (const Act& a : acts) {
            switch (a.kind) {
                case Act::Type:
                    type(a.widget, a.value);
                    break;
                case Act::Text:
                    typeText(a.widget, a.value);
                    break;
                case Act::Choose:
                    ASSERT_TRUE(choose(a.widget, a.value)) << a.widget.toStdString();
                    break;
                case Act::Date: {
                    auto* field = view_->findChild<DateField*>(a.widget);
                    ASSERT_NE(field, nullptr) << a.widget.toStdString();
                    field->lineEdit()->setFocus();
                    field->lineEdit()->selectAll();
                    QTest::keyClicks(field->lineEdit(), a.value);
                    break;
                }
            }
        }
    }
    Rows stored() { return rows(GetParam().table, QStringLiteral("Id")); }
    std::optional<Row> storedRow(qint64 id) {
        for (const Row& row : stored()) {
            if (row.value(QStringLiteral("Id")).toLongLong() == id) return row;
        }
        return std::nullopt;
    }
    int listed() const { return table()->model()->rowCount(); }
    bool anyCell(int column, const QString& text) const {
        for (int i = 0; i < listed(); ++i) {
            if (table()->model()->rowAt(i).cells.at(column).text == text) return true;
        }
        return false;
    }
    void openRowActions(int row) {
        tapRow(row);
        ASSERT_TRUE(waitUntil([&] { return view_->rowActions() != nullptr; }));
    }

    std::vector<bool> calls;
};

TEST_P(DrillingTabs, AddRefuseEditAndDeleteThroughTheWidgets) {
    const Recipe& r = GetParam();
    open();
    ASSERT_EQ(listed(), r.listed);

    act(r.hardActs);
    if (r.pressForHard) press(QStringLiteral("addRowButton"));
    EXPECT_EQ(alertTitle(), QStringLiteral("Incorrect data"));
    EXPECT_EQ(alertText(), r.hardText);
    EXPECT_FALSE(overlayShown());
    confirmAlert();
    EXPECT_EQ(static_cast<int>(stored().size()), r.listed);

    act(r.addActs);
    press(QStringLiteral("addRowButton"));
    EXPECT_EQ(alertTitle(), QStringLiteral("Success!"));
    EXPECT_EQ(alertText(), r.savedText);
    EXPECT_FALSE(overlayShown());
    confirmAlert();
    EXPECT_EQ(listed(), r.listed + 1);
    EXPECT_TRUE(anyCell(r.newColumn, r.newCell)) << r.newCell.toStdString();
    const Row newest = stored().back();
    EXPECT_EQ(newest.value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(4));
    EXPECT_EQ(newest.value(QStringLiteral("status")), QVariant::fromValue<qint64>(1));

    openRowActions(r.editRow);
    press(QStringLiteral("editRecordButton"));
    ASSERT_TRUE(waitUntil([&] { return view_->updateButton()->isVisible(); }));
    act(r.editActs);
    press(QStringLiteral("updateButton"));
    EXPECT_EQ(alertTitle(), QStringLiteral("Success!"));
    EXPECT_EQ(alertText(), r.updatedText);
    confirmAlert();
    const std::optional<Row> edited = storedRow(r.editId);
    ASSERT_TRUE(edited);
    EXPECT_EQ(edited->value(r.column), r.value);
    // A downloaded row edited locally is a Download-Update.
    EXPECT_EQ(edited->value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(2));
    EXPECT_TRUE(view_->addRowButton()->isVisible());

    openRowActions(r.deleteRow);
    press(QStringLiteral("deleteRecordButton"));
    ASSERT_TRUE(waitUntil([&] { return routes().last() == QStringLiteral("deleteDialog"); }));
    press(QStringLiteral("deleteConfirmButton"));
    ASSERT_TRUE(waitUntil([&] { return navigator()->depth() == 2; }));
    EXPECT_EQ(listed(), r.listed);
    const std::optional<Row> deleted = storedRow(r.deleteId);
    if (r.hardDelete) {
        EXPECT_FALSE(deleted);
    } else {
        ASSERT_TRUE(deleted);
        EXPECT_EQ(deleted->value(QStringLiteral("status")), QVariant::fromValue<qint64>(0));
        EXPECT_EQ(deleted->value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(3));
    }
}

TEST_P(DrillingTabs, OnALockedCollarNothingIsStoredUpdatedOrDeleted) {
    db()->exec(QStringLiteral("UPDATE tb_collar SET candado = 1 WHERE id = 500"));
    open();
    const Rows before = stored();
    ASSERT_EQ(listed(), GetParam().listed);
    EXPECT_TRUE(view_->state()->collarLocked());
    EXPECT_FALSE(view_->addRowButton()->isEnabled());
    tapRow(0);
    EXPECT_EQ(view_->rowActions(), nullptr);
    EXPECT_EQ(navigator()->depth(), 2);
    // The flows refuse at the moment they would write, however they are reached.
    act(GetParam().addActs);
    runDetached(view_->state()->save(), QStringLiteral("test"));
    EXPECT_EQ(alertText(), QStringLiteral("The record could not be saved."));
    confirmAlert();
    ASSERT_TRUE(view_->state()->editFill(GetParam().editId));
    EXPECT_FALSE(view_->state()->deleteRecord(GetParam().editId));
    runDetached(view_->state()->update(), QStringLiteral("test"));
    EXPECT_EQ(alertText(), QStringLiteral("The record could not be saved."));
    confirmAlert();
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ(stored(), before);
}

INSTANTIATE_TEST_SUITE_P(Tabs, DrillingTabs, ::testing::ValuesIn(recipes()),
                         [](const ::testing::TestParamInfo<Recipe>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelmaro::test
