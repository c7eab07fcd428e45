// The three geotechnical tabs on the collar page of DH-001, downloaded from the stand-in after a
// real sign-in and opened with the Default profile: each adds a row, edits and updates one and
// deletes one through the real widgets; on the locked DH-LOCK none of them stores anything.

#include "pages/CollarPage.h"
#include "pages/CollarPageState.h"
#include "support/CollarPageHost.h"
#include "support/DbHome.h"
#include "support/ExpectedErrors.h"
#include "support/StandInSchema.h"
#include "support/Tasks.h"
#include "tabs/TabView.h"
#include "widgets/Alert.h"
#include "widgets/BottomSheet.h"
#include "widgets/DataTable.h"

#include <gtest/gtest.h>
#include <QPushButton>

namespace kelmaro::test {
namespace CollarPageGeotechCases {

// One thing the user does in the form.
struct Act {
    // Type and Text both enter text but go through different host helpers, type() and typeText().
    // The recipes use Text for the comment fields and Type for the numeric ones.
    enum Kind { Type, Text, Choose } kind;
    QString widget;
    QString value;
};

// What one tab is fed and what it must answer. Both tests loop over the recipes on a single open
// page, so a recipe must not depend on what an earlier tab left behind.
struct Recipe {
    const char* label;  // in the chooser
    QString table;
    // The tables do not agree on this name: tb_geotechcorelog has Id_Collar, the other two have
    // IdCollar. Queries and inserted rows therefore take it from the recipe.
    QString collarColumn;
    int listed;  // DH-001's rows
    std::vector<Act> add;
    QString savedText;
    // The column need not be one that was typed. For GEOTECHCORERUN the acts enter 2.7 in
    // recoveryrawEdit, and the check is on RECOVERY, which the tab must work out as 90.0.
    QString addedColumn;  // of the new row, which then holds addedValue
    QVariant addedValue;
    std::vector<Act> edit;  // of the first listed row, stored as Id 1001
    QString updatedText;
    QString editedColumn;
    QVariant editedValue;
    // True where a delete removes the row from the table, as for tb_geotechcorerun; false where
    // the row stays, marked with status 0.
    bool hardDelete;
};

// The alert texts are matched whole, so a change of wording in a tab has to be repeated here.
// GeolFrom is left to the form, and the acts give only the end of the interval.
std::vector<Recipe> recipes() {
    return {
        {"GEOTECHCORERUN",
         QStringLiteral("tb_geotechcorerun"),
         QStringLiteral("IdCollar"),
         3,
         {{Act::Type, QStringLiteral("geolToEdit"), QStringLiteral("42")},
          {Act::Type, QStringLiteral("recoveryrawEdit"), QStringLiteral("2.7")},
          {Act::Type, QStringLiteral("rQDrawEdit"), QStringLiteral("1.5")},
          {Act::Type, QStringLiteral("longest_PieceEdit"), QStringLiteral("0.5")},
          {Act::Choose, QStringLiteral("hardnessSelect"), QStringLiteral("Hard")},
          {Act::Text, QStringLiteral("commentEdit"), QStringLiteral("Competent")}},
         QStringLiteral("Geotech1CoreRun data has been saved successfully"),
         QStringLiteral("RECOVERY"),
         QVariant(90.0),
         {{Act::Type, QStringLiteral("longest_PieceEdit"), QStringLiteral("0.45")}},
         QStringLiteral("Geotech1CoreRun data has been updated successfully"),
         QStringLiteral("Longest_Piece"),
         QVariant(0.45),
         true},
        {"GEOTECH CORE LOG",
         QStringLiteral("tb_geotechcorelog"),
         QStringLiteral("Id_Collar"),
         2,
         {{Act::Type, QStringLiteral("geolToEdit"), QStringLiteral("38")},
          {Act::Type, QStringLiteral("openingEdit"), QStringLiteral("0.5")},
          {Act::Choose, QStringLiteral("typeSelect"), QStringLiteral("Fault")},
          {Act::Text, QStringLiteral("commentsEdit"), QStringLiteral("Open joints")}},
         QStringLiteral("Geotech Core Log data has been saved successfully"),
         QStringLiteral("Opening"),
         QVariant(0.5),
         {{Act::Type, QStringLiteral("jCSEdit"), QStringLiteral("90")}},
         QStringLiteral("Structure data has been updated successfully"),
         QStringLiteral("JCS"),
         QVariant(90.0),
         false},
        {"LOSTCORE",
         QStringLiteral("tb_lostcore"),
         QStringLiteral("IdCollar"),
         1,
         {{Act::Type, QStringLiteral("geolToEdit"), QStringLiteral("37")},
          {Act::Type, QStringLiteral("lostFromEdit"), QStringLiteral("36.2")},
          {Act::Type, QStringLiteral("lostToEdit"), QStringLiteral("36.4")}},
         QStringLiteral("LostCore data has been saved successfully"),
         QStringLiteral("LostTo"),
         QVariant(36.4),
         {{Act::Type, QStringLiteral("lostToEdit"), QStringLiteral("35")}},
         QStringLiteral("LostCore data has been updated successfully"),
         QStringLiteral("LostTo"),
         QVariant(35.0),
         false},
    };
}

class CollarPageGeotech : public CollarPageHost {
protected:
    // Performs the acts in order, with the widget's name in the trace of a failure. A choice that
    // cannot be made stops the remaining acts, but ASSERT leaves only this helper, so the test
    // itself goes on.
    void act(const std::vector<Act>& acts) {
        for (const Act& a : acts) {
            SCOPED_TRACE(a.widget.toStdString());
            switch (a.kind) {
                case Act::Type:
                    type(a.widget, a.value);
                    break;
                case Act::Text:
                    typeText(a.widget, a.value);
                    break;
                case Act::Choose:
                    ASSERT_TRUE(choosePick(a.widget, a.value));
                    break;
            }
        }
    }
    // The alert's title and text, closed with its confirm button.
    QString answer() {
        // Answers a plain text when no alert comes, so the caller's comparison fails with a
        // readable message.
        if (!waitForAlert()) return QStringLiteral("no alert");
        // The text is read before the alert is closed. Title and text are joined as "Success!:
        // ...", the form the tests build for their expectation.
        const QString shown = alertTitle() + QStringLiteral(": ") + alertText();
        pressAlertConfirm();
        return shown;
    }
    // The collar's rows that are not marked deleted, ordered by GeolFrom so that a row added below
    // the others is the last one. Table and column names cannot be bound as SQL parameters and are
    // put in with arg(); the collar id is bound.
    Rows live(const Recipe& r, qint64 collar) {
        return DbHome::db()->query(
            QStringLiteral("SELECT * FROM \"%1\" WHERE \"%2\" = ? AND status = 1 ORDER BY GeolFrom")
                .arg(r.table, r.collarColumn),
            {collar});
    }
};

TEST_F(CollarPageGeotech, EachTabAddsEditsAndDeletesARowThroughThePage) {
    openCollar();
    for (const Recipe& r : recipes()) {
        SCOPED_TRACE(r.label);
        TabView* tab = pickTab(QString::fromLatin1(r.label));
        ASSERT_NE(tab, nullptr);
        ASSERT_EQ(listedRows(), r.listed);

        act(r.add);
        ASSERT_TRUE(press(QStringLiteral("addRowButton")));
        EXPECT_EQ(answer(), QStringLiteral("Success!: ") + r.savedText);
        Rows rows = live(r, kCollar);
        // Fatal, as back() below needs a row. With the add the counts go from 3 to 4, from 2 to 3
        // and from 1 to 2.
        ASSERT_EQ(rows.size(), static_cast<size_t>(r.listed + 1));
        EXPECT_EQ(rows.back().value(r.addedColumn), r.addedValue);
        EXPECT_EQ(rows.back().value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(4));
        EXPECT_EQ(listedRows(), r.listed + 1);
        // The page's refresh kept the same view.
        EXPECT_EQ(shownTab(), tab);

        tapRow(0);
        ASSERT_TRUE(waitUntil([&] { return tab->rowActions() != nullptr; }));
        ASSERT_TRUE(press(QStringLiteral("editRecordButton")));
        // The row actions must have closed and the form must be in updating mode before the edit
        // acts begin; otherwise they could be typed into a form still set for adding.
        ASSERT_TRUE(waitUntil([&] { return tab->rowActions() == nullptr && tab->updateButton()->isVisible(); }));
        act(r.edit);
        ASSERT_TRUE(press(QStringLiteral("updateButton")));
        EXPECT_EQ(answer(), QStringLiteral("Success!: ") + r.updatedText);
        // Read by Id, so the check does not lean on the position of the row in the list.
        const Row edited =
            DbHome::db()->query(QStringLiteral("SELECT * FROM \"%1\" WHERE Id = 1001").arg(r.table)).front();
        EXPECT_EQ(edited.value(r.editedColumn), r.editedValue);
        EXPECT_EQ(edited.value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(2));
        EXPECT_TRUE(tab->addRowButton()->isVisible());

        tapRow(0);
        ASSERT_TRUE(waitUntil([&] { return tab->rowActions() != nullptr; }));
        ASSERT_TRUE(press(QStringLiteral("deleteRecordButton")));
        ASSERT_TRUE(waitUntil([&] { return routes().last() == QStringLiteral("deleteDialog"); }));
        ASSERT_TRUE(press(QStringLiteral("deleteConfirmButton")));
        // The list holds r.listed + 1 lines at this point, so falling back to r.listed shows that
        // the delete was carried out and the list reloaded.
        ASSERT_TRUE(waitUntil([&] { return tab->rowActions() == nullptr && listedRows() == r.listed; }));
        // No filter on status here: a row that is only marked deleted has to be found, and one
        // that was really removed has to be missing.
        const Rows gone =
            DbHome::db()->query(QStringLiteral("SELECT status, status_sync FROM \"%1\" WHERE Id = 1001").arg(r.table));
        if (r.hardDelete) {
            EXPECT_TRUE(gone.empty());
        } else {
            ASSERT_EQ(gone.size(), 1u);
            EXPECT_EQ(gone[0].value(QStringLiteral("status")), QVariant::fromValue<qint64>(0));
            EXPECT_EQ(gone[0].value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(3));
        }
    }
}

// The refusal is tried at two levels for each tab: first through the widgets, then by calling the
// tab's state.
TEST_F(CollarPageGeotech, OnALockedCollarNoTabStoresUpdatesOrDeletes) {
    ExpectedErrors expectedErrors(QStringLiteral("[error]: the collar is locked"));
    // A row of each table for the locked collar.
    for (const Recipe& r : recipes()) {
        // Goes in before the page opens, with status 1, so that each tab lists exactly one row to
        // tap.
        StandInSchema::insert(r.table, Row{{QStringLiteral("Id"), qint64(1201)},
                                           {r.collarColumn, kLockedCollar},
                                           {QStringLiteral("GeolFrom"), 0.0},
                                           {QStringLiteral("GeolTo"), 10.0},
                                           {QStringLiteral("status"), qint64(1)},
                                           {QStringLiteral("status_sync"), qint64(1)}});
    }
    // UNION ALL keeps equal rows. The three rows inserted above all read 1201, 1, 1 here, and a
    // plain UNION would merge them into one and hide a change in the count. Only the ids and the
    // two status columns are compared.
    const Rows before = DbHome::db()->query(
        QStringLiteral("SELECT Id, status, status_sync FROM tb_geotechcorerun UNION ALL SELECT Id, status, "
                       "status_sync FROM tb_geotechcorelog UNION ALL SELECT Id, status, status_sync FROM tb_lostcore"));
    openCollar(kLockedCollar);
    for (const Recipe& r : recipes()) {
        SCOPED_TRACE(r.label);
        TabView* tab = pickTab(QString::fromLatin1(r.label));
        ASSERT_NE(tab, nullptr);
        ASSERT_EQ(listedRows(), 1);
        EXPECT_FALSE(tab->addRowButton()->isEnabled());
        // The form is filled even so, which means the refused save below is not merely that of an
        // empty form.
        act(r.add);
        EXPECT_FALSE(press(QStringLiteral("addRowButton")));
        tapRow(0);
        // Gives row actions that the tap might have queued the chance to appear before their
        // absence is checked.
        QCoreApplication::processEvents();
        EXPECT_EQ(tab->rowActions(), nullptr);
        // Whoever asks the state itself gets the same answer.
        runDetached(tab->state()->save(), QStringLiteral("test"));
        ASSERT_TRUE(waitForAlert());
        EXPECT_EQ(alertText(), QStringLiteral("The record could not be saved."));
        // An alert left open would cover the page when the next tab is picked.
        pressAlertConfirm();
        EXPECT_FALSE(tab->state()->deleteAndReload(1201));
    }
    // Compared once, after all the tabs have been tried, with the same query as the snapshot.
    EXPECT_EQ(DbHome::db()->query(QStringLiteral(
                  "SELECT Id, status, status_sync FROM tb_geotechcorerun UNION ALL SELECT Id, status, status_sync FROM "
                  "tb_geotechcorelog UNION ALL SELECT Id, status, status_sync FROM tb_lostcore")),
              before);
}

}  // namespace
}  // namespace kelmaro::test
