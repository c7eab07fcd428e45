#pragma once

#include "models/RecordModel.h"

namespace kelmaro {

// A downhole survey of a collar (tb_downholesurveys), as its list shows it. A survey whose
// survey type or azimuth type its catalog lacks is not listed.
class DownholeSurveyModel : public RecordModel<DownholeSurveyModel> {
public:
    DownholeSurveyModel();
    // The logging table its rows live in: the one place that names it.
    static constexpr char kTable[] = "tb_downholesurveys";
    static const RecordLayout<DownholeSurveyModel>& layout();

    qint64 Id = 0;
    double Depth = 0.0;
    double Dip = 0.0;
    double Azimuth = 0.0;
    QString Surv_Date;
    QString Survey_Comment;
    QString SurvTypeName;
    QString AzimuthTypeName;
};

}  // namespace kelmaro
