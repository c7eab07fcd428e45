// The row-actions sheet, edit mode and the edit fill.

#include "tabs/TabState.h"

#include "support/DateText.h"
#include "tabs/IntervalRules.h"
#include "tabs/TabUi.h"

namespace kelmaro {

void TabState::_getSelectedRowInfo(qint64 id) {
    // Rows listed before the lock was known open nothing either.
    if (lockedNow()) {
        emit changed();
        return;
    }
    selectedRecordId_ = id;
    emit changed();
    if (ui_) ui_->_settingModalBottomSheet();
}

void TabState::chooseEdit() {
    editFill(selectedRecordId_);
    if (ui_) ui_->closeRowActions();
    editMode_ = true;
    emit changed();
}

void TabState::cancelEdit() {
    editMode_ = false;
    selectedRecordId_ = 0;
    editRecordId_ = 0;
    nullFilled_.clear();
    emit changed();
}

bool TabState::editFill(qint64 id) {
    Row row;
    try {
        row = db_.fnObtenerRegistro(RecordTable::idColumn(), description_.table, id);
    } catch (const std::exception& e) {
        // The form stays as it was, and so does the row it was filled from.
        logFailure(QStringLiteral("edit"), e);
        return false;
    }
    nullFilled_.clear();
    for (const FieldSpec& field : description_.fields) {
        if (!field.hasHolder() || !field.fillOnEdit) continue;
        const int at = row.columnIndex(field.key, -1);
        if (at < 0) continue;
        const QVariant& stored = row.valueAt(at);
        noteFilled(field.key, stored);
        if (field.kind == FieldKind::Date) {
            fillDate(field, stored);
            continue;
        }
        const std::optional<QString> shown = fillText(field, stored);
        if (!shown) {
            // A value that has no reading for its field empties it: the form never shows the
            // rest of another row, which Update would write into this one.
            logFailure(QStringLiteral("edit"), field.key + QStringLiteral(" cannot be shown"));
        }
        setText(field.key, shown.value_or(QString()));
    }
    editRecordId_ = id;
    afterEditFill(row);
    return true;
}

std::optional<QString> TabState::fillText(const FieldSpec&, const QVariant& stored) const {
    return IntervalRules::storedText(stored);
}

void TabState::noteFilled(const QString& key, const QVariant& stored) {
    if (stored.isNull()) {
        nullFilled_.insert(key);
    } else {
        nullFilled_.erase(key);
    }
}

void TabState::fillDate(const FieldSpec& field, const QVariant& stored) {
    const QDateTime value = stored.isNull() ? QDateTime() : DateText::read(IntervalRules::storedText(stored));
    if (!value.isValid()) {
        // A NULL always empties the field: it shows the row's own (missing) date, never another
        // row's. An empty text, "null" or any text that is no date leaves the field and its
        // date-time, unless the field is emptied then.
        if (!stored.isNull() && !field.unreadableFillEmpties) return;
        setText(field.key, QString());
        dateTimes_[field.key] = QDateTime();
        return;
    }
    const QString shown = DateText::display(value.date());
    if (text(field.key) == shown) {
        applyDateText(field.key, shown);  // the field reports the same day again
    } else {
        setText(field.key, shown);
    }
    if (field.fillSetsDateTime) dateTimes_[field.key] = value;
}

}  // namespace kelmaro
