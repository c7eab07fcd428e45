#pragma once

#include "models/MineralisationModel.h"
#include "tabs/TabStateOf.h"

namespace kelmaro {

// The mineralisation tab (tb_mineralisation): GeolFrom/GeolTo intervals with a comment, the
// number of quartz veins and up to twelve minerals behind the slot picker (a mineral, its style
// and its percentage), whose items come from the collar's viewing profile ("Mineral1" to
// "Mineral12"). Against the frame: a percentage check per mineral and one on their sum, both
// before the order check; the depth warnings and the overlap warning block both the save and the
// update (no gap warning); only GeolTo is flagged while typing; "Mineral1 %" is tested as soon as
// its entry is ended with Enter; the list colours GeolFrom by rule C.
class MineralisationTabState : public TabStateOf<MineralisationTabState, MineralisationModel> {
    Q_OBJECT
public:
    using TabStateOf::TabStateOf;

    static TabDescription describe();

    // The frame's operations under this tab's names.
    bool fnLlenarMineralisation() { return reload(); }
    QCoro::Task<> insertMineralisation() { return save(); }
    void registerMineralisation(Row map) { registerRow(std::move(map)); }
    QCoro::Task<> actualizarMineralisation() { return update(); }
    bool fnEliminarMineralisation(qint64 id) { return deleteAndReload(id); }

protected:
    void ownChecks(CheckStage stage, CheckRun& run) override;
    void afterSubmit(const QString& key) override;
};

}  // namespace kelmaro
