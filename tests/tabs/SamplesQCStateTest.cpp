// The sample quality-control tab's rules without a window: the QC type's flags after a choice and
// after an edit fill, the fields they show, the duplicate check id over both tables, the row
// maps, the list and the values its flows store, on the demo collar DH-001 in a real database.

#include "support/DbHome.h"
#include "support/ExpectedErrors.h"
#include "support/GeologyRows.h"
#include "support/SamplingRows.h"
#include "support/TabCollarHome.h"
#include "tabs/SamplesQCTabState.h"

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

namespace kelmaro::test {
namespace SamplesQCStateCases {

// Exercises SamplesQCTabState directly, with no widget: choices go in through userPicked(), texts
// through setText(), and flags, field visibility, verdicts and stored rows come out. The QC type
// drives two flags, standard and duplicate, and these decide whether the standard or the sample id
// field shows. A choice or an edit fill sets the flags from the type's catalog name; a type the
// catalog lacks leaves them as they were, so the order of picks and fills matters. The fixture's
// open() replaces rows and profile before each new state starts.
const QString kTable = QStringLiteral("tb_sampqc");
const QString kQCType = QStringLiteral("QCType");
const QString kCheckId = QStringLiteral("CheckId");
// The key used by the form and the row map; the stored row is read back under SampleID.
const QString kSampleId = QStringLiteral("SampleId");
const QString kStandardId = QStringLiteral("StandardId");

class SamplesQCState : public TabCollarHome {
protected:
    // Rows and profile must be written before the state is built and started. Each call replaces
    // the previous state, so a reference from an earlier call is dead; calls is not cleared.
    SamplesQCTabState& open(const Rows& rows,
                            const QStringList& profile = {QStringLiteral("QCType"), QStringLiteral("Lab"),
                                                          QStringLiteral("QCComment")}) {
        // The catalogs and the collar once; each open starts a new state on them.
        if (!loaded_) loadCollar(kCollar, SamplingRows::qcCatalogs(), {kTable, QStringLiteral("tb_sample")});
        loaded_ = true;
        GeologyRows::replaceRows(kTable, rows);
        GeologyRows::profile(kCollar, kTable, profile);
        state = std::make_unique<SamplesQCTabState>(CollarContext{kCollar, 0.0, {}, {}},
                                                    [this](bool value) { calls.push_back(value); });
        state->start();
        return *state;
    }
    void fill(const std::vector<std::pair<QString, QString>>& texts) {
        for (const auto& [key, text] : texts) state->setText(key, text);
    }
    // The key has to be one the description knows, since the result of field() is dereferenced at
    // once.
    bool shown(const QString& key) const { return state->isFieldShown(*state->description().field(key)); }
    bool captioned(const QString& key) const { return state->isCaptionShown(*state->description().field(key)); }
    Row stored(qint64 id) { return GeologyRows::storedRow(kTable, id); }
    // Looks over all collars and statuses, so the check id must be unique in the whole table. With
    // none found the expectation fails and an empty row is returned, which keeps the caller from
    // reading past the end.
    Row storedCheck(const QString& checkId) {
        const Rows found = DbHome::db()->query(QStringLiteral("SELECT * FROM tb_sampqc WHERE CheckId = ?"), {checkId});
        EXPECT_EQ(found.size(), 1u) << checkId.toStdString();
        return found.empty() ? Row{} : found.front();
    }

