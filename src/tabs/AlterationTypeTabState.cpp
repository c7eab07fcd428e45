/*
 * Describes the tab as data for the shared frame to work from. describe() lays down the interval,
 * picker and depth entries, then crosses five slots with a table of three parts, which appends
 * fifteen pick-list fields, each with its own row map entry and list column. The fields outside
 * the slots come last. Form and list are ordered apart: the comment is the last field, yet its
 * column stands before those of the slots.
 */
#include "tabs/AlterationTypeTabState.h"

namespace kelmaro {

namespace {

// Used for the picker's count and for the loop's bound; the two must agree, or a slot could be
// offered without fields.
const int kSlots = 5;

}  // namespace

TabDescription AlterationTypeTabState::describe() {
    TabDescription d;
    d.title = QStringLiteral("Alteration Type Tab");
    d.objectName = QStringLiteral("alterationTypeTab");
    d.savedText = QStringLiteral("The Alteration Type data was saved correctly.");
    d.updatedText = QStringLiteral("Alteration Type data has been updated successfully");
    d.usesProfile = false;
    d.updateCheck = UpdateCheck::SaveChecks;
    d.minimumTableWidth = 3000;

    // Favourites are not put first in this tab.
    d.pickLists = {
        PickListSpec::catalogList(QStringLiteral("_itemsAltType"), QStringLiteral("cat_alteration_type"), false),
        PickListSpec::catalogList(QStringLiteral("_itemsAltTypeIntensity"), QStringLiteral("cat_alttype_intensity"),
                                  false),
        PickListSpec::catalogList(QStringLiteral("_itemsAltTypeStyle"), QStringLiteral("cat_alttype_style"), false),
        PickListSpec::catalogList(QStringLiteral("_itemsMetallurgicalType"), QStringLiteral("cat_metallurgial_type"),
                                  false),
    };

    IntervalSpec interval;
    interval.flags = IntervalSpec::Flags::ToOnly;
    interval.rule = CellRule::A;
    interval.prefill = IntervalSpec::Prefill::EachNonZero;
    interval.depth = IntervalSpec::Depth::HardGeolTo;
    interval.gap = IntervalSpec::Gap::None;
    interval.overlap = false;
    interval.geolFromAfterSave = IntervalSpec::GeolFromAfterSave::Reload;
    d.interval = interval;

    SlotPickerSpec slotGroups;
    slotGroups.count = kSlots;
    slotGroups.caption = QStringLiteral("Choose a Alteration Type");
    slotGroups.dialogTitle = QStringLiteral("Pick a Alteration Type to add");
    // The items are labelled by number, slot 3 as "Alteration 3", since this tab reads no profile.
    slotGroups.itemLabel = QStringLiteral("Alteration %1");
    d.slotGroups = slotGroups;

    d.fields = {
        FieldSpec::geolFrom(),
        FieldSpec::geolTo().clearedAfterSave(),
        FieldSpec::slotPicker(),
    };
    d.rowMap = {
        MapEntry::collar(),
        MapEntry::text(QStringLiteral("GeolFrom")),
        MapEntry::text(QStringLiteral("GeolTo")),
        MapEntry::text(QStringLiteral("Alteration_Comment")),
    };
    d.columns = {
        ColumnSpec::geolFrom(),
        ColumnSpec::fixed3(QStringLiteral("GeolTo"), QStringLiteral("GeolTo")),
        ColumnSpec::text(QStringLiteral("Comments"), QStringLiteral("Alteration_Comment")),
    };

    // Slot n: its type, intensity and style.
    struct Part {
        // Pattern whose %1 takes the slot number; the result serves as field key, caption, row map
        // key and list header alike.
        const char* key;
        const char* list;
        // Pattern of the row key the list column reads, which differs from the key the field is
        // stored under.
        const char* name;
    };
    const Part parts[] = {
        {"Alteration_Type%1", "_itemsAltType", "alteration_Type%1Name"},
        {"AltType%1_Intensity", "_itemsAltTypeIntensity", "altType%1_IntensityName"},
        {"AltType%1_Style", "_itemsAltTypeStyle", "altType%1_StyleName"},
    };
    for (int n = 1; n <= kSlots; ++n) {
        // The parts run inside the slots, so a slot's entries stay together: Alteration_Type1,
        // AltType1_Intensity, AltType1_Style, then Alteration_Type2.
        for (const Part& part : parts) {
            const QString key = SlotPickerSpec::key(part.key, n);
            // The part table holds plain char pointers, so the list's name is converted at run
            // time; QStringLiteral accepts only a literal.
            d.fields.push_back(FieldSpec::pickList(key, key, QString::fromLatin1(part.list))
                                   .inSlot(n)
                                   .filledOnEdit()
                                   .clearedAfterSave());
            d.rowMap.push_back(MapEntry::text(key));
            d.columns.push_back(ColumnSpec::text(key, SlotPickerSpec::key(part.name, n)));
        }
    }

    // Without inSlot() this field belongs to no block, so it does not depend on the slot picked.
    // Being pushed after the loop puts it below the blocks.
    d.fields.push_back(FieldSpec::pickList(QStringLiteral("Metallurgical_Type"), QStringLiteral("Metallurgical Type"),
                                           QStringLiteral("_itemsMetallurgicalType"))
                           .filledOnEdit()
                           .clearedAfterSave());
    d.fields.push_back(
        FieldSpec::input(QStringLiteral("Alteration_Comment"), QStringLiteral("Comments"), FieldKind::MultiLine)
            .filledOnEdit()
            .clearedAfterSave()
            .callingTabChanged());
    d.rowMap.push_back(MapEntry::text(QStringLiteral("Metallurgical_Type")));
    // A constant the form does not show; it goes into the row map beside the user's values.
    d.rowMap.push_back(MapEntry::fixed(QStringLiteral("status"), QVariant::fromValue<qint64>(1)));
    d.columns.push_back(
        ColumnSpec::text(QStringLiteral("Metallurgical_Type"), QStringLiteral("metallurgicalTypeName")));
    return d;
}

}  // namespace kelmaro
