/*
 * Describes a tab that records one structure, with its type, angle and comment, per depth
 * interval, and adds the checks particular to it. describe supplies the fields, the row map and
 * the columns as data, tied together by shared keys. ownChecks is called once per stage and acts
 * at two of them: the limits and required values after the order check, the angle's upper bound at
 * the end.
 */
#include "tabs/StructureTabState.h"

#include "support/NumberText.h"

namespace kelmaro {

namespace {

const QString kType = QStringLiteral("Structure_Type1");
const QString kAngle = QStringLiteral("Struc_Angle");
const QString kComment = QStringLiteral("Structure_Comment");

}  // namespace

TabDescription StructureTabState::describe() {
    TabDescription d;
    d.title = QStringLiteral("Structure Tab");
    d.objectName = QStringLiteral("structureTab");
    d.savedText = QStringLiteral("Structure data has been saved successfully");
    d.updatedText = QStringLiteral("Structure data has been updated successfully");
    d.confirmation = Confirmation::RecordAnyway;
    d.updateCheck = UpdateCheck::NumericGuard;
    d.minimumTableWidth = 900;
    d.pickLists = {PickListSpec::catalogList(QStringLiteral("_itemsStructureType"), QStringLiteral("cat_structype"))};

    IntervalSpec interval;
    interval.flags = IntervalSpec::Flags::FromAndTo;
    interval.rule = CellRule::A;
    interval.resetGeolFromBeforeReload = true;
    interval.prefill = IntervalSpec::Prefill::AfterLastRow;
    // Turning the depth setting on as well would test the same limit twice, since ownChecks
    // already refuses an interval beyond the collar's depth.
    interval.depth = IntervalSpec::Depth::None;  // the tab's own hard limits instead
    d.interval = interval;

    d.fields = {
        FieldSpec::geolFrom(),
        FieldSpec::geolTo().clearedAfterBoth(),
        FieldSpec::pickList(kType, kType, QStringLiteral("_itemsStructureType"))
            .filledOnEdit()
            .profileDriven()
            .clearedAfterBoth(),
        FieldSpec::input(kAngle, kAngle)
            .filledOnEdit()
            .profileDriven(ProfileRule::InputOnly)
            .withIcon(FieldIcon::List)
            .clearedAfterBoth(),
        FieldSpec::input(kComment, kComment, FieldKind::MultiLine)
            .filledOnEdit()
            .profileDriven(ProfileRule::InputOnly)
            .withIcon(FieldIcon::Comment)
            .callingTabChanged()
            .clearedAfterBoth(),
    };
    d.rowMap = {
        MapEntry::collar(),
        MapEntry::text(QStringLiteral("GeolFrom")),
        MapEntry::fixed(QStringLiteral("Chk"), QVariant::fromValue<qint64>(0)),
        MapEntry::text(QStringLiteral("GeolTo")),
        MapEntry::converted(kType, MapEntry::Conv::Integer, MapEntry::Conv::Integer),
        MapEntry::text(kAngle),
        MapEntry::text(kComment),
        MapEntry::fixed(QStringLiteral("status"), QVariant::fromValue<qint64>(1)),
    };
    // The type column reads StructureType, not the Structure_Type1 key of the field and the row
    // map, so a listed record needs both: one to show, one to fill the form.
    d.columns = {
        ColumnSpec::geolFrom(),
        ColumnSpec::fixed3(QStringLiteral("GeolTo"), QStringLiteral("GeolTo")),
        ColumnSpec::text(kType, QStringLiteral("StructureType")),
        ColumnSpec::text(kAngle, kAngle),
        ColumnSpec::text(QStringLiteral("Comment"), kComment),
    };
    return d;
}

void StructureTabState::ownChecks(CheckStage stage, CheckRun& run) {
    if (stage == CheckStage::AfterOrder) {
        // The depth limits are hard checks of the tab's own, in place of the depth warnings. They
        // read GeolFrom and GeolTo only where these are numbers: the numeric checks refuse the rest.
        const double depth = collarDepth();
        const QString limit = NumberText::shortest(depth);
        const auto from = run.from();
        const auto to = run.to();
        // The optional is tested before it is read, so a bound that is no number skips the
        // comparison. The limit itself is allowed: with a collar depth of 100, a GeolTo of 100
        // passes and 100.5 is refused with "100.0" in the message.
        run.hard(from && *from > depth, QStringLiteral("The value of GeolFrom cannot be greater than ") + limit)
            .hard(to && *to > depth, QStringLiteral("The value of GeolTo cannot be greater than ") + limit)
            .hard(run.map().value(kType).isNull(), QStringLiteral("Please select a Structure Type."))
            .hard(!run.number(kAngle), QStringLiteral("The value of Structure Angle is not a number."));
    }
    // After the gap and overlap warnings: an angle over 90 is never offered for recording.
    if (stage == CheckStage::Last) {
        const auto angle = run.number(kAngle);
        // An angle that is no number is left out here, having its own message in the earlier
        // stage. Exactly 90 passes, 90.5 does not.
        run.hard(angle && *angle > 90, QStringLiteral("The Struc_Angle data cannot be greater than 90."));
    }
}

}  // namespace kelmaro
