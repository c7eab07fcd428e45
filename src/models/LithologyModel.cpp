/*
 * Maps an interval of the lithology table to four plain members and 28 catalog names. Each catalog
 * entry gives the column holding the id, the catalog table, the catalog's name column and the
 * member that receives the name. The description is built on the first call of layout and shared
 * by all objects.
 */
#include "models/LithologyModel.h"

namespace kelmaro {

LithologyModel::LithologyModel() {
    resetFields();
}

const RecordLayout<LithologyModel>& LithologyModel::layout() {
    using M = LithologyModel;
    // Each slot resolves its own id even where the catalog is the same: different ids in Lith1Spec
    // and Lith2Spec give two different names from cat_lithspec. All five abundances use
    // cat_lith1abund, so the 1 in that table name does not tie it to the first slot. Columns carry
    // the slot number after "Lith" (Lith3Spec) and members before "Name" (lithSpec3Name); as all
    // these members are QString, a wrong digit still compiles and shows another slot's name.
    static const RecordLayout<M> description{
        QString::fromLatin1(kTable),
        QStringLiteral("IdCollar"),
        QStringLiteral("GeolFrom"),
        RecordTable::Deletion::Soft,
        {
            KELMARO_FIELD(Id),
            KELMARO_FIELD(GeolFrom),
            KELMARO_FIELD(GeolTo),
            KELMARO_FIELD(Geology_Comment),
            KELMARO_LEFT("Lithology_Local", "cat_lithlocal", "LithLocal", lithLocalName),
            KELMARO_LEFT("LithContact", "cat_lithcontact", "LithContact", lithContactName),
            KELMARO_LEFT("Lith1Abund", "cat_lith1abund", "LithAbund", lithAbund1Name),
            KELMARO_LEFT("Lith1Spec", "cat_lithspec", "LithSpec", lithSpec1Name),
            KELMARO_LEFT("Lith1Mod", "cat_lithmod", "LithMod", lithMod1Name),
            KELMARO_LEFT("Lith1ColorMod", "cat_lithcolormod", "LithColorMod", lithColorMod1Name),
            KELMARO_LEFT("Lith1Color", "cat_lithcolor", "LithColor", lithColor1Name),
            KELMARO_LEFT("Lith2Abund", "cat_lith1abund", "LithAbund", lithAbund2Name),
            KELMARO_LEFT("Lith2Spec", "cat_lithspec", "LithSpec", lithSpec2Name),
            KELMARO_LEFT("Lith2Mod", "cat_lithmod", "LithMod", lithMod2Name),
            KELMARO_LEFT("Lith2ColorMod", "cat_lithcolormod", "LithColorMod", lithColorMod2Name),
            KELMARO_LEFT("Lith2Color", "cat_lithcolor", "LithColor", lithColor2Name),
            KELMARO_LEFT("Lith3Abund", "cat_lith1abund", "LithAbund", lithAbund3Name),
            KELMARO_LEFT("Lith3Spec", "cat_lithspec", "LithSpec", lithSpec3Name),
            KELMARO_LEFT("Lith3Mod", "cat_lithmod", "LithMod", lithMod3Name),
            KELMARO_LEFT("Lith3ColorMod", "cat_lithcolormod", "LithColorMod", lithColorMod3Name),
            KELMARO_LEFT("Lith3Color", "cat_lithcolor", "LithColor", lithColor3Name),
            KELMARO_LEFT("Lith4Abund", "cat_lith1abund", "LithAbund", lithAbund4Name),
            KELMARO_LEFT("Lith4Spec", "cat_lithspec", "LithSpec", lithSpec4Name),
            KELMARO_LEFT("Lith4Mod", "cat_lithmod", "LithMod", lithMod4Name),
            KELMARO_LEFT("Lith4ColorMod", "cat_lithcolormod", "LithColorMod", lithColorMod4Name),
            KELMARO_LEFT("Lith4Color", "cat_lithcolor", "LithColor", lithColor4Name),
            KELMARO_LEFT("Lith5Abund", "cat_lith1abund", "LithAbund", lithAbund5Name),
            KELMARO_LEFT("Lith5Spec", "cat_lithspec", "LithSpec", lithSpec5Name),
            KELMARO_LEFT("Lith5Mod", "cat_lithmod", "LithMod", lithMod5Name),
            KELMARO_LEFT("Lith5ColorMod", "cat_lithcolormod", "LithColorMod", lithColorMod5Name),
            KELMARO_LEFT("Lith5Color", "cat_lithcolor", "LithColor", lithColor5Name),
            KELMARO_LEFT("Lithology_Category", "cat_lithology_category", "Lithology_Category", lithologyCategoryName),
        }};
    // The static lives until the program exits, so a caller may keep the reference.
    return description;
}

}  // namespace kelmaro
