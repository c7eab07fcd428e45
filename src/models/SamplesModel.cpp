/*
 * Describes how a tb_sample row fills a SamplesModel, and answers whether a collar already uses a
 * sample id. The layout ties each field to its column, its catalog where a name replaces an id,
 * and the value that stands in for NULL. A change of column therefore needs the member and its
 * layout entry changed together.
 */
#include "models/SamplesModel.h"

namespace kelmaro {

// The QVariant members have no initialiser of their own and would otherwise start out invalid.
SamplesModel::SamplesModel() {
    resetFields();
}

const RecordLayout<SamplesModel>& SamplesModel::layout() {
    using M = SamplesModel;
    // Built on the first call and shared by reference afterwards, so it must not depend on any one
    // sample. The alias M has to stay in scope for the field entries. Inside this method
    // layout::emptyText() still resolves, because name lookup before :: ignores functions.
    static const RecordLayout<M> description{
        QString::fromLatin1(kTable),
        QStringLiteral("IdCollar"),
        QStringLiteral("GeolFrom"),
        RecordTable::Deletion::Soft,
        {
            KELMARO_FIELD(Id),
            KELMARO_FIELD(GeolFrom),
            KELMARO_FIELD(GeolTo),
            KELMARO_STORED(idSample, layout::emptyText()),
            KELMARO_LEFT("Aquifer", "cat_aquifer", "Aquifer", AquiferName),
            KELMARO_STORED(Samp_Comments, layout::emptyText()),
            KELMARO_LEFT_STORED("Lab", "cat_lab", "Lab", Lab, layout::zero()),
            KELMARO_STORED(DisparchID, layout::emptyText()),
            KELMARO_STORED(DispatchDate, layout::emptyText()),
            KELMARO_LEFT("Drill_SampleType", "cat_drillsamptype", "DrillSampType", DrillSampTypeName),
            KELMARO_STORED(Sample_Mass, layout::zeroDecimal()),
            KELMARO_LEFT("Sampler", "cat_geologist", "geologist", SamplerName),
            KELMARO_STORED(Samp_Date, layout::emptyText()),
            KELMARO_LEFT("WaterSampType", "cat_watersamptype", "WaterSampType", WaterSampTypeName),
            KELMARO_LEFT("WaterContainer", "cat_watercontainer", "WaterContainer", WaterContainerName),
            KELMARO_LEFT("WaterWellType", "cat_waterwelltype", "WaterWellType", WaterWellTypeName),
            KELMARO_LEFT("WaterSampEquip", "cat_watersampequip", "WaterSampEquip", WaterSampEquipName),
            KELMARO_LEFT("WaterVolume", "cat_watervolume", "WaterVolume", WaterVolumeName),
            KELMARO_LEFT("WaterColor", "cat_watercolor", "WaterColor", WaterColorName),
            KELMARO_LEFT("WaterSmell", "cat_watersmell", "WaterSmell", WaterSmellName),
            KELMARO_STORED(Conductivity_Field, layout::zeroDecimal()),
            KELMARO_STORED(TDS_Field, layout::zeroDecimal()),
            KELMARO_STORED(Temp_Field, layout::zeroDecimal()),
            KELMARO_STORED(pH_Field, layout::zeroDecimal()),
            KELMARO_STORED(Eh_Field, layout::zeroDecimal()),
            KELMARO_STORED(Density_Field, layout::zeroDecimal()),
            KELMARO_STORED(NaCl_Field, layout::zeroDecimal()),
        }};
    return description;
}

// Both conditions must hold, so the same idSample under another collar does not count. Status is
// left out on purpose of the match: for a row "S-1" of collar 7 whose status is 0 this gives true,
// while SamplesQCModel::existeSample("S-1", 7) gives false.
bool SamplesModel::existeSample(const QString& idSample, qint64 collarId) const {
    return hasRow(QStringLiteral("existeSample"), QString::fromLatin1(kTable),
                  {{QStringLiteral("IdCollar"), collarId}, {QStringLiteral("idSample"), idSample}});
}

}  // namespace kelmaro
