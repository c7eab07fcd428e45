#pragma once

#include "models/AlterationTypeModel.h"
#include "tabs/TabStateOf.h"

namespace kelmaro {

// The alteration type tab (tb_alterationtype): GeolFrom/GeolTo intervals with up to five
// alterations behind the slot picker (a type, its intensity and its style), a metallurgical type
// and a comment. Against the frame: hard checks only, a GeolTo beyond the collar's depth among
// them (no warnings, no Confirmation); only GeolTo is flagged while typing; the comment calls
// the collar page back like a pick-list; the list colours GeolFrom by rule A; no field depends on
// the viewing profile.
class AlterationTypeTabState : public TabStateOf<AlterationTypeTabState, AlterationTypeModel> {
    Q_OBJECT
public:
    using TabStateOf::TabStateOf;

    static TabDescription describe();

    // The frame's operations under this tab's names (ADD ROW and Update keep the names the
    // lithology tab gave them).
    bool fnLlenarAlterationType() { return reload(); }
    QCoro::Task<> insertLithology() { return save(); }
    QCoro::Task<> actualizarLithology() { return update(); }
    bool fnEliminarAlterationType(qint64 id) { return deleteAndReload(id); }
};

}  // namespace kelmaro
