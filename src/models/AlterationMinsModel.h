#pragma once

#include "models/RecordModel.h"

namespace kelmaro {

// An alteration-minerals interval of a collar (tb_alterationmins) with the names of its three
// minerals and their intensities.
class AlterationMinsModel : public RecordModel<AlterationMinsModel> {
public:
    AlterationMinsModel();
    // The logging table its rows live in: the one place that names it.
    static constexpr char kTable[] = "tb_alterationmins";
    static const RecordLayout<AlterationMinsModel>& layout();

    qint64 Id = 0;
    double GeolFrom = 0.0;
    double GeolTo = 0.0;
    QString altMineral1Name;
    QString AltMin1IntensityName;
    QString altMineral2Name;
    QString AltMin2IntensityName;
    QString altMineral3Name;
    QString AltMin3IntensityName;
};

}  // namespace kelmaro
