#pragma once

#include "models/GeotechCoreLogModel.h"
#include "tabs/TabStateOf.h"

namespace kelmaro {

// The geotechnical core log tab (tb_geotechcorelog, whose collar column is "Id_Collar"): per
// interval the joint sets, structure type, opening, roughness, cement, location, alteration
// grade, weathering, rock strength, hardness, number of structures, alpha, beta, JCS and a
// comment. Against the frame: every value is stored as the text of its field; the save runs the
// standard interval checks only and its warnings may be recorded anyway; the update runs no check
// beyond numeric GeolFrom and GeolTo.
class GeotechCoreLogTabState : public TabStateOf<GeotechCoreLogTabState, GeotechCoreLogModel> {
    Q_OBJECT
public:
    using TabStateOf::TabStateOf;

    static TabDescription describe();

    // The frame's operations under this tab's names.
    bool fnLlenarGeotechCoreLog() { return reload(); }
    QCoro::Task<> insertStructure() { return save(); }
    void registerGeotechCoreLog(Row map) { registerRow(std::move(map)); }
    QCoro::Task<> actualizarGeotechCoreLog() { return update(); }
    bool fnEliminarGeotechCoreLog(qint64 id) { return deleteAndReload(id); }
};

}  // namespace kelmaro
