// The sample quality-control tab through its real widgets, on the demo collar DH-001 (a standard,
// a field duplicate and a blank; samples S-100001 to S-100004) in a real local database.

#include "support/ExpectedErrors.h"
#include "support/GeologyRows.h"
#include "support/SamplingRows.h"
#include "support/StandInSchema.h"
#include "support/TabHost.h"
#include "support/Tasks.h"
#include "tabs/TabForm.h"
#include "tabs/TabViews.h"
#include "widgets/ChoiceDialog.h"
#include "widgets/DataTable.h"
#include "widgets/SearchableSelect.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace kelmaro::test {
namespace SamplesQCTabCases {

// Runs the sample quality-control tab through its widgets, from choosing a QC type to reading back
// the alert and the tb_sampqc row. The QC type decides which of two fields shows: the sample id
// for a duplicate, the standard for a standard. That choice outlives a save and even an update
// that clears the type, so the visible fields are checked again after both. Rows are found by
// check id through rowOf() and storedCheck(), not by position.
const QString kTable = QStringLiteral("tb_sampqc");

class SamplesQCTabTest : public TabHost {
protected:
    // The collar is loaded and its profile written before the tab is built, as the tab is shown at
    // once.
    SamplesQCTab* open(qint64 collar = kCollar, const QStringList& profile = {"QCType", "Lab", "QCComment"}) {
        loadCollar(collar, SamplingRows::qcCatalogs(), {kTable, QStringLiteral("tb_sample")});
        GeologyRows::profile(collar, kTable, profile);
        return show(
            new SamplesQCTab(CollarContext{collar, 0.0, {}, {}}, [this](bool value) { calls.push_back(value); }));
    }
    // Searches the first column, so no test depends on the order of the list. Gives -1 when
    // nothing matches, which must not be passed on to cell().
    int rowOf(const QString& checkId) const {
        for (int r = 0; r < table()->model()->rowCount(); ++r) {
            if (cell(r, 0) == checkId) return r;
        }
        return -1;
    }
    // Ignores status, so a deleted row can be read back too; exactly one row may carry the check
    // id, or the expectation fails.
    Row storedCheck(const QString& checkId) const {
        const Rows found = DbHome::db()->query(QStringLiteral("SELECT * FROM tb_sampqc WHERE CheckId = ?"), {checkId});
        EXPECT_EQ(found.size(), 1u) << checkId.toStdString();
        return found.empty() ? Row{} : found.front();
    }
    // Which of the two type-driven fields show: SAMPLE ID, Standard ID.
    std::pair<bool, bool> typeFields() const {
        // isVisible() needs the parents on screen as well, so this works on the shown tab alone.
        return {lineEdit(QStringLiteral("sampleIdEdit"))->isVisible(),
                select(QStringLiteral("standardIdSelect"))->isVisible()};
    }

    std::vector<bool> calls;
};

TEST_F(SamplesQCTabTest, TheQCTypeShowsTheSampleOrTheStandardField) {
    open();
    TabForm* form = view_->form();
    EXPECT_EQ(typeFields(), std::make_pair(false, false));
    EXPECT_FALSE(form->caption(QStringLiteral("SampleId"))->isVisible());
    EXPECT_EQ(form->caption(QStringLiteral("QCType"))->text(), QStringLiteral("QCTYPE"));
    EXPECT_EQ(lineEdit(QStringLiteral("checkIdEdit"))->placeholderText(), QStringLiteral("CHECKID"));
    EXPECT_EQ(lineEdit(QStringLiteral("sampleIdEdit"))->placeholderText(), QStringLiteral("SAMPLEID"));
    struct Case {
        const char* type;
        bool sample;
        bool standard;
    };
    // Each type follows one with other fields, so every choice has to change something. Standard
    // comes again last, which shows that its field can return and leaves it open for the dialog
    // below.
    const Case cases[] = {{"Standard", false, true},
                          {"Field Duplicate", true, false},
                          {"Blank", false, false},
                          {"Pulp duplicate", true, false},
                          {"Standard", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ASSERT_TRUE(choose(QStringLiteral("qCTypeSelect"), QString::fromUtf8(c.type)));
        EXPECT_EQ(typeFields(), std::make_pair(c.sample, c.standard));
        EXPECT_EQ(form->caption(QStringLiteral("SampleId"))->isVisible(), c.sample);
    }
    // The choice dialog is titled after the field and searched with its own hint.
    tap(select(QStringLiteral("standardIdSelect")));
    // Waits until the dialog is on top of the navigator; the cast below then cannot give null.
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<ChoiceDialog*>(navigator()->top()) != nullptr; }));
    auto* dialog = qobject_cast<ChoiceDialog*>(navigator()->top());
    EXPECT_EQ(dialog->searchEdit()->placeholderText(), QStringLiteral("Search Option"));
    QStringList standards;
    for (const PickListItem& item : dialog->shownItems()) standards << item.label;
    // The collar's company has three standards, one name twice: offered once.
    EXPECT_EQ(standards.size(), 3);
    EXPECT_TRUE(standards.contains(QStringLiteral("CRM-CU-501")));
    EXPECT_FALSE(standards.contains(QStringLiteral("CRM-CU-900")));
    dialog->close();
    // Lets the closing run its course before the fixture is taken down.
    QCoreApplication::processEvents();
}

