#pragma once

#include "models/DownholeSurveyModel.h"
#include "tabs/TabStateOf.h"

namespace kelmaro {

// The downhole surveys tab (tb_downholesurveys): at a depth, the survey type, dip, azimuth,
// azimuth type, survey date and a comment. Against the frame: no interval; depth, dip and azimuth
// are stored as numbers (or NULL) and refused only while they are typed; both types and a survey
// date within the collar's dates are required at ADD ROW; the update stores the form unchecked.
class DownholeSurveysTabState : public TabStateOf<DownholeSurveysTabState, DownholeSurveyModel> {
    Q_OBJECT
public:
    using TabStateOf::TabStateOf;

    static TabDescription describe();

    // The frame's operations under this tab's names.
    bool fnLlenarDownholeSurvey() { return reload(); }
    QCoro::Task<> insertDownholeSurvey() { return save(); }
    void registerDownholeSurvey(Row map) { registerRow(std::move(map)); }
    QCoro::Task<> actualizarDownholeSurvey() { return update(); }
    bool fnEliminarDownholeSurvey(qint64 id) { return deleteAndReload(id); }

protected:
    void ownChecks(CheckStage stage, CheckRun& run) override;
};

}  // namespace kelmaro
