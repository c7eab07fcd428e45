#pragma once

#include <QString>

namespace kelmaro {

class PageUi;

// The screens that open the catalogs page, and the dashboard's projects card, refuse while the
// download they depend on is busy, read from the live status value at the moment of the tap.
class SyncBusyAlert {
public:
    SyncBusyAlert() = delete;

    static QString text() {
        return QStringLiteral("At this moment there is a synchronization process. Please try another time.");
    }
    // The catalogs are busy only while their download runs (1): a failed one (2) runs no more,
    // and a user back online after an offline start reloads them by hand.
    static bool catalogsBusy(int catalogo) { return catalogo == 1; }
    // The projects card waits for a projects download that ended well: never run (-1), running
    // and failed all count, since the project list itself waits for one.
    static bool projectsBusy(int projects) { return projects != 0; }

    // Show the warning (the kind's own title, the button "Ok" that closes it) on the screen and
    // answer true when the live catalogs, or projects, value is busy; else answer false and show
    // nothing.
    static bool refuseCatalogs(PageUi& ui);
    static bool refuseProjects(PageUi& ui);

private:
    static bool refuse(PageUi& ui, bool busy);
};

}  // namespace kelmaro
