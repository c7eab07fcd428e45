#pragma once

#include "tabs/Geotech1CoreRunsTabState.h"
#include "tabs/TabView.h"

namespace kelmaro {

// The core runs tab's view, as the collar page builds it.
class Geotech1CoreRunsTab : public TabView {
    Q_OBJECT
public:
    Geotech1CoreRunsTab(OnTabChanged onTabChanged, qint64 collarId, double collarDepth, QWidget* parent = nullptr);
    // A view of a state that lives on (the collar page keeps it).
    explicit Geotech1CoreRunsTab(Geotech1CoreRunsTabState* state, QWidget* parent = nullptr);

    Geotech1CoreRunsTabState* coreRunsState() const;
};

}  // namespace kelmaro
