#pragma once

#include "support/AlertKind.h"

#include <QString>
#include <functional>

namespace kelmaro {

// Closes the alert it was handed with; does nothing once that alert has gone.
using AlertClose = std::function<void(AlertOutcome outcome)>;
// A caller's button action. While a button has one, pressing it runs the action and the alert
// stays open; the action closes it when it wants to, through the close it is given (which may be
// kept and called later).
using AlertStep = std::function<void(const AlertClose& close)>;

// What an alert shows and does, as a screen or a screen's state asks for it. Build it with the
// kind and text and chain what differs:
//     AlertOptions(AlertKind::Warning, message).setTitle("Oops!").setScheme(AlertScheme::Grey)
struct AlertOptions {
    AlertKind kind = AlertKind::Info;
    QString text;
    QString title;            // empty: the kind's own ("Success!!!", "Info!", ...)
    QString confirmText;      // empty: "Ok"
    QString cancelText;       // empty: "Cancel"
    bool showCancel = false;  // a confirm alert shows its cancel button whatever this says
    AlertStep onConfirm;      // empty: the confirm button closes the alert
    AlertStep onCancel;       // empty: the cancel button closes the alert
    bool barrierDismissible = true;
    AlertScheme scheme = AlertScheme::Standard;

    AlertOptions() = default;
    explicit AlertOptions(AlertKind kind, const QString& text = QString()) : kind(kind), text(text) {}

    AlertOptions& setTitle(const QString& value) {
        title = value;
        return *this;
    }
    AlertOptions& setConfirmText(const QString& value) {
        confirmText = value;
        return *this;
    }
    // Shows the cancel button (with its text when one is given).
    AlertOptions& setCancel(const QString& value = QString()) {
        showCancel = true;
        cancelText = value;
        return *this;
    }
    AlertOptions& setOnConfirm(AlertStep step) {
        onConfirm = std::move(step);
        return *this;
    }
    AlertOptions& setOnCancel(AlertStep step) {
        onCancel = std::move(step);
        return *this;
    }
    AlertOptions& setBarrierDismissible(bool value) {
        barrierDismissible = value;
        return *this;
    }
    AlertOptions& setScheme(AlertScheme value) {
        scheme = value;
        return *this;
    }
};

}  // namespace kelmaro
