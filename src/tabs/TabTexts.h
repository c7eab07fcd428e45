#pragma once

#include <QString>

namespace kelmaro {

// The texts every logging tab shows, spelt once.
class TabTexts {
public:
    TabTexts() = delete;

    static QString incorrectData() { return QStringLiteral("Incorrect data"); }
    static QString success() { return QStringLiteral("Success!"); }
    static QString confirmation() { return QStringLiteral("Confirmation"); }
    static QString errorsDetected() { return QStringLiteral("The following errors have been detected:\n\n"); }
    static QString proceedQuestion() { return QStringLiteral("\n\nDo you want to proceed to record the data?"); }
    // Nothing was stored, although the checks passed (a missing table, a locked collar, a row
    // that is gone, a failing database).
    static QString notSaved() { return QStringLiteral("The record could not be saved."); }

    // Under a required input while it is empty or only blanks.
    static QString fieldRequired() { return QStringLiteral("Field is required"); }

    static QString actionsTitle() { return QStringLiteral("Actions to do"); }
    static QString deleteEntry() { return QStringLiteral("Delete"); }
    static QString deleteTitle() { return QStringLiteral("Are you sure ?"); }
    static QString deleteText() { return QStringLiteral("The information will be erased and cannot be recovered."); }
    static QString deleteCancel() { return QStringLiteral("Cancel"); }
    static QString deleteConfirm() { return QStringLiteral("Confirm"); }

    static QString addRow() { return QStringLiteral("ADD ROW"); }
    static QString cancel() { return QStringLiteral("Cancel"); }
    static QString update() { return QStringLiteral("Update"); }

    static QString geolFromNumeric() { return QStringLiteral("Please enter the GeolFrom (numeric)"); }
    static QString geolToNumeric() { return QStringLiteral("Please enter the GeolTo (numeric)"); }
    static QString order() { return QStringLiteral("The value of GeolFrom cannot be greater than GeolTo."); }
    static QString geolToBeyondDepth() {
        return QStringLiteral("The value of GeolTo cannot be greater than TotalDepth of Collar.");
    }
    // A date field's text that is no real day in the form MM/dd/yyyy: at ADD ROW, SAVE and
    // Update, naming the field by its caption; under the field while it shows such a text.
    static QString dateForm(const QString& caption) {
        return QStringLiteral("The %1 must be a date in the form MM/dd/yyyy.").arg(caption);
    }
    static QString dateFormMark() { return QStringLiteral("Enter the date as MM/dd/yyyy"); }
    static QString dateBefore() { return QStringLiteral("The date is before the Date of the collar"); }
    static QString dateAfter() { return QStringLiteral("The date is After the Date of the collar"); }
};

}  // namespace kelmaro
