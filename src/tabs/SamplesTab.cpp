/*
 * Places the shared tab view over a samples state, either created here from the collar's id, depth
 * and dates or handed in by the caller.
 */
#include "tabs/SamplesTab.h"

namespace kelmaro {

SamplesTab::SamplesTab(OnTabChanged onTabChanged, qint64 collarId, double collarDepth, const QString& collarDateEnd,
                       const QString& collarDateStart, QWidget* parent)
    : TabView(new SamplesTabState(std::move(onTabChanged), collarId, collarDepth, collarDateEnd, collarDateStart),
              parent) {}

SamplesTab::SamplesTab(SamplesTabState* state, QWidget* parent) : TabView(state, parent) {}

// The unchecked cast relies on both constructors accepting this state type alone.
SamplesTabState* SamplesTab::samplesState() const {
    return static_cast<SamplesTabState*>(state());
}

}  // namespace kelmaro
