#pragma once

#include "tabs/TabState.h"
#include "tabs/TabView.h"

#include <utility>

namespace kelmaro {

// The view of one tab: a TabView over a state of type State, as the collar page builds it. A
// template cannot carry Q_OBJECT, so qobject_cast cannot tell one tab's view from another's: of()
// does.
template <class State>
class TabViewOf : public TabView {
public:
    TabViewOf(const CollarContext& context, OnTabChanged onTabChanged, QWidget* parent = nullptr)
        : TabView(new State(context, std::move(onTabChanged)), parent) {}
    // A view of a state that lives on (the collar page keeps it).
    explicit TabViewOf(State* state, QWidget* parent = nullptr) : TabView(state, parent) {}

    State* typedState() const { return static_cast<State*>(state()); }

    // The widget as this tab's view, or null when it is another widget or another tab's view.
    static TabViewOf* of(QObject* widget) { return dynamic_cast<TabViewOf*>(widget); }
};

}  // namespace kelmaro
