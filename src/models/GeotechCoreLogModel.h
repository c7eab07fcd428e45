#pragma once

#include "models/RecordModel.h"

namespace kelmaro {

// A geotechnical core-log interval of a collar (tb_geotechcorelog, collar column Id_Collar); its
// `Type` stays the stored catalog id.
class GeotechCoreLogModel : public RecordModel<GeotechCoreLogModel> {
public:
    GeotechCoreLogModel();
    // The logging table its rows live in: the one place that names it.
    static constexpr char kTable[] = "tb_geotechcorelog";
    static const RecordLayout<GeotechCoreLogModel>& layout();

    qint64 Id = 0;
    double GeolFrom = 0.0;
    double GeolTo = 0.0;
    QVariant JoinSets;
    QVariant Type;
    QVariant Opening;
    QString RoughnessName;
    QString CementTypeName;
    QVariant Location;
    QString AlterationGradeName;
    QString WeatheringName;
    QString RockStrengthName;
    QString HardnessName;
    QVariant Number_Structures;
    QString Alpha;
    QString Beta;
    QVariant JCS;
    QString Comments;
};

}  // namespace kelmaro
