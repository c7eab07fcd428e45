/*
 * Builds the recipes for four drilling tabs as plain data, one braced initializer per tab.
 * DrillingTabSteps takes one as its test parameter: it copies the tables the recipe names, calls
 * its `make` to get the tab, then plays the hard, add, edit and delete acts in that order on the
 * one tab. The acts therefore build on each other, and what one group leaves in the form or the
 * list is there for the next. The list is built once, on the first call of DrillingRecipes::all(),
 * and is read-only from then on.
 */
#include "support/DrillingRecipes.h"

#include "tabs/TabViews.h"

namespace kelmaro::test {
namespace {

// The tabs' factories read these two dates when a tab is made, not when the list is built, so
// building the list does not depend on them being initialized first.
const QString kDateEnd = QStringLiteral("2024-03-19 00:00:00.000");
const QString kDateStart = QStringLiteral("2024-03-05 00:00:00.000");

// Each entry fills DrillingRecipe by position, so its values must follow the order in which the
// struct declares its fields. Neighbours of the same type, such as the row and id numbers or the
// QString texts, can be swapped without a compile error. A new field in the middle of the struct
// needs a value at the same place in all four entries.
std::vector<DrillingRecipe> make() {
    using Act = DrillingRecipe::Act;
    // Rows and columns count from 0, while ids are the stored ones: listed row 0 is Id 1001 and
    // row 1 is Id 1002 in each recipe. The edited row and the deleted row always differ, so the
    // sync mark checked after the delete cannot come from the edit.
    return {
        {"DownholeSurveys",
         QStringLiteral("tb_downholesurveys"),
         QStringLiteral("DOWNHOLESURVEYS"),
         {QStringLiteral("cat_surveytype"), QStringLiteral("cat_azimuthtype")},
         {QStringLiteral("Depth"), QStringLiteral("Survtype"), QStringLiteral("Dip"), QStringLiteral("Azimuth"),
          QStringLiteral("Azimuthtype"), QStringLiteral("Survey_Comment")},
         [](OnTabChanged cb) {
             // The end date goes before the start date. This recipe's add acts type no depth: they
             // follow the hard check on the same form, where 120 was typed. The dip typed as -59.2
             // must be listed with three decimals, as -59.200, while the edit compares the stored
             // number -58.5, not its text.
             return new DownholeSurveysTab(CollarContext{500, 250.5, kDateEnd, kDateStart}, std::move(cb));
         },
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
         QStringLiteral("DIAMETER"),
         {QStringLiteral("cat_diametertype"), QStringLiteral("cat_drilltype"), QStringLiteral("cat_casetype"),
          QStringLiteral("cat_casediameter")},
         {QStringLiteral("Startdepth"), QStringLiteral("Enddepth"), QStringLiteral("DiameterType"),
          QStringLiteral("DrillType"), QStringLiteral("CaseType"), QStringLiteral("CaseDiameter"),
          QStringLiteral("DIameterComment")},
         [](OnTabChanged cb) {
             // With a collar 250.5 deep, the 300 typed as End Depth is already too much, and the
             // alert comes without ADD ROW, hence `pressForHard` is false. The add acts then type
             // 100 and 150 over it, which fits the collar.
             return new DiameterTab(CollarContext{500, 250.5, {}, {}}, std::move(cb));
         },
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
         QStringLiteral("LOGGEDBY"),
         {QStringLiteral("cat_geologist"), QStringLiteral("tb_projects"), QStringLiteral("tb_company_geologist")},
         {QStringLiteral("Geologist")},
         [](OnTabChanged cb) {
             // The refusal comes from text that is not a number, abc, and the add acts replace it
             // with 250.5, exactly the collar's depth, as both From and To. The logged date,
             // 03/15/2024, lies between the two dates given here, and it is also the cell by which
             // the new row is found.
             return new LoggedByTab(CollarContext{500, 250.5, kDateEnd, kDateStart}, std::move(cb));
         },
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
         QStringLiteral("STRUCTURE"),
         {QStringLiteral("cat_structype")},
         {QStringLiteral("Structure_Type1"), QStringLiteral("Struc_Angle"), QStringLiteral("Structure_Comment")},
         [](OnTabChanged cb) {
             // There are no hard acts: ADD ROW on the untouched form must already be refused for
             // its missing To. This is the one recipe with `hardDelete` true, so its deleted row
             // must be gone from the table instead of staying with status 0.
             return new StructureTab(CollarContext{500, 250.5, {}, {}}, std::move(cb));
         },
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


}  // namespace

const std::vector<DrillingRecipe>& DrillingRecipes::all() {
    // A local static is built on first use, so the list is ready even for a caller that runs
    // during static initialization.
    static const std::vector<DrillingRecipe> recipes = make();
    // The vector is const and lives until the process ends, so references to its recipes stay
    // valid between tests.
    return recipes;
}

}  // namespace kelmaro::test
