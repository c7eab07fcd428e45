#pragma once

#include "tabs/GeoTechLostCoreTabState.h"
#include "tabs/TabView.h"

namespace kelmaro {

// The lost core tab's view, as the collar page builds it.
class GeoTechLostCoreTab : public TabView {
    Q_OBJECT
public:
    GeoTechLostCoreTab(OnTabChanged onTabChanged, qint64 collarId, double collarDepth, QWidget* parent = nullptr);
    // A view of a state that lives on (the collar page keeps it).
    explicit GeoTechLostCoreTab(GeoTechLostCoreTabState* state, QWidget* parent = nullptr);

    GeoTechLostCoreTabState* lostCoreState() const;
};

}  // namespace kelmaro
