/*
 * Binds an alteration-minerals row to the model's fields through one shared layout. The
 * constructor resets a new model, and layout() gives the table, two of its columns and how each
 * field is filled: depths directly, mineral and intensity names through catalog tables.
 */
#include "models/AlterationMinsModel.h"

namespace kelmaro {

AlterationMinsModel::AlterationMinsModel() {
    resetFields();
}

const RecordLayout<AlterationMinsModel>& AlterationMinsModel::layout() {
    using M = AlterationMinsModel;
    // Built on the first call and kept for the whole run, so callers may hold the reference.
    static const RecordLayout<M> description{
        QString::fromLatin1(kTable),
        QStringLiteral("IdCollar"),
        QStringLiteral("GeolFrom"),
        RecordTable::Deletion::Soft,
        {
            KELMARO_FIELD(Id),
            KELMARO_FIELD(GeolFrom),
            KELMARO_FIELD(GeolTo),
            KELMARO_LEFT("AltMineral1", "cat_altmineral", "AltMineral", altMineral1Name),
            KELMARO_LEFT("AltMin1_Intensity", "cat_altmin_intensity", "AltMin_Intensity", AltMin1IntensityName),
            KELMARO_LEFT("AltMineral2", "cat_altmineral", "AltMineral", altMineral2Name),
            KELMARO_LEFT("AltMin2_Intensity", "cat_altmin_intensity", "AltMin_Intensity", AltMin2IntensityName),
            KELMARO_LEFT("AltMineral3", "cat_altmineral", "AltMineral", altMineral3Name),
            KELMARO_LEFT("AltMin3_Intensity", "cat_altmin_intensity", "AltMin_Intensity", AltMin3IntensityName),
        }};
    return description;
}

}  // namespace kelmaro
