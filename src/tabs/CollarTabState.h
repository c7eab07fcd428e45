#pragma once

#include "models/CollarModel.h"
#include "tabs/TabStateOf.h"

namespace kelmaro {

// The collar tab: the collar's own row of tb_collar in one form of 29 fields, with no row list.
// It runs on the frame's pieces (holders, pick-lists, date fields, live limits, the lock, the
// alerts and the overlay) with its own load and save: the form shows once the row is in it, and
// "SAVE COLLAR DATA" checks six numbers, updates the row by "id" and calls the collar page back,
// which hands the new depth and dates to the other tabs. The viewing profile hides nothing here.
class CollarTabState : public TabStateOf<CollarTabState, CollarModel> {
    Q_OBJECT
public:
    using TabStateOf::TabStateOf;

    static TabDescription describe();

    // True once the collar row is in the form; never set back.
    bool collarLoaded() const { return collarLoaded_; }
    bool isReady() const override { return collarLoaded_; }

    // Fills the form from the collar row (the pick-lists are read first, by the load sequence);
    // false when there is no such row, and the form then never shows.
    bool fnLlenarCollar(qint64 collarId);
    // "SAVE COLLAR DATA".
    QCoro::Task<> updateCollarData();
    QCoro::Task<> save() override { return updateCollarData(); }

    // The form's text of a stored value (the model's defaults included): "No data" for an empty
    // text of the four depth notes, "5" for an empty WaterPresent.
    static QString formText(const QString& key, const QVariant& stored);

protected:
    void afterStart() override;
    void ownChecks(CheckStage stage, CheckRun& run) override;

private:
    void fillDate(const QString& key, const QVariant& stored);

    bool collarLoaded_ = false;
};

}  // namespace kelmaro