    std::unique_ptr<SamplesQCTabState> state;
    std::vector<bool> calls;
    bool loaded_ = false;
};

// Standard is matched as a whole and by case, so a small s or a trailing space fails. Duplicate is
// matched anywhere in the name as Duplicate or duplicate but not as DUPLICATE, and "Standard
// duplicate" is therefore a duplicate alone.
TEST_F(SamplesQCState, TheQCTypeNameSetsTheFlagsThatShowTheFields) {
    struct Case {
        const char* name;
        bool standard;
        bool duplicate;
    };
    const Case cases[] = {
        {"Standard", true, false},        {"standard", false, false},      {"Standard ", false, false},
        {"Field Duplicate", false, true}, {"duplicate pulp", false, true}, {"DuplicateCoarse", false, true},
        {"DUPLICATE", false, false},      {"Blank", false, false},         {"Standard duplicate", false, true},
    };
    Rows types;
    // Ids run from 1 in the order of the cases, so Standard is 1, Field Duplicate 4 and duplicate
    // pulp 5; the picks below rely on these numbers.
    qint64 id = 1;
    for (const Case& c : cases) {
        types.push_back(Row{{QStringLiteral("Id"), id++},
                            {kQCType, QString::fromUtf8(c.name)},
                            {QStringLiteral("repetitions"), qint64(0)}});
    }
    open({});
    // The catalog changes after the state has started, so the cases hold only if a pick looks up
    // the name at that moment.
    GeologyRows::replaceRows(QStringLiteral("cat_qctype"), types);
    // Before any choice neither field shows, nor its caption.
    EXPECT_FALSE(shown(kSampleId));
    EXPECT_FALSE(shown(kStandardId));
    EXPECT_FALSE(captioned(kSampleId));
    id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SamplesQCTabState::isStandardName(QString::fromUtf8(c.name)), c.standard);
        EXPECT_EQ(SamplesQCTabState::isDuplicateName(QString::fromUtf8(c.name)), c.duplicate);
        // Each choice starts from the other flag set, so that both are seen to change.
        state->userPicked(kQCType, QString::number(c.standard ? 5 : 1));
        // Blank, for example, is id 8: id 1 has just set the standard flag, and this pick must
        // take it away again. For Standard the pick before was id 5, a duplicate.
        state->userPicked(kQCType, QString::number(id++));
        EXPECT_EQ(state->isStandardType(), c.standard);
        EXPECT_EQ(state->isDuplicateType(), c.duplicate);
        EXPECT_EQ(shown(kStandardId), c.standard);
        EXPECT_EQ(shown(kSampleId), c.duplicate);
        EXPECT_EQ(captioned(kSampleId), c.duplicate);
        EXPECT_EQ(captioned(kStandardId), c.standard);
    }
    // A type the catalog lacks leaves the flags; so do choices of a standard or a lab whose id is
    // that of "Standard".
    state->userPicked(kQCType, QStringLiteral("4"));
    // 99 is not in the catalog, so the duplicate flag from id 4 stays. With the lab and standard
    // picks below, these four calls add to two for each of the 9 cases: 2 * 9 + 4 = 22.
    state->userPicked(kQCType, QStringLiteral("99"));
    EXPECT_TRUE(state->isDuplicateType());
    state->userPicked(QStringLiteral("Lab"), QStringLiteral("1"));
    state->userPicked(kStandardId, QStringLiteral("1"));
    EXPECT_TRUE(state->isDuplicateType());
    EXPECT_FALSE(state->isStandardType());
    // Every choice calls the page back.
    EXPECT_EQ(calls.size(), 2 * std::size(cases) + 4);
}

