/*
 * Wraps a new or a given CollarTabState in a view; collarState() casts back to the type both
 * constructors guarantee.
 */
#include "tabs/CollarTab.h"

namespace kelmaro {

CollarTab::CollarTab(OnTabChanged onTabChanged, qint64 collarId, QWidget* parent)
    : TabView(new CollarTabState(std::move(onTabChanged), collarId), parent) {}

CollarTab::CollarTab(CollarTabState* state, QWidget* parent) : TabView(state, parent) {}

CollarTabState* CollarTab::collarState() const {
    return static_cast<CollarTabState*>(state());
}

}  // namespace kelmaro
