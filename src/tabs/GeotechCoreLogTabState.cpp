/*
 * Builds the description of one logging form: its texts, pick lists, interval rules, fields,
 * stored row and list columns. One local table of fields drives both the form and the row map, so
 * a field's key is also the name its value is stored under. The pick lists are tied to the fields
 * by name alone, and the list columns are written out separately, so a new field needs a line in
 * the table, a column if it is to be listed, and a pick list if it chooses from one.
 */
#include "tabs/GeotechCoreLogTabState.h"

namespace kelmaro {

TabDescription GeotechCoreLogTabState::describe() {
    TabDescription d;
    d.title = QStringLiteral("Geotech Core Log Tab");
    d.objectName = QStringLiteral("geotechCoreLogTab");
    d.savedText = QStringLiteral("Geotech Core Log data has been saved successfully");
    d.updatedText = QStringLiteral("Structure data has been updated successfully");
    d.confirmation = Confirmation::RecordAnyway;
    d.updateCheck = UpdateCheck::NumericGuard;
    d.minimumTableWidth = 1200;
    // The first name of each entry is what the field table below refers to, so the two must be
    // spelt alike. Rock strength has its own source instead of a catalog table.
    d.pickLists = {
        PickListSpec::catalogList(QStringLiteral("_itemsTypes"), QStringLiteral("cat_structype")),
        PickListSpec::catalogList(QStringLiteral("_itemsRoughness"), QStringLiteral("cat_roughness")),
        PickListSpec::catalogList(QStringLiteral("_itemsCementType"), QStringLiteral("cat_cementtype")),
        PickListSpec::catalogList(QStringLiteral("_itemsWeathering"), QStringLiteral("cat_weathering")),
        PickListSpec::catalogList(QStringLiteral("_itemsAlterationGrade"), QStringLiteral("cat_alterationgrade")),
        PickListSpec::catalogList(QStringLiteral("_itemsHardness"), QStringLiteral("cat_hardness")),
        PickListSpec::of(QStringLiteral("_itemsRockStrength"), PickListSpec::Source::RockStrength),
    };

    IntervalSpec interval;
    interval.flags = IntervalSpec::Flags::FromAndTo;
    // Rule A accepts a GeolFrom equal to the last GeolTo, and a first row that starts at 0. A
    // later row at 12 after a GeolTo of 10 is shown as a break.
    interval.rule = CellRule::A;
    interval.resetGeolFromBeforeReload = true;
    interval.prefill = IntervalSpec::Prefill::AfterLastRow;
    d.interval = interval;

    // The form's fields after the interval, with the column each fills and is filled from.
    struct Field {
        // The texts are read as Latin-1 in the loop below, so an entry with characters outside
        // that set would come out wrong.
        const char* key;
        const char* caption;
        FieldKind kind;
        const char* list;  // pick-lists only
        const char* hint;  // empty: the caption
    };
    // The order here is the order of the fields in the form and of their entries in the row map.
    const Field fields[] = {
        {"JoinSets", "JoinSets", FieldKind::Digits, "", ""},
        {"Type", "Type", FieldKind::PickList, "_itemsTypes", ""},
        {"Opening", "Opening", FieldKind::Decimal, "", ""},
        {"Roughness", "Roughness", FieldKind::PickList, "_itemsRoughness", ""},
        {"CementType", "Cement Type", FieldKind::PickList, "_itemsCementType", ""},
        {"Location", "Location", FieldKind::Decimal, "", ""},
        {"Alteration_Grade", "Alteration Grade", FieldKind::PickList, "_itemsAlterationGrade", ""},
        {"Weathering", "Weathering", FieldKind::PickList, "_itemsWeathering", ""},
        {"Rock_Strength", "Rock Strength", FieldKind::PickList, "_itemsRockStrength", ""},
        {"Hardness", "Hardness", FieldKind::PickList, "_itemsHardness", ""},
        {"Number_Structures", "Number Structure", FieldKind::Digits, "", "Number Structures"},
        {"Alpha", "Alpha", FieldKind::Digits, "", ""},
        {"Beta", "Beta", FieldKind::Digits, "", ""},
        {"JCS", "JCS", FieldKind::Digits, "", ""},
        {"Comments", "Comments", FieldKind::MultiLine, "", ""},
    };

    d.fields = {FieldSpec::geolFrom(), FieldSpec::geolTo().clearedAfterBoth()};
    d.rowMap = {
        MapEntry::collar(QStringLiteral("Id_Collar")),
        MapEntry::text(QStringLiteral("GeolFrom")),
        MapEntry::text(QStringLiteral("GeolTo")),
        MapEntry::fixed(QStringLiteral("Chk"), QVariant::fromValue<qint64>(0)),
    };
    // Each pass adds one field and one map entry under the same key, which keeps the form and the
    // stored row in step.
    for (const Field& field : fields) {
        const QString key = QString::fromLatin1(field.key);
        const QString caption = QString::fromLatin1(field.caption);
        // Only a pick list reads the list name; for the other kinds the column stays empty.
        FieldSpec made = field.kind == FieldKind::PickList
                             ? FieldSpec::pickList(key, caption, QString::fromLatin1(field.list))
                             : FieldSpec::input(key, caption, field.kind);
        // This tests the first character, so "" means no hint. The entry must never be a null
        // pointer, which would be dereferenced here. Number_Structures is the one field that gets
        // a hint different from its caption.
        if (*field.hint) made.withHint(QString::fromLatin1(field.hint));
        // These settings are common to the whole table; a field that must differ needs a condition
        // of its own, as the multi-line comment has on the next step.
        made.filledOnEdit().profileDriven().leavesEmptyCaption().clearedAfterBoth();
        if (field.kind == FieldKind::MultiLine) made.callingTabChanged();
        d.fields.push_back(made);
        d.rowMap.push_back(MapEntry::text(key));
    }
    // Added after the loop, so it closes the row map. The explicit qint64 makes the variant hold a
    // 64-bit integer instead of an int.
    d.rowMap.push_back(MapEntry::fixed(QStringLiteral("status"), QVariant::fromValue<qint64>(1)));

    // Each column takes its heading first and then the key read from the listed row. Most
    // pick-list columns read a name key, such as RoughnessName, because the row's own key holds
    // the catalog id.
    d.columns = {
        ColumnSpec::geolFrom(),
        ColumnSpec::fixed3(QStringLiteral("GeolTo"), QStringLiteral("GeolTo")),
        ColumnSpec::text(QStringLiteral("JoinSets"), QStringLiteral("JoinSets")),
        // The stored catalog id: the list reads no name for it.
        ColumnSpec::text(QStringLiteral("Tye"), QStringLiteral("Type")),
        ColumnSpec::text(QStringLiteral("Opening"), QStringLiteral("Opening")),
        ColumnSpec::text(QStringLiteral("Roughness"), QStringLiteral("RoughnessName")),
        ColumnSpec::text(QStringLiteral("Cement Type"), QStringLiteral("CementTypeName")),
        ColumnSpec::text(QStringLiteral("Location"), QStringLiteral("Location")),
        ColumnSpec::text(QStringLiteral("Alteration Grade"), QStringLiteral("AlterationGradeName")),
        ColumnSpec::text(QStringLiteral("Weathering"), QStringLiteral("WeatheringName")),
        ColumnSpec::text(QStringLiteral("Rock Strength"), QStringLiteral("RockStrengthName")),
        ColumnSpec::text(QStringLiteral("Hardness"), QStringLiteral("HardnessName")),
        ColumnSpec::text(QStringLiteral("Number Structures"), QStringLiteral("Number_Structures")),
        ColumnSpec::text(QStringLiteral("Alpha"), QStringLiteral("Alpha")),
        ColumnSpec::text(QStringLiteral("Beta"), QStringLiteral("Beta")),
        ColumnSpec::text(QStringLiteral("JCS"), QStringLiteral("JCS")),
        ColumnSpec::text(QStringLiteral("Comments"), QStringLiteral("Comments")),
    };
    return d;
}

}  // namespace kelmaro
