/*
 * Maps tb_sampqc rows to quality-control samples and offers two existence checks for one id. The
 * checks look alike but ask different tables: one the ordinary samples, the other the
 * quality-control samples themselves.
 */
#include "models/SamplesQCModel.h"

#include "models/SamplesModel.h"

namespace kelmaro {

SamplesQCModel::SamplesQCModel() {
    resetFields();
}

const RecordLayout<SamplesQCModel>& SamplesQCModel::layout() {
    using M = SamplesQCModel;
    // The empty third argument stands where other layouts name their ordering column. Without a
    // value, Lab falls back to zero, while the other stored fields fall back to the empty text.
    static const RecordLayout<M> description{
        QString::fromLatin1(kTable),
        QStringLiteral("IdCollar"),
        QString(),
        RecordTable::Deletion::Soft,
        {
            KELMARO_FIELD(Id),
            KELMARO_STORED(CheckId, layout::emptyText()),
            KELMARO_STORED(SampleID, layout::emptyText()),
            KELMARO_LEFT_STORED("QCType", "cat_qctype", "QCType", QCType, layout::emptyText()),
            KELMARO_LEFT_STORED("StandardId", "cat_standarid", "StandarId", StandardName, layout::emptyText()),
            KELMARO_LEFT_STORED("Lab", "cat_lab", "Lab", Lab, layout::zero()),
            KELMARO_STORED(QCComment, layout::emptyText()),
        }};
    return description;
}

// Compares checkId with idSample, taking the table name from SamplesModel so that both classes
// keep asking the same table.
bool SamplesQCModel::existeSample(const QString& checkId, qint64 collarId) const {
    return hasRow(
        QStringLiteral("existeSample"), QString::fromLatin1(SamplesModel::kTable),
        {{QStringLiteral("IdCollar"), collarId}, {QStringLiteral("idSample"), checkId}, {QStringLiteral("status"), 1}});
}

// Only rows with status 1 count, so an id whose row has another status is reported as free.
bool SamplesQCModel::existeSampleQC(const QString& checkId, qint64 collarId) const {
    return hasRow(
        QStringLiteral("existeSampleQC"), QString::fromLatin1(kTable),
        {{QStringLiteral("IdCollar"), collarId}, {QStringLiteral("CheckId"), checkId}, {QStringLiteral("status"), 1}});
}

}  // namespace kelmaro
