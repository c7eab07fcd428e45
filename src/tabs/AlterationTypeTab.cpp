/*
 * Ties the view to its state type: whether the state is created here or handed in, it is an
 * AlterationTypeTabState, so alterationTypeState() can cast without a check.
 */
#include "tabs/AlterationTypeTab.h"

namespace kelmaro {

AlterationTypeTab::AlterationTypeTab(qint64 collarId, double collarDepth, OnTabChanged onTabChanged, QWidget* parent)
    : TabView(new AlterationTypeTabState(collarId, collarDepth, std::move(onTabChanged)), parent) {}

AlterationTypeTab::AlterationTypeTab(AlterationTypeTabState* state, QWidget* parent) : TabView(state, parent) {}

AlterationTypeTabState* AlterationTypeTab::alterationTypeState() const {
    return static_cast<AlterationTypeTabState*>(state());
}

}  // namespace kelmaro
