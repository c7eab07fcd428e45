/*
 * Builds the description from which the shared tab frame runs the diameter form: its pick-lists,
 * fields, stored row and list columns. The parts are tied together only by text keys: a field
 * names its pick-list, the row map takes the field's key, and the list reads the row by key. A key
 * changed in one part must therefore change in the others.
 */
#include "tabs/DiameterTabState.h"

namespace kelmaro {

TabDescription DiameterTabState::describe() {
    TabDescription d;
    d.title = QStringLiteral("Diameter Tab");
    d.objectName = QStringLiteral("diameterTab");
    d.savedText = QStringLiteral("Diameter data has been saved successfully");
    d.updatedText = QStringLiteral("Diameter data has been updated successfully");
    d.updateCheck = UpdateCheck::NumericGuard;  // no interval: the update checks nothing
    d.minimumTableWidth = 600;
    // A pick-list field below names its list by the first text given here, so the two spellings
    // must stay equal for the field to find its items.
    d.pickLists = {
        PickListSpec::catalogList(QStringLiteral("_itemsDiameterType"), QStringLiteral("cat_diametertype")),
        PickListSpec::catalogList(QStringLiteral("_itemsDrillType"), QStringLiteral("cat_drilltype")),
        PickListSpec::catalogList(QStringLiteral("_itemsCaseType"), QStringLiteral("cat_casetype")),
        PickListSpec::catalogList(QStringLiteral("_itemsCaseDiameter"), QStringLiteral("cat_casediameter")),
    };

    d.fields = {
        FieldSpec::input(QStringLiteral("Startdepth"), QStringLiteral("Start Depth"), FieldKind::Decimal)
            .filledOnEdit()
            .profileDriven(),
        FieldSpec::input(QStringLiteral("Enddepth"), QStringLiteral("End Depth"), FieldKind::Decimal)
            .withHint(QStringLiteral("end Depth"))
            .filledOnEdit()
            .profileDriven()
            .clearedLiveAboveDepth(QStringLiteral("The End Depth cannot be grater than the total collar depth")),
        FieldSpec::pickList(QStringLiteral("DiameterType"), QStringLiteral("Diameter Type"),
                            QStringLiteral("_itemsDiameterType"))
            .filledOnEdit()
            .profileDriven(),
        FieldSpec::pickList(QStringLiteral("DrillType"), QStringLiteral("Drill Type"),
                            QStringLiteral("_itemsDrillType"))
            .filledOnEdit()
            .profileDriven(),
        FieldSpec::pickList(QStringLiteral("CaseType"), QStringLiteral("Case Type"), QStringLiteral("_itemsCaseType"))
            .filledOnEdit()
            .profileDriven(),
        FieldSpec::pickList(QStringLiteral("CaseDiameter"), QStringLiteral("Case Diameter"),
                            QStringLiteral("_itemsCaseDiameter"))
            .filledOnEdit()
            .profileDriven(),
        FieldSpec::input(QStringLiteral("DIameterComment"), QStringLiteral("Comments"), FieldKind::MultiLine)
            .filledOnEdit()
            .profileDriven()
            .callingTabChanged(),
    };
    // ADD ROW reads an empty text as 0, the update as no value.
    const auto depth = [](const QString& key) {
        // The first conversion serves ADD ROW and the second the update, so swapping the arguments
        // would swap 0.0 and NULL for an empty depth.
        return MapEntry::converted(key, MapEntry::Conv::DoubleEmptyZero, MapEntry::Conv::Double);
    };
    // Ids follow the same split, so a row without a chosen type holds 0 or NULL depending on which
    // operation wrote it last.
    const auto id = [](const QString& key) {
        return MapEntry::converted(key, MapEntry::Conv::IntegerEmptyZero, MapEntry::Conv::Integer);
    };
    // The fixed entries come from no field. status goes with both operations, while status_sync is
    // marked saveOnly and stays out of the update. The explicit qint64 makes the variant hold a
    // 64-bit integer, where a bare 1 would give an int.
    d.rowMap = {
        MapEntry::collar(),
        depth(QStringLiteral("Startdepth")),
        depth(QStringLiteral("Enddepth")),
        id(QStringLiteral("DiameterType")),
        id(QStringLiteral("DrillType")),
        id(QStringLiteral("CaseType")),
        id(QStringLiteral("CaseDiameter")),
        MapEntry::text(QStringLiteral("DIameterComment")),
        MapEntry::fixed(QStringLiteral("status"), QVariant::fromValue<qint64>(1)),
        MapEntry::fixed(QStringLiteral("status_sync"), QVariant::fromValue<qint64>(4)).saveOnly(),
    };
    // The four catalog columns read name keys such as diameterTypeName, not the ids that the row
    // map stores, so the listed rows must carry those names beside the ids.
    d.columns = {
        ColumnSpec::fixed3(QStringLiteral("Start Depth"), QStringLiteral("Startdepth")),
        ColumnSpec::fixed3(QStringLiteral("End Depth"), QStringLiteral("Enddepth")),
        ColumnSpec::text(QStringLiteral("Diameter Type"), QStringLiteral("diameterTypeName")),
        ColumnSpec::text(QStringLiteral("Drill Type"), QStringLiteral("drillTypeName")),
        ColumnSpec::text(QStringLiteral("Case Type"), QStringLiteral("caseTypeName")),
        ColumnSpec::text(QStringLiteral("Case Diameter"), QStringLiteral("caseDiameterName")),
        ColumnSpec::text(QStringLiteral("Comments"), QStringLiteral("DIameterComment")),
    };
    return d;
}

}  // namespace kelmaro
