#pragma once

#include "models/RecordModel.h"

namespace kelmaro {

// A quality-control sample of a collar (tb_sampqc), listed in no set order. The type's and the
// laboratory's names take the place of their ids under `QCType` and `Lab`.
class SamplesQCModel : public RecordModel<SamplesQCModel> {
public:
    SamplesQCModel();
    // The logging table its rows live in: the one place that names it.
    static constexpr char kTable[] = "tb_sampqc";
    static const RecordLayout<SamplesQCModel>& layout();

    // True when the collar has a live sample (tb_sample) whose idSample is this id.
    bool existeSample(const QString& checkId, qint64 collarId) const;
    // True when the collar has a live quality-control sample with this CheckId.
    bool existeSampleQC(const QString& checkId, qint64 collarId) const;

    qint64 Id = 0;
    QVariant CheckId;
    QVariant SampleID;
    QVariant QCType;
    QVariant StandardName;
    QVariant Lab;
    QVariant QCComment;
};

}  // namespace kelmaro
