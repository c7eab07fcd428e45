// The geotechnical core log tab through its real widgets on the demo collar DH-001 (rows 30-33
// and 33-36 under "Id_Collar") in a real local database: the form a profile leaves, an overlap
// recorded anyway, the stored type id under "Tye", and the comment calling the page back.

#include "controllers/DBKelmaro.h"
#include "support/ProfileRows.h"
#include "support/TabHost.h"
#include "tabs/TabForm.h"
#include "tabs/TabViews.h"
#include "widgets/DataTable.h"
#include "widgets/SearchableSelect.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace kelmaro::test {
namespace CoreLogTabCases {

// The loading of the collar and the profile grant share this name, but the query further down
// spells the table out in its SQL, so a rename has to reach both.
const QString kTable = QStringLiteral("tb_geotechcorelog");

// Collects in calls, in order, each value the tab hands to its callback, so the test can tell
// which inputs notify the collar page and how often.
class CoreLogTabTest : public TabHost {
protected:
    // The base set-up runs first and the local database is initialised before loadCollar fills it
    // with the collar, the named catalogues and the core log rows.
    void SetUp() override {
        TabHost::SetUp();
        DBKelmaro().fnInitDataBaseLocal();
        loadCollar(kCollar,
                   {QStringLiteral("cat_structype"), QStringLiteral("cat_roughness"), QStringLiteral("cat_cementtype"),
                    QStringLiteral("cat_weathering"), QStringLiteral("cat_alterationgrade"),
                    QStringLiteral("cat_hardness"), QStringLiteral("cat_rock_strength")},
                   {kTable});
    }
    std::vector<bool> calls;
};

// One test walks the whole life of a row: the form as opened, typing, the overlap warning, the
// stored record and the form after the save. Later steps rely on the state left by earlier ones.
TEST_F(CoreLogTabTest, AProfileOfTypeAndCommentsShowsTheirFieldsAndAnOverlapMayBeRecorded) {
    // The grant comes before the tab is built, so the form opens with this profile already in
    // place.
    ProfileRows::grant(kCollar, kTable, {QStringLiteral("Type"), QStringLiteral("Comments")});
    show(new GeotechCoreLogTab(CollarContext{kCollar, 250.5, {}, {}}, [this](bool value) { calls.push_back(value); }));
    EXPECT_EQ(table()->minimumTableWidth(), 1200);
    ASSERT_EQ(table()->model()->rowCount(), 2);
    // Cell 3 holds the id as text, not the catalogue's label.
    EXPECT_EQ(table()->model()->rowAt(0).cells.at(3).text, QStringLiteral("2"));
    // GeolFrom is prefilled with the GeolTo of the last row, 33 to 36.
    EXPECT_EQ(lineEdit(QStringLiteral("geolFromEdit"))->text(), QStringLiteral("36.0"));
    EXPECT_TRUE(select(QStringLiteral("typeSelect"))->isVisible());
    EXPECT_TRUE(textEdit(QStringLiteral("commentsEdit"))->isVisible());
    EXPECT_EQ(view_->form()->caption(QStringLiteral("Type"))->text(), QStringLiteral("Type"));
    // A field outside the profile keeps its caption widget visible with no text, while its input
    // is hidden, as the two checks after the loop show.
    for (const char* key : {"JoinSets", "Opening", "Roughness", "CementType", "Number_Structures", "JCS"}) {
        QLabel* caption = view_->form()->caption(QString::fromLatin1(key));
        EXPECT_TRUE(caption->isVisible() && caption->text().isEmpty()) << key;
    }
    EXPECT_FALSE(lineEdit(QStringLiteral("openingEdit"))->isVisible());
    EXPECT_FALSE(select(QStringLiteral("roughnessSelect"))->isVisible());

    // 35 lies below the last GeolTo of 36 and so overlaps. Typing depths does not call the page
    // back.
    type(QStringLiteral("geolFromEdit"), QStringLiteral("35"));
    type(QStringLiteral("geolToEdit"), QStringLiteral("38"));
    EXPECT_TRUE(calls.empty());
    ASSERT_TRUE(choose(QStringLiteral("typeSelect"), QStringLiteral("Fault")));
    typeText(QStringLiteral("commentsEdit"), QStringLiteral("Slick"));
    // One call for the choice of Fault and one for each of the five letters of Slick make six.
    EXPECT_EQ(calls, std::vector<bool>(6, true));
    press(QStringLiteral("addRowButton"));
    EXPECT_EQ(alertTitle(), QStringLiteral("Confirmation"));
    // The warning quotes the last GeolTo as a formatted number, "36.0", but GeolFrom just as it
    // was typed, "35".
    EXPECT_EQ(alertText(), QStringLiteral("The following errors have been detected:\n\n\u2022 Your last GeolTo was "
                                          "\"36.0\" and your GeolFrom is \"35\", therefore you are overlapping "
                                          "values.\n\n\nDo you want to proceed to record the data?"));
    confirmAlert();
    // The save finishes some time after the confirmation, so the database is read only once the
    // success alert has appeared.
    ASSERT_TRUE(waitUntil([&] { return alertTitle() == QStringLiteral("Success!"); }));
    EXPECT_EQ(alertText(), QStringLiteral("Geotech Core Log data has been saved successfully"));
    confirmAlert();
    // The demo rows start at 30 and 33, so GeolFrom = 35 picks out the new row alone.
    const Rows added = DbHome::db()->query(
        QStringLiteral("SELECT Id_Collar, Type, Comments, Opening, status_sync FROM tb_geotechcorelog WHERE "
                       "GeolFrom = 35"));
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].value(QStringLiteral("Id_Collar")), QVariant::fromValue<qint64>(500));
    EXPECT_EQ(added[0].value(QStringLiteral("Type")), QVariant::fromValue<qint64>(1));
    EXPECT_EQ(added[0].value(QStringLiteral("Comments")), QVariant(QStringLiteral("Slick")));
    // The hidden Opening field is stored as an empty text, not as null.
    EXPECT_EQ(added[0].value(QStringLiteral("Opening")), QVariant(QStringLiteral("")));
    ASSERT_EQ(table()->model()->rowCount(), 3);
    EXPECT_EQ(table()->model()->rowAt(2).cells.at(3).text, QStringLiteral("1"));
    // The reloaded list ends at 38, which becomes the next GeolFrom, while the comment and the
    // type are emptied.
    EXPECT_EQ(lineEdit(QStringLiteral("geolFromEdit"))->text(), QStringLiteral("38.0"));
    EXPECT_EQ(textEdit(QStringLiteral("commentsEdit"))->toPlainText(), QString());
    EXPECT_EQ(select(QStringLiteral("typeSelect"))->shownLabel(), QString());
}

}  // namespace
}  // namespace kelmaro::test
