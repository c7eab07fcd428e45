#pragma once

#include "models/Geotech1CoreRunsModel.h"
#include "tabs/TabStateOf.h"

namespace kelmaro {

// The core runs tab (tb_geotechcorerun): per drilling run (GeolFrom to GeolTo) the two raw
// lengths, Recovery and RQD worked out from them as the user types, the longest piece, the
// lithology detail (Lith1Spec), four rock descriptors and a comment. Against the frame: a raw length
// longer than the run is refused as it is typed; the save adds two hard checks on the longest
// piece after the warnings, which may be recorded anyway; the update runs no check beyond numeric
// GeolFrom and GeolTo; a delete removes the run outright.
class Geotech1CoreRunsTabState : public TabStateOf<Geotech1CoreRunsTabState, Geotech1CoreRunsModel> {
    Q_OBJECT
public:
    using TabStateOf::TabStateOf;

    static TabDescription describe();

    // The percentage of a raw length in the interval with two decimals ("90.00"); empty when a
    // text is empty, no number or negative, and when the interval has no length.
    static QString fnCalcularRecovery(const QString& geolFrom, const QString& geolTo, const QString& raw);

    // The frame's operations under this tab's names.
    bool fnLlenarGeotech1CoreRuns() { return reload(); }
    QCoro::Task<> insertStructure() { return save(); }
    void registerGeotech1CoreRuns(Row map) { registerRow(std::move(map)); }
    QCoro::Task<> actualizarGeotech1CoreRuns() { return update(); }
    bool fnEliminarGeotech1CoreRuns(qint64 id) { return deleteAndReload(id); }

protected:
    void ownChecks(CheckStage stage, CheckRun& run) override;
    void afterUserEdit(const QString& key, const QString& text) override;

private:
    // Refuses a raw length longer than the interval: the alert, and the field emptied.
    void checkRawLength(const QString& rawKey, const QString& label);
    void computeRecovery();
    void computeRqd();
};

}  // namespace kelmaro
