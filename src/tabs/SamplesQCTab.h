#pragma once

#include "tabs/SamplesQCTabState.h"
#include "tabs/TabView.h"

namespace kelmaro {

// The sample quality-control tab's view, as the collar page builds it.
class SamplesQCTab : public TabView {
    Q_OBJECT
public:
    SamplesQCTab(OnTabChanged onTabChanged, qint64 collarId, QWidget* parent = nullptr);
    // A view of a state that lives on (the collar page keeps it).
    explicit SamplesQCTab(SamplesQCTabState* state, QWidget* parent = nullptr);

    SamplesQCTabState* samplesQCState() const;
};

}  // namespace kelmaro
