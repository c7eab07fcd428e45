/*
 * Tests the table at two levels: the model alone, watched by Qt's model tester, and the whole
 * widget in a window with real painting, resizing and clicks. Rows reach the model either as a
 * ready list or as a count with a function that makes a row on demand. In the second form the
 * tests record the calls to that function to show which rows were made and how often.
 */
#include "support/KitHarness.h"
#include "widgets/DataTable.h"

#include <gtest/gtest.h>
#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <set>
#include <vector>

namespace kelmaro::test {
namespace DataTableCases {

// Two sample rows whose keys, 11 and 12, differ from their indexes 0 and 1, so a mix-up of key and
// index shows. The second row has two cells where the tables have three or four columns, to cover
// short rows.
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
    // Attached while the model is still empty, so it watches the later changes of columns and
    // rows. In Fatal mode a broken model rule aborts the run instead of just logging.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setColumns({"GeolFrom", "GeolTo", "Lithology"});
    model.setRows(intervals(true));
    // Goes from filled to empty and back, as both changes must be announced correctly to attached
    // views.
    model.setRows({});
    model.setRows(intervals(false));
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Lithology"));
    // A row shorter than the header shows empty cells; the GeolFrom colour is kept.
    EXPECT_EQ(model.index(1, 2).data().toString(), QString());
    EXPECT_EQ(model.index(1, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(0xF4, 0x43, 0x36));
    EXPECT_EQ(model.index(0, 1).data(DataTableModel::KeyRole).toInt(), 11);
}

// Rows made as they are shown: a view of ten thousand rows makes the few it paints, each once,
// and every row it is asked for is the row the maker gives.
TEST(DataTableModel, MakesEachRowWhenFirstShownAndOnce) {
    DataTableModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setColumns({"GeolFrom", "GeolTo", "Lithology"});
    const QList<DataRow> listed = intervals(true);
    std::vector<int> made;
    // Even indexes copy the first sample row and odd ones the second, with the index as key.
    // Indexes divisible by 3 are locked, so 4320 is locked and 4321 can be tapped.
    const auto rowOf = [&](int i) {
        made.push_back(i);
        DataRow row = listed.at(i % 2);
        row.key = i;
        row.tappable = i % 3 != 0;
        return row;
    };
    model.setRows(10000, rowOf);
    EXPECT_EQ(model.rowCount(), 10000);
    // Drops the calls made so far, during setup or by the tester, so that only the reads below are
    // counted.
    made.clear();
    EXPECT_EQ(model.index(4321, 0).data().toString(), QStringLiteral("12.000"));
    EXPECT_EQ(model.index(4321, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(0xF4, 0x43, 0x36));
    EXPECT_EQ(model.index(4321, 2).data().toString(), QString());  // beyond the row's own cells
    EXPECT_EQ(model.index(4321, 1).data(DataTableModel::KeyRole).toInt(), 4321);
    // Row 4320 is locked, and a locked row must not be selectable.
    EXPECT_EQ(model.flags(model.index(4320, 0)) & Qt::ItemIsSelectable, Qt::NoItemFlags);
    EXPECT_EQ(model.rowAt(4320).key.toInt(), 4320);
    // Row 4321 was read four times and row 4320 twice, yet each appears once, in the order of
    // first use: a made row is kept, not made again.
    EXPECT_EQ(made, (std::vector<int>{4321, 4320}));

    NavWindow w(QSize(800, 600));
    auto* table = new DataTable;
    table->setColumns({"GeolFrom", "GeolTo", "Lithology"});
    made.clear();
    table->setRows(10000, rowOf);
    w.navigator()->push(table);
    QCoreApplication::processEvents();
    // Forces a paint now, as painting is what makes the view ask for its rows.
    table->view()->viewport()->repaint();
    EXPECT_FALSE(made.empty());
    // A loose bound, because the exact number depends on the row height of the style in use.
    EXPECT_LT(made.size(), 100u);  // a screenful, not the list
    // A set drops repeats, so equal sizes mean that no row was made twice.
    EXPECT_EQ(std::set<int>(made.begin(), made.end()).size(), made.size());

    // Asked for whole, the rows are every row in order; new rows replace them all.
    const QList<DataRow>& all = table->model()->rows();
    // The reference points into the model, so it must not be read after the next setRows. Index
    // 9998 is even and therefore holds the first sample row, with 0.000 in its first cell.
    ASSERT_EQ(all.size(), 10000);
    EXPECT_EQ(all.at(9999).key.toInt(), 9999);
    EXPECT_EQ(all.at(9998).cells.at(0).text, QStringLiteral("0.000"));
    table->setRows(intervals(false));
    EXPECT_EQ(table->model()->rowCount(), 2);
    EXPECT_EQ(table->model()->rowAt(1).key.toInt(), 12);
    // A count of zero is valid even with a row maker and empties the table.
    table->setRows(0, rowOf);
    EXPECT_EQ(table->model()->rowCount(), 0);
    EXPECT_TRUE(table->model()->rows().isEmpty());
}

TEST(DataTable, NarrowViewScrollsSidewaysBehindAFixedHeader) {
    NavWindow w(QSize(500, 600));
    auto* table = new DataTable;
    table->setColumns({"GeolFrom", "GeolTo", "Lithology", "Comments"});
    // The minimum is twice the window's width of 500, which forces sideways scrolling. At 1400 the
    // same table fits.
    table->setMinimumTableWidth(1000);
    table->setRows(intervals(true));
    w.navigator()->push(table);
    QCoreApplication::processEvents();
    QTableView* view = table->view();
    // The header's length is the sum of the column widths, which may be larger than the visible
    // part.
    const int total = view->horizontalHeader()->length();
    EXPECT_GE(total, 1000);
    EXPECT_TRUE(view->horizontalScrollBar()->isVisible());
    EXPECT_GT(view->horizontalScrollBar()->maximum(), 0);
    // Wide enough: the columns share the view and nothing scrolls.
    w.window()->resize(1400, 600);
    // The resize takes effect through events, so the scroll bar can be checked only after they
    // have run.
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
    // The click goes to the viewport because visualRect gives coordinates relative to it, not to
    // the view with its header.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      view->visualRect(view->model()->index(1, 1)).center());
    ASSERT_EQ(tapped.count(), 1);
    // The signal carries the row index first and the key second: here index 1 and key 12.
    EXPECT_EQ(tapped.at(0).at(0).toInt(), 1);
    EXPECT_EQ(tapped.at(0).at(1).toInt(), 12);

    table->setRows(intervals(false));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      view->visualRect(view->model()->index(0, 0)).center());
    // Still one report from the earlier tap: the click on the locked row added none.
    EXPECT_EQ(tapped.count(), 1);
}

}  // namespace
}  // namespace kelmaro::test
