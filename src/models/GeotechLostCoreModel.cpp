/*
 * Describes the lost-core table for its model and resets each new object.
 */
#include "models/GeotechLostCoreModel.h"

namespace kelmaro {

GeotechLostCoreModel::GeotechLostCoreModel() {
    resetFields();
}

const RecordLayout<GeotechLostCoreModel>& GeotechLostCoreModel::layout() {
    using M = GeotechLostCoreModel;
    // GeolFrom appears twice, once as an argument of the layout itself and once as a mapped
    // member. The four depths are QVariant members, so they use KELMARO_STORED with zeroDecimal(),
    // where the sibling interval models map their double depths with KELMARO_FIELD.
    static const RecordLayout<M> description{QString::fromLatin1(kTable),
                                             QStringLiteral("IdCollar"),
                                             QStringLiteral("GeolFrom"),
                                             RecordTable::Deletion::Soft,
                                             {
                                                 KELMARO_FIELD(Id),
                                                 KELMARO_STORED(GeolFrom, layout::zeroDecimal()),
                                                 KELMARO_STORED(GeolTo, layout::zeroDecimal()),
                                                 KELMARO_STORED(LostFrom, layout::zeroDecimal()),
                                                 KELMARO_STORED(LostTo, layout::zeroDecimal()),
                                                 KELMARO_FIELD(LostCoreComments),
                                             }};
    return description;
}

}  // namespace kelmaro
