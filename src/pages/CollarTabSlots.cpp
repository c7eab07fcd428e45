/*
 * Ties each logging table that has a tab to its key and to the function that creates its view, and
 * builds or refreshes views through that table. It is made on first use by walking LoggingTables
 * beside the state types of LoggingTabStates, so both must keep the same order.
 */
#include "pages/CollarTabSlots.h"

#include "models/LoggingTables.h"
#include "pages/TabKeys.h"
#include "tabs/LoggingTabStates.h"
#include "tabs/TabViewOf.h"

#include <array>

namespace kelmaro {

namespace {

template <class State>
QWidget* build(const CollarContext& collar, OnTabChanged onTabChanged) {
    return new TabViewOf<State>(collar, std::move(onTabChanged));
}

// The pack gives one function pointer for each state type, so the array's length and order follow
// the type list.
template <class... States>
constexpr std::array<CollarTabSlot::Build, sizeof...(States)> buildersOf(TabStateList<States...>) {
    return {&build<States>...};
}

// A view of each tab's state, in the order of the tabs of LoggingTables (LoggingTabStates checks
// that order as it builds).
constexpr auto kBuilders = buildersOf(LoggingTabStates{});

std::vector<CollarTabSlot> makeSlots() {
    std::vector<CollarTabSlot> made;
    auto builder = kBuilders.begin();
    for (const LoggingTable& table : LoggingTables::all()) {
        // A table without a tab must not advance the builder, or the tabs after it would get each
        // other's views.
        if (!table.hasTab()) continue;
        made.push_back({TabKeys::keyOf(table.tableName()), table.tableName(), *builder++});
    }
    return made;
}

}  // namespace

const std::vector<CollarTabSlot>& CollarTabSlots::all() {
    // Made once and never changed, so the slot pointers that find returns stay valid.
    static const std::vector<CollarTabSlot> table = makeSlots();
    return table;
}

const CollarTabSlot* CollarTabSlots::find(const QString& key) {
    for (const CollarTabSlot& slot : all()) {
        if (slot.key == key) return &slot;
    }
    return nullptr;
}

QWidget* CollarTabSlots::buildView(const CollarTabSlot& slot, const CollarContext& collar, OnTabChanged onTabChanged) {
    QWidget* view = slot.build(collar, std::move(onTabChanged));
    // A name the view gave itself is kept; otherwise the key "collar" gives "collarTabView".
    if (view->objectName().isEmpty()) view->setObjectName(slot.key + QStringLiteral("TabView"));
    return view;
}

void CollarTabSlots::refreshView(QWidget* view, const CollarContext& collar) {
    if (auto* tab = qobject_cast<TabView*>(view)) {
        tab->setCollarContext(collar.collarDepth, collar.collarDateEnd, collar.collarDateStart);
    }
}

}  // namespace kelmaro
