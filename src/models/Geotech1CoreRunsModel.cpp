/*
 * Gives the core-run model its table description and puts a new object into its reset state. The
 * description ties table columns to members and is built once, on the first call of layout.
 */
#include "models/Geotech1CoreRunsModel.h"

namespace kelmaro {

// The reset belongs in this constructor: the RecordModel base is constructed before the members
// declared in this class exist.
Geotech1CoreRunsModel::Geotech1CoreRunsModel() {
    resetFields();
}

const RecordLayout<Geotech1CoreRunsModel>& Geotech1CoreRunsModel::layout() {
    using M = Geotech1CoreRunsModel;
    // RQD pairs with zero() while the other stored members pair with zeroDecimal(), so copying an
    // entry means checking its second argument.
    static const RecordLayout<M> description{
        QString::fromLatin1(kTable),
        QStringLiteral("IdCollar"),
        QStringLiteral("GeolFrom"),
        RecordTable::Deletion::Hard,
        {
            KELMARO_FIELD(Id),
            KELMARO_FIELD(GeolFrom),
            KELMARO_FIELD(GeolTo),
            KELMARO_STORED(RQDraw, layout::zeroDecimal()),
            KELMARO_STORED(Recoveryraw, layout::zeroDecimal()),
            KELMARO_STORED(RECOVERY, layout::zeroDecimal()),
            KELMARO_STORED(RQD, layout::zero()),
            KELMARO_LEFT("Lith1Spec", "cat_lithspec", "LithSpec", LithSpecName),
            KELMARO_STORED(Longest_Piece, layout::zeroDecimal()),
            KELMARO_LEFT("Rock_Strength", "cat_rock_strength", "Rock_Strength", RockStrengthName),
            KELMARO_LEFT("Hardness", "cat_hardness", "Hardness", HardnessName),
            KELMARO_LEFT("AlterationGrade", "cat_alterationgrade", "AlterationGrade", AlterationGradeName),
            KELMARO_LEFT("Weathering", "cat_weathering", "Weathering", WeatheringName),
            KELMARO_FIELD(Comment),
        }};
    return description;
}

}  // namespace kelmaro
