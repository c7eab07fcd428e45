#pragma once

#include "models/RecordModel.h"

namespace kelmaro {

// A structure of a collar interval (tb_structure), as its list shows it. A structure whose type
// its catalog lacks is not listed; a delete removes the row outright.
class StructureModel : public RecordModel<StructureModel> {
public:
    StructureModel();
    // The logging table its rows live in: the one place that names it.
    static constexpr char kTable[] = "tb_structure";
    static const RecordLayout<StructureModel>& layout();

    qint64 Id = 0;
    double GeolFrom = 0.0;
    double GeolTo = 0.0;
    QString StructureType;
    QVariant Struc_Angle;
    QString Structure_Comment;
};

}  // namespace kelmaro
