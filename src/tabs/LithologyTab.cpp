/*
 * Gives the base view either a new lithology state or an existing one, and returns that state
 * under its own type.
 */
#include "tabs/LithologyTab.h"

namespace kelmaro {

LithologyTab::LithologyTab(qint64 collarId, double collarDepth, OnTabChanged onTabChanged, QWidget* parent)
    : TabView(new LithologyTabState(collarId, collarDepth, std::move(onTabChanged)), parent) {}

LithologyTab::LithologyTab(LithologyTabState* state, QWidget* parent) : TabView(state, parent) {}

LithologyTabState* LithologyTab::lithologyState() const {
    return static_cast<LithologyTabState*>(state());
}

}  // namespace kelmaro
