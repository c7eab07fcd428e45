#pragma once

#include "tabs/CollarTabState.h"
#include "tabs/TabView.h"

namespace kelmaro {

// The collar tab's view, as the collar page builds it: the loading picture until the collar row
// is in the form, then the title, the 29 fields and "SAVE COLLAR DATA".
class CollarTab : public TabView {
    Q_OBJECT
public:
    CollarTab(OnTabChanged onTabChanged, qint64 collarId, QWidget* parent = nullptr);
    // A view of a state that lives on (the collar page keeps it).
    explicit CollarTab(CollarTabState* state, QWidget* parent = nullptr);

    CollarTabState* collarState() const;
};

}  // namespace kelmaro
