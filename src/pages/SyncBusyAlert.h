#pragma once

#include <QString>

class QWidget;

namespace kelmaro {

// The screens that open the catalogs page, and the dashboard's projects card, refuse while the
// download they depend on runs (or failed): the status value, read at the moment of the tap, is
// not 0.
class SyncBusyAlert {
public:
    SyncBusyAlert() = delete;

    static QString text() {
        return QStringLiteral("At this moment there is a synchronization process. Please try another time.");
    }
    // Shows the warning (the kind's own title, the button "Ok" that closes it) above the anchor's
    // route and answers true when the live value is not 0; answers false and shows nothing else.
    static bool refuse(QWidget* anchor, int liveValue);
};

}  // namespace kelmaro