TEST_F(SamplesQCState, TheEditFillSetsTheFlagsFromTheStoredType) {
    // Types 1, 2 and 3 are Standard, Field Duplicate and Blank in the loaded catalog; 77 is not
    // there.
    open({SamplingRows::qc(1, QStringLiteral("C-1"), qint64(1),
                           {{kStandardId, qint64(2)}, {QStringLiteral("Lab"), qint64(3)}}),
          SamplingRows::qc(2, QStringLiteral("C-2"), qint64(2), {{QStringLiteral("SampleID"), QStringLiteral("S-9")}}),
          SamplingRows::qc(3, QStringLiteral("C-3"), qint64(3),
                           {{QStringLiteral("QCComment"), QStringLiteral("Blank")}}),
          SamplingRows::qc(4, QStringLiteral("C-4"), qint64(77))});
    struct Case {
        qint64 id;
        bool standard;
        bool duplicate;
        std::vector<std::pair<const char*, const char*>> texts;
    };
    // The order counts: row 4 has an unknown type and follows row 3, then row 1. It shows both
    // flags off the first time and standard on the second.
    const Case cases[] = {
        {1, true, false, {{"CheckId", "C-1"}, {"QCType", "1"}, {"StandardId", "2"}, {"Lab", "3"}}},
        // A NULL shows as an empty field.
        {2, false, true, {{"CheckId", "C-2"}, {"SampleId", "S-9"}, {"StandardId", ""}}},
        {3, false, false, {{"QCComment", "Blank"}}},
        // A type the catalog lacks: the flags stay as the row before left them.
        {4, false, false, {{"QCType", "77"}}},
        {1, true, false, {}},
        {4, true, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_TRUE(state->editFill(c.id));
        EXPECT_EQ(state->isStandardType(), c.standard);
        EXPECT_EQ(state->isDuplicateType(), c.duplicate);
        for (const auto& [key, text] : c.texts)
            EXPECT_EQ(state->text(QString::fromLatin1(key)), QString::fromUtf8(text)) << key;
    }
}

// A check id is compared with live check ids and live sample ids of the same collar. A match gives
// the duplicate text, then a missing type gives its own; an empty expected text means that nothing
// stops the save.
TEST_F(SamplesQCState, ACheckIdInUseAsALiveCheckOrSampleIdIsRefused) {
    struct Case {
        const char* name;
        Rows qc;
        Rows samples;
        const char* checkId;
        const char* type;
        const char* expected;
    };
    const Row deleted{{QStringLiteral("status"), qint64(0)}};
    const char* kDuplicate = "The SampleId is duplicate";
    const char* kRequired = "Please enter the QCType";
    // Two cases leave the check id empty. With both tables empty it is the type that stops the
    // save; with a sample whose id is empty as well, the two match and the duplicate text wins.
    const Case cases[] = {
        {"live check", {SamplingRows::qc(1, QStringLiteral("100"), qint64(3))}, {}, "100", "3", kDuplicate},
        {"live sample", {}, {SamplingRows::sample(1, 0, 2, QStringLiteral("100"))}, "100", "3", kDuplicate},
        {"deleted sample", {}, {SamplingRows::sample(1, 0, 2, QStringLiteral("100"), deleted)}, "100", "3", ""},
        {"deleted check", {SamplingRows::qc(1, QStringLiteral("100"), qint64(3), deleted)}, {}, "100", "3", ""},
        {"other collar",
         {SamplingRows::qc(1, QStringLiteral("100"), qint64(3), {}, 501)},
         {SamplingRows::sample(1, 0, 2, QStringLiteral("100"), {}, 501)},
         "100",
         "3",
         ""},
        {"nothing empty", {}, {}, "", "", kRequired},
        {"no type", {}, {}, "101", "", kRequired},
        {"empty ids", {}, {SamplingRows::sample(1, 0, 2, QString())}, "", "3", kDuplicate},
        // The duplicate comes first, whatever the type.
        {"duplicate before type", {SamplingRows::qc(1, QStringLiteral("100"), qint64(3))}, {}, "100", "", kDuplicate},
    };
    open({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both tables change between runs on one state, so a check has to read them anew.
        GeologyRows::replaceRows(kTable, c.qc);
        GeologyRows::replaceRows(QStringLiteral("tb_sample"), c.samples);
        fill({{kCheckId, QString::fromUtf8(c.checkId)}, {kQCType, QString::fromUtf8(c.type)}});
        const Verdict v = state->runChecks(state->buildRowMap(MapMode::Save));
        EXPECT_EQ(v.hardText, QString::fromUtf8(c.expected));
        EXPECT_FALSE(v.hasWarnings());
        if (v.hardFailed()) {
            EXPECT_EQ(v.hardTitle, QStringLiteral("Incorrect data"));
        }
    }
}

// One state goes through a save, a failed update and a repeated one, and each part starts from the
// flags and texts left by the one before.
TEST_F(SamplesQCState, SavesKeepingTheTypeAndUpdatesWithoutStatusClearingAll) {
    ExpectedErrors expectedErrors(QStringLiteral("tb_sampqc update[error]: the edited row is no longer there"));
    open({SamplingRows::qc(1, QStringLiteral("C-1"), qint64(3))});
    state->userPicked(kQCType, QStringLiteral("1"));
    ASSERT_TRUE(state->isStandardType());
    state->userPicked(kStandardId, QStringLiteral("2"));
    // A switch to a duplicate hides the standard, which is stored all the same.
    state->userPicked(kQCType, QStringLiteral("2"));
    ASSERT_FALSE(shown(kStandardId));
    fill({{kCheckId, QStringLiteral("C-2")},
          {kSampleId, QStringLiteral("S-100002")},
          {QStringLiteral("Lab"), QStringLiteral("4")},
          {QStringLiteral("QCComment"), QStringLiteral("Pulp")}});
    const Row map = state->buildRowMap(MapMode::Save);
    // The keys come in this order, and status is the one key that a save has and an update lacks.
    EXPECT_EQ(map.keys(),
              (QStringList{"IdCollar", "CheckId", "SampleId", "QCType", "StandardId", "Lab", "QCComment", "status"}));
    EXPECT_EQ(state->buildRowMap(MapMode::Update).keys(),
              (QStringList{"IdCollar", "CheckId", "SampleId", "QCType", "StandardId", "Lab", "QCComment"}));
    QCoro::waitFor(state->insertSamplesQC());
    const Row added = storedCheck(QStringLiteral("C-2"));
    EXPECT_EQ(added.value(kCheckId), QVariant(QStringLiteral("C-2")));
    EXPECT_EQ(added.value(QStringLiteral("SampleID")), QVariant(QStringLiteral("S-100002")));
    EXPECT_EQ(added.value(kQCType), QVariant::fromValue<qint64>(2));
    EXPECT_EQ(added.value(kStandardId), QVariant::fromValue<qint64>(2));
    EXPECT_EQ(added.value(QStringLiteral("status")), QVariant::fromValue<qint64>(1));
    // An insert stores 4 here; the update further down leaves 2.
    EXPECT_EQ(added.value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(4));
    // The type and its flags stay; the five other fields are empty.
    EXPECT_EQ(state->rows().size(), 2);
    EXPECT_EQ(state->text(kQCType), QStringLiteral("2"));
    EXPECT_TRUE(state->isDuplicateType());
    for (const QString& key : {kCheckId, kSampleId, kStandardId, QStringLiteral("Lab"), QStringLiteral("QCComment")}) {
        EXPECT_EQ(state->text(key), QString()) << key.toStdString();
    }

    // A row that is no longer live is not written.
    DbHome::db()->exec(QStringLiteral("UPDATE tb_sampqc SET status = 7 WHERE Id = 1"));
    // The row is selected before the edit starts, and its status of 7 is neither the live 1 nor
    // the deleted 0. The fill still works, as the flag next shows: Blank turns off the duplicate
    // left by the save.
    state->_getSelectedRowInfo(1);
    state->chooseEdit();
    EXPECT_FALSE(state->isDuplicateType());
    state->setText(kCheckId, QStringLiteral("C-2"));
    // Finds no live row, logs the expected error and leaves the stored check id alone.
    QCoro::waitFor(state->actualizarSamplesQC());
    EXPECT_EQ(stored(1).value(kCheckId), QVariant(QStringLiteral("C-1")));
    DbHome::db()->exec(QStringLiteral("UPDATE tb_sampqc SET status = 1 WHERE Id = 1"));
    // The failed update has kept edit mode and texts, so the same call now writes C-2 with nothing
    // filled in again.
    QCoro::waitFor(state->actualizarSamplesQC());
    // Another row's check id is taken without a message.
    EXPECT_EQ(stored(1).value(kCheckId), QVariant(QStringLiteral("C-2")));
    EXPECT_EQ(stored(1).value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(2));
    // Success ends the edit and, unlike a save, clears the type as well.
    EXPECT_FALSE(state->editMode());
    for (const QString& key :
         {kQCType, kCheckId, kSampleId, kStandardId, QStringLiteral("Lab"), QStringLiteral("QCComment")}) {
        EXPECT_EQ(state->text(key), QString()) << key.toStdString();
    }
    // The flags outlive the update (the Blank row set them off).
    EXPECT_FALSE(state->isDuplicateType());
    EXPECT_FALSE(state->isStandardType());
}

// Row 4 has status 0 and is not listed, so 3 of the 4 rows remain.
TEST_F(SamplesQCState, ListsSixColumnsWithCatalogNames) {
    open({SamplingRows::qc(1, QStringLiteral("C-1"), qint64(1),
                           {{kStandardId, qint64(3)},
                            {QStringLiteral("Lab"), qint64(2)},
                            {QStringLiteral("QCComment"), QStringLiteral("CRM")}}),
          SamplingRows::qc(2, QStringLiteral("C-2"), qint64(2), {{QStringLiteral("SampleID"), QStringLiteral("S-7")}}),
          SamplingRows::qc(3, QStringLiteral("C-3"), qint64(99), {{QStringLiteral("Lab"), qint64(99)}}),
          SamplingRows::qc(4, QStringLiteral("C-4"), qint64(3), {{QStringLiteral("status"), qint64(0)}})});
    EXPECT_EQ(state->columnHeaders(), (QStringList{"CheckId", "SampleId", "QCType", "StandardId", "Lab", "Comments"}));
    ASSERT_EQ(state->rows().size(), 3);
    // Keyed by check id, because the order of the rows is not part of the test.
    std::map<QString, QStringList> byCheck;
    for (const DataRow& row : state->rows()) {
        QStringList cells;
        for (const DataCell& cell : row.cells) {
            cells << cell.text;
            EXPECT_FALSE(cell.color.isValid());
        }
        byCheck[cells.front()] = cells;
    }
    EXPECT_EQ(byCheck[QStringLiteral("C-1")],
              (QStringList{"C-1", "", "Standard", "CRM-AU-21", "Andes Analytical", "CRM"}));
    // An empty lab is listed as 0, an empty standard as nothing.
    EXPECT_EQ(byCheck[QStringLiteral("C-2")], (QStringList{"C-2", "S-7", "Field Duplicate", "", "0", ""}));
    // Ids the catalogs lack look the same as empty ones: nothing for type 99, 0 for lab 99.
    EXPECT_EQ(byCheck[QStringLiteral("C-3")], (QStringList{"C-3", "", "", "", "0", ""}));
    EXPECT_EQ(state->description().minimumTableWidth, 0);
}

// The entry qctype is found because the type is compared in upper case, while lab and qccomment
// must match by case. The check id shows under each profile tried, even the empty one.
TEST_F(SamplesQCState, TheProfileShowsTheTypeThroughItsUpperCaseForm) {
    struct Case {
        QStringList profile;
        bool type;
        bool lab;
        bool comment;
    };
    const Case cases[] = {
        {{"QCType", "Lab", "QCComment"}, true, true, true},
        {{"qctype", "lab", "qccomment"}, true, false, false},
        {{"QCTYPE"}, true, false, false},
        {{"Lab"}, false, true, false},
        {{}, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile.join(',').toStdString());
        open({}, c.profile);
        EXPECT_EQ(shown(kQCType), c.type);
        EXPECT_EQ(shown(QStringLiteral("Lab")), c.lab);
        EXPECT_EQ(shown(QStringLiteral("QCComment")), c.comment);
        EXPECT_TRUE(shown(kCheckId));
    }
    // Without the type field every save is refused for want of a type.
    fill({{kCheckId, QStringLiteral("C-9")}});
    // The last state has an empty profile, so its form offers no type to choose.
    EXPECT_EQ(state->runChecks(state->buildRowMap(MapMode::Save)).hardText, QStringLiteral("Please enter the QCType"));
}

}  // namespace
}  // namespace kelmaro::test
