#pragma once

#include "models/SamplesQCModel.h"
#include "tabs/TabStateOf.h"

#include <optional>

namespace kelmaro {

// The sample quality-control tab (tb_sampqc): a collar's control samples, each with a check id,
// its QC type, for a duplicate the sample it duplicates, for a standard the standard used, a
// laboratory and a comment; no interval. Against the frame: the QC type's catalog name, read
// after each choice of the type and at each edit fill, decides whether the SAMPLE ID or the
// Standard ID field shows; a check id the collar already uses as a live QC check id or a live
// sample id is refused; the update writes no status and clears every field.
class SamplesQCTabState : public TabStateOf<SamplesQCTabState, SamplesQCModel> {
    Q_OBJECT
public:
    using TabStateOf::TabStateOf;

    static TabDescription describe();

    // What a QC type's catalog name makes of the two flags: exactly "Standard" for a standard,
    // "Duplicate" or "duplicate" anywhere in it for a duplicate.
    static bool isStandardName(const QString& name);
    static bool isDuplicateName(const QString& name);

    bool isStandardType() const { return isStandardType_; }
    bool isDuplicateType() const { return isDuplicateType_; }

    bool isFieldShown(const FieldSpec& field) const override;
    bool isCaptionShown(const FieldSpec& field) const override;

    // The frame's operations under this tab's names.
    bool fnLlenarSamplesQC() { return reload(); }
    QCoro::Task<> insertSamplesQC() { return save(); }
    void registrarSamplesQC(Row map) { registerRow(std::move(map)); }
    QCoro::Task<> actualizarSamplesQC() { return update(); }
    bool fnEliminarSamplesQC(qint64 id) { return deleteAndReload(id); }

protected:
    void ownChecks(CheckStage stage, CheckRun& run) override;
    void afterPick(const QString& key) override;
    void afterEditFill(const Row& row) override;

private:
    // Sets both flags from the catalog name of the QC type with this id; a type the catalog does
    // not hold leaves them as they are.
    void lookUpType(const QVariant& typeId);

    bool isStandardType_ = false;
    bool isDuplicateType_ = false;
};

}  // namespace kelmaro
