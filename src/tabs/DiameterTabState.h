#pragma once

#include "models/DiameterModel.h"
#include "tabs/TabStateOf.h"

namespace kelmaro {

// The diameter tab (tb_diameter): per start and end depth the diameter type, drill type, case
// type, case diameter and a comment. Against the frame: every field follows the profile; ADD ROW
// stores an empty depth as 0.0 and an empty id as 0, the update both as NULL; nothing is checked
// but the end depth while it is typed; nothing is emptied after a save or an update.
class DiameterTabState : public TabStateOf<DiameterTabState, DiameterModel> {
    Q_OBJECT
public:
    using TabStateOf::TabStateOf;

    static TabDescription describe();

    // The frame's operations under this tab's names (ADD ROW's bear the downhole survey's).
    bool fnLlenarDiameter() { return reload(); }
    QCoro::Task<> insertDownholeSurvey() { return save(); }
    void registerDownholeSurvey(Row map) { registerRow(std::move(map)); }
    QCoro::Task<> actualizarDiameter() { return update(); }
    bool fnEliminarDiameter(qint64 id) { return deleteAndReload(id); }
};

}  // namespace kelmaro
