/*
 * Places the shared tab view over a mineralisation state, either created here from the collar's id
 * and depth or handed in by the caller.
 */
#include "tabs/MineralisationTab.h"

namespace kelmaro {

MineralisationTab::MineralisationTab(qint64 collarId, double collarDepth, OnTabChanged onTabChanged, QWidget* parent)
    : TabView(new MineralisationTabState(collarId, collarDepth, std::move(onTabChanged)), parent) {}

MineralisationTab::MineralisationTab(MineralisationTabState* state, QWidget* parent) : TabView(state, parent) {}

// The cast is unchecked and holds because both constructors pass on this state type and no other.
MineralisationTabState* MineralisationTab::mineralisationState() const {
    return static_cast<MineralisationTabState*>(state());
}

}  // namespace kelmaro
