/*
 * Describes the downhole survey form to the shared tab frame and adds the tests that ADD ROW
 * makes. What is typed is held under the field's key, converted through the row map and shown
 * again through the list columns. Limits on depth, dip and azimuth act during typing, whereas the
 * two types and the date are tested in ownChecks() before the row is stored.
 */
#include "tabs/DownholeSurveysTabState.h"

namespace kelmaro {

namespace {

// describe() and ownChecks() share these keys. A check that read a differently spelled key would
// not see what the user entered in the field.
const QString kDate = QStringLiteral("Surv_Date");
const QString kSurvType = QStringLiteral("Survtype");
const QString kAzimuthType = QStringLiteral("Azimuthtype");

}  // namespace

TabDescription DownholeSurveysTabState::describe() {
    TabDescription d;
    d.title = QStringLiteral("Downhole Surveys Tab");
    d.objectName = QStringLiteral("downholeSurveysTab");
    d.savedText = QStringLiteral("Downhole Survey data has been saved successfully");
    d.updatedText = QStringLiteral("Downhole Survey data has been updated successfully");
    d.updateCheck = UpdateCheck::NumericGuard;  // no interval: the update checks nothing
    d.minimumTableWidth = 600;
    // The fields refer to these lists by their first name, which must match letter for letter.
    d.pickLists = {
        PickListSpec::catalogList(QStringLiteral("_itemsSurvType"), QStringLiteral("cat_surveytype")),
        PickListSpec::catalogList(QStringLiteral("_itemsAzimuthType"), QStringLiteral("cat_azimuthtype")),
    };

    // Every field but the date follows the profile; a hidden one leaves an empty caption line.
    d.fields = {
        FieldSpec::input(QStringLiteral("Depth"), QStringLiteral("Depth"), FieldKind::Decimal)
            .filledOnEdit()
            .profileDriven()
            .leavesEmptyCaption()
            .clearedLiveAboveDepth(QStringLiteral("The End Depth cannot be grater than the total collar depth"))
            .clearedAfterSave(),
        FieldSpec::pickList(kSurvType, QStringLiteral("Survey Type"), QStringLiteral("_itemsSurvType"))
            .filledOnEdit()
            .profileDriven()
            .leavesEmptyCaption()
            .clearedAfterSave(),
        FieldSpec::input(QStringLiteral("Dip"), QStringLiteral("Dip"))
            .filledOnEdit()
            .profileDriven()
            .leavesEmptyCaption()
            .clearedLiveAbove(90, QStringLiteral("Dip out of range (0 to 90)."))
            .clearedAfterSave(),
        FieldSpec::input(QStringLiteral("Azimuth"), QStringLiteral("Azimuth"), FieldKind::Decimal)
            .filledOnEdit()
            .profileDriven()
            .leavesEmptyCaption()
            .clearedLiveAbove(360, QStringLiteral("Azimuth out of range (0 to 360)."))
            .clearedAfterSave(),
        FieldSpec::pickList(kAzimuthType, QStringLiteral("Azimuth Type"), QStringLiteral("_itemsAzimuthType"))
            .filledOnEdit()
            .profileDriven()
            .leavesEmptyCaption()
            .clearedAfterSave(),
        FieldSpec::date(kDate, QStringLiteral("Survey Date"))
            .filledOnEdit()
            .callingTabChanged()
            .emptiedByUnreadableFill()
            .clearedAfterSave(),
        FieldSpec::input(QStringLiteral("Survey_Comment"), QStringLiteral("Comments"), FieldKind::MultiLine)
            .filledOnEdit()
            .profileDriven()
            .leavesEmptyCaption()
            .callingTabChanged()
            .clearedAfterSave(),
    };
    // Both operations use the same conversion, without an empty-as-zero form: an azimuth left
    // empty is stored as NULL and stays distinct from a measured azimuth of 0.
    const auto number = [](const QString& key) {
        return MapEntry::converted(key, MapEntry::Conv::Double, MapEntry::Conv::Double);
    };
    // An id left empty likewise gives NULL and not id 0, in ADD ROW's map as in the update's.
    const auto id = [](const QString& key) {
        return MapEntry::converted(key, MapEntry::Conv::Integer, MapEntry::Conv::Integer);
    };
    // The survey date is converted to a date-time for both operations, while the comment goes in
    // as its text. status_sync belongs to ADD ROW alone; status is written by the update too.
    d.rowMap = {
        MapEntry::collar(),
        number(QStringLiteral("Depth")),
        id(kSurvType),
        number(QStringLiteral("Dip")),
        number(QStringLiteral("Azimuth")),
        id(kAzimuthType),
        MapEntry::converted(kDate, MapEntry::Conv::DateTime, MapEntry::Conv::DateTime),
        MapEntry::text(QStringLiteral("Survey_Comment")),
        MapEntry::fixed(QStringLiteral("status"), QVariant::fromValue<qint64>(1)),
        MapEntry::fixed(QStringLiteral("status_sync"), QVariant::fromValue<qint64>(4)).saveOnly(),
    };
    // The type columns read SurvTypeName and AzimuthTypeName, with a capital T, while the stored
    // ids use Survtype and Azimuthtype. Mixing the two spellings would look up a key of another
    // meaning or none at all.
    d.columns = {
        ColumnSpec::fixed3(QStringLiteral("Depth"), QStringLiteral("Depth")),
        ColumnSpec::text(QStringLiteral("Survey Type"), QStringLiteral("SurvTypeName")),
        ColumnSpec::fixed3(QStringLiteral("Dip"), QStringLiteral("Dip")),
        ColumnSpec::fixed3(QStringLiteral("Azimuth"), QStringLiteral("Azimuth")),
        ColumnSpec::text(QStringLiteral("Azimuth Type"), QStringLiteral("AzimuthTypeName")),
        ColumnSpec::text(QStringLiteral("Survey Date"), kDate),
        ColumnSpec::text(QStringLiteral("Comments"), QStringLiteral("Survey_Comment")),
    };
    return d;
}

// Returns nothing: a refusal is recorded in the run that the frame passes in. The types are tested
// as held text, before any conversion, and the date comes last. Calls for a stage other than First
// add nothing, which keeps the same message from being raised again at a later stage.
void DownholeSurveysTabState::ownChecks(CheckStage stage, CheckRun& run) {
    // No interval: the checks stand alone.
    if (stage != CheckStage::First) return;
    // A type's holder that reads as no catalog id is stored as NULL: no type was chosen.
    run.hard(run.text(kSurvType).isEmpty(), QStringLiteral("Please enter the Survey Type OR Select No Data"))
        .hard(run.text(kAzimuthType).isEmpty(), QStringLiteral("Please enter the Azimuth Type OR Select No Data"))
        .dateChecks(kDate);
}

}  // namespace kelmaro
