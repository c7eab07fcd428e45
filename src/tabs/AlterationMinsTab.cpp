/*
 * Builds the tab's view around a new or an existing state; both constructors accept only an
 * AlterationMinsTabState, which is what the unchecked static_cast in alterationMinsState() relies
 * on.
 */
#include "tabs/AlterationMinsTab.h"

namespace kelmaro {

AlterationMinsTab::AlterationMinsTab(qint64 collarId, double collarDepth, OnTabChanged onTabChanged, QWidget* parent)
    : TabView(new AlterationMinsTabState(collarId, collarDepth, std::move(onTabChanged)), parent) {}

AlterationMinsTab::AlterationMinsTab(AlterationMinsTabState* state, QWidget* parent) : TabView(state, parent) {}

AlterationMinsTabState* AlterationMinsTab::alterationMinsState() const {
    return static_cast<AlterationMinsTabState*>(state());
}

}  // namespace kelmaro
