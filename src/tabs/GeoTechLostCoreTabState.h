#pragma once

#include "models/GeotechLostCoreModel.h"
#include "tabs/TabStateOf.h"

namespace kelmaro {

// The lost core tab (tb_lostcore): intervals with the stretch of core lost in them (LostFrom to
// LostTo) and a comment. Against the frame: no pick-lists; the gap warning only while the last
// GeolTo is above 0, and warnings block the save; the update checks only that GeolFrom and
// GeolTo are numbers; a save clears only GeolTo; the list prints its depths as doubles.
class GeoTechLostCoreTabState : public TabStateOf<GeoTechLostCoreTabState, GeotechLostCoreModel> {
    Q_OBJECT
public:
    using TabStateOf::TabStateOf;

    static TabDescription describe();

    // The frame's operations under this tab's names (Update keeps the logged-by tab's name).
    bool fnLlenarGeotechLostCore() { return reload(); }
    QCoro::Task<> insertGeotechLostCore() { return save(); }
    void registerGeotechLostCore(Row map) { registerRow(std::move(map)); }
    QCoro::Task<> actualizarLoggedBy() { return update(); }
    bool fnEliminarGeotechLostCore(qint64 id) { return deleteAndReload(id); }
};

}  // namespace kelmaro
