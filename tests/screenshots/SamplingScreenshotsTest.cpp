// Renders the samples, sample quality-control and specific gravity tabs on the demo collar DH-001
// to PNG under <build>/screenshots for a person to look at: with their rows, with the QC fields of
// each type, with the live figures and with an alert. Each file must be written and show more
// than one colour.

#include "support/GeologyRows.h"
#include "support/SamplingRows.h"
#include "support/TabHost.h"
#include "tabs/TabViews.h"
#include "widgets/DataTable.h"
#include "widgets/DateField.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

namespace kelmaro::test {
namespace SamplingScreenshotsCases {

// Each test loads the collar with the tables and catalogs its tab needs, sets the profile fields
// for the table, and only then builds and shows the tab. It then fills the form and takes pictures
// along the way, so the order of steps decides what each picture holds. shot() records a failed
// save without ending the test, so the remaining pictures are still made. scrollTo() is called
// before pictures of parts lower down the tab.
class SamplingScreenshots : public TabHost {
protected:
    void shot(const QString& name) { EXPECT_TRUE(saveScreenshot(window().window(), name)) << name.toStdString(); }
    // Scrolls the tab down to the widget, so that a shot shows it.
    void scrollTo(QWidget* widget) {
        auto* scroll = view_->findChild<QScrollArea*>();
        // An ASSERT in a helper leaves only the helper: the test goes on, and its next picture
        // would show the tab unscrolled.
        ASSERT_NE(scroll, nullptr);
        // Keeps a margin of 120 pixels above and below the widget and none at the sides, so that
        // its surroundings show too.
        scroll->ensureWidgetVisible(widget, 0, 120);
        QCoreApplication::processEvents();
    }
};

TEST_F(SamplingScreenshots, Samples) {
    loadCollar(kCollar, SamplingRows::samplesCatalogs(), {QStringLiteral("tb_sample")});
    GeologyRows::profile(kCollar, QStringLiteral("tb_sample"),
                         {QStringLiteral("Lab"), QStringLiteral("Sampler"), QStringLiteral("Sample_Mass"),
                          QStringLiteral("Conductivity_Field"), QStringLiteral("Samp_Comments")});
    show(new SamplesTab(CollarContext{kCollar, 250.5, QStringLiteral("2024-03-19 00:00:00.000"),
                                      QStringLiteral("2024-03-05 00:00:00.000")},
                        [](bool) {}));
    type(QStringLiteral("idSampleEdit"), QStringLiteral("S-100003"));
    ASSERT_TRUE(choose(QStringLiteral("labSelect"), QStringLiteral("Andes Analytical")));
    // The text is month first, as 18 can be no month, and the day falls between the two dates of
    // the context, 5 and 19 March 2024.
    view_->findChild<DateField*>(QStringLiteral("samp_DateDateField"))->setText(QStringLiteral("03/18/2024"));
    shot(QStringLiteral("samples-form"));
    type(QStringLiteral("geolToEdit"), QStringLiteral("80"));
    scrollTo(lineEdit(QStringLiteral("naCl_FieldEdit")));
    shot(QStringLiteral("samples-red-fields"));
    scrollTo(view_->table());
    shot(QStringLiteral("samples-rows"));
    press(QStringLiteral("addRowButton"));
    ASSERT_NE(topAlert(), nullptr);
    shot(QStringLiteral("samples-alert-duplicate"));
}

TEST_F(SamplingScreenshots, SamplesQC) {
    loadCollar(kCollar, SamplingRows::qcCatalogs(), {QStringLiteral("tb_sampqc"), QStringLiteral("tb_sample")});
    GeologyRows::profile(kCollar, QStringLiteral("tb_sampqc"),
                         {QStringLiteral("QCType"), QStringLiteral("Lab"), QStringLiteral("QCComment")});
    show(new SamplesQCTab(CollarContext{kCollar, 0.0, {}, {}}, [](bool) {}));
    shot(QStringLiteral("samples-qc-rows"));
    // The type is chosen before the standard, and the same form is then switched to the other
    // types without being rebuilt.
    ASSERT_TRUE(choose(QStringLiteral("qCTypeSelect"), QStringLiteral("Standard")));
    ASSERT_TRUE(choose(QStringLiteral("standardIdSelect"), QStringLiteral("CRM-AU-21")));
    shot(QStringLiteral("samples-qc-standard"));
    ASSERT_TRUE(choose(QStringLiteral("qCTypeSelect"), QStringLiteral("Field Duplicate")));
    type(QStringLiteral("sampleIdEdit"), QStringLiteral("S-100002"));
    shot(QStringLiteral("samples-qc-duplicate"));
    ASSERT_TRUE(choose(QStringLiteral("qCTypeSelect"), QStringLiteral("Blank")));
    shot(QStringLiteral("samples-qc-blank"));
    // Typed while Blank is still the chosen type, so the alert pictured below belongs to a Blank
    // record.
    type(QStringLiteral("checkIdEdit"), QStringLiteral("S-100001"));
    press(QStringLiteral("addRowButton"));
    ASSERT_NE(topAlert(), nullptr);
    shot(QStringLiteral("samples-qc-alert"));
}

TEST_F(SamplingScreenshots, SpecificGravity) {
    // No catalogs are passed: this test only types into edits and chooses nothing from a select.
    loadCollar(kCollar, {}, {QStringLiteral("tb_specificgravity")});
    GeologyRows::profile(
        kCollar, QStringLiteral("tb_specificgravity"),
        {"Depth", "Length", "WeightDryAir", "WeightWater", "WeigthWaterSealed", "FinalWeightNoSealed", "Chk", "Chk1",
         "SpecificGravity_1", "Vol_1", "Vol_2", "DifVol", "SpecificGravity_2", "SpecificGravityComment"});
    show(new SpecificGravityTab(CollarContext{kCollar, 250.5, {}, {}}, [](bool) {}));
    // Only the depth, the weights and the two volumes are typed. The specific gravity edits are
    // left alone, so what they show in the pictures does not come from this list.
    for (const auto& [edit, typed] :
         std::vector<std::pair<const char*, const char*>>{{"depthEdit", "12.5"},
                                                          {"weightDryAirEdit", "265"},
                                                          {"weightWaterEdit", "300"},
                                                          {"weigthWaterSealedEdit", "100"},
                                                          {"finalWeightNoSealedEdit", "250"},
                                                          {"vol_1Edit", "100"},
                                                          {"vol_2Edit", "210"}}) {
        type(QString::fromLatin1(edit), QString::fromLatin1(typed));
    }
    shot(QStringLiteral("specific-gravity-figures"));
    scrollTo(lineEdit(QStringLiteral("specificGravity_2Edit")));
    shot(QStringLiteral("specific-gravity-figures-lower"));
    scrollTo(view_->table());
    shot(QStringLiteral("specific-gravity-rows"));
    // 300 is greater than the 250.5 given to the context. The alert must come from the typing
    // alone, as no button is pressed.
    type(QStringLiteral("depthEdit"), QStringLiteral("300"));
    ASSERT_NE(topAlert(), nullptr);
    shot(QStringLiteral("specific-gravity-alert"));
}

}  // namespace
}  // namespace kelmaro::test
