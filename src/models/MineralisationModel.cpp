/*
 * Maps a mineralisation interval to its model: five members of the interval itself, then twelve
 * slots of three entries, 41 in all. In a slot the mineral id and the style id become names
 * through two shared catalogs, while the percentage is kept as stored. layout hands out the same
 * description on each call, and the constructor only resets the members of a new model.
 */
#include "models/MineralisationModel.h"

namespace kelmaro {

MineralisationModel::MineralisationModel() {
    resetFields();
}

const RecordLayout<MineralisationModel>& MineralisationModel::layout() {
    using M = MineralisationModel;
    // The slot number moves between names: slot 3 reads the columns Mineral3 and MineralStyle3
    // into Mineral3Name and Mineral3StyleName. Column names are plain strings to the compiler, so
    // a wrong digit compiles and fills one slot from another. The stored entries give no separate
    // column string, so renaming such a member also touches the name its column is known by. They
    // pair with emptyText() and not with a zero, so a missing percentage does not look like a
    // recorded 0.
    static const RecordLayout<M> description{
        QString::fromLatin1(kTable),
        QStringLiteral("IdCollar"),
        QStringLiteral("GeolFrom"),
        RecordTable::Deletion::Soft,
        {
            KELMARO_FIELD(Id),
            KELMARO_FIELD(GeolFrom),
            KELMARO_FIELD(GeolTo),
            KELMARO_FIELD(Mineral_Comment),
            KELMARO_STORED(No_Qtz_Veins, layout::emptyText()),
            KELMARO_LEFT("Mineral1", "cat_mineral", "Mineral", Mineral1Name),
            KELMARO_LEFT("MineralStyle1", "cat_mineralstyle", "MineralStyle", Mineral1StyleName),
            KELMARO_STORED(Mineral1_Percent, layout::emptyText()),
            KELMARO_LEFT("Mineral2", "cat_mineral", "Mineral", Mineral2Name),
            KELMARO_LEFT("MineralStyle2", "cat_mineralstyle", "MineralStyle", Mineral2StyleName),
            KELMARO_STORED(Mineral2_Percent, layout::emptyText()),
            KELMARO_LEFT("Mineral3", "cat_mineral", "Mineral", Mineral3Name),
            KELMARO_LEFT("MineralStyle3", "cat_mineralstyle", "MineralStyle", Mineral3StyleName),
            KELMARO_STORED(Mineral3_Percent, layout::emptyText()),
            KELMARO_LEFT("Mineral4", "cat_mineral", "Mineral", Mineral4Name),
            KELMARO_LEFT("MineralStyle4", "cat_mineralstyle", "MineralStyle", Mineral4StyleName),
            KELMARO_STORED(Mineral4_Percent, layout::emptyText()),
            KELMARO_LEFT("Mineral5", "cat_mineral", "Mineral", Mineral5Name),
            KELMARO_LEFT("MineralStyle5", "cat_mineralstyle", "MineralStyle", Mineral5StyleName),
            KELMARO_STORED(Mineral5_Percent, layout::emptyText()),
            KELMARO_LEFT("Mineral6", "cat_mineral", "Mineral", Mineral6Name),
            KELMARO_LEFT("MineralStyle6", "cat_mineralstyle", "MineralStyle", Mineral6StyleName),
            KELMARO_STORED(Mineral6_Percent, layout::emptyText()),
            KELMARO_LEFT("Mineral7", "cat_mineral", "Mineral", Mineral7Name),
            KELMARO_LEFT("MineralStyle7", "cat_mineralstyle", "MineralStyle", Mineral7StyleName),
            KELMARO_STORED(Mineral7_Percent, layout::emptyText()),
            KELMARO_LEFT("Mineral8", "cat_mineral", "Mineral", Mineral8Name),
            KELMARO_LEFT("MineralStyle8", "cat_mineralstyle", "MineralStyle", Mineral8StyleName),
            KELMARO_STORED(Mineral8_Percent, layout::emptyText()),
            KELMARO_LEFT("Mineral9", "cat_mineral", "Mineral", Mineral9Name),
            KELMARO_LEFT("MineralStyle9", "cat_mineralstyle", "MineralStyle", Mineral9StyleName),
            KELMARO_STORED(Mineral9_Percent, layout::emptyText()),
            KELMARO_LEFT("Mineral10", "cat_mineral", "Mineral", Mineral10Name),
            KELMARO_LEFT("MineralStyle10", "cat_mineralstyle", "MineralStyle", Mineral10StyleName),
            KELMARO_STORED(Mineral10_Percent, layout::emptyText()),
            KELMARO_LEFT("Mineral11", "cat_mineral", "Mineral", Mineral11Name),
            KELMARO_LEFT("MineralStyle11", "cat_mineralstyle", "MineralStyle", Mineral11StyleName),
            KELMARO_STORED(Mineral11_Percent, layout::emptyText()),
            KELMARO_LEFT("Mineral12", "cat_mineral", "Mineral", Mineral12Name),
            KELMARO_LEFT("MineralStyle12", "cat_mineralstyle", "MineralStyle", Mineral12StyleName),
            KELMARO_STORED(Mineral12_Percent, layout::emptyText()),
        }};
    // C++ initialises the local static once, even when several threads make the first call
    // together, and it is const afterwards.
    return description;
}

}  // namespace kelmaro
