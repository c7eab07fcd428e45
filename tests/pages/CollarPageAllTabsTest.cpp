// Every tab of the collar page on DH-001, downloaded from the stand-in after a real sign-in with
// rows in every logging table and opened with the Default profile: the chooser offers all fifteen
// tabs, and every slot opens from it, lists the collar's live rows and saves (an edited row
// written back, or the collar's own form).

#include "models/LoggingTables.h"
#include "pages/CollarPage.h"
#include "pages/CollarPageState.h"
#include "pages/CollarTabSlots.h"
#include "pages/TabKeys.h"
#include "support/CollarPageHost.h"
#include "support/DbHome.h"
#include "tabs/LoggingTabStates.h"
#include "tabs/TabView.h"
#include "widgets/Alert.h"
#include "widgets/DataTable.h"
#include "widgets/KeepAliveColumn.h"

#include <gtest/gtest.h>
#include <QHash>
#include <QPushButton>
#include <QTableView>

namespace kelmaro::test {
namespace CollarPageAllTabsCases {

using CollarPageAllTabs = CollarPageHost;

TEST_F(CollarPageAllTabs, EveryTabOfTheDefaultProfileOpensListsItsRowsAndSaves) {
    openCollar();
    QStringList offered;
    for (const PickListItem& item : page_->state()->chooserItems()) offered << item.label;
    QStringList all;
    for (const CollarTabSlot& slot : CollarTabSlots::all()) all << TabKeys::labelOf(slot.key);
    EXPECT_EQ(static_cast<std::size_t>(offered.size()), LoggingTabStates::size);
    offered.sort();
    all.sort();
    EXPECT_EQ(offered, all);

    // What a screen reader calls each tab's row table, for the user who moves between tabs.
    const QHash<QString, QString> rowsNames{
        {QStringLiteral("collar"), QStringLiteral("Collar rows")},
        {QStringLiteral("loggedby"), QStringLiteral("LoggedBy rows")},
        {QStringLiteral("lithology"), QStringLiteral("Lithology rows")},
        {QStringLiteral("alterationtype"), QStringLiteral("Alteration Type rows")},
        {QStringLiteral("alterationmins"), QStringLiteral("Alteration Mins rows")},
        {QStringLiteral("mineralisation"), QStringLiteral("Mineralisation rows")},
        {QStringLiteral("structure"), QStringLiteral("Structure rows")},
        {QStringLiteral("sample"), QStringLiteral("Samples rows")},
        {QStringLiteral("sampqc"), QStringLiteral("Samples QC rows")},
        {QStringLiteral("geotechcorelog"), QStringLiteral("Geotech Core Log rows")},
        {QStringLiteral("geotechcorerun"), QStringLiteral("Geotech1 Core Runs rows")},
        {QStringLiteral("diameter"), QStringLiteral("Diameter rows")},
        {QStringLiteral("specificgravity"), QStringLiteral("Specific Gravity rows")},
        {QStringLiteral("downholesurveys"), QStringLiteral("Downhole Surveys rows")},
        {QStringLiteral("lostcore"), QStringLiteral("Geotech Lost Core rows")},
    };
    std::size_t walked = 0;
    for (const CollarTabSlot& slot : CollarTabSlots::all()) {
        ++walked;
        SCOPED_TRACE(slot.key.toStdString());
        TabView* tab = pickTab(TabKeys::labelOf(slot.key));
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(static_cast<QWidget*>(tab), page_->view(slot.key));
        EXPECT_TRUE(tab->isVisible());
        const TabDescription& d = tab->state()->description();
        EXPECT_EQ(d.table, slot.table);
        EXPECT_EQ(tab->table()->view()->accessibleName(), rowsNames.value(slot.key));

        if (!d.listed) {
            // The collar's own form saves the collar row.
            ASSERT_TRUE(press(d.addRowObjectName));
            ASSERT_TRUE(waitForAlert());
            EXPECT_EQ(alertTitle(), QStringLiteral("Success!")) << alertText().toStdString();
            pressAlertConfirm();
            continue;
        }
        const QString collarColumn = LoggingTables::find(slot.table)->column();
        const Rows live = DbHome::db()->query(
            QStringLiteral("SELECT Id FROM \"%1\" WHERE \"%2\" = 500 AND status = 1").arg(slot.table, collarColumn));
        EXPECT_FALSE(live.empty());
        EXPECT_EQ(listedRows(), static_cast<int>(live.size()));

        // The first listed row, edited and written back as the form shows it.
        const qint64 first = tab->state()->records().front().id;
        tapRow(0);
        ASSERT_TRUE(waitUntil([&] { return tab->rowActions() != nullptr; }));
        ASSERT_TRUE(press(QStringLiteral("editRecordButton")));
        ASSERT_TRUE(waitUntil([&] { return tab->rowActions() == nullptr && tab->updateButton()->isVisible(); }));
        ASSERT_TRUE(press(QStringLiteral("updateButton")));
        ASSERT_TRUE(waitForAlert());
        EXPECT_EQ(alertTitle() + QStringLiteral(": ") + alertText(), QStringLiteral("Success!: ") + d.updatedText);
        pressAlertConfirm();
        const Rows written =
            DbHome::db()->query(QStringLiteral("SELECT status_sync FROM \"%1\" WHERE Id = ?").arg(slot.table), {first});
        ASSERT_EQ(written.size(), 1u);
        EXPECT_EQ(written[0].value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(2));
        EXPECT_EQ(listedRows(), static_cast<int>(live.size()));
    }
    EXPECT_EQ(walked, LoggingTabStates::size);
}

}  // namespace CollarPageAllTabsCases
}  // namespace kelmaro::test
