#pragma once

namespace kelmaro {

// The kind of an alert a screen's state asks for; the kit's Alert draws each with its picture.
// Kept apart from the widgets, so states that raise alerts need no widget to say which.
enum class AlertKind { Success, Info, Warning, Error, Confirm };

}  // namespace kelmaro
