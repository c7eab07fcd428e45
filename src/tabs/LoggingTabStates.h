#pragma once

#include "models/LoggingTables.h"
#include "tabs/AlterationMinsTabState.h"
#include "tabs/AlterationTypeTabState.h"
#include "tabs/CollarTabState.h"
#include "tabs/DiameterTabState.h"
#include "tabs/DownholeSurveysTabState.h"
#include "tabs/GeoTechLostCoreTabState.h"
#include "tabs/Geotech1CoreRunsTabState.h"
#include "tabs/GeotechCoreLogTabState.h"
#include "tabs/LithologyTabState.h"
#include "tabs/LoggedByTabState.h"
#include "tabs/MineralisationTabState.h"
#include "tabs/SamplesQCTabState.h"
#include "tabs/SamplesTabState.h"
#include "tabs/SpecificGravityState.h"
#include "tabs/StructureTabState.h"

#include <cstddef>
#include <string_view>

namespace kelmaro {

// Tab states as a list of types; each names its table through its Model.
template <class... States>
struct TabStateList {
    static constexpr std::size_t size = sizeof...(States);

    // Calls f.template operator()<State>() for each state, in order.
    template <class F>
    static void forEach(F&& f) {
        (f.template operator()<States>(), ...);
    }

    // Whether the states' tables are the tabs of LoggingTables, one each and in its order.
    static constexpr bool followsLoggingTables() {
        constexpr std::string_view tables[] = {std::string_view(States::Model::kTable)...};
        std::size_t next = 0;
        for (const LoggingTable& table : LoggingTables::all()) {
            if (!table.hasTab()) continue;
            if (next == size || tables[next] != table.name) return false;
            ++next;
        }
        return next == size;
    }
};

// Each logging tab's state, in the order of the tabs of LoggingTables: the collar page builds a
// view of each at its slot (CollarTabSlots), and the description test reads each described().
using LoggingTabStates =
    TabStateList<CollarTabState, LoggedByTabState, LithologyTabState, AlterationTypeTabState, AlterationMinsTabState,
                 MineralisationTabState, StructureTabState, SamplesTabState, SamplesQCTabState, GeotechCoreLogTabState,
                 Geotech1CoreRunsTabState, DiameterTabState, SpecificGravityState, DownholeSurveysTabState,
                 GeoTechLostCoreTabState>;

// A tab added to LoggingTables gets its state here, on the same line of the order.
static_assert(LoggingTabStates::followsLoggingTables(), "one state per tab of LoggingTables, in its order");

}  // namespace kelmaro
