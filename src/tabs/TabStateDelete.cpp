// "Delete" from the row-actions sheet: the confirmation, then the record model's delete.

#include "tabs/TabState.h"

#include "tabs/TabUi.h"

#include <QPointer>

namespace kelmaro {

QCoro::Task<> TabState::chooseDelete() {
    if (!ui_) co_return;
    QPointer<TabState> self(this);
    const qint64 id = selectedRecordId_;
    const bool confirmed = co_await ui_->showAlertDialog();
    if (!self || !confirmed) co_return;
    if (lockedNow()) {
        if (ui_) ui_->closeRowActions();
        emit changed();
        co_return;
    }
    // Anything but one row deleted leaves the sheet open and the list as it was.
    if (!deleteRecord(id)) co_return;
    if (editMode_ && editRecordId_ == id) {
        // The form shows a row that is gone: Update must not bring it back.
        editMode_ = false;
        editRecordId_ = 0;
        selectedRecordId_ = 0;
        nullFilled_.clear();
    }
    if (ui_) ui_->closeRowActions();
    reload();
    emit changed();
}

bool TabState::deleteRecord(qint64 id) {
    if (!description_.records.remove) return false;
    // Every delete reads the lock at the moment it writes, whoever asks for it.
    if (lockedNow()) return false;
    try {
        return description_.records.remove(id) == 1;
    } catch (const std::exception& e) {
        logFailure(QStringLiteral("delete"), e);
        return false;
    }
}

bool TabState::deleteAndReload(qint64 id) {
    if (!deleteRecord(id)) return false;
    reload();
    return true;
}

}  // namespace kelmaro
