#pragma once

#include "tabs/LithologyTabState.h"
#include "tabs/TabView.h"

namespace kelmaro {

// The lithology tab's view, as the collar page builds it.
class LithologyTab : public TabView {
    Q_OBJECT
public:
    LithologyTab(qint64 collarId, double collarDepth, OnTabChanged onTabChanged, QWidget* parent = nullptr);
    // A view of a state that lives on (the collar page keeps it).
    explicit LithologyTab(LithologyTabState* state, QWidget* parent = nullptr);

    LithologyTabState* lithologyState() const;
};

}  // namespace kelmaro
