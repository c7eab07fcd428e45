// The downhole surveys tab through its widgets on the demo collar DH-001 (dated 2024-03-05 to
// 2024-03-19) in a real local database: the live clears and the fields the profile shows (its
// state's checks, stored values and date fill are in DownholeSurveysStateTest).

#include "controllers/DBKelmaro.h"
#include "support/ProfileRows.h"
#include "support/StandInData.h"
#include "support/TabHost.h"
#include "tabs/TabForm.h"
#include "tabs/TabViews.h"
#include "widgets/DataTable.h"
#include "widgets/SearchableSelect.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>

namespace kelmaro::test {
namespace DownholeSurveysTabCases {

// Opens the tab on a collar whose depth and dates the test chooses, types into single fields and
// reads back the alert, the text that remains and the calls made to the collar page. The state is
// built first and handed to the view, which lets the fixture fix its clock. Profile rows are
// granted before the view opens, since they decide which fields can be typed into at all.
const QString kTable = QStringLiteral("tb_downholesurveys");
const QString kStart = QStringLiteral("2024-03-05 00:00:00.000");
const QString kEnd = QStringLiteral("2024-03-19 00:00:00.000");
// A fixed moment between the collar's two dates, so the survey date does not depend on the day the
// tests run.
const QDateTime kStarted(QDate(2024, 3, 10), QTime(9, 30, 15, 250));
// The survey date is not in this list: its field shows without being granted.
const QStringList kAllFields{"Depth", "Survtype", "Dip", "Azimuth", "Azimuthtype", "Survey_Comment"};

class DownholeTest : public TabHost {
protected:
    void SetUp() override {
        TabHost::SetUp();
        DBKelmaro().fnInitDataBaseLocal();
        StandInData::copyTables({QStringLiteral("cat_surveytype"), QStringLiteral("cat_azimuthtype")});
        StandInData::copyCollar(kCollar, {kTable});
    }
    // The depth can be varied because it is the limit for the Depth field. The clock is set before
    // show(), so the opened tab works with the fixed time from the start.
    DownholeSurveysTab* openView(double depth = 250.5) {
        auto* s = new DownholeSurveysTabState(CollarContext{kCollar, depth, kEnd, kStart},
                                              [this](bool value) { calls.push_back(value); });
        s->setClock([] { return kStarted; });
        return show(new DownholeSurveysTab(s));
    }

    std::vector<bool> calls;
};

TEST_F(DownholeTest, DepthDipAndAzimuthAreClearedWhileTyped) {
    struct Case {
        const char* edit;
        const char* typed;
        double depth;
        const char* alert;  // "": none
        const char* kept;
    };
    // Each limit itself is allowed: 10 on a depth of 10 and an azimuth of 360 are kept, while 15
    // and 400 are cleared. A lone minus sign is not a number yet and stays, so that a negative
    // value can be typed. The live check acts on the upper limit only: -95 and -10 raise no alert.
    const Case cases[] = {
        {"depthEdit", "15", 10, "The End Depth cannot be grater than the total collar depth", ""},
        {"depthEdit", "10", 10, "", "10"},
        {"depthEdit", "-", 10, "", "-"},
        {"depthEdit", "5", 0, "The End Depth cannot be grater than the total collar depth", ""},
        {"dipEdit", "95", 10, "Dip out of range (0 to 90).", ""},
        {"dipEdit", "-95", 10, "", "-95"},
        {"azimuthEdit", "400", 10, "Azimuth out of range (0 to 360).", ""},
        {"azimuthEdit", "-10", 10, "", "-10"},
        {"azimuthEdit", "360", 10, "", "360"},
    };
    // Every field is granted so that each case finds its edit on show.
    ProfileRows::grant(kCollar, kTable, kAllFields);
    for (const Case& c : cases) {
        openView(c.depth);
        // Drops the calls made while the view opened; the check at the end of the case is about
        // typing alone.
        calls.clear();
        type(QString::fromLatin1(c.edit), QString::fromLatin1(c.typed));
        EXPECT_EQ(alertText(), QString::fromLatin1(c.alert)) << c.edit << " " << c.typed;
        // Closed before the next case opens its own view, which would otherwise start with this
        // alert still up.
        if (topAlert()) {
            EXPECT_EQ(alertTitle(), QStringLiteral("Incorrect data"));
            confirmAlert();
        }
        EXPECT_EQ(lineEdit(QString::fromLatin1(c.edit))->text(), QString::fromLatin1(c.kept)) << c.edit;
        // Only the comment, the pick-lists and the date call the collar page back.
        EXPECT_TRUE(calls.empty());
    }
}

TEST_F(DownholeTest, AProfileWithoutAFieldHidesItAndLeavesAnEmptyCaption) {
    // Two granted fields stand beside hidden ones, so both outcomes are seen on the same form.
    ProfileRows::grant(kCollar, kTable, {QStringLiteral("Depth"), QStringLiteral("Azimuthtype")});
    openView();
    TabForm* form = view_->form();
    EXPECT_TRUE(lineEdit(QStringLiteral("depthEdit"))->isVisible());
    EXPECT_EQ(form->caption(QStringLiteral("Depth"))->text(), QStringLiteral("Depth"));
    EXPECT_FALSE(select(QStringLiteral("survtypeSelect"))->isVisible());
    // The caption stays visible with no text, so checking its visibility alone would not tell a
    // hidden field from a shown one.
    EXPECT_TRUE(form->caption(QStringLiteral("Survtype"))->isVisible());
    EXPECT_EQ(form->caption(QStringLiteral("Survtype"))->text(), QString());
    EXPECT_FALSE(lineEdit(QStringLiteral("dipEdit"))->isVisible());
    EXPECT_TRUE(select(QStringLiteral("azimuthtypeSelect"))->isVisible());
    EXPECT_TRUE(view_->findChild<QWidget*>(QStringLiteral("surv_DateDateField"))->isVisible());
    // With the azimuth type chosen, the hidden survey type is the one pick-list still empty.
    // Hiding a field does not lift its check, so ADD ROW is refused.
    ASSERT_TRUE(choose(QStringLiteral("azimuthtypeSelect"), QStringLiteral("True North")));
    press(QStringLiteral("addRowButton"));
    EXPECT_EQ(alertText(), QStringLiteral("Please enter the Survey Type OR Select No Data"));
    // Still the four demo surveys, so the refused one was not added; the last row's date is shown
    // as stored, time included.
    EXPECT_EQ(table()->model()->rowCount(), 4);
    EXPECT_EQ(table()->model()->rowAt(3).cells.at(5).text, QStringLiteral("2024-03-19 00:00:00.000"));
}

}  // namespace
}  // namespace kelmaro::test
