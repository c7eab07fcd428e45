// A tab's list rows made one at a time, as a view makes the rows it shows, are the rows of the
// whole list, whatever order they are asked for in and across reloads and the collar lock.

#include "support/StandInSchema.h"
#include "support/TabCollarHome.h"
#include "tabs/IntervalRules.h"
#include "tabs/LithologyTabState.h"

#include <gtest/gtest.h>

namespace kelmaro::test {
namespace TabListRowsStateCases {

// Compares two ways of getting the same rows from a state: listRow(), which makes a single row,
// and rows(), which gives the whole list. The order of calls matters, because rows asked for
// singly before rows() are made without the whole list at hand. The table and the lock are then
// changed directly in the database, and reload() or lockedNow() brings the change into the state
// before both ways are compared again.
const QString kTable = QStringLiteral("tb_lithology");

// A row of collar 500. The id is repeated in the comment text, so a mixed-up row shows in its
// cells.
Row lithologyRow(qint64 id, double from, double to) {
    return Row{{QStringLiteral("Id"), id},
               {QStringLiteral("IdCollar"), qint64(500)},
               {QStringLiteral("GeolFrom"), from},
               {QStringLiteral("GeolTo"), to},
               {QStringLiteral("Geology_Comment"), QStringLiteral("row %1").arg(id)},
               {QStringLiteral("Lithology_Local"), qint64(3)},
               {QStringLiteral("Lith1Abund"), qint64(52)},
               {QStringLiteral("status"), qint64(1)},
               {QStringLiteral("status_sync"), qint64(1)}};
}

QStringList texts(const DataRow& row) {
    QStringList out;
    for (const DataCell& cell : row.cells) out << cell.text;
    return out;
}

// Compares all that a view draws or acts on. The size check is an ASSERT because the loop indexes
// both lists. It ends only this helper, and the calling test goes on.
void expectSame(const DataRow& made, const DataRow& listed) {
    EXPECT_EQ(texts(made), texts(listed));
    ASSERT_EQ(made.cells.size(), listed.cells.size());
    for (qsizetype c = 0; c < made.cells.size(); ++c) {
        EXPECT_EQ(made.cells[c].color, listed.cells[c].color) << c;
        EXPECT_EQ(made.cells[c].alignment, listed.cells[c].alignment) << c;
    }
    EXPECT_EQ(made.key, listed.key);
    EXPECT_EQ(made.tappable, listed.tappable);
}

class TabListRows : public TabCollarHome {
protected:
    // The rows are stored before start(), so the state begins with them in its list.
    LithologyTabState& open(const Rows& rows) {
        loadCollar(kCollar, lithologyCatalogs(), {kTable});
        db()->exec(QStringLiteral("DELETE FROM tb_lithology"));
        for (const Row& row : rows) StandInSchema::insert(kTable, row);
        state = std::make_unique<LithologyTabState>(CollarContext{kCollar, 300, {}, {}}, [](bool) {});
        state->start();
        return *state;
    }

    std::unique_ptr<LithologyTabState> state;
};

TEST_F(TabListRows, RowsMadeOneAtATimeAreTheRowsOfTheList) {
    open({lithologyRow(1, 2, 10), lithologyRow(2, 10, 20), lithologyRow(3, 21, 30.5), lithologyRow(4, 30.5, 40)});
    ASSERT_EQ(state->rowCount(), 4);
    // Asked for backwards and out of order first, as a view scrolled to the end asks.
    const std::vector<DataRow> made{state->listRow(3), state->listRow(0), state->listRow(2), state->listRow(1)};
    EXPECT_EQ(made[0].cells[0].color, IntervalRules::black());  // 30.5 after 30.5
    EXPECT_EQ(made[2].cells[0].color, IntervalRules::red());    // 21 after 20
    EXPECT_EQ(made[2].cells[0].text, QStringLiteral("21.000"));
    // One past the end and -1 both give a row without cells.
    EXPECT_TRUE(state->listRow(4).cells.isEmpty());
    EXPECT_TRUE(state->listRow(-1).cells.isEmpty());

    // Kept as a reference on purpose: the checks after the reload and the lock read the state's
    // current list through it.
    const QList<DataRow>& rows = state->rows();
    ASSERT_EQ(rows.size(), 4);
    expectSame(made[0], rows[3]);
    expectSame(made[1], rows[0]);
    expectSame(made[2], rows[2]);
    expectSame(made[3], rows[1]);

    // The rows once asked for follow the list: a reload and the lock show in them.
    StandInSchema::insert(kTable, lithologyRow(5, 40, 50));
    state->reload();
    ASSERT_EQ(rows.size(), 5);
    expectSame(state->listRow(4), rows[4]);
    EXPECT_EQ(rows[4].cells[0].color, IntervalRules::black());
    // Written past the state, which learns of the lock from the lockedNow() call that follows.
    // Only then are the rows checked for being no longer tappable.
    db()->exec(QStringLiteral("UPDATE tb_collar SET candado = 1 WHERE id = 500"));
    EXPECT_TRUE(state->lockedNow());
    EXPECT_FALSE(rows[0].tappable);
    EXPECT_FALSE(state->listRow(0).tappable);
}

TEST_F(TabListRows, RowsNeverAskedForWholeAreMadeAsTheyStandAtTheTime) {
    open({lithologyRow(1, 0, 10), lithologyRow(2, 10, 20)});
    // rows() is left alone until the last line, so the rows before it are made singly.
    EXPECT_TRUE(state->listRow(1).tappable);
    db()->exec(QStringLiteral("UPDATE tb_collar SET candado = 1 WHERE id = 500"));
    EXPECT_TRUE(state->lockedNow());
    EXPECT_FALSE(state->listRow(1).tappable);
    StandInSchema::insert(kTable, lithologyRow(3, 20, 25));
    state->reload();
    ASSERT_EQ(state->rowCount(), 3);
    // The first three cells are GeolFrom, GeolTo and the comment, with the numbers printed to
    // three decimals.
    EXPECT_EQ(texts(state->listRow(2)).mid(0, 3),
              (QStringList{QStringLiteral("20.000"), QStringLiteral("25.000"), QStringLiteral("row 3")}));
    expectSame(state->listRow(2), state->rows()[2]);
}

}  // namespace TabListRowsStateCases
}  // namespace kelmaro::test
