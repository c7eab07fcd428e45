#include "support/KitHarness.h"
#include "widgets/DataTable.h"

#include <gtest/gtest.h>
#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

namespace kelmaro::test {
namespace DataTableCases {

QList<DataRow> intervals(bool tappable) {
    return {
        DataRow{
            {{QStringLiteral("0.000"), QColor(Qt::black)}, {QStringLiteral("10.000"), {}}, {QStringLiteral("GR"), {}}},
            11,
            tappable},
        DataRow{{{QStringLiteral("12.000"), QColor(0xF4, 0x43, 0x36)}, {QStringLiteral("20.000"), {}}}, 12, tappable},
    };
}

TEST(DataTableModel, PassesTheModelTester) {
    DataTableModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setColumns({"GeolFrom", "GeolTo", "Lithology"});
    model.setRows(intervals(true));
    model.setRows({});
    model.setRows(intervals(false));
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Lithology"));
    // A row shorter than the header shows empty cells; the GeolFrom colour is kept.
    EXPECT_EQ(model.index(1, 2).data().toString(), QString());
    EXPECT_EQ(model.index(1, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(0xF4, 0x43, 0x36));
    EXPECT_EQ(model.index(0, 1).data(DataTableModel::KeyRole).toInt(), 11);
}

TEST(DataTable, NarrowViewScrollsSidewaysBehindAFixedHeader) {
    NavWindow w(QSize(500, 600));
    auto* table = new DataTable;
    table->setColumns({"GeolFrom", "GeolTo", "Lithology", "Comments"});
    table->setMinimumTableWidth(1000);
    table->setRows(intervals(true));
    w.navigator()->push(table);
    QCoreApplication::processEvents();
    QTableView* view = table->view();
    const int total = view->horizontalHeader()->length();
    EXPECT_GE(total, 1000);
    EXPECT_TRUE(view->horizontalScrollBar()->isVisible());
    EXPECT_GT(view->horizontalScrollBar()->maximum(), 0);
    // Wide enough: the columns share the view and nothing scrolls.
    w.window()->resize(1400, 600);
    QCoreApplication::processEvents();
    EXPECT_FALSE(view->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(view->horizontalHeader()->isVisible());
    EXPECT_EQ(view->horizontalHeader()->defaultAlignment() & Qt::AlignHCenter, Qt::AlignHCenter);
}

TEST(DataTable, TapsReportTheRowKeyUnlessTheRowIsLocked) {
    NavWindow w;
    auto* table = new DataTable;
    table->setColumns({"GeolFrom", "GeolTo", "Lithology"});
    table->setRows(intervals(true));
    w.navigator()->push(table);
    QCoreApplication::processEvents();
    QSignalSpy tapped(table, &DataTable::rowTapped);
    QTableView* view = table->view();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      view->visualRect(view->model()->index(1, 1)).center());
    ASSERT_EQ(tapped.count(), 1);
    EXPECT_EQ(tapped.at(0).at(0).toInt(), 1);
    EXPECT_EQ(tapped.at(0).at(1).toInt(), 12);

    table->setRows(intervals(false));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      view->visualRect(view->model()->index(0, 0)).center());
    EXPECT_EQ(tapped.count(), 1);
}

}  // namespace
}  // namespace kelmaro::test
