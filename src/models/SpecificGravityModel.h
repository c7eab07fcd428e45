#pragma once

#include "models/RecordModel.h"

namespace kelmaro {

// A specific-gravity measurement of a collar (tb_specificgravity); the measures stay as stored.
class SpecificGravityModel : public RecordModel<SpecificGravityModel> {
public:
    SpecificGravityModel();
    // The logging table its rows live in: the one place that names it.
    static constexpr char kTable[] = "tb_specificgravity";
    static const RecordLayout<SpecificGravityModel>& layout();

    qint64 Id = 0;
    QVariant Depth;
    QVariant length;
    QVariant WeightDryAir;
    QVariant WeightWater;
    QVariant WeigthWaterSealed;
    QVariant FinalWeightNoSealed;
    QVariant Chk1;
    QVariant SpecificGravity_1;
    QVariant Vol_1;
    QVariant Vol_2;
    QVariant DifVol;
    QVariant SpecificGravity_2;
    QString SpecificGravityComment;
};

}  // namespace kelmaro
