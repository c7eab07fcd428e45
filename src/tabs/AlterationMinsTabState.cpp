/*
 * Describes the tab as data: describe() fills a TabDescription and returns it by value, without
 * touching a widget or the database. The fixed part sets the texts, pick-lists, interval rules,
 * slot picker and depth entries, then one loop appends what each mineral slot adds to the form,
 * the row map and the list. A field finds its pick-list by name, so the strings in both places
 * must stay equal.
 */
#include "tabs/AlterationMinsTabState.h"

namespace kelmaro {

namespace {

// Sizes both the picker and the loop in describe(), so the picker cannot offer a slot that has no
// fields.
const int kSlots = 3;

}  // namespace

TabDescription AlterationMinsTabState::describe() {
    TabDescription d;
    d.title = QStringLiteral("Alteration Mins Tab");
    d.objectName = QStringLiteral("alterationMinsTab");
    d.savedText = QStringLiteral("The 'AlterationMins' data was saved correctly.");
    d.updatedText = QStringLiteral("AlterationMins data has been updated successfully");
    // The profile decides only which minerals the slot picker offers.
    d.usesProfile = true;
    d.updateCheck = UpdateCheck::SaveChecks;
    d.minimumTableWidth = 1500;

    // Favourites are not put first in this tab.
    d.pickLists = {
        PickListSpec::catalogList(QStringLiteral("_itemsAltMineral"), QStringLiteral("cat_altmineral"), false),
        PickListSpec::catalogList(QStringLiteral("_itemsAltMineralIntensity"), QStringLiteral("cat_altmin_intensity"),
                                  false),
    };

    IntervalSpec interval;
    interval.flags = IntervalSpec::Flags::None;
    interval.rule = CellRule::A;
    interval.prefill = IntervalSpec::Prefill::EachNonZero;
    interval.depth = IntervalSpec::Depth::HardGeolTo;
    // With neither a gap nor an overlap check, an interval may leave a hole after the previous one
    // or cover part of it without a question to the user.
    interval.gap = IntervalSpec::Gap::None;
    interval.overlap = false;
    interval.geolFromAfterSave = IntervalSpec::GeolFromAfterSave::Reload;
    d.interval = interval;

    SlotPickerSpec slotGroups;
    slotGroups.count = kSlots;
    slotGroups.caption = QStringLiteral("Choose a alteration mineral");
    slotGroups.dialogTitle = QStringLiteral("Pick a alteration mineral to add");
    slotGroups.items = SlotPickerSpec::Items::FromProfile;
    slotGroups.profileField = QStringLiteral("AltMineral%1");
    // No block shows until the user picks one; the picker itself starts at "1".
    slotGroups.initialSlot = QStringLiteral("0");
    d.slotGroups = slotGroups;

    // The picker stands last here because the loop appends the slot fields behind it.
    d.fields = {
        FieldSpec::geolFrom(),
        FieldSpec::geolTo().clearedAfterBoth(),
        FieldSpec::divider(),
        FieldSpec::slotPicker(),
    };
    d.rowMap = {
        MapEntry::collar(),
        MapEntry::text(QStringLiteral("GeolFrom")),
        MapEntry::text(QStringLiteral("GeolTo")),
    };
    d.columns = {
        ColumnSpec::geolFrom(QStringLiteral("GeolFrom"), true),
        ColumnSpec::shortest(QStringLiteral("GeolTo"), QStringLiteral("GeolTo")),
    };

    // Slot n: its mineral and the mineral's intensity. The intensity's column is
    // AltMin{n}_Intensity, its caption AltMineral{n}_Intensity and its list header
    // AltMinera{n}_Intensity.
    for (int n = 1; n <= kSlots; ++n) {
        // For n = 2 the mineral is kept under AltMineral2 and its intensity under
        // AltMin2_Intensity; the field and the row map entry share that key.
        const QString mineral = SlotPickerSpec::key("AltMineral%1", n);
        const QString intensity = SlotPickerSpec::key("AltMin%1_Intensity", n);
        d.fields.push_back(FieldSpec::pickList(mineral, mineral, QStringLiteral("_itemsAltMineral"))
                               .inSlot(n)
                               .filledOnEdit()
                               .clearedAfterSave());
        d.fields.push_back(FieldSpec::pickList(intensity, SlotPickerSpec::key("AltMineral%1_Intensity", n),
                                               QStringLiteral("_itemsAltMineralIntensity"))
                               .inSlot(n)
                               .filledOnEdit()
                               .clearedAfterSave());
        d.rowMap.push_back(MapEntry::text(mineral));
        d.rowMap.push_back(MapEntry::text(intensity));
        // The first argument is the header, the second the row key the cell is read from: slot 2
        // shows altMineral2Name under the header AltMineral2.
        d.columns.push_back(ColumnSpec::text(mineral, SlotPickerSpec::key("altMineral%1Name", n)));
        d.columns.push_back(ColumnSpec::text(SlotPickerSpec::key("AltMinera%1_Intensity", n),
                                             SlotPickerSpec::key("AltMin%1IntensityName", n)));
    }
    // Not a form field: each row map carries the same 1. Naming qint64 makes the QVariant hold a
    // 64-bit integer, where a bare 1 would give an int.
    d.rowMap.push_back(MapEntry::fixed(QStringLiteral("status"), QVariant::fromValue<qint64>(1)));
    return d;
}

}  // namespace kelmaro
