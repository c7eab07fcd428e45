#pragma once

#include "tabs/DownholeSurveysTabState.h"
#include "tabs/TabView.h"

namespace kelmaro {

// The downhole surveys tab's view, as the collar page builds it.
class DownholeSurveysTab : public TabView {
    Q_OBJECT
public:
    DownholeSurveysTab(OnTabChanged onTabChanged, qint64 collarId, double collarDepth, const QString& collarDateEnd,
                       const QString& collarDateStart, QWidget* parent = nullptr);
    // A view of a state that lives on (the collar page keeps it).
    explicit DownholeSurveysTab(DownholeSurveysTabState* state, QWidget* parent = nullptr);

    DownholeSurveysTabState* downholeState() const;
};

}  // namespace kelmaro
