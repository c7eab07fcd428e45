#pragma once

#include "tabs/AlterationMinsTabState.h"
#include "tabs/TabView.h"

namespace kelmaro {

// The alteration minerals tab's view, as the collar page builds it.
class AlterationMinsTab : public TabView {
    Q_OBJECT
public:
    AlterationMinsTab(qint64 collarId, double collarDepth, OnTabChanged onTabChanged, QWidget* parent = nullptr);
    // A view of a state that lives on (the collar page keeps it).
    explicit AlterationMinsTab(AlterationMinsTabState* state, QWidget* parent = nullptr);

    AlterationMinsTabState* alterationMinsState() const;
};

}  // namespace kelmaro
