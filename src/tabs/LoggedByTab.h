#pragma once

#include "tabs/LoggedByTabState.h"
#include "tabs/TabView.h"

namespace kelmaro {

// The logged-by tab's view, as the collar page builds it.
class LoggedByTab : public TabView {
    Q_OBJECT
public:
    LoggedByTab(OnTabChanged onTabChanged, qint64 collarId, double collarDepth, const QString& collarDateEnd,
                const QString& collarDateStart, QWidget* parent = nullptr);
    // A view of a state that lives on (the collar page keeps it).
    explicit LoggedByTab(LoggedByTabState* state, QWidget* parent = nullptr);

    LoggedByTabState* loggedByState() const;
};

}  // namespace kelmaro
