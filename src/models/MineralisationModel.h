#pragma once

#include "models/RecordModel.h"

namespace kelmaro {

// A mineralisation interval of a collar (tb_mineralisation) with the names of its twelve minerals
// and styles; the vein count and the percentages stay as stored.
class MineralisationModel : public RecordModel<MineralisationModel> {
public:
    MineralisationModel();
    // The logging table its rows live in: the one place that names it.
    static constexpr char kTable[] = "tb_mineralisation";
    static const RecordLayout<MineralisationModel>& layout();

    qint64 Id = 0;
    double GeolFrom = 0.0;
    double GeolTo = 0.0;
    QString Mineral_Comment;
    QVariant No_Qtz_Veins;
    QString Mineral1Name;
    QString Mineral1StyleName;
    QVariant Mineral1_Percent;
    QString Mineral2Name;
    QString Mineral2StyleName;
    QVariant Mineral2_Percent;
    QString Mineral3Name;
    QString Mineral3StyleName;
    QVariant Mineral3_Percent;
    QString Mineral4Name;
    QString Mineral4StyleName;
    QVariant Mineral4_Percent;
    QString Mineral5Name;
    QString Mineral5StyleName;
    QVariant Mineral5_Percent;
    QString Mineral6Name;
    QString Mineral6StyleName;
    QVariant Mineral6_Percent;
    QString Mineral7Name;
    QString Mineral7StyleName;
    QVariant Mineral7_Percent;
    QString Mineral8Name;
    QString Mineral8StyleName;
    QVariant Mineral8_Percent;
    QString Mineral9Name;
    QString Mineral9StyleName;
    QVariant Mineral9_Percent;
    QString Mineral10Name;
    QString Mineral10StyleName;
    QVariant Mineral10_Percent;
    QString Mineral11Name;
    QString Mineral11StyleName;
    QVariant Mineral11_Percent;
    QString Mineral12Name;
    QString Mineral12StyleName;
    QVariant Mineral12_Percent;
};

}  // namespace kelmaro
