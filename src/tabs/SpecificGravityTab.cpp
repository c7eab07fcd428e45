/*
 * Ties the general tab view to a specific gravity state, either created here or handed in by the
 * caller.
 */
#include "tabs/SpecificGravityTab.h"

namespace kelmaro {

SpecificGravityTab::SpecificGravityTab(OnTabChanged onTabChanged, qint64 collarId, double collarDepth, QWidget* parent)
    : TabView(new SpecificGravityState(std::move(onTabChanged), collarId, collarDepth), parent) {}

SpecificGravityTab::SpecificGravityTab(SpecificGravityState* state, QWidget* parent) : TabView(state, parent) {}

SpecificGravityState* SpecificGravityTab::specificGravityState() const {
    // The cast holds because both constructors pass a SpecificGravityState.
    return static_cast<SpecificGravityState*>(state());
}

}  // namespace kelmaro
