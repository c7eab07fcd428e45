/*
 * Builds a fresh core runs state or wraps a given one; coreRunsState() can cast unchecked because
 * both constructors accept only that state type.
 */
#include "tabs/Geotech1CoreRunsTab.h"

namespace kelmaro {

Geotech1CoreRunsTab::Geotech1CoreRunsTab(OnTabChanged onTabChanged, qint64 collarId, double collarDepth,
                                         QWidget* parent)
    : TabView(new Geotech1CoreRunsTabState(std::move(onTabChanged), collarId, collarDepth), parent) {}

Geotech1CoreRunsTab::Geotech1CoreRunsTab(Geotech1CoreRunsTabState* state, QWidget* parent) : TabView(state, parent) {}

Geotech1CoreRunsTabState* Geotech1CoreRunsTab::coreRunsState() const {
    return static_cast<Geotech1CoreRunsTabState*>(state());
}

}  // namespace kelmaro
