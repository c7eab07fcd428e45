/*
 * Builds a fresh lost core state or wraps a given one; lostCoreState() can cast unchecked because
 * both constructors accept only that state type.
 */
#include "tabs/GeoTechLostCoreTab.h"

namespace kelmaro {

GeoTechLostCoreTab::GeoTechLostCoreTab(OnTabChanged onTabChanged, qint64 collarId, double collarDepth, QWidget* parent)
    : TabView(new GeoTechLostCoreTabState(std::move(onTabChanged), collarId, collarDepth), parent) {}

GeoTechLostCoreTab::GeoTechLostCoreTab(GeoTechLostCoreTabState* state, QWidget* parent) : TabView(state, parent) {}

GeoTechLostCoreTabState* GeoTechLostCoreTab::lostCoreState() const {
    return static_cast<GeoTechLostCoreTabState*>(state());
}

}  // namespace kelmaro
