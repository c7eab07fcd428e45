#pragma once

#include "models/AlterationMinsModel.h"
#include "tabs/TabStateOf.h"

namespace kelmaro {

// The alteration minerals tab (tb_alterationmins): GeolFrom/GeolTo intervals with up to three
// minerals, each with an intensity, behind the slot picker whose items come from the collar's
// viewing profile ("AltMineral1" to "AltMineral3"). Against the frame: plain GeolFrom and GeolTo
// inputs without live flags; hard checks only, a GeolTo beyond the collar's depth among them;
// no block shows until the user picks a mineral (or the first ADD ROW shows block 1); Update
// clears GeolTo; the list prints GeolFrom and GeolTo as doubles and colours GeolFrom by rule A.
class AlterationMinsTabState : public TabStateOf<AlterationMinsTabState, AlterationMinsModel> {
    Q_OBJECT
public:
    using TabStateOf::TabStateOf;

    static TabDescription describe();

    // The frame's operations under this tab's names (ADD ROW keeps the lithology tab's name).
    bool fnLlenarAlterationMins() { return reload(); }
    QCoro::Task<> insertLithology() { return save(); }
    QCoro::Task<> actualizarAlterationMins() { return update(); }
    bool fnEliminarAlterationMins(qint64 id) { return deleteAndReload(id); }
};

}  // namespace kelmaro
