#pragma once

#include "tabs/SpecificGravityState.h"
#include "tabs/TabView.h"

namespace kelmaro {

// The specific gravity tab's view, as the collar page builds it.
class SpecificGravityTab : public TabView {
    Q_OBJECT
public:
    SpecificGravityTab(OnTabChanged onTabChanged, qint64 collarId, double collarDepth, QWidget* parent = nullptr);
    // A view of a state that lives on (the collar page keeps it).
    explicit SpecificGravityTab(SpecificGravityState* state, QWidget* parent = nullptr);

    SpecificGravityState* specificGravityState() const;
};

}  // namespace kelmaro
