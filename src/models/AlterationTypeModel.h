#pragma once

#include "models/RecordModel.h"

namespace kelmaro {

// An alteration-type interval of a collar (tb_alterationtype) with the names of its five slots'
// types, intensities and styles and of its metallurgical type.
class AlterationTypeModel : public RecordModel<AlterationTypeModel> {
public:
    AlterationTypeModel();
    // The logging table its rows live in: the one place that names it.
    static constexpr char kTable[] = "tb_alterationtype";
    static const RecordLayout<AlterationTypeModel>& layout();

    qint64 Id = 0;
    double GeolFrom = 0.0;
    double GeolTo = 0.0;
    QString Alteration_Comment;
    QString alteration_Type1Name;
    QString altType1_IntensityName;
    QString altType1_StyleName;
    QString alteration_Type2Name;
    QString altType2_IntensityName;
    QString altType2_StyleName;
    QString alteration_Type3Name;
    QString altType3_IntensityName;
    QString altType3_StyleName;
    QString alteration_Type4Name;
    QString altType4_IntensityName;
    QString altType4_StyleName;
    QString alteration_Type5Name;
    QString altType5_IntensityName;
    QString altType5_StyleName;
    QString metallurgicalTypeName;
};

}  // namespace kelmaro
