/*
 * Maps an alteration-type row, with its five slots of type, intensity and style, to the model's
 * fields. The constructor puts a new model in its empty state; layout() supplies the table,
 * columns and bindings, the names being looked up in catalogs instead of copied from the row's own
 * columns.
 */
#include "models/AlterationTypeModel.h"

namespace kelmaro {

AlterationTypeModel::AlterationTypeModel() {
    // Called here and not left to the base class: a base constructor runs before these members get
    // their initial values, which would then overwrite whatever it had set.
    resetFields();
}

const RecordLayout<AlterationTypeModel>& AlterationTypeModel::layout() {
    using M = AlterationTypeModel;
    // The slots share three catalogs, so for slot 3 AltType3_Style is matched in cat_alttype_style
    // and the text of its AltType_Style column goes to altType3_StyleName. A further slot needs a
    // member and an entry for each of the three parts.
    static const RecordLayout<M> description{
        QString::fromLatin1(kTable),
        QStringLiteral("IdCollar"),
        QStringLiteral("GeolFrom"),
        RecordTable::Deletion::Soft,
        {
            KELMARO_FIELD(Id),
            KELMARO_FIELD(GeolFrom),
            KELMARO_FIELD(GeolTo),
            KELMARO_FIELD(Alteration_Comment),
            KELMARO_LEFT("Alteration_Type1", "cat_alteration_type", "Alteration_Type", alteration_Type1Name),
            KELMARO_LEFT("AltType1_Intensity", "cat_alttype_intensity", "AltType_Intensity", altType1_IntensityName),
            KELMARO_LEFT("AltType1_Style", "cat_alttype_style", "AltType_Style", altType1_StyleName),
            KELMARO_LEFT("Alteration_Type2", "cat_alteration_type", "Alteration_Type", alteration_Type2Name),
            KELMARO_LEFT("AltType2_Intensity", "cat_alttype_intensity", "AltType_Intensity", altType2_IntensityName),
            KELMARO_LEFT("AltType2_Style", "cat_alttype_style", "AltType_Style", altType2_StyleName),
            KELMARO_LEFT("Alteration_Type3", "cat_alteration_type", "Alteration_Type", alteration_Type3Name),
            KELMARO_LEFT("AltType3_Intensity", "cat_alttype_intensity", "AltType_Intensity", altType3_IntensityName),
            KELMARO_LEFT("AltType3_Style", "cat_alttype_style", "AltType_Style", altType3_StyleName),
            KELMARO_LEFT("Alteration_Type4", "cat_alteration_type", "Alteration_Type", alteration_Type4Name),
            KELMARO_LEFT("AltType4_Intensity", "cat_alttype_intensity", "AltType_Intensity", altType4_IntensityName),
            KELMARO_LEFT("AltType4_Style", "cat_alttype_style", "AltType_Style", altType4_StyleName),
            KELMARO_LEFT("Alteration_Type5", "cat_alteration_type", "Alteration_Type", alteration_Type5Name),
            KELMARO_LEFT("AltType5_Intensity", "cat_alttype_intensity", "AltType_Intensity", altType5_IntensityName),
            KELMARO_LEFT("AltType5_Style", "cat_alttype_style", "AltType_Style", altType5_StyleName),
            KELMARO_LEFT("Metallurgical_Type", "cat_metallurgial_type", "Metallurgical_Type", metallurgicalTypeName),
        }};
    return description;
}

}  // namespace kelmaro
