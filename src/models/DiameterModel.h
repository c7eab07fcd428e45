#pragma once

#include "models/RecordModel.h"

namespace kelmaro {

// A hole diameter and casing interval of a collar (tb_diameter), as its list shows it.
class DiameterModel : public RecordModel<DiameterModel> {
public:
    DiameterModel();
    // The logging table its rows live in: the one place that names it.
    static constexpr char kTable[] = "tb_diameter";
    static const RecordLayout<DiameterModel>& layout();

    qint64 Id = 0;
    double Startdepth = 0.0;
    double Enddepth = 0.0;
    QString DIameterComment;
    QString diameterTypeName;
    QString drillTypeName;
    QString caseTypeName;
    QString caseDiameterName;
};

}  // namespace kelmaro