// One script: the list goes from 3 rows to 4 and back, and the update in between reuses a check
// id.
TEST_F(SamplesQCTabTest, AddsAControlEditsItAndDeletesIt) {
    open();
    ASSERT_EQ(table()->model()->rowCount(), 3);
    EXPECT_EQ(table()->model()->columns().size(), 6);
    const int standard = rowOf(QStringLiteral("S-100005"));
    // Stops here if the row is missing, because cell() would get -1.
    ASSERT_GE(standard, 0);
    EXPECT_EQ(cell(standard, 2), QStringLiteral("Standard"));
    EXPECT_EQ(cell(standard, 3), QStringLiteral("CRM-CU-501"));
    EXPECT_EQ(cell(rowOf(QStringLiteral("S-100006")), 1), QStringLiteral("S-100002"));

    ASSERT_TRUE(choose(QStringLiteral("qCTypeSelect"), QStringLiteral("Field Duplicate")));
    type(QStringLiteral("checkIdEdit"), QStringLiteral("C-10"));
    type(QStringLiteral("sampleIdEdit"), QStringLiteral("S-100003"));
    ASSERT_TRUE(choose(QStringLiteral("labSelect"), QStringLiteral("Northern Geochemistry")));
    // The choices above have called back too; the count below is to cover the comment alone.
    calls.clear();
    typeText(QStringLiteral("qCCommentEdit"), QStringLiteral("dup"));
    // Each typed letter of dup calls the page back once: 3 letters, 3 calls.
    EXPECT_EQ(calls.size(), 3u);
    press(QStringLiteral("addRowButton"));
    expectAlert(QStringLiteral("Success!"), QStringLiteral("Samples data has been saved Successfully"));
    Row row = storedCheck(QStringLiteral("C-10"));
    EXPECT_EQ(row.value(QStringLiteral("SampleID")), QVariant(QStringLiteral("S-100003")));
    // Field Duplicate and the lab are stored by catalog id, 2 and 3.
    EXPECT_EQ(row.value(QStringLiteral("QCType")), QVariant::fromValue<qint64>(2));
    EXPECT_EQ(row.value(QStringLiteral("Lab")), QVariant::fromValue<qint64>(3));
    EXPECT_EQ(row.value(QStringLiteral("QCComment")), QVariant(QStringLiteral("dup")));
    EXPECT_EQ(row.value(QStringLiteral("status")), QVariant::fromValue<qint64>(1));
    EXPECT_EQ(row.value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(4));
    EXPECT_EQ(table()->model()->rowCount(), 4);
    // The type stays with its field, empty.
    EXPECT_EQ(select(QStringLiteral("qCTypeSelect"))->shownLabel(), QStringLiteral("Field Duplicate"));
    EXPECT_EQ(typeFields(), std::make_pair(true, false));
    EXPECT_EQ(lineEdit(QStringLiteral("sampleIdEdit"))->text(), QString());
    EXPECT_EQ(lineEdit(QStringLiteral("checkIdEdit"))->text(), QString());
    EXPECT_EQ(select(QStringLiteral("labSelect"))->shownLabel(), QString());

    // "Edit Record" on the standard shows its standard.
    tapRow(rowOf(QStringLiteral("S-100005")));
    ASSERT_TRUE(waitUntil([&] { return view_->rowActions() != nullptr; }));
    // Searched within the row actions and asserted, as findChild() gives null when there is no
    // such button.
    auto* edit = view_->rowActions()->findChild<QPushButton*>(QStringLiteral("editRecordButton"));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), QStringLiteral("Edit Record"));
    press(QStringLiteral("editRecordButton"));
    // The edit has taken over once the row actions are gone and the navigator is back at depth 2.
    ASSERT_TRUE(waitUntil([&] { return view_->rowActions() == nullptr && navigator()->depth() == 2; }));
    ASSERT_TRUE(editing());
    // The save left the sample field showing; the stored type of this row swaps it for the
    // standard.
    EXPECT_EQ(typeFields(), std::make_pair(false, true));
    EXPECT_EQ(select(QStringLiteral("standardIdSelect"))->shownLabel(), QStringLiteral("CRM-CU-501"));
    EXPECT_EQ(lineEdit(QStringLiteral("checkIdEdit"))->text(), QStringLiteral("S-100005"));
    // A check id already in use is taken by the update without a word.
    type(QStringLiteral("checkIdEdit"), QStringLiteral("S-100006"));
    press(QStringLiteral("updateButton"));
    expectAlert(QStringLiteral("Success!"), QStringLiteral("Samples data has been updated successfully"));
    EXPECT_FALSE(editing());
    // Read by row id, because S-100006 now belongs to two rows and storedCheck() expects one.
    row = GeologyRows::storedRow(kTable, 1001);
    EXPECT_EQ(row.value(QStringLiteral("CheckId")), QVariant(QStringLiteral("S-100006")));
    // The standard was not touched in the edit and must come back unchanged.
    EXPECT_EQ(row.value(QStringLiteral("StandardId")), QVariant::fromValue<qint64>(1));
    EXPECT_EQ(row.value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(2));
    // Every field is cleared, the type too; its field stays.
    EXPECT_EQ(select(QStringLiteral("qCTypeSelect"))->shownLabel(), QString());
    EXPECT_EQ(select(QStringLiteral("standardIdSelect"))->shownLabel(), QString());
    EXPECT_EQ(typeFields(), std::make_pair(false, true));

    deleteRow(rowOf(QStringLiteral("C-10")));
    // The row stays in the database with status 0 and leaves the list, 4 rows becoming 3.
    EXPECT_EQ(storedCheck(QStringLiteral("C-10")).value(QStringLiteral("status")), QVariant::fromValue<qint64>(0));
    EXPECT_EQ(table()->model()->rowCount(), 3);
}

