#pragma once

#include "tabs/AlterationTypeTabState.h"
#include "tabs/TabView.h"

namespace kelmaro {

// The alteration type tab's view, as the collar page builds it.
class AlterationTypeTab : public TabView {
    Q_OBJECT
public:
    AlterationTypeTab(qint64 collarId, double collarDepth, OnTabChanged onTabChanged, QWidget* parent = nullptr);
    // A view of a state that lives on (the collar page keeps it).
    explicit AlterationTypeTab(AlterationTypeTabState* state, QWidget* parent = nullptr);

    AlterationTypeTabState* alterationTypeState() const;
};

}  // namespace kelmaro
