/*
 * Gives the base view either a new state built from the collar's values or an existing one, and
 * hands that state back under its own type.
 */
#include "tabs/GeotechCoreLogTab.h"

namespace kelmaro {

GeotechCoreLogTab::GeotechCoreLogTab(OnTabChanged onTabChanged, qint64 collarId, double collarDepth, QWidget* parent)
    : TabView(new GeotechCoreLogTabState(std::move(onTabChanged), collarId, collarDepth), parent) {}

GeotechCoreLogTab::GeotechCoreLogTab(GeotechCoreLogTabState* state, QWidget* parent) : TabView(state, parent) {}

GeotechCoreLogTabState* GeotechCoreLogTab::coreLogState() const {
    return static_cast<GeotechCoreLogTabState*>(state());
}

}  // namespace kelmaro
