/*
 * Plays a recipe through the tab's widgets and compares three views of the result: the alert, the
 * listed rows and the stored rows. SetUp fills the local database before the derived fixture's
 * open() shows the tab, and the two step methods then drive that tab from start to end. The listed
 * rows come from the table's model and the stored ones from the database, so a change that reaches
 * just one of them is caught.
 */
#include "support/DrillingTabSteps.h"

#include "controllers/DBKelmaro.h"
#include "support/ProfileRows.h"
#include "support/StandInData.h"
#include "support/Tasks.h"
#include "tabs/TabView.h"
#include "widgets/DataTable.h"

#include <QPushButton>

namespace kelmaro::test {

// The order matters: the base fixture comes first, then the local tables are created, and only
// then can the recipe's catalogs, the collar with its rows and the viewing profile be written into
// them.
void DrillingTabSteps::SetUp() {
    CollarPageTabHost::SetUp();
    DBKelmaro().fnInitDataBaseLocal();
    const DrillingRecipe& r = GetParam();
    StandInData::copyTables(r.tables);
    StandInData::copyCollar(kCollar, {r.table});
    ProfileRows::grant(kCollar, r.table, r.profile);
}

// Ordered by Id, so the last row is the one with the highest id. Rows marked deleted are included,
// unlike in the list.
Rows DrillingTabSteps::stored() {
    return rows(GetParam().table, QStringLiteral("Id"));
}

// Answers nullopt when no row has the id, which is how a delete that removes the row outright is
// told from one that marks it.
std::optional<Row> DrillingTabSteps::storedRow(qint64 id) {
    for (const Row& row : stored()) {
        if (row.value(QStringLiteral("Id")).toLongLong() == id) return row;
    }
    return std::nullopt;
}

int DrillingTabSteps::listed() const {
    return table()->model()->rowCount();
}

// Compares the shown text, so a number must be given as the table formats it. The column must
// exist in each row.
bool DrillingTabSteps::anyCell(int column, const QString& text) const {
    for (int i = 0; i < listed(); ++i) {
        if (table()->model()->rowAt(i).cells.at(column).text == text) return true;
    }
    return false;
}

// The row actions may appear some turns of the event loop after the tap, so this waits for them
// before a caller presses one of their buttons.
void DrillingTabSteps::openRowActions(int row) {
    tapRow(row);
    ASSERT_TRUE(waitUntil([&] { return view_->rowActions() != nullptr; }));
}

void DrillingTabSteps::addRefuseEditAndDelete() {
    const DrillingRecipe& r = GetParam();
    ASSERT_NE(open(), nullptr);
    ASSERT_EQ(listed(), r.listed);

    act(r.hardActs);
    if (r.pressForHard) press(QStringLiteral("addRowButton"));
    EXPECT_EQ(alertTitle(), QStringLiteral("Incorrect data"));
    EXPECT_EQ(alertText(), r.hardText);
    EXPECT_FALSE(overlayShown());
    confirmAlert();
    // The refused row must not reach the table. This also holds the starting state to as many
    // stored rows as listed ones.
    EXPECT_EQ(static_cast<int>(stored().size()), r.listed);

    act(r.addActs);
    press(QStringLiteral("addRowButton"));
    EXPECT_EQ(alertTitle(), QStringLiteral("Success!"));
    EXPECT_EQ(alertText(), r.savedText);
    EXPECT_FALSE(overlayShown());
    confirmAlert();
    EXPECT_EQ(listed(), r.listed + 1);
    EXPECT_TRUE(anyCell(r.newColumn, r.newCell)) << r.newCell.toStdString();
    // The highest Id is taken as the new row. It must be live (status 1) and carry sync mark 4,
    // against 2 for an edited downloaded row and 3 for a deleted one.
    const Row newest = stored().back();
    EXPECT_EQ(newest.value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(4));
    EXPECT_EQ(newest.value(QStringLiteral("status")), QVariant::fromValue<qint64>(1));

    openRowActions(r.editRow);
    press(QStringLiteral("editRecordButton"));
    // The form is in edit mode once the update button shows; typing earlier could go into the form
    // before the record fills it.
    ASSERT_TRUE(waitUntil([&] { return view_->updateButton()->isVisible(); }));
    act(r.editActs);
    press(QStringLiteral("updateButton"));
    EXPECT_EQ(alertTitle(), QStringLiteral("Success!"));
    EXPECT_EQ(alertText(), r.updatedText);
    confirmAlert();
    const std::optional<Row> edited = storedRow(r.editId);
    ASSERT_TRUE(edited);
    EXPECT_EQ(edited->value(r.column), r.value);
    // A downloaded row edited locally is a Download-Update.
    EXPECT_EQ(edited->value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(2));
    EXPECT_TRUE(view_->addRowButton()->isVisible());

    // Taken before the row actions open, so that coming back to this depth means that whatever the
    // delete put on top has closed.
    const int depth = navigator()->depth();
    openRowActions(r.deleteRow);
    press(QStringLiteral("deleteRecordButton"));
    ASSERT_TRUE(waitUntil([&] { return routes().last() == QStringLiteral("deleteDialog"); }));
    press(QStringLiteral("deleteConfirmButton"));
    ASSERT_TRUE(waitUntil([&] { return navigator()->depth() == depth; }));
    // One row added and one deleted bring the list back to its starting length, for example 4 + 1
    // - 1 = 4.
    EXPECT_EQ(listed(), r.listed);
    const std::optional<Row> deleted = storedRow(r.deleteId);
    if (r.hardDelete) {
        EXPECT_FALSE(deleted);
    } else {
        ASSERT_TRUE(deleted);
        EXPECT_EQ(deleted->value(QStringLiteral("status")), QVariant::fromValue<qint64>(0));
        EXPECT_EQ(deleted->value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(3));
    }
}


void DrillingTabSteps::lockedCollarStoresNothing() {
    // The lock is set before the tab opens, so the tab loads a collar that is already locked.
    db()->exec(QStringLiteral("UPDATE tb_collar SET candado = 1 WHERE id = 500"));
    ASSERT_NE(open(), nullptr);
    // Whole rows are kept, not just their number, so a changed field or sync mark also fails the
    // comparison at the end.
    const Rows before = stored();
    ASSERT_EQ(listed(), GetParam().listed);
    EXPECT_TRUE(view_->state()->collarLocked());
    EXPECT_FALSE(view_->addRowButton()->isEnabled());
    const int depth = navigator()->depth();
    EXPECT_FALSE(tryPress(QStringLiteral("addRowButton")));
    tapRow(0);
    EXPECT_EQ(view_->rowActions(), nullptr);
    EXPECT_EQ(navigator()->depth(), depth);
    // The flows refuse at the moment they would write, however they are reached.
    act(GetParam().addActs);
    // Started detached because the flow shows an alert, which the test itself has to read and
    // confirm.
    runDetached(view_->state()->save(), QStringLiteral("test"));
    EXPECT_EQ(alertText(), QStringLiteral("The record could not be saved."));
    confirmAlert();
    // Filling the form for an edit is still allowed on a locked collar; the delete and the update
    // that follow are refused.
    ASSERT_TRUE(view_->state()->editFill(GetParam().editId));
    EXPECT_FALSE(view_->state()->deleteRecord(GetParam().editId));
    runDetached(view_->state()->update(), QStringLiteral("test"));
    EXPECT_EQ(alertText(), QStringLiteral("The record could not be saved."));
    confirmAlert();
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ(stored(), before);
}


// GoogleTest accepts only letters, digits and underscores here and needs each name to be unique,
// so a recipe's `name` must keep to that.
std::string drillingRecipeName(const ::testing::TestParamInfo<DrillingRecipe>& info) {
    return info.param.name;
}

}  // namespace kelmaro::test
