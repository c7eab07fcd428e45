#pragma once

#include "tabs/DiameterTabState.h"
#include "tabs/TabView.h"

namespace kelmaro {

// The diameter tab's view, as the collar page builds it.
class DiameterTab : public TabView {
    Q_OBJECT
public:
    DiameterTab(OnTabChanged onTabChanged, qint64 collarId, double collarDepth, QWidget* parent = nullptr);
    // A view of a state that lives on (the collar page keeps it).
    explicit DiameterTab(DiameterTabState* state, QWidget* parent = nullptr);

    DiameterTabState* diameterState() const;
};

}  // namespace kelmaro
