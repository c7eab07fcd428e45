#pragma once

#include "models/RecordModel.h"

namespace kelmaro {

// A lithology interval of a collar (tb_lithology) with the names of its 28 catalog ids; the five
// slots share one catalog for each of their abundance, LithSpec, modifier and colour columns.
class LithologyModel : public RecordModel<LithologyModel> {
public:
    LithologyModel();
    // The logging table its rows live in: the one place that names it.
    static constexpr char kTable[] = "tb_lithology";
    static const RecordLayout<LithologyModel>& layout();

    qint64 Id = 0;
    double GeolFrom = 0.0;
    double GeolTo = 0.0;
    QString Geology_Comment;
    QString lithLocalName;
    QString lithContactName;
    QString lithAbund1Name;
    QString lithSpec1Name;
    QString lithMod1Name;
    QString lithColorMod1Name;
    QString lithColor1Name;
    QString lithAbund2Name;
    QString lithSpec2Name;
    QString lithMod2Name;
    QString lithColorMod2Name;
    QString lithColor2Name;
    QString lithAbund3Name;
    QString lithSpec3Name;
    QString lithMod3Name;
    QString lithColorMod3Name;
    QString lithColor3Name;
    QString lithAbund4Name;
    QString lithSpec4Name;
    QString lithMod4Name;
    QString lithColorMod4Name;
    QString lithColor4Name;
    QString lithAbund5Name;
    QString lithSpec5Name;
    QString lithMod5Name;
    QString lithColorMod5Name;
    QString lithColor5Name;
    QString lithologyCategoryName;
};

}  // namespace kelmaro
