#pragma once

#include "tabs/SamplesTabState.h"
#include "tabs/TabView.h"

namespace kelmaro {

// The samples tab's view, as the collar page builds it.
class SamplesTab : public TabView {
    Q_OBJECT
public:
    SamplesTab(OnTabChanged onTabChanged, qint64 collarId, double collarDepth, const QString& collarDateEnd,
               const QString& collarDateStart, QWidget* parent = nullptr);
    // A view of a state that lives on (the collar page keeps it).
    explicit SamplesTab(SamplesTabState* state, QWidget* parent = nullptr);

    SamplesTabState* samplesState() const;
};

}  // namespace kelmaro
