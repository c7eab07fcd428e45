// The diameter tab's state without a window, on the demo collar DH-001 in a real local database:
// the empty-text conversions of ADD ROW (0.0 and 0) and of the update (NULL), a form that is
// never emptied, the list by start depth and the edit fill past the column it does not read,
// each field from its own column only.

#include "controllers/DBKelmaro.h"
#include "support/TabCollarHome.h"
#include "tabs/DiameterTabState.h"

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

namespace kelmaro::test {
namespace DiameterStateCases {

// Drives the state object directly: texts are set by field key, save() or update() is awaited, and
// the stored row is read back with SQL to compare its typed values. One state lives in the fixture
// and open() replaces it, so each test begins by calling it. An update needs a row selected and
// edit mode chosen first, and that step fills the form from the stored row, overwriting texts set
// before it. The column names listed here are the four catalog ids, which share the same
// conversion.
const QStringList kIds{"DiameterType", "DrillType", "CaseType", "CaseDiameter"};

// Adds to the collar fixture the four catalogs behind the id fields and the demo collar's own
// diameters, rows 1001 and 1002; ids above those belong to the tests.
class DiameterState : public TabCollarHome {
protected:
    void SetUp() override {
        TabCollarHome::SetUp();
        DBKelmaro().fnInitDataBaseLocal();
        loadCollar(kCollar,
                   {QStringLiteral("cat_diametertype"), QStringLiteral("cat_drilltype"), QStringLiteral("cat_casetype"),
                    QStringLiteral("cat_casediameter")},
                   {QStringLiteral("tb_diameter")});
    }
    // start() has to run before the state is used. The callback does nothing because no test here
    // looks at it.
    DiameterTabState& open(double depth = 250.5) {
        state = std::make_unique<DiameterTabState>(CollarContext{kCollar, depth, {}, {}}, [](bool) {});
        state->start();
        return *state;
    }
    // The row has to exist: front() on an empty result is undefined behaviour.
    Row stored(qint64 id) {
        return db()->query(QStringLiteral("SELECT * FROM tb_diameter WHERE Id = ?"), {id}).front();
    }
    // The highest Id is taken as the last row added, so call this straight after a save.
    Row newest() { return db()->query(QStringLiteral("SELECT * FROM tb_diameter ORDER BY Id DESC LIMIT 1")).front(); }

