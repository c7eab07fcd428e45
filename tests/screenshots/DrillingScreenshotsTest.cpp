// Renders the five drilling tabs on the demo collar DH-001 to PNG under <build>/screenshots for a
// person to look at: each with its rows, in edit mode and with an alert (the collar tab: its form,
// a refusal and its success). Each picture must be written and must not be blank.

#include "controllers/DBKelmaro.h"
#include "support/ProfileRows.h"
#include "support/StandInData.h"
#include "support/TabHost.h"
#include "tabs/TabViews.h"

#include <gtest/gtest.h>
#include <QPushButton>
#include <QScrollArea>
#include <functional>

namespace kelmaro::test {
namespace DrillingScreenshotsCases {

// Puts the drilling tabs through a fixed run of states and saves a picture of each. The four list
// tabs share one parameterised test fed by a table of cases, which loads the data, shows the tab,
// raises an alert, confirms it and then puts a row into edit mode. The collar tab has a test of
// its own, because it is a form that is saved rather than a list that is added to. In both, data
// is loaded before the tab is built, and an alert is confirmed before the next input.
const QString kDateEnd = QStringLiteral("2024-03-19 00:00:00.000");
const QString kDateStart = QStringLiteral("2024-03-05 00:00:00.000");

// One case of the list-tab test. The entries in listed() are filled by position, so a field added
// or moved here shifts the values in all four of them.
struct Shots {
    const char* name;
    QString table;
    QStringList tables;
    QStringList profile;
    // A function rather than a widget: gtest builds the list while registering tests, whereas a
    // widget needs a running QApplication and must be new for each test.
    std::function<TabView*()> make;
    QString editName;  // a line edit typed into to raise an alert
    QString editText;
};

std::vector<Shots> listed() {
    return {
        {"downhole-surveys",
         QStringLiteral("tb_downholesurveys"),
         {QStringLiteral("cat_surveytype"), QStringLiteral("cat_azimuthtype")},
         {"Depth", "Survtype", "Dip", "Azimuth", "Azimuthtype", "Survey_Comment"},
         [] {
             return new DownholeSurveysTab(CollarContext{500, 250.5, kDateEnd, kDateStart}, [](bool) {});
         },
         QStringLiteral("dipEdit"),
         QStringLiteral("95")},
        {"diameter",
         QStringLiteral("tb_diameter"),
         {QStringLiteral("cat_diametertype"), QStringLiteral("cat_drilltype"), QStringLiteral("cat_casetype"),
          QStringLiteral("cat_casediameter")},
         {"Startdepth", "Enddepth", "DiameterType", "DrillType", "CaseType", "CaseDiameter", "DIameterComment"},
         [] {
             return new DiameterTab(CollarContext{500, 250.5, {}, {}}, [](bool) {});
         },
         QStringLiteral("enddepthEdit"),
         QStringLiteral("300")},
        {"logged-by",
         QStringLiteral("tb_loggedby"),
         {QStringLiteral("cat_geologist"), QStringLiteral("tb_projects"), QStringLiteral("tb_company_geologist")},
         {"Geologist"},
         [] {
             return new LoggedByTab(CollarContext{500, 250.5, kDateEnd, kDateStart}, [](bool) {});
         },
         QString(),
         QString()},
        {"structure",
         QStringLiteral("tb_structure"),
         {QStringLiteral("cat_structype")},
         {"Structure_Type1", "Struc_Angle", "Structure_Comment"},
         [] {
             return new StructureTab(CollarContext{500, 250.5, {}, {}}, [](bool) {});
         },
         QString(),
         QString()},
    };
}

class DrillingScreenshots : public TabHost {
protected:
    void SetUp() override {
        TabHost::SetUp();
        DBKelmaro().fnInitDataBaseLocal();
    }
    // Saves the window; the picture must be written and must not be blank.
    void shot(const QString& name) { ASSERT_TRUE(saveScreenshot(window().window(), name)); }
};

class DrillingListScreenshots : public DrillingScreenshots, public ::testing::WithParamInterface<Shots> {};

TEST_P(DrillingListScreenshots, WithRowsInEditModeAndWithAnAlert) {
    const Shots& s = GetParam();
    const QString name = QString::fromLatin1(s.name);
    // Catalogues, the collar's rows and the granted columns are all in place before make() builds
    // the tab over them. The rows are loaded for kCollar while the contexts in listed() say 500,
    // so both must name the same collar.
    StandInData::copyTables(s.tables);
    StandInData::copyCollar(kCollar, {s.table});
    ProfileRows::grant(kCollar, s.table, s.profile);
    show(s.make());
    shot(name + QStringLiteral("-rows"));

    if (s.editName.isEmpty()) {
        press(QStringLiteral("addRowButton"));  // GeolTo is empty: refused
    } else {
        type(s.editName, s.editText);
    }
    // Read without waiting, so the alert has to be up by the time type or press returns. For the
    // diameter tab the typed 300 lies past the 250.5 in its context.
    ASSERT_NE(topAlert(), nullptr);
    shot(name + QStringLiteral("-alert"));
    confirmAlert();

    tapRow(1);
    ASSERT_TRUE(waitUntil([&] { return view_->rowActions() != nullptr; }));
    press(QStringLiteral("editRecordButton"));
    // The update button becoming visible is the sign of edit mode; a picture taken earlier could
    // still show the ordinary form.
    ASSERT_TRUE(waitUntil([&] { return view_->updateButton()->isVisible(); }));
    shot(name + QStringLiteral("-edit-mode"));
}

INSTANTIATE_TEST_SUITE_P(Tabs, DrillingListScreenshots, ::testing::ValuesIn(listed()),
                         [](const ::testing::TestParamInfo<Shots>& info) {
                             std::string name = info.param.name;
                             // gtest allows only letters, digits and underscores in these names,
                             // so "downhole-surveys" becomes "downholesurveys". Two cases must not
                             // differ by dashes alone, as the names have to be unique.
                             std::erase(name, '-');
                             return name;
                         });

TEST_F(DrillingScreenshots, TheCollarTabWithItsFormAndItsAlerts) {
    StandInData::copyTables(
        {QStringLiteral("cat_campaign"), QStringLiteral("cat_country"), QStringLiteral("cat_geologist"),
         QStringLiteral("cat_coordsyst"), QStringLiteral("cat_gridname"), QStringLiteral("cat_surveytype"),
         QStringLiteral("cat_rigid"), QStringLiteral("cat_diametertype"), QStringLiteral("cat_casediameter"),
         QStringLiteral("cat_waterpresent"), QStringLiteral("cat_drilltype"), QStringLiteral("cat_companyexploration"),
         QStringLiteral("cat_companydrill"), QStringLiteral("tb_projects"), QStringLiteral("tb_company_geologist")});
    // No row tables are asked for, as this tab edits the collar itself.
    StandInData::copyCollar(kCollar, {});
    show(new CollarTab(CollarContext{kCollar, 0.0, {}, {}}, [](bool) {}));
    shot(QStringLiteral("collar-form"));
    // The form is taller than one picture needs to show, so it is scrolled to the button before
    // the second one.
    view_->findChild<QScrollArea*>()->ensureWidgetVisible(view_->addRowButton());
    shot(QStringLiteral("collar-form-end"));
    type(QStringLiteral("depthEdit"), QString());
    shot(QStringLiteral("collar-required"));
    press(QStringLiteral("saveCollarDataButton"));
    ASSERT_NE(topAlert(), nullptr);
    shot(QStringLiteral("collar-alert-incorrect-data"));
    confirmAlert();
    type(QStringLiteral("depthEdit"), QStringLiteral("251"));
    // The first alert was confirmed above, so the one found next can only come from this second
    // save, with the depth filled in again.
    press(QStringLiteral("saveCollarDataButton"));
    ASSERT_NE(topAlert(), nullptr);
    shot(QStringLiteral("collar-alert-success"));
}

}  // namespace
}  // namespace kelmaro::test
