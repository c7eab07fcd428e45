/*
 * Chooses which numbered group of inputs shows and matches the picker's value to an item's label.
 * The group chosen, the picker's own value and the label last matched are kept apart. New items, a
 * choice and a reset each call refreshShown before emitting changed, so a listener reads the
 * updated label.
 */
#include "tabs/SlotPicker.h"

#include "tabs/IntervalRules.h"

#include <set>

namespace kelmaro {

namespace {

QString valueText(const QVariant& value) {
    return IntervalRules::storedText(value);
}

}  // namespace

// The group shown starts at the description's initialSlot but the picker's value starts at "1", so
// the two can differ until choose or reset sets both.
SlotPicker::SlotPicker(SlotPickerSpec description, QObject* parent)
    : QObject(parent), spec_(std::move(description)), selectedSlot_(spec_.initialSlot) {
    if (spec_.items == SlotPickerSpec::Items::Fixed) {
        PickList items;
        for (int slot = 1; slot <= spec_.count; ++slot) {
            items.push_back(PickListItem{QString::number(slot), spec_.itemLabel.arg(slot)});
        }
        items_ = std::move(items);
    }
    refreshShown();
}

void SlotPicker::setSlotItems(PickList items) {
    items_ = std::move(items);
    refreshShown();
    emit changed();
}

void SlotPicker::setSlotItemsFromProfile(const QStringList& fieldNames) {
    PickList items;
    std::set<int> taken;
    for (const QString& name : fieldNames) {
        for (int slot = 1; slot <= spec_.count; ++slot) {
            if (name != spec_.profileField.arg(slot) || taken.count(slot)) continue;
            taken.insert(slot);
            items.push_back(PickListItem{QVariant::fromValue<qint64>(slot), name});
        }
    }
    setSlotItems(std::move(items));
}

void SlotPicker::choose(const QString& value) {
    selectedSlot_ = value;
    pickerValue_ = value;
    refreshShown();
    emit changed();
}

void SlotPicker::reset() {
    selectedSlot_ = QStringLiteral("1");
    pickerValue_ = QStringLiteral("1");
    ++resetKey_;
    refreshShown();
    emit changed();
}

void SlotPicker::refreshShown() {
    for (const PickListItem& item : items_) {
        // Fixed items carry text and profile items a qint64, so the comparison is made on text.
        if (valueText(item.value) == pickerValue_) {
            shownLabel_ = item.label;
            shownValue_ = pickerValue_;
            return;
        }
    }
}

}  // namespace kelmaro