    std::unique_ptr<DiameterTabState> state;
};

// Runs the same texts through ADD ROW and then through an update of the row just added, since the
// two treat empty text differently.
TEST_F(DiameterState, EmptyTextsAreZeroOnAddRowAndNullOnUpdate) {
    // The depth text goes into both depths and the id text into all four ids; the saved values are
    // expected after ADD ROW, the updated ones after the update. A default QVariant stands for
    // NULL.
    struct Case {
        const char* depth;
        const char* id;
        QVariant savedDepth, savedId, updatedDepth, updatedId;
    };
    // Only the empty text differs between the two paths. Text that is no number gives NULL in
    // both, and so do NaN as a depth and 12.5 as an id, since an id has to be whole; spaces around
    // an id are dropped, so " 2 " is 2.
    const Case cases[] = {
        {"", "", QVariant(0.0), QVariant::fromValue<qint64>(0), QVariant(), QVariant()},
        {"abc", "abc", QVariant(), QVariant(), QVariant(), QVariant()},
        {"12.5", "12.5", QVariant(12.5), QVariant(), QVariant(12.5), QVariant()},
        {"3", "3", QVariant(3.0), QVariant::fromValue<qint64>(3), QVariant(3.0), QVariant::fromValue<qint64>(3)},
        {"NaN", " 2 ", QVariant(), QVariant::fromValue<qint64>(2), QVariant(), QVariant::fromValue<qint64>(2)},
    };
    open();
    for (const Case& c : cases) {
        for (const char* key : {"Startdepth", "Enddepth"})
            state->setText(QString::fromLatin1(key), QString::fromLatin1(c.depth));
        for (const QString& key : kIds) state->setText(key, QString::fromLatin1(c.id));
        QCoro::waitFor(state->save());
        const Row added = newest();
        EXPECT_EQ(added.value(QStringLiteral("Startdepth")), c.savedDepth) << c.depth;
        EXPECT_EQ(added.value(QStringLiteral("Enddepth")), c.savedDepth) << c.depth;
        for (const QString& key : kIds) EXPECT_EQ(added.value(key), c.savedId) << c.id << key.toStdString();
        // ADD ROW leaves 4 in this column and the update leaves 5, so the value tells which path
        // wrote the row last.
        EXPECT_EQ(added.value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(4));

        const qint64 id = added.value(QStringLiteral("Id")).toLongLong();
        // Selecting comes first: chooseEdit() fills the form from the row selected here.
        state->_getSelectedRowInfo(id);
        state->chooseEdit();
        // The texts are set again because the edit fill has just replaced them with the stored
        // values; without this the update would not be given the raw texts of the case.
        for (const char* key : {"Startdepth", "Enddepth"})
            state->setText(QString::fromLatin1(key), QString::fromLatin1(c.depth));
        for (const QString& key : kIds) state->setText(key, QString::fromLatin1(c.id));
        QCoro::waitFor(state->update());
        const Row updated = stored(id);
        EXPECT_EQ(updated.value(QStringLiteral("Startdepth")), c.updatedDepth) << c.depth;
        for (const QString& key : kIds) EXPECT_EQ(updated.value(key), c.updatedId) << c.id;
        EXPECT_EQ(updated.value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(5));
    }
    // A NULL is listed as 0.000 with empty names.
    state->reload();
    bool nullListed = false;
    for (const DataRow& row : state->rows()) {
        // Row 1002 came with the demo collar and must not satisfy the search.
        if (row.key.toLongLong() == 1002) continue;
        // Zeros saved by the first case have been updated to NULL by now, so a 0.000 beside an
        // empty type name shows how a NULL is listed.
        nullListed = nullListed || (row.cells[0].text == QStringLiteral("0.000") && row.cells[2].text.isEmpty());
    }
    EXPECT_TRUE(nullListed);
}

// A start of 200 with an end of 150 is stored without complaint: the state does not compare the
// two depths.
TEST_F(DiameterState, TheFormKeepsWhatWasStoredAndTheListIsByStartDepth) {
    open();
    state->setText(QStringLiteral("Startdepth"), QStringLiteral("200"));
    state->setText(QStringLiteral("Enddepth"), QStringLiteral("150"));
    state->setText(QStringLiteral("DiameterType"), QStringLiteral("3"));
    state->setText(QStringLiteral("DIameterComment"), QStringLiteral("start below end"));
    QCoro::waitFor(state->save());
    // Nothing is typed in between, so the second row can equal the first only if the form kept its
    // texts.
    QCoro::waitFor(state->save());
    const Rows rows =
        db()->query(QStringLiteral("SELECT Startdepth, Enddepth, Chk, DiameterType, DrillType, "
                                   "DIameterComment FROM tb_diameter WHERE Id > 1002"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], rows[1]);
    EXPECT_EQ(rows[0].value(QStringLiteral("Startdepth")), QVariant(200.0));
    EXPECT_TRUE(rows[0].value(QStringLiteral("Chk")).isNull());
    EXPECT_EQ(rows[0].value(QStringLiteral("DrillType")), QVariant::fromValue<qint64>(0));
    EXPECT_EQ(state->text(QStringLiteral("Startdepth")), QStringLiteral("200"));
    EXPECT_EQ(state->text(QStringLiteral("DIameterComment")), QStringLiteral("start below end"));
    // Two demo rows and two new ones. The new ones start at 200 and come last; type 3 is listed as
    // NQ, while the drill type, saved as 0, has no catalog name and shows empty.
    ASSERT_EQ(state->rows().size(), 4);
    EXPECT_EQ(state->rows()[0].cells[0].text, QStringLiteral("0.000"));
    EXPECT_EQ(state->rows()[1].cells[1].text, QStringLiteral("250.500"));
    EXPECT_EQ(state->rows()[3].cells[2].text, QStringLiteral("NQ"));
    EXPECT_EQ(state->rows()[3].cells[3].text, QString());

    // The edit fill skips the column it does not read.
    state->_getSelectedRowInfo(1001);
    state->chooseEdit();
    EXPECT_EQ(state->text(QStringLiteral("Enddepth")), QStringLiteral("30.0"));
    EXPECT_EQ(state->text(QStringLiteral("DiameterType")), QStringLiteral("1"));
    EXPECT_EQ(state->text(QStringLiteral("CaseDiameter")), QStringLiteral("1"));
    EXPECT_EQ(state->text(QStringLiteral("DIameterComment")), QStringLiteral("Cased through gravels"));
    // An update does not empty the form either: 12.5 is both stored and still shown.
    state->setText(QStringLiteral("Enddepth"), QStringLiteral("12.5"));
    QCoro::waitFor(state->update());
    EXPECT_EQ(stored(1001).value(QStringLiteral("Enddepth")), QVariant(12.5));
    EXPECT_EQ(stored(1001).value(QStringLiteral("Chk")), QVariant::fromValue<qint64>(0));
    EXPECT_EQ(state->text(QStringLiteral("Enddepth")), QStringLiteral("12.5"));
}

// The edit fill reads a field's column by its name alone: a table that lacks the column, with
// another in the place it stood at on the server, fills the field from nothing.
TEST_F(DiameterState, TheEditFillTakesNoFieldFromAnotherColumn) {
    open();
    // The rename keeps the column's position and its data, so a fill that read by position would
    // still find the comment.
    db()->exec(QStringLiteral("ALTER TABLE tb_diameter RENAME COLUMN DIameterComment TO Remark"));
    // Called directly, without a selection or edit mode. It succeeds although one field has no
    // column to read.
    ASSERT_TRUE(state->editFill(1001));
    EXPECT_EQ(state->text(QStringLiteral("Enddepth")), QStringLiteral("30.0"));
    EXPECT_EQ(state->text(QStringLiteral("CaseDiameter")), QStringLiteral("1"));
    EXPECT_EQ(state->text(QStringLiteral("DIameterComment")), QString());
}

}  // namespace
}  // namespace kelmaro::test
