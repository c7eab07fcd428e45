/*
 * Places the shared tab view over a sample quality-control state, either created here or handed in
 * by the caller.
 */
#include "tabs/SamplesQCTab.h"

namespace kelmaro {

SamplesQCTab::SamplesQCTab(OnTabChanged onTabChanged, qint64 collarId, QWidget* parent)
    : TabView(new SamplesQCTabState(std::move(onTabChanged), collarId), parent) {}

SamplesQCTab::SamplesQCTab(SamplesQCTabState* state, QWidget* parent) : TabView(state, parent) {}

// The unchecked cast relies on both constructors accepting this state type alone.
SamplesQCTabState* SamplesQCTab::samplesQCState() const {
    return static_cast<SamplesQCTabState*>(state());
}

}  // namespace kelmaro
