#pragma once

#include "tabs/MineralisationTabState.h"
#include "tabs/TabView.h"

namespace kelmaro {

// The mineralisation tab's view, as the collar page builds it.
class MineralisationTab : public TabView {
    Q_OBJECT
public:
    MineralisationTab(qint64 collarId, double collarDepth, OnTabChanged onTabChanged, QWidget* parent = nullptr);
    // A view of a state that lives on (the collar page keeps it).
    explicit MineralisationTab(MineralisationTabState* state, QWidget* parent = nullptr);

    MineralisationTabState* mineralisationState() const;
};

}  // namespace kelmaro
