// The logged-by tab through its widgets on the demo collar DH-001 (dated 2024-03-05 to
// 2024-03-19) in a real local database: GeolTo's live colour and the fields the profile shows
// (its state's checks, date fill and stored values are in LoggedByStateTest).

#include "support/StandInData.h"
#include "support/TabHost.h"
#include "tabs/TabViews.h"
#include "widgets/DateField.h"
#include "widgets/SearchableSelect.h"

#include <gtest/gtest.h>
#include <QLineEdit>

namespace kelmaro::test {
namespace LoggedByTabCases {

const QString kStart = QStringLiteral("2024-03-05 00:00:00.000");
const QString kEnd = QStringLiteral("2024-03-19 00:00:00.000");

class LoggedByTest : public TabHost {
protected:
    void SetUp() override {
        TabHost::SetUp();
        StandInData::copyTables(
            {QStringLiteral("cat_geologist"), QStringLiteral("tb_projects"), QStringLiteral("tb_company_geologist")});
        StandInData::copyCollar(kCollar, {QStringLiteral("tb_loggedby")});
    }
};

TEST_F(LoggedByTest, GeolToTurnsRedBeyondTheCollarsDepthWhileTyped) {
    show(new LoggedByTab(CollarContext{kCollar, 250.5, kEnd, kStart}, [](bool) {}));
    EXPECT_EQ(lineEdit(QStringLiteral("geolFromEdit"))->text(), QStringLiteral("250.5"));
    type(QStringLiteral("geolToEdit"), QStringLiteral("260"));
    EXPECT_TRUE(view_->state()->geolToInvalid());
    type(QStringLiteral("geolFromEdit"), QStringLiteral("240"));
    type(QStringLiteral("geolToEdit"), QStringLiteral("250.5"));
    EXPECT_FALSE(view_->state()->geolToInvalid());
    // The geologist follows the profile: none names it here.
    EXPECT_FALSE(select(QStringLiteral("geologistSelect"))->isVisibleTo(view_));
    EXPECT_TRUE(view_->findChild<DateField*>(QStringLiteral("dateLoggedDateField"))->isVisible());
}

}  // namespace
}  // namespace kelmaro::test
