/*
 * Supplies the field map of a core-log interval: plain members, QVariant members with a zero
 * beside them, and catalog ids resolved to names. Every object shares the one description that
 * layout builds on first use.
 */
#include "models/GeotechCoreLogModel.h"

namespace kelmaro {

GeotechCoreLogModel::GeotechCoreLogModel() {
    resetFields();
}

const RecordLayout<GeotechCoreLogModel>& GeotechCoreLogModel::layout() {
    using M = GeotechCoreLogModel;
    // The collar column is spelled Id_Collar here, as in this table's entry in LoggingTables, and
    // the two have to agree. Alteration_Grade is this table's column and AlterationGrade the
    // catalog's, whereas the core-run table spells both alike.
    static const RecordLayout<M> description{
        QString::fromLatin1(kTable),
        QStringLiteral("Id_Collar"),
        QStringLiteral("GeolFrom"),
        RecordTable::Deletion::Soft,
        {
            KELMARO_FIELD(Id),
            KELMARO_FIELD(GeolFrom),
            KELMARO_FIELD(GeolTo),
            KELMARO_STORED(JoinSets, layout::zero()),
            KELMARO_STORED(Type, layout::zero()),
            KELMARO_STORED(Opening, layout::zeroDecimal()),
            KELMARO_LEFT("Roughness", "cat_roughness", "name", RoughnessName),
            KELMARO_LEFT("CementType", "cat_cementtype", "name", CementTypeName),
            KELMARO_STORED(Location, layout::zeroDecimal()),
            KELMARO_LEFT("Alteration_Grade", "cat_alterationgrade", "AlterationGrade", AlterationGradeName),
            KELMARO_LEFT("Weathering", "cat_weathering", "Weathering", WeatheringName),
            KELMARO_LEFT("Rock_Strength", "cat_rock_strength", "Rock_Strength", RockStrengthName),
            KELMARO_LEFT("Hardness", "cat_hardness", "Hardness", HardnessName),
            KELMARO_STORED(Number_Structures, layout::zero()),
            KELMARO_FIELD(Alpha),
            KELMARO_FIELD(Beta),
            KELMARO_STORED(JCS, layout::zero()),
            KELMARO_FIELD(Comments),
        }};
    return description;
}

}  // namespace kelmaro
