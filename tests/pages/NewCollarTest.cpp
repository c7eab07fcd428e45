// The new-collar page through its real widgets on a database built by a real sign-in: what each
// name does, and the row a new collar gets.
#include "pages/CollarOpener.h"
#include "pages/NewCollarPage.h"
#include "pages/NewCollarPageState.h"
#include "support/CollarHome.h"
#include "support/ConsoleCapture.h"
#include "support/DbHome.h"
#include "support/ExpectedErrors.h"
#include "support/TextHolder.h"
#include "widgets/Alert.h"
#include "widgets/AppBar.h"
#include "widgets/Navigator.h"
#include "widgets/ValidatedField.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace kelmaro::test {
namespace NewCollarCases {

// The tests act as a user would: they open the page from the options, type into the real field,
// tap save and wait for an alert. An alert follows both a refusal and a successful save, the
// latter being the question for a profile, so its arrival marks the end of a save in all the tests
// here. What was stored is then read straight from the database.
class NewCollar : public CollarHome {
protected:
    // Pops back to the second route first, so that whatever an earlier case left open, such as an
    // unanswered question, is gone before the options are opened again. Answers null if something
    // other than the new-collar page ends up on top.
    NewCollarPage* openPage() {
        while (navigator()->depth() > 2) navigator()->pop();
        openOptions();
        tapNamed(QStringLiteral("newCollarCard"));
        EXPECT_TRUE(waitForTop(QStringLiteral("newCollarPage")));
        return qobject_cast<NewCollarPage*>(navigator()->top());
    }

