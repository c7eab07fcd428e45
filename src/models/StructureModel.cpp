/*
 * Maps tb_structure rows to structures, ordered by GeolFrom, through one shared layout. The type
 * comes from an inner catalog entry, unlike the left ones of the samples, so a missing catalog row
 * hides the structure instead of leaving its type blank.
 */
#include "models/StructureModel.h"

namespace kelmaro {

StructureModel::StructureModel() {
    resetFields();
}

const RecordLayout<StructureModel>& StructureModel::layout() {
    using M = StructureModel;
    static const RecordLayout<M> description{
        QString::fromLatin1(kTable),
        QStringLiteral("IdCollar"),
        QStringLiteral("GeolFrom"),
        RecordTable::Deletion::Hard,
        {
            KELMARO_FIELD(Id),
            KELMARO_FIELD(GeolFrom),
            KELMARO_FIELD(GeolTo),
            KELMARO_INNER("Structure_Type1", "cat_structype", "StrucType", StructureType),
            KELMARO_STORED(Struc_Angle, layout::zeroDecimal()),
            KELMARO_FIELD(Structure_Comment),
        }};
    return description;
}

}  // namespace kelmaro
