/*
 * Builds a fresh diameter state or wraps a given one; diameterState() can cast unchecked because
 * both constructors accept only that state type.
 */
#include "tabs/DiameterTab.h"

namespace kelmaro {

DiameterTab::DiameterTab(OnTabChanged onTabChanged, qint64 collarId, double collarDepth, QWidget* parent)
    : TabView(new DiameterTabState(std::move(onTabChanged), collarId, collarDepth), parent) {}

DiameterTab::DiameterTab(DiameterTabState* state, QWidget* parent) : TabView(state, parent) {}

DiameterTabState* DiameterTab::diameterState() const {
    return static_cast<DiameterTabState*>(state());
}

}  // namespace kelmaro
