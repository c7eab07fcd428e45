#pragma once

#include "models/PickListItem.h"
#include "tabs/TabDescription.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace kelmaro {

// The slot picker of the geology tabs, without widgets: which group of repeated inputs shows
// (selectedSlot), the picker's items (slotItems) and what the picker field shows. Hidden groups
// keep their inputs; the row map always carries every group.
class SlotPicker : public QObject {
    Q_OBJECT
public:
    explicit SlotPicker(SlotPickerSpec description, QObject* parent = nullptr);

    const SlotPickerSpec& description() const { return spec_; }
    int count() const { return spec_.count; }

    const PickList& slotItems() const { return items_; }
    void setSlotItems(PickList items);
    // The items of the profile's field names: one per name spelt exactly as description.profileField
    // with a slot number, in the names' order, each slot once.
    void setSlotItemsFromProfile(const QStringList& fieldNames);

    // "1" to "n"; a value that is no slot number ("0") shows no group.
    QString selectedSlot() const { return selectedSlot_; }
    bool isShown(int slot) const { return selectedSlot_ == QString::number(slot); }

    // The picker field's own value ("1" at first and after a reset) and what it shows: the
    // label of the item whose value is that text; while no item has it, the label shown
    // before stays (none at first).
    QString pickerValue() const { return pickerValue_; }
    QString shownLabel() const { return shownLabel_; }
    QString shownValue() const { return shownValue_; }
    // Counts the resets, so that a view can put its field back to the initial value.
    int resetKey() const { return resetKey_; }

    // The user's choice, also of the item shown: selectedSlot becomes its value.
    void choose(const QString& value);
    // After a successful ADD ROW: selectedSlot "1" and the field back to its initial value.
    void reset();

signals:
    void changed();

private:
    void refreshShown();

    SlotPickerSpec spec_;
    PickList items_;
    QString selectedSlot_;
    QString pickerValue_ = QStringLiteral("1");
    QString shownLabel_;
    QString shownValue_;
    int resetKey_ = 0;
};

}  // namespace kelmaro
