#pragma once

#include "support/TabHost.h"

#include <QString>
#include <QStringList>

namespace kelmaro {
class CollarPage;
}

namespace kelmaro::test {

// Hosts the logging tabs as the user meets them: on the collar page of a collar of the
// stand-in's demo data, where all the tab views live at once and every tab's change refreshes the
// page. The user picks a tab in the page's chooser by taps through the window; that tab's view is
// then the one TabHost's acts reach.
class CollarPageTabHost : public TabHost {
protected:
    // Opens the collar page on a fresh window and waits until its tab views exist.
    CollarPage* openPage(qint64 collarId = kCollar);
    // Picks the chooser's item with that label; the view it shows becomes the acted-on tab and is
    // answered once it has loaded (null, failing the test, when the pick did not reach it).
    TabView* openTab(const QString& label);
    // The chooser's labels, in order.
    QStringList chooserLabels() const;

    CollarPage* page_ = nullptr;
};

}  // namespace kelmaro::test
