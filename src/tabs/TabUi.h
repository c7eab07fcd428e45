#pragma once

#include "support/AlertKind.h"

#include <qcoro/qcorotask.h>
#include <QString>

namespace kelmaro {

// What a tab's state asks of the screen: alerts, the overlay, the row-actions sheet and the two
// confirmations. The tab view answers with widgets; the state never touches one, so it runs, and
// is tested, without a window. A state with no view attached shows nothing and confirms nothing.
class TabUi {
public:
    virtual ~TabUi() = default;

    // The alert operation `message`: a modal alert in the grey scheme; not waited for.
    virtual void message(AlertKind kind, const QString& title, const QString& text) = 0;
    // The overlay loader over the whole window; showing it twice or hiding it when hidden
    // changes nothing.
    virtual void showOverlay() = 0;
    virtual void hideOverlay() = 0;
    // Takes the keyboard focus out of the form's text field, if one has it (the on-screen
    // keyboard closes); a focused button keeps it.
    virtual void clearFocus() = 0;
    // The record-anyway Confirmation with its Ok and Cancel: true for Ok.
    virtual QCoro::Task<bool> confirmRecordAnyway(QString text) = 0;
    // The row-actions sheet ("Edit record", "Delete"); its entries call the state's chooseEdit()
    // and chooseDelete(). It stays open until closeRowActions() or a tap beside it.
    virtual void _settingModalBottomSheet() = 0;
    virtual void closeRowActions() = 0;
    // The delete confirmation over the sheet: true for "Confirm".
    virtual QCoro::Task<bool> showAlertDialog() = 0;
};

}  // namespace kelmaro
