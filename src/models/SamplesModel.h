#pragma once

#include "models/RecordModel.h"

namespace kelmaro {

// A sample interval of a collar (tb_sample). The laboratory's name takes the place of its id
// under `Lab` (0 without one); most values stay as stored.
class SamplesModel : public RecordModel<SamplesModel> {
public:
    SamplesModel();
    // The logging table its rows live in: the one place that names it.
    static constexpr char kTable[] = "tb_sample";
    static const RecordLayout<SamplesModel>& layout();

    // True when the collar has a sample with this id, deleted ones included.
    bool existeSample(const QString& idSample, qint64 collarId) const;

    qint64 Id = 0;
    double GeolFrom = 0.0;
    double GeolTo = 0.0;
    QVariant idSample;
    QString AquiferName;
    QVariant Samp_Comments;
    QVariant Lab;
    QVariant DisparchID;
    QVariant DispatchDate;
    QString DrillSampTypeName;
    QVariant Sample_Mass;
    QString SamplerName;
    QVariant Samp_Date;
    QString WaterSampTypeName;
    QString WaterContainerName;
    QString WaterWellTypeName;
    QString WaterSampEquipName;
    QString WaterVolumeName;
    QString WaterColorName;
    QString WaterSmellName;
    QVariant Conductivity_Field;
    QVariant TDS_Field;
    QVariant Temp_Field;
    QVariant pH_Field;
    QVariant Eh_Field;
    QVariant Density_Field;
    QVariant NaCl_Field;
};

}  // namespace kelmaro
