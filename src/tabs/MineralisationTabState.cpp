/*
 * Describes the mineralisation form, its stored row and its list as data, and adds percentage
 * rules to the checks of the shared tab frame. The description lays down the fixed entries first,
 * then appends a mineral, a style and a percentage for each slot under keys made from the slot
 * number. The checks rebuild the same percentage keys to test each share and then the sum, while
 * the first percentage is also tested during entry. Both tests work on the form's texts and keep
 * no state of their own.
 */
#include "tabs/MineralisationTabState.h"

#include "controllers/GeneralController.h"
#include "tabs/IntervalRules.h"

namespace kelmaro {

namespace {

// The picker, the generated entries and the percentage checks all run to this count. A slot known
// to the form but not to the checks would be left out of the sum.
const int kSlots = 12;

}  // namespace

TabDescription MineralisationTabState::describe() {
    TabDescription d;
    d.title = QStringLiteral("Mineralisation Tab");
    d.objectName = QStringLiteral("mineralisationTab");
    d.savedText = QStringLiteral("Mineralisation data has been saved successfully");
    d.updatedText = QStringLiteral("Mineralisation data has been updated successfully");
    // The profile decides only which minerals the slot picker offers.
    d.usesProfile = true;
    d.confirmation = Confirmation::Blocking;
    d.updateCheck = UpdateCheck::SaveChecks;
    // The list is wide because it holds forty columns: four fixed ones and three for each of the
    // twelve slots.
    d.minimumTableWidth = 5000;

    // Favourites are not put first in this tab.
    d.pickLists = {
        PickListSpec::catalogList(QStringLiteral("_itemsMinerals"), QStringLiteral("cat_mineral"), false),
        PickListSpec::catalogList(QStringLiteral("_itemsMineralStyle"), QStringLiteral("cat_mineralstyle"), false),
    };

    IntervalSpec interval;
    interval.flags = IntervalSpec::Flags::ToOnly;
    interval.rule = CellRule::C;
    interval.prefill = IntervalSpec::Prefill::EachNonZero;
    interval.depth = IntervalSpec::Depth::Warnings;
    interval.gap = IntervalSpec::Gap::None;
    interval.overlap = true;
    // After an interval from 10 to 12.5 is saved, the next one starts at 12.5, while GeolTo itself
    // is emptied by its field's own setting.
    interval.geolFromAfterSave = IntervalSpec::GeolFromAfterSave::TypedGeolTo;
    d.interval = interval;

    SlotPickerSpec slotGroups;
    slotGroups.count = kSlots;
    slotGroups.caption = QStringLiteral("Choose a mineral");
    slotGroups.dialogTitle = QStringLiteral("Pick a mineral to add");
    slotGroups.items = SlotPickerSpec::Items::FromProfile;
    slotGroups.profileField = QStringLiteral("Mineral%1");
    d.slotGroups = slotGroups;

    // The fields, the row map and the columns are each assigned whole, so the loop that appends
    // the slots must come after all three; a later assignment would discard what it added.
    d.fields = {
        FieldSpec::geolFrom(),
        FieldSpec::geolTo().clearedAfterSave(),
        FieldSpec::input(QStringLiteral("Mineral_Comment"), QStringLiteral("Mineral Comments"), FieldKind::MultiLine)
            .filledOnEdit()
            .clearedAfterSave(),
        FieldSpec::input(QStringLiteral("No_Qtz_Veins"), QStringLiteral("No_Qtz_veins"), FieldKind::Digits)
            .withHint(QStringLiteral("No_Qtz_Veins"))
            .filledOnEdit()
            .clearedAfterSave(),
        FieldSpec::divider(),
        FieldSpec::slotPicker(),
    };
    d.rowMap = {
        MapEntry::collar(),
        MapEntry::text(QStringLiteral("GeolFrom")),
        MapEntry::text(QStringLiteral("GeolTo")),
        MapEntry::text(QStringLiteral("Mineral_Comment")),
        MapEntry::text(QStringLiteral("No_Qtz_Veins")),
    };
    d.columns = {
        ColumnSpec::geolFrom(),
        ColumnSpec::fixed3(QStringLiteral("GeolTo"), QStringLiteral("GeolTo")),
        ColumnSpec::text(QStringLiteral("Mineral_Comments"), QStringLiteral("Mineral_Comment")),
        ColumnSpec::text(QStringLiteral("No_Qtz_Veins"), QStringLiteral("No_Qtz_Veins")),
    };

    // Mineral n: its mineral, then its style and its percentage.
    for (int n = 1; n <= kSlots; ++n) {
        // For n = 3 the keys are Mineral3, MineralStyle3 and Mineral3_Percent. ownChecks builds
        // the last one again by itself, so a new spelling must be made in both places.
        const QString mineral = SlotPickerSpec::key("Mineral%1", n);
        const QString style = SlotPickerSpec::key("MineralStyle%1", n);
        const QString percent = SlotPickerSpec::key("Mineral%1_Percent", n);
        d.fields.push_back(
            FieldSpec::pickList(mineral, SlotPickerSpec::key("Mineral %1", n), QStringLiteral("_itemsMinerals"))
                .inSlot(n)
                .filledOnEdit()
                .clearedAfterSave());
        d.fields.push_back(
            FieldSpec::pickList(style, SlotPickerSpec::key("Mineral%1_Style", n), QStringLiteral("_itemsMineralStyle"))
                .inSlot(n)
                .filledOnEdit()
                .clearedAfterSave());
        d.fields.push_back(FieldSpec::input(percent, SlotPickerSpec::key("Mineral%1 %", n), FieldKind::Digits)
                               .inSlot(n)
                               .filledOnEdit()
                               .clearedAfterSave());
        d.rowMap.push_back(MapEntry::text(mineral));
        d.rowMap.push_back(MapEntry::text(style));
        d.rowMap.push_back(MapEntry::text(percent));
        // The list reads the mineral and the style under keys of their own, such as Mineral3Name
        // and Mineral3StyleName, not under the keys the form stores; only the percentage uses one
        // key for both.
        d.columns.push_back(ColumnSpec::text(mineral, SlotPickerSpec::key("Mineral%1Name", n)));
        d.columns.push_back(
            ColumnSpec::text(SlotPickerSpec::key("Mineral%1_Style", n), SlotPickerSpec::key("Mineral%1StyleName", n)));
        d.columns.push_back(ColumnSpec::text(SlotPickerSpec::key("Mineral%1%", n), percent));
    }
    d.rowMap.push_back(MapEntry::fixed(QStringLiteral("status"), QVariant::fromValue<qint64>(1)));
    return d;
}

void MineralisationTabState::ownChecks(CheckStage stage, CheckRun& run) {
    // The percentages are tested before the interval's order, so every hard check comes before
    // the warnings.
    if (stage != CheckStage::AfterNumbers) return;
    double sum = 0.0;
    for (int n = 1; n <= kSlots; ++n) {
        // A percentage that is empty or no number is passed over and adds nothing.
        const auto value = run.number(SlotPickerSpec::key("Mineral%1_Percent", n));
        if (!value) continue;
        // The limits themselves are allowed: 0 and 100 pass, 101 and -1 do not.
        run.hard(*value > 100, QStringLiteral("The Mineral%1_Percent data cannot be greater than 100.").arg(n));
        // A negative share would only lower the sum and let the others pass its limit.
        run.hard(*value < 0, QStringLiteral("The Mineral%1_Percent data cannot be less than 0.").arg(n));
        // Shares of 60 and 50 each pass alone, but add up to 110 and fail the check after the
        // loop.
        sum += *value;
    }
    // Compared after rounding: 0.2 + 83.9 + 15.9 adds up to 100.00000000000001 in binary.
    run.hard(IntervalRules::percentSum(sum) > 100, QStringLiteral("The Mineral % sum must not exceed 100."));
}

void MineralisationTabState::afterSubmit(const QString& key) {
    // Only the first mineral's percentage is tested as soon as its entry ends.
    if (key != QStringLiteral("Mineral1_Percent")) return;
    if (GeneralController::fnValidarPorcenaje(text(key))) return;
    // The refused text is removed before the alert is raised, and ownChecks then passes over the
    // emptied field like one that was never filled.
    setText(key, QString());
    message(AlertKind::Error, QStringLiteral("Mineral1 %."),
            QStringLiteral("The field 'Mineral1 %' must be between 0-100."));
}

}  // namespace kelmaro
