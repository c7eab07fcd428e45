#pragma once

#include "tabs/GeotechCoreLogTabState.h"
#include "tabs/TabView.h"

namespace kelmaro {

// The geotechnical core log tab's view, as the collar page builds it.
class GeotechCoreLogTab : public TabView {
    Q_OBJECT
public:
    GeotechCoreLogTab(OnTabChanged onTabChanged, qint64 collarId, double collarDepth, QWidget* parent = nullptr);
    // A view of a state that lives on (the collar page keeps it).
    explicit GeotechCoreLogTab(GeotechCoreLogTabState* state, QWidget* parent = nullptr);

    GeotechCoreLogTabState* coreLogState() const;
};

}  // namespace kelmaro
