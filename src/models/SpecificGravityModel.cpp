/*
 * Maps tb_specificgravity rows to specific-gravity measurements, ordered by Depth, through one
 * shared layout. The class adds no queries of its own.
 */
#include "models/SpecificGravityModel.h"

namespace kelmaro {

SpecificGravityModel::SpecificGravityModel() {
    resetFields();
}

const RecordLayout<SpecificGravityModel>& SpecificGravityModel::layout() {
    using M = SpecificGravityModel;
    // The Length entry is written out because its column and its member differ in case, and the
    // macro takes one name for both. WeightDryAir reads NULL as the empty text where the other
    // stored measures read it as a zero decimal, so code that handles the measures alike must
    // allow for a text there.
    static const RecordLayout<M> description{
        QString::fromLatin1(kTable),
        QStringLiteral("IdCollar"),
        QStringLiteral("Depth"),
        RecordTable::Deletion::Soft,
        {
            KELMARO_FIELD(Id),
            KELMARO_STORED(Depth, layout::zeroDecimal()),
            layout::stored("Length", &M::length, layout::zeroDecimal()),  // field `length`
            KELMARO_STORED(WeightDryAir, layout::emptyText()),
            KELMARO_STORED(WeightWater, layout::zeroDecimal()),
            KELMARO_STORED(WeigthWaterSealed, layout::zeroDecimal()),
            KELMARO_STORED(FinalWeightNoSealed, layout::zeroDecimal()),
            KELMARO_STORED(Chk1, layout::zeroDecimal()),
            KELMARO_STORED(SpecificGravity_1, layout::zeroDecimal()),
            KELMARO_STORED(Vol_1, layout::zeroDecimal()),
            KELMARO_STORED(Vol_2, layout::zeroDecimal()),
            KELMARO_STORED(DifVol, layout::zeroDecimal()),
            KELMARO_STORED(SpecificGravity_2, layout::zeroDecimal()),
            KELMARO_FIELD(SpecificGravityComment),
        }};
    return description;
}

}  // namespace kelmaro
