/*
 * Ties the general tab view to a structure state, either created here or handed in.
 */
#include "tabs/StructureTab.h"

namespace kelmaro {

StructureTab::StructureTab(OnTabChanged onTabChanged, qint64 collarId, double collarDepth, QWidget* parent)
    : TabView(new StructureTabState(std::move(onTabChanged), collarId, collarDepth), parent) {}

StructureTab::StructureTab(StructureTabState* state, QWidget* parent) : TabView(state, parent) {}

StructureTabState* StructureTab::structureState() const {
    // Both constructors pass a StructureTabState, so the cast holds.
    return static_cast<StructureTabState*>(state());
}

}  // namespace kelmaro
