#pragma once

#include "models/StructureModel.h"
#include "tabs/TabStateOf.h"

namespace kelmaro {

// The structure tab (tb_structure): per GeolFrom-GeolTo interval a structure type, an angle and a
// comment. Against the frame: the collar's depth bounds both ends as hard checks, the type and a
// numeric angle of at most 90 are required; gap and overlap warnings may be recorded anyway; the
// update runs no check beyond numeric GeolFrom and GeolTo; a delete removes the row outright.
class StructureTabState : public TabStateOf<StructureTabState, StructureModel> {
    Q_OBJECT
public:
    using TabStateOf::TabStateOf;

    static TabDescription describe();

    // The frame's operations under this tab's names.
    bool fnLlenarStructure() { return reload(); }
    QCoro::Task<> insertStructure() { return save(); }
    void registerStructure(Row map) { registerRow(std::move(map)); }
    QCoro::Task<> actualizarStructure() { return update(); }
    bool fnEliminarStructure(qint64 id) { return deleteAndReload(id); }

protected:
    void ownChecks(CheckStage stage, CheckRun& run) override;
};

}  // namespace kelmaro