TEST_F(SamplesQCTabTest, RefusesADuplicateCheckIdAndAMissingType) {
    open();
    const Rows before = rows(kTable);
    struct Case {
        const char* checkId;
        const char* type;  // "": none chosen
        const char* text;
    };
    // The case with no type has to come first, as a chosen type stays in the form. An empty check
    // id is refused with the same text as a missing type.
    const Case cases[] = {
        {"C-11", "", "Please enter the QCType"},
        {"", "Blank", "Please enter the QCType"},
        {"S-100006", "Blank", "The SampleId is duplicate"},  // a live QC check id
        {"S-100002", "Blank", "The SampleId is duplicate"},  // a live sample id
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.checkId);
        // Tests the first character: an empty string means that no type is picked.
        if (*c.type) {
            ASSERT_TRUE(choose(QStringLiteral("qCTypeSelect"), QString::fromUtf8(c.type)));
        }
        type(QStringLiteral("checkIdEdit"), QString::fromUtf8(c.checkId));
        press(QStringLiteral("addRowButton"));
        expectAlert(QStringLiteral("Incorrect data"), QString::fromUtf8(c.text));
        EXPECT_FALSE(overlayShown());
        // A refusal keeps the typed text, so the entry can be corrected.
        EXPECT_EQ(lineEdit(QStringLiteral("checkIdEdit"))->text(), QString::fromUtf8(c.checkId));
    }
    EXPECT_EQ(rows(kTable), before);
}

// open() is not used, since the row L-1 must be stored between loading the collar and showing the
// tab.
TEST_F(SamplesQCTabTest, OnALockedCollarNothingIsStored) {
    ExpectedErrors expectedErrors(QStringLiteral("[error]: the collar is locked"));
    loadCollar(kLockedCollar, SamplingRows::qcCatalogs(), {kTable, QStringLiteral("tb_sample")});
    GeologyRows::profile(kLockedCollar, kTable, {QStringLiteral("QCType")});
    StandInSchema::insert(kTable, SamplingRows::qc(1201, QStringLiteral("L-1"), qint64(3), {}, kLockedCollar));
    show(new SamplesQCTab(CollarContext{kLockedCollar, 0.0, {}, {}}, [](bool) {}));
    const Rows before = rows(kTable);
    ASSERT_EQ(table()->model()->rowCount(), 1);
    EXPECT_FALSE(view_->addRowButton()->isEnabled());
    EXPECT_FALSE(tryPress(QStringLiteral("addRowButton")));
    tapRow(0);
    EXPECT_EQ(view_->rowActions(), nullptr);
    ASSERT_TRUE(choose(QStringLiteral("qCTypeSelect"), QStringLiteral("Blank")));
    // A type and an unused check id would pass the checks, so the refusal comes from the lock.
    type(QStringLiteral("checkIdEdit"), QStringLiteral("L-2"));
    // Calls the save past the disabled button.
    runDetached(view_->state()->save(), QStringLiteral("test"));
    EXPECT_EQ(alertText(), QStringLiteral("The record could not be saved."));
    // Compares all rows, so a changed value would show as well as a new row.
    EXPECT_EQ(rows(kTable), before);
}

}  // namespace
}  // namespace kelmaro::test
