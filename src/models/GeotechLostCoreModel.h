#pragma once

#include "models/RecordModel.h"

namespace kelmaro {

// A lost-core stretch of a collar interval (tb_lostcore); unlike the other interval models it
// keeps GeolFrom and GeolTo as stored.
class GeotechLostCoreModel : public RecordModel<GeotechLostCoreModel> {
public:
    GeotechLostCoreModel();
    // The logging table its rows live in: the one place that names it.
    static constexpr char kTable[] = "tb_lostcore";
    static const RecordLayout<GeotechLostCoreModel>& layout();

    qint64 Id = 0;
    QVariant GeolFrom;
    QVariant GeolTo;
    QVariant LostFrom;
    QVariant LostTo;
    QString LostCoreComments;
};

}  // namespace kelmaro
