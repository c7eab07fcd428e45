#pragma once

#include "models/RecordModel.h"

namespace kelmaro {

// A geotechnical core run of a collar (tb_geotechcorerun); a delete removes the row outright.
class Geotech1CoreRunsModel : public RecordModel<Geotech1CoreRunsModel> {
public:
    Geotech1CoreRunsModel();
    // The logging table its rows live in: the one place that names it.
    static constexpr char kTable[] = "tb_geotechcorerun";
    static const RecordLayout<Geotech1CoreRunsModel>& layout();

    qint64 Id = 0;
    double GeolFrom = 0.0;
    double GeolTo = 0.0;
    QVariant RQDraw;
    QVariant Recoveryraw;
    QVariant RECOVERY;
    QVariant RQD;
    QString LithSpecName;
    QVariant Longest_Piece;
    QString RockStrengthName;
    QString HardnessName;
    QString AlterationGradeName;
    QString WeatheringName;
    QString Comment;
};

}  // namespace kelmaro
