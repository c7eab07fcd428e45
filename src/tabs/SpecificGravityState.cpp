/*
 * Works out two gravities, a volume difference and two check figures from the texts typed, and
 * describes the tab that shows them. The static computations turn texts into a text and touch no
 * field; the methods for DifVol and Chk2 also update what hangs on the result. afterUserEdit picks
 * the computations for the field just changed and writes their answers into the read-only fields.
 * Later steps read those fields back, so the order of the setText calls matters. ownChecks tests
 * the order of the volumes and weights when a row is added.
 */
#include "tabs/SpecificGravityState.h"

#include "support/NumberText.h"
#include "tabs/IntervalRules.h"
#include "tabs/RuleColors.h"

#include <cmath>

namespace kelmaro {

namespace {

const QString kDepth = QStringLiteral("Depth");
const QString kLength = QStringLiteral("Length");
const QString kDryAir = QStringLiteral("WeightDryAir");
const QString kWater = QStringLiteral("WeightWater");
// The field, the row map and the column share this spelling as their key, so changing it also
// renames the value in the row that is stored.
const QString kWaterSealed = QStringLiteral("WeigthWaterSealed");
const QString kFinalNoSealed = QStringLiteral("FinalWeightNoSealed");
const QString kChk1 = QStringLiteral("Chk1");
const QString kChk2 = QStringLiteral("Chk2");
const QString kSg1 = QStringLiteral("SpecificGravity_1");
const QString kVol1 = QStringLiteral("Vol_1");
const QString kVol2 = QStringLiteral("Vol_2");
const QString kDifVol = QStringLiteral("DifVol");
const QString kSg2 = QStringLiteral("SpecificGravity_2");
const QString kComment = QStringLiteral("SpecificGravityComment");
// Read back as an operand this is 0, so it passes down the chain: a DifVol of "0.0" gives a second
// gravity of "0.0", and that a Chk1 of "0.0".
const QString kNone = QStringLiteral("0.0");

double operand(const QString& text) {
    return IntervalRules::number(text).value_or(0.0);
}

// A whole number without decimals: "-0" never shows.
QString whole(double value) {
    // std::round(-0.4) is -0.0, which would print with its sign; adding +0.0 turns it into plain
    // 0.
    return QString::number(std::round(value) + 0.0, 'f', 0);
}

// A volume as the save and the Vol 2 reaction read it: a whole number, else nothing.
std::optional<qint64> wholeVolume(const QString& text) {
    return NumberText::parseInteger(text);
}

}  // namespace

TabDescription SpecificGravityState::describe() {
    TabDescription d;
    d.title = QStringLiteral("Specific Gravity Tab");
    d.objectName = QStringLiteral("specificGravityTab");
    d.savedText = QStringLiteral("SpecificGravity data has been saved successfully");
    d.updatedText = QStringLiteral("SpecificGravity data has been updated successfully");
    d.updateCheck = UpdateCheck::NumericGuard;  // no interval: the update checks nothing
    d.updateClearsFocus = true;
    d.minimumTableWidth = 600;

    // Every field follows the profile, and a hidden one leaves an empty caption line. After a
    // stored row every field but the second check starts empty; an update clears nothing.
    const auto field = [](const QString& key, const QString& caption, FieldKind kind,
                          const QString& profileKey = QString()) {
        return FieldSpec::input(key, caption, kind)
            .filledOnEdit()
            .profileDriven(ProfileRule::Field, profileKey)
            .leavesEmptyCaption()
            .clearedAfterSave();
    };
    FieldSpec chk2 = field(kChk2, QStringLiteral("Chk2"), FieldKind::ReadOnly, kChk1);
    // Neither the row map nor the columns below have an entry for Chk2: it is only worked out on
    // screen, so a stored row has no figure to fill it from.
    chk2.fillOnEdit = false;
    chk2.clearAfterSave = false;
    d.fields = {
        field(kDepth, QStringLiteral("Depth"), FieldKind::Decimal)
            .clearedLiveAboveDepth(QStringLiteral("The Depth cannot be grater than the total collar depth")),
        field(kLength, QStringLiteral("Length"), FieldKind::Decimal),
        field(kDryAir, QStringLiteral("Weight Dry Air"), FieldKind::Decimal),
        field(kWater, QStringLiteral("Weight Water"), FieldKind::Decimal),
        field(kWaterSealed, QStringLiteral("Weight Water Sealed"), FieldKind::Decimal),
        field(kFinalNoSealed, QStringLiteral("Final Weight No Sealed"), FieldKind::Decimal),
        // The two checks show under keys shifted by one: Chk1 under "Chk", Chk2 under "Chk1".
        field(kChk1, QStringLiteral("Chk1"), FieldKind::ReadOnly, QStringLiteral("Chk")),
        chk2,
        field(kSg1, QStringLiteral("Specific Gravity 1"), FieldKind::ReadOnly),
        field(kVol1, QStringLiteral("Vol 1"), FieldKind::Decimal),
        field(kVol2, QStringLiteral("Vol 2"), FieldKind::Decimal),
        field(kDifVol, QStringLiteral("DifVol"), FieldKind::ReadOnly),
        field(kSg2, QStringLiteral("Specific Gravity 2"), FieldKind::ReadOnly),
        field(kComment, QStringLiteral("Comments"), FieldKind::MultiLine).callingTabChanged(),
    };

    const auto number = [](const QString& key) {
        // The weights reach the row map converted, and ownChecks reads them from there as doubles;
        // the volumes go in as text and are parsed by the check itself.
        return MapEntry::converted(key, MapEntry::Conv::Double, MapEntry::Conv::Double);
    };
    d.rowMap = {
        MapEntry::collar(),
        number(kDepth),
        MapEntry::fixed(QStringLiteral("Chk"), QVariant::fromValue<qint64>(0)),
        number(kLength),
        number(kDryAir),
        number(kWater),
        number(kWaterSealed),
        MapEntry::text(kFinalNoSealed),
        MapEntry::text(kChk1),
        MapEntry::text(kSg1),
        MapEntry::text(kVol1),
        MapEntry::text(kVol2),
        MapEntry::text(kDifVol),
        MapEntry::text(kSg2),
        MapEntry::text(kComment),
        MapEntry::fixed(QStringLiteral("status"), QVariant::fromValue<qint64>(1)),
        MapEntry::fixed(QStringLiteral("status_sync"), QVariant::fromValue<qint64>(4)).saveOnly(),
    };
    d.columns = {
        ColumnSpec::fixed3(QStringLiteral("Depth"), kDepth),
        ColumnSpec::fixed3(QStringLiteral("Length"), kLength),
        ColumnSpec::text(QStringLiteral("Weight Dry Air"), kDryAir),
        ColumnSpec::text(QStringLiteral("Weight Water"), kWater),
        ColumnSpec::text(QStringLiteral("Weight Water Sealed"), kWaterSealed),
        ColumnSpec::text(QStringLiteral("Final Weight No Sealed"), kFinalNoSealed),
        ColumnSpec::text(QStringLiteral("Chk1"), kChk1),
        ColumnSpec::text(QStringLiteral("Specific Gravity 1"), kSg1),
        ColumnSpec::text(QStringLiteral("Vol 1"), kVol1),
        ColumnSpec::text(QStringLiteral("Vol 2"), kVol2),
        ColumnSpec::text(QStringLiteral("DifVol"), kDifVol),
        ColumnSpec::text(QStringLiteral("Specific Gravity 2"), kSg2),
        ColumnSpec::text(QStringLiteral("Comments"), kComment),
    };
    return d;
}

// --- the computations ------------------------------------------------------------------------

QString SpecificGravityState::specificGravity(const QString& depth, const QString& dividend, const QString& divisor) {
    if (depth.isEmpty()) return kNone;
    const double b = operand(divisor);
    if (b <= 0) return kNone;
    const double quotient = operand(dividend) / b;
    // A tiny divisor can still push the quotient past the range of a double, hence the second
    // test. An ordinary case: "5.0" over "2.0" gives "2.50".
    return std::isfinite(quotient) ? NumberText::fixed(quotient, 2) : kNone;
}

QString SpecificGravityState::difVol(const QString& depth, const QString& vol1, const QString& vol2) {
    if (depth.isEmpty()) return kNone;
    // The sign is kept: volumes "2" and "6" give "4.0", "6" and "2" give "-4.0". As a divisor the
    // negative text then makes the second gravity "0.0".
    const double difference = operand(vol2) - operand(vol1);
    return std::isfinite(difference) ? NumberText::shortest(difference) : kNone;
}

QString SpecificGravityState::chk1(const QString& depth, const QString& sg1, const QString& sg2) {
    if (depth.isEmpty()) return kNone;
    const double s1 = operand(sg1);
    const double s2 = operand(sg2);
    if (s2 <= 0) return kNone;
    const double mean = 0.5 * (s1 + s2);
    // A negative first gravity can make the mean 0: no figure rather than a division by zero.
    if (mean == 0 || !std::isfinite(mean)) return kNone;
    // Gravities 2.50 and 2.70 have the mean 2.60; their difference of 0.20 is 7.69 percent of it,
    // shown as "8".
    const double percent = std::fabs(s1 - s2) / mean * 100;
    return std::isfinite(percent) ? whole(percent) : kNone;
}

SpecificGravityState::Chk2 SpecificGravityState::chk2(const QString& depth, const QString& weightDryAir,
                                                      const QString& finalWeightNoSealed) {
    if (depth.isEmpty()) return {kNone, std::nullopt};
    const double f = operand(finalWeightNoSealed);
    if (f <= 0) return {kNone, std::nullopt};
    // Rounding comes before the comparison with 10, so the verdict always agrees with the figure
    // shown: 110.4 against 100 rounds to 10 and raises no alert, 110.5 against 100 rounds to 11
    // and does.
    const double difference = std::round(std::fabs(operand(weightDryAir) - f));
    if (!std::isfinite(difference)) return {kNone, std::nullopt};
    return {whole(difference), difference > 10};
}

QString SpecificGravityState::fnCalcularDifVol(const QString& depth, const QString& vol1, const QString& vol2) {
    const QString difference = difVol(depth, vol1, vol2);
    // The second gravity must be set before Chk1, which reads it back from its field. With a dry
    // weight of "10", volumes "2" and "6" and a first gravity of "2.60", the difference is "4.0",
    // the second gravity "2.50" and Chk1 "4". The DifVol field itself is left to the caller, who
    // gets the difference as the result.
    setText(kSg2, specificGravity(depth, text(kDryAir), difference));
    setText(kChk1, chk1(depth, text(kSg1), text(kSg2)));
    return difference;
}

QString SpecificGravityState::fnCalcularChk2(const QString& depth, const QString& weightDryAir,
                                             const QString& finalWeightNoSealed) {
    const Chk2 result = chk2(depth, weightDryAir, finalWeightNoSealed);
    // Without a verdict the earlier alert stays, so emptying the final weight does not take the
    // red away.
    if (result.alert) chk2Alert_ = *result.alert;
    return result.text;
}

// --- the live reactions ----------------------------------------------------------------------

void SpecificGravityState::afterUserEdit(const QString& key, const QString&) {
    // Each reaction reads the fields as they stand, the changed one included (a Depth beyond the
    // collar's has been emptied by then).
    const QString depth = text(kDepth);
    if (key == kDepth) {
        // A Depth that is not numeric leaves the figures already shown; going on with an empty one
        // would turn them into "0.0".
        if (!IntervalRules::isNumeric(depth)) return;
        // The first gravity goes first because fnCalcularDifVol reads it from its field to work
        // out Chk1.
        setText(kSg1, fnCalcularSpecificGraity1(depth, text(kDryAir), text(kWaterSealed)));
        setText(kDifVol, fnCalcularDifVol(depth, text(kVol1), text(kVol2)));
    } else if (key == kDryAir) {
        setText(kSg1, fnCalcularSpecificGraity1(depth, text(kDryAir), text(kWaterSealed)));
        // The dry weight does not affect the volumes, so the DifVol already shown serves as the
        // divisor.
        setText(kSg2, fnCalcularSpecificGraity1(depth, text(kDryAir), text(kDifVol)));
        setText(kChk2, fnCalcularChk2(depth, text(kDryAir), text(kFinalNoSealed)));
    } else if (key == kWater) {
        // Here the divisor is the weight in water, not the sealed one.
        setText(kSg1, fnCalcularSpecificGraity1(depth, text(kDryAir), text(kWater)));
    } else if (key == kWaterSealed) {
        // Both water weights write the same first gravity, so the one edited last decides it. A
        // later edit of Depth or of the dry weight works it out from the sealed weight again.
        setText(kSg1, fnCalcularSpecificGraity1(depth, text(kDryAir), text(kWaterSealed)));
    } else if (key == kFinalNoSealed) {
        setText(kChk2, fnCalcularChk2(depth, text(kDryAir), text(kFinalNoSealed)));
    } else if (key == kVol1) {
        // Unlike the Vol 2 reaction this one has no condition: a Vol 1 above Vol 2 shows a
        // negative difference at once.
        setText(kDifVol, fnCalcularDifVol(depth, text(kVol1), text(kVol2)));
    } else if (key == kVol2) {
        const auto vol1 = wholeVolume(text(kVol1));
        const auto vol2 = wholeVolume(text(kVol2));
        // Half-typed volumes are passed over: with Vol 1 at "10", typing "12" into Vol 2 goes
        // through "1", which changes nothing, and then gives "2.0". Equal volumes change nothing
        // either.
        if (vol1 && vol2 && *vol1 < *vol2) setText(kDifVol, fnCalcularDifVol(depth, text(kVol1), text(kVol2)));
    }
}

QColor SpecificGravityState::fieldColor(const FieldSpec& field) const {
    // Tested before the kind, because Chk1 is itself read-only and would otherwise turn gray
    // whatever the alert says.
    if (field.key == kChk1) return chk2Alert_ ? IntervalRules::red() : RuleColors::grayPale();
    if (field.kind == FieldKind::ReadOnly) return RuleColors::grayPale();
    return TabState::fieldColor(field);
}

// --- ADD ROW's checks ------------------------------------------------------------------------

void SpecificGravityState::ownChecks(CheckStage stage, CheckRun& run) {
    // No interval: the checks stand alone.
    if (stage != CheckStage::First) return;
    // A volume that does not parse counts as 0, so a Vol 1 of "5" with an empty Vol 2 is refused,
    // while two empty volumes pass.
    const qint64 vol1 = wholeVolume(run.text(kVol1)).value_or(0);
    const qint64 vol2 = wholeVolume(run.text(kVol2)).value_or(0);
    const auto weight = [&run](const QString& key) {
        const QVariant value = run.map().value(key);
        // A null weight counts as 0: a dry weight above 0 with no weight in water is refused.
        return value.isNull() ? 0.0 : value.toDouble();
    };
    // Both comparisons are strict, so equal volumes and equal weights are accepted.
    run.hard(vol1 > vol2, QStringLiteral("The Vol 1 cannot be gratter than Vol 2"))
        .hard(weight(kDryAir) > weight(kWater), QStringLiteral("The WeightDryAir cannot be gratter than WeightWater"));
}

}  // namespace kelmaro
