#pragma once

#include "models/LoggedByModel.h"
#include "tabs/TabStateOf.h"

namespace kelmaro {

// The logged-by tab (tb_loggedby): who logged which GeolFrom-GeolTo interval, and when. Against
// the frame: the geologists are those of the collar's company; the checks add the depth warnings
// and the logged date against the collar's dates, with a gap warning but no overlap; warnings
// block both the save and the update; ADD ROW shows the overlay only to store; the update stores
// GeolFrom and GeolTo with three decimals; after a save only GeolTo is emptied.
class LoggedByTabState : public TabStateOf<LoggedByTabState, LoggedByModel> {
    Q_OBJECT
public:
    using TabStateOf::TabStateOf;

    static TabDescription describe();

    // The frame's operations under this tab's names.
    bool fnLlenarLoggedBy() { return reload(); }
    QCoro::Task<> insertLoggedBy() { return save(); }
    void registerLoggedBy(Row map) { registerRow(std::move(map)); }
    QCoro::Task<> actualizarLoggedBy() { return update(); }
    bool fnEliminarLoggedBy(qint64 id) { return deleteAndReload(id); }

protected:
    void ownChecks(CheckStage stage, CheckRun& run) override;
};

}  // namespace kelmaro
