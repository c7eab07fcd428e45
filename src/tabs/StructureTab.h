#pragma once

#include "tabs/StructureTabState.h"
#include "tabs/TabView.h"

namespace kelmaro {

// The structure tab's view, as the collar page builds it.
class StructureTab : public TabView {
    Q_OBJECT
public:
    StructureTab(OnTabChanged onTabChanged, qint64 collarId, double collarDepth, QWidget* parent = nullptr);
    // A view of a state that lives on (the collar page keeps it).
    explicit StructureTab(StructureTabState* state, QWidget* parent = nullptr);

    StructureTabState* structureState() const;
};

}  // namespace kelmaro
