#pragma once

#include "models/SamplesModel.h"
#include "tabs/TabStateOf.h"

#include <optional>

namespace kelmaro {

// The samples tab (tb_sample): one sample per GeolFrom/GeolTo interval with its id, its dispatch
// to a laboratory, its drill-sample data, two dates and, for water samples, seven descriptors and
// seven field measurements. Against the frame: a sample id the collar already has (in either
// state) is refused first, under its own title; the sample date is checked against the collar's
// dates after the warnings, which the user may record anyway; after every reload the SampleId
// field suggests the id after the last sample listed; ten inputs turn red with the GeolTo flag;
// the update stores the form with only GeolFrom and GeolTo kept numeric.
class SamplesTabState : public TabStateOf<SamplesTabState, SamplesModel> {
    Q_OBJECT
public:
    using TabStateOf::TabStateOf;

    static TabDescription describe();

    // The id after a sample id that is a whole number within 64 bits (decimal digits with an
    // optional sign, or "0x" and hexadecimal digits, blanks around allowed), in decimal digits:
    // "41" -> "42", "007" -> "8", "-1" -> "0". Nothing for any other text ("S-12", "12.5") and
    // for the largest number, whose successor does not exist.
    static std::optional<QString> getNextSample(const QString& idSample);

    // The idSample of the last row listed ("" when it had none); a reload that lists no row
    // keeps the one before.
    const QString& lastSampleId() const { return lastSampleId_; }

    QColor fieldColor(const FieldSpec& field) const override;

    // The frame's operations under this tab's names.
    bool fnLlenarSamples() { return reload(); }
    QCoro::Task<> insertSamples() { return save(); }
    void registerSamples(Row map) { registerRow(std::move(map)); }
    QCoro::Task<> actualizarSamples() { return update(); }
    bool fnEliminarSamples(qint64 id) { return deleteAndReload(id); }

protected:
    void ownChecks(CheckStage stage, CheckRun& run) override;
    void afterReload(const std::vector<ListRecord>& records) override;

private:
    QString lastSampleId_;
};

}  // namespace kelmaro
