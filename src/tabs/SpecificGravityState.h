#pragma once

#include "models/SpecificGravityModel.h"
#include "tabs/TabStateOf.h"

#include <optional>

namespace kelmaro {

// The specific gravity tab (tb_specificgravity): one measurement of a core piece per row, at a
// depth. While the user types the depth, length, four weights and two volumes, the tab works out
// two specific gravities, the volume difference and two check figures into read-only fields; all
// but the second check are stored. Against the frame: no interval, no pick-lists, no dates; every
// field follows the viewing profile (the two checks under shifted keys); a depth beyond the
// collar's is refused as it is typed; ADD ROW checks only the volumes' and the weights' order.
class SpecificGravityState : public TabStateOf<SpecificGravityState, SpecificGravityModel> {
    Q_OBJECT
public:
    using TabStateOf::TabStateOf;

    static TabDescription describe();

    // The computations, each given the Depth text (only whether it is empty counts) and its
    // operand texts (a text that is no finite number counts as 0), answering the text a field
    // shows. A result that would divide by zero or is no finite number is "0.0".
    // dividend / divisor with two decimals; "0.0" when the divisor is not above 0.
    static QString specificGravity(const QString& depth, const QString& dividend, const QString& divisor);
    // Vol 2 - Vol 1 in the shortest form that reads back the same, a whole value with ".0".
    static QString difVol(const QString& depth, const QString& vol1, const QString& vol2);
    // |SG1 - SG2| / (0.5 (SG1 + SG2)) x 100, rounded half away from zero, without decimals;
    // "0.0" when SG2 is not above 0.
    static QString chk1(const QString& depth, const QString& sg1, const QString& sg2);
    // |dry air - final no sealed| rounded half away from zero, without decimals, and whether it
    // is above 10; "0.0" and no verdict when the final weight is not above 0.
    struct Chk2 {
        QString text;
        std::optional<bool> alert;  // nothing: the alert keeps its value
    };
    static Chk2 chk2(const QString& depth, const QString& weightDryAir, const QString& finalWeightNoSealed);

    // The tab's operations: the computations that set the fields they chain to.
    QString fnCalcularSpecificGraity1(const QString& depth, const QString& dividend, const QString& divisor) const {
        return specificGravity(depth, dividend, divisor);
    }
    // Also sets "Specific Gravity 2" and "Chk1" from the new difference.
    QString fnCalcularDifVol(const QString& depth, const QString& vol1, const QString& vol2);
    QString fnCalcularChk1(const QString& depth, const QString& sg1, const QString& sg2) const {
        return chk1(depth, sg1, sg2);
    }
    QString fnCalcularChk2(const QString& depth, const QString& weightDryAir, const QString& finalWeightNoSealed);

    // Set while the last worked-out second check was above 10: the "Chk1" field is red.
    bool chk2Alert() const { return chk2Alert_; }

    QColor fieldColor(const FieldSpec& field) const override;

    // The frame's operations under this tab's names.
    bool fnLlenarSpecificGravity() { return reload(); }
    QCoro::Task<> insertDownholeSurvey() { return save(); }
    void registerSpecificGravity(Row map) { registerRow(std::move(map)); }
    QCoro::Task<> actualizarSpecificGravity() { return update(); }
    bool fnEliminarSpecificGravity(qint64 id) { return deleteAndReload(id); }

protected:
    void ownChecks(CheckStage stage, CheckRun& run) override;
    void afterUserEdit(const QString& key, const QString& text) override;

private:
    bool chk2Alert_ = false;
};

}  // namespace kelmaro