    // Answers whole rows, so a test can count the matches for a name and read the columns of a new
    // collar.
    static Rows collarsNamed(const QString& holeId) {
        return DbHome::db()->query(QStringLiteral("SELECT * FROM tb_collar WHERE HoleId = ?"), {holeId});
    }
};

TEST_F(NewCollar, EachNameIsCheckedAsTypedAndOnlyAFreshOneIsStored) {
    addLocalCollar(QStringLiteral("DDH-1"), 101);  // another sub-project's collar
    struct Case {
        const char* typed;
        bool stored;
        AlertKind alert;
        QString text;
    };
    // Names are compared exactly as typed. Three spaces are not empty, so they are stored, and
    // "ddh-1" differs from "DDH-1" by case alone and still counts as a fresh name. "DDH-1" is
    // refused although its collar belongs to another sub-project.
    const Case cases[] = {
        {"", false, AlertKind::Warning, QStringLiteral("The hole name must not be empty.")},
        {"DDH-1", false, AlertKind::Error, QStringLiteral("This 'HoleId' name already exists.")},
        {"   ", true, AlertKind::Warning, CollarOpener::noProfileAssignedText()},
        {"ddh-1", true, AlertKind::Warning, CollarOpener::noProfileAssignedText()},
    };
    for (const Case& c : cases) {
        // The quotes keep the empty name and the three spaces apart in a failure message.
        SCOPED_TRACE(std::string("\"") + c.typed + "\"");
        NewCollarPage* page = openPage();
        // Taken anew for each case, because the stored cases add rows to the same table.
        const qint64 before = DbHome::count(QStringLiteral("tb_collar"));
        QTest::keyClicks(page->holeIdField()->lineEdit(), QString::fromLatin1(c.typed));
        tapNamed(QStringLiteral("saveCollarButton"));
        ASSERT_TRUE(waitUntil([&] { return topAlert() != nullptr; }));
        EXPECT_EQ(topAlert()->alertKind(), c.alert);
        EXPECT_EQ(alertText(), c.text);
        EXPECT_EQ(alertTitle(),
                  c.alert == AlertKind::Warning ? QStringLiteral("Warning!!!") : QStringLiteral("Error!!!"));
        EXPECT_EQ(DbHome::count(QStringLiteral("tb_collar")), before + (c.stored ? 1 : 0));
        if (c.stored) {
            // For "ddh-1" this finds one row, not two: the query does not match the "DDH-1" added
            // at the start.
            EXPECT_EQ(collarsNamed(QString::fromLatin1(c.typed)).size(), 1u);
        } else {
            // Only a refusal is confirmed here. The question after a stored name stays open, and
            // the next openPage clears it away.
            pressAlertConfirm();
            EXPECT_EQ(navigator()->top(), page);  // the page stays, with the name as typed
            EXPECT_EQ(page->holeIdField()->text(), QString::fromLatin1(c.typed));
        }
    }
}

TEST_F(NewCollar, TheFieldSaysWhatItNeedsFromTheStartAndTheNewRowHoldsTheSubProject) {
    NewCollarPage* page = openPage();
    EXPECT_EQ(page->appBar()->titleLabel()->text(), QStringLiteral("New Collar."));
    // The hint is there before anything is typed, and goes once the field has text.
    EXPECT_EQ(page->holeIdField()->errorText(), QStringLiteral("enter the name for the new hole..."));
    EXPECT_EQ(page->holeIdField()->lineEdit()->placeholderText(), QStringLiteral("Hole Id..."));
    EXPECT_EQ(page->state()->campaignText(), QStringLiteral("0"));
    QTest::keyClicks(page->holeIdField()->lineEdit(), QStringLiteral("DDH-NEW"));
    EXPECT_EQ(page->holeIdField()->errorText(), QString());
    tapNamed(QStringLiteral("saveCollarButton"));
    // The row is written before the question appears, so the table can be read as soon as an alert
    // is up.
    ASSERT_TRUE(waitUntil([&] { return topAlert() != nullptr; }));

    const Rows rows = collarsNamed(QStringLiteral("DDH-NEW"));
    ASSERT_EQ(rows.size(), 1u);
    const Row& row = rows[0];
    EXPECT_EQ(row.value("id").toLongLong(), 1);  // the first collar of the table
    EXPECT_EQ(row.value("project").toLongLong(), kProject);
    EXPECT_EQ(row.value("subproject").toLongLong(), kSubProject);
    for (const char* zero : {"Campaign", "Country", "Geologist", "RigID"})
        EXPECT_EQ(row.value(zero).toLongLong(), 0) << zero;
    EXPECT_EQ(row.value("status").toLongLong(), 1);
    EXPECT_EQ(row.value("status_sync").toLongLong(), 4);
    // Depth stays null and not 0. The failing insert in the next test rests on this.
    EXPECT_TRUE(row.value("Depth").isNull());

    // The next one gets the next id.
    page = openPage();
    QTest::keyClicks(page->holeIdField()->lineEdit(), QStringLiteral("DDH-NEXT"));
    tapNamed(QStringLiteral("saveCollarButton"));
    ASSERT_TRUE(waitUntil([&] { return topAlert() != nullptr; }));
    EXPECT_EQ(collarsNamed(QStringLiteral("DDH-NEXT"))[0].value("id").toLongLong(), 2);
}

TEST_F(NewCollar, AFailingInsertSaysSoAndLeavesThePageUsable) {
    struct Case {
        const char* name;
        const char* definition;  // of tb_collar; none: the table is missing
    };
    // In the first case there is no table at all. In the second the table has the needed columns
    // but demands a Depth, which a new collar leaves null, so the table refuses the row.
    const Case cases[] = {
        {"missing table", nullptr},
        {"a constraint the new row breaks",
         "CREATE TABLE tb_collar (id INTEGER PRIMARY KEY, HoleId TEXT, project INTEGER, subproject INTEGER, "
         "Campaign INTEGER, Country INTEGER, Geologist INTEGER, RigID INTEGER, Depth REAL NOT NULL, "
         "status INTEGER, status_sync INTEGER)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // IF EXISTS matters in the second round, where the first has already removed the table.
        DbHome::db()->exec(QStringLiteral("DROP TABLE IF EXISTS tb_collar"));
        if (c.definition) DbHome::db()->exec(QString::fromLatin1(c.definition));
        NewCollarPage* page = openPage();
        // Starts after the page is open, so the message looked for below can only come from the
        // save.
        ConsoleCapture console;
        ExpectedErrors expectedErrors(QStringLiteral("fnNuevoBarreno[error]"));
        QTest::keyClicks(page->holeIdField()->lineEdit(), QStringLiteral("DDH-1"));
        tapNamed(QStringLiteral("saveCollarButton"));
        ASSERT_TRUE(waitUntil([&] { return topAlert() != nullptr; }));
        EXPECT_EQ(topAlert()->alertKind(), AlertKind::Error);
        EXPECT_EQ(alertTitle(), QStringLiteral("Error!!!"));
        EXPECT_EQ(alertText(), QStringLiteral("An error occurred while trying to create the hole."));
        EXPECT_TRUE(console.contains(QStringLiteral("fnNuevoBarreno[error]: ")));
        // A failed save has to take its overlay down as well, or the page would stay covered.
        EXPECT_FALSE(overlayShown());
        pressAlertConfirm();
        EXPECT_EQ(navigator()->top(), page);
        EXPECT_EQ(page->holeIdField()->text(), QStringLiteral("DDH-1"));
        EXPECT_TRUE(page->saveButton()->isEnabled());
        // In the first case there is no table to count.
        if (c.definition) {
            EXPECT_EQ(DbHome::count(QStringLiteral("tb_collar")), 0);
        }
    }
}

}  // namespace
}  // namespace kelmaro::test
