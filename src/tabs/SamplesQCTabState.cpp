/*
 * Describes the quality-control sample form and makes two of its fields depend on the chosen QC
 * type. Choosing a type, or loading a row for editing, leads to a catalog look-up that turns the
 * type's name into two flags and then signals a change. The visibility methods read those flags
 * for the sample id and the standard id, and leave other fields to the base class. The tab has no
 * interval, so its own checks run at the first stage alone and cover the check id and the QC type.
 */
#include "tabs/SamplesQCTabState.h"

#include "tabs/IntervalRules.h"

namespace kelmaro {

namespace {

// These keys tie the field list, the row map, the visibility rules and the checks together. QCType
// is also the column name read from the sample's row and from the catalog's row, so changing it
// affects the look-up too.
const QString kQCType = QStringLiteral("QCType");
const QString kCheckId = QStringLiteral("CheckId");
const QString kSampleId = QStringLiteral("SampleId");
const QString kStandardId = QStringLiteral("StandardId");
const QString kSearch = QStringLiteral("Search Option");

}  // namespace

TabDescription SamplesQCTabState::describe() {
    TabDescription d;
    d.title = QStringLiteral("Samples QC Tab");
    d.objectName = QStringLiteral("samplesQCTab");
    d.savedText = QStringLiteral("Samples data has been saved Successfully");
    d.updatedText = QStringLiteral("Samples data has been updated successfully");
    d.editEntryText = QStringLiteral("Edit Record");
    d.updateCheck = UpdateCheck::NumericGuard;  // no interval: the update checks nothing
    // The six columns share the view's width.
    d.minimumTableWidth = 0;
    d.pickLists = {
        PickListSpec::catalogList(QStringLiteral("_itemsLab"), QStringLiteral("cat_lab")),
        PickListSpec::catalogList(QStringLiteral("_itemsQCType"), QStringLiteral("cat_qctype")),
        PickListSpec::of(QStringLiteral("_itemsStandardId"), PickListSpec::Source::Standards),
    };

    d.fields = {
        // The profile names the column "QCType"; its upper-case form is what the field looks for.
        FieldSpec::pickList(kQCType, QStringLiteral("QCTYPE"), QStringLiteral("_itemsQCType"))
            .withSearchHint(kSearch)
            .filledOnEdit()
            .profileDriven(ProfileRule::Field, QStringLiteral("QCTYPE"))
            .leavesEmptyCaption()
            .clearedAfterUpdate(),
        FieldSpec::input(kCheckId, QStringLiteral("CHECK ID"), FieldKind::Decimal)
            .withHint(QStringLiteral("CHECKID"))
            .filledOnEdit()
            .clearedAfterBoth(),
        FieldSpec::input(kSampleId, QStringLiteral("SAMPLE ID"), FieldKind::Decimal)
            .withHint(QStringLiteral("SAMPLEID"))
            .filledOnEdit()
            .clearedAfterBoth(),
        FieldSpec::pickList(kStandardId, QStringLiteral("Standard ID"), QStringLiteral("_itemsStandardId"))
            .withSearchHint(kSearch)
            .filledOnEdit()
            .clearedAfterBoth(),
        FieldSpec::pickList(QStringLiteral("Lab"), QStringLiteral("Lab"), QStringLiteral("_itemsLab"))
            .withSearchHint(kSearch)
            .filledOnEdit()
            .profileDriven()
            .leavesEmptyCaption()
            .clearedAfterBoth(),
        FieldSpec::input(QStringLiteral("QCComment"), QString(), FieldKind::MultiLine)
            .withHint(QStringLiteral("Comments"))
            .withIcon(FieldIcon::Comment)
            .filledOnEdit()
            .profileDriven()
            .callingTabChanged()
            .clearedAfterBoth(),
    };
    d.rowMap = {
        MapEntry::collar(),
        MapEntry::text(kCheckId),
        MapEntry::text(kSampleId),
        MapEntry::text(kQCType),
        MapEntry::text(kStandardId),
        MapEntry::text(QStringLiteral("Lab")),
        MapEntry::text(QStringLiteral("QCComment")),
        // The update leaves the status as it is; the insert and the update set status_sync.
        MapEntry::fixed(QStringLiteral("status"), QVariant::fromValue<qint64>(1)).saveOnly(),
    };
    // The second argument is the key in the list's record, which is not always the form's key: the
    // standard is shown from StandardName, while the form stores StandardId.
    d.columns = {
        ColumnSpec::text(QStringLiteral("CheckId"), kCheckId),
        ColumnSpec::text(QStringLiteral("SampleId"), QStringLiteral("SampleID")),
        ColumnSpec::text(QStringLiteral("QCType"), kQCType),
        ColumnSpec::text(QStringLiteral("StandardId"), QStringLiteral("StandardName")),
        ColumnSpec::text(QStringLiteral("Lab"), QStringLiteral("Lab")),
        ColumnSpec::text(QStringLiteral("Comments"), QStringLiteral("QCComment")),
    };
    return d;
}

bool SamplesQCTabState::isStandardName(const QString& name) {
    return name == QStringLiteral("Standard");
}

bool SamplesQCTabState::isDuplicateName(const QString& name) {
    // The word may stand anywhere, so "Field Duplicate" and "Lab duplicate" both count; the two
    // spellings are compared exactly as written.
    return name.contains(QStringLiteral("Duplicate")) || name.contains(QStringLiteral("duplicate"));
}

// While neither flag is set, as in a new form before a type is chosen, both dependent fields stay
// hidden.
bool SamplesQCTabState::isFieldShown(const FieldSpec& field) const {
    if (field.key == kSampleId) return isDuplicateType_;
    if (field.key == kStandardId) return isStandardType_;
    return TabState::isFieldShown(field);
}

// This must follow the same flags as isFieldShown, or a caption would stand without its field or a
// field without its caption.
bool SamplesQCTabState::isCaptionShown(const FieldSpec& field) const {
    if (field.key == kSampleId) return isDuplicateType_;
    if (field.key == kStandardId) return isStandardType_;
    return TabState::isCaptionShown(field);
}

void SamplesQCTabState::ownChecks(CheckStage stage, CheckRun& run) {
    // No interval: the checks stand alone.
    if (stage != CheckStage::First) return;
    const QString checkId = run.text(kCheckId);
    const SamplesQCModel model;
    // Both tables are asked, one after the other.
    const bool usedAsCheck = model.existeSampleQC(checkId, collarId());
    // The answer is kept in a variable of its own, so this query runs even when the first one has
    // already found the id; inside the condition below, || would skip it.
    const bool usedAsSample = model.existeSample(checkId, collarId());
    run.hard(usedAsCheck || usedAsSample, QStringLiteral("The SampleId is duplicate"))
        .hard(run.text(kQCType).isEmpty() || checkId.isEmpty(), QStringLiteral("Please enter the QCType"));
}

void SamplesQCTabState::afterPick(const QString& key) {
    if (key == kQCType) lookUpType(text(kQCType));
}

void SamplesQCTabState::afterEditFill(const Row& row) {
    // The type comes from the loaded row. Without this look-up the form would keep showing the
    // fields that suited the previously chosen type.
    lookUpType(row.column(kQCType, 4));
}

void SamplesQCTabState::lookUpType(const QVariant& typeId) {
    // A row without a type causes no query and leaves both flags as they were.
    if (typeId.isNull()) return;
    Row type;
    try {
        // The flags are assigned only after this read has succeeded, so an exception cannot leave
        // one of them new and the other old.
        type = db().fnObtenerRegistro(QStringLiteral("Id"), QStringLiteral("cat_qctype"), typeId);
    } catch (const std::exception&) {
        // No such type: the form shows what it showed.
        return;
    }
    // The same key means two things: in the sample's row it holds the type's id, in the catalog's
    // row the type's name.
    const QString name = IntervalRules::storedText(type.column(kQCType, 1));
    // Both flags are set on each successful look-up, so going from a duplicate type to "Standard"
    // clears the first flag as it sets the second. They cannot both be true, because the exact
    // name "Standard" does not contain the other word.
    isStandardType_ = isStandardName(name);
    isDuplicateType_ = isDuplicateName(name);
    // The signal comes after both assignments, so a slot that asks which fields are shown finds
    // the new pair.
    emit changed();
}

}  // namespace kelmaro
