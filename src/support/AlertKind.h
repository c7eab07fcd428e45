#pragma once

namespace kelmaro {

// The kind of an alert a screen's state asks for; the kit's Alert draws each with its picture.
// Kept apart from the widgets, so states that raise alerts need no widget to say which.
enum class AlertKind { Success, Info, Warning, Error, Confirm };

// Standard: white card, confirm button in the application's primary colour. Grey: header on
// kmGrayLight, confirm button kmGrayDark with kmGrayLight text, cancel text kmBlack (the sign-in
// screen's and the logging tabs' alerts).
enum class AlertScheme { Standard, Grey };
// How an alert left: by its confirm button, its cancel button, or dismissed (a tap beside it,
// Escape, or closed by the program without an outcome).
enum class AlertOutcome { Confirmed, Cancelled, Dismissed };

}  // namespace kelmaro
