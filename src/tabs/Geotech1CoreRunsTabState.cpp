/*
 * Describes the core runs form to the shared tab frame and keeps its two percentages in step with
 * what the user types. An edit of a depth or of a raw length arrives in afterUserEdit(), which may
 * empty a raw length that is too long and then recomputes the read-only Recovery and RQD texts.
 * Both results are held in the form like any other field, so the row map stores them without
 * calculating again. When a row is checked, ownChecks() adds the test of the longest piece against
 * the interval.
 */
#include "tabs/Geotech1CoreRunsTabState.h"

#include "support/NumberText.h"
#include "tabs/IntervalRules.h"
#include "tabs/TabTexts.h"

#include <cmath>

namespace kelmaro {

namespace {

// The raw keys hold the lengths the user types; RECOVERY and RQD hold the percentages derived from
// them. The mixed capitals are part of the keys, and the calculations read and write the form
// through these same constants.
const QString kFrom = QStringLiteral("GeolFrom");
const QString kTo = QStringLiteral("GeolTo");
const QString kRqdRaw = QStringLiteral("RQDraw");
const QString kRecoveryRaw = QStringLiteral("Recoveryraw");
const QString kRecovery = QStringLiteral("RECOVERY");
const QString kRqd = QStringLiteral("RQD");
const QString kLongestPiece = QStringLiteral("Longest_Piece");

}  // namespace

TabDescription Geotech1CoreRunsTabState::describe() {
    TabDescription d;
    d.title = QStringLiteral("Geotech1 Core Runs Tab");
    d.objectName = QStringLiteral("geotech1CoreRunsTab");
    d.savedText = QStringLiteral("Geotech1CoreRun data has been saved successfully");
    d.updatedText = QStringLiteral("Geotech1CoreRun data has been updated successfully");
    d.confirmation = Confirmation::RecordAnyway;
    d.updateCheck = UpdateCheck::NumericGuard;
    d.minimumTableWidth = 900;
    d.pickLists = {
        PickListSpec::catalogList(QStringLiteral("_itemsLith1Spec"), QStringLiteral("cat_lithspec")),
        PickListSpec::of(QStringLiteral("_itemsRockStrength"), PickListSpec::Source::RockStrength),
        PickListSpec::catalogList(QStringLiteral("_itemsHardness"), QStringLiteral("cat_hardness")),
        PickListSpec::catalogList(QStringLiteral("_itemsAlterationGrade"), QStringLiteral("cat_alterationgrade")),
        PickListSpec::catalogList(QStringLiteral("_itemsWeathering"), QStringLiteral("cat_weathering")),
    };

    // The spec is completed before it is copied into the description. Unlike the lost core tab,
    // this one sets no gap rule, so the spec's default applies.
    IntervalSpec interval;
    interval.flags = IntervalSpec::Flags::FromAndTo;
    interval.rule = CellRule::A;
    interval.resetGeolFromBeforeReload = true;
    interval.prefill = IntervalSpec::Prefill::AfterLastRow;
    d.interval = interval;

    // Every field but the interval follows the profile; a hidden one leaves an empty caption.
    const auto profiled = [](FieldSpec field) {
        // The deduced return type is a plain value even if the chained calls return references.
        // Declaring a reference as the return type could leave the caller with one to the dead
        // parameter.
        return field.filledOnEdit().profileDriven().leavesEmptyCaption().clearedAfterBoth();
    };
    // Recovery and RQD are read-only because afterUserEdit() overwrites them: a percentage typed
    // by hand would be lost at the next edit of a depth or of its raw length. GeolFrom is the one
    // field here without a clearing rule of its own.
    d.fields = {
        FieldSpec::geolFrom(),
        FieldSpec::geolTo().clearedAfterBoth(),
        profiled(FieldSpec::input(kRqdRaw, QStringLiteral("RQD Raw"), FieldKind::Decimal)),
        profiled(FieldSpec::input(kRecoveryRaw, QStringLiteral("Recovery Raw"), FieldKind::Decimal)),
        profiled(FieldSpec::input(kRecovery, QStringLiteral("Recovery"), FieldKind::ReadOnly)),
        profiled(FieldSpec::input(kRqd, QStringLiteral("RQD"), FieldKind::ReadOnly)),
        profiled(FieldSpec::pickList(QStringLiteral("Lith1Spec"), QStringLiteral("Lith1Spec"),
                                     QStringLiteral("_itemsLith1Spec"))),
        profiled(FieldSpec::input(kLongestPiece, QStringLiteral("Longest Piece"), FieldKind::Digits)),
        profiled(FieldSpec::pickList(QStringLiteral("Rock_Strength"), QStringLiteral("Rock Strength"),
                                     QStringLiteral("_itemsRockStrength"))),
        profiled(FieldSpec::pickList(QStringLiteral("Hardness"), QStringLiteral("Hardness"),
                                     QStringLiteral("_itemsHardness"))),
        profiled(FieldSpec::pickList(QStringLiteral("AlterationGrade"), QStringLiteral("Alteration Grade"),
                                     QStringLiteral("_itemsAlterationGrade"))),
        profiled(FieldSpec::pickList(QStringLiteral("Weathering"), QStringLiteral("Weathering"),
                                     QStringLiteral("_itemsWeathering"))),
        profiled(FieldSpec::input(QStringLiteral("Comment"), QStringLiteral("Comments"), FieldKind::MultiLine))
            .callingTabChanged(),
    };

    using Conv = MapEntry::Conv;
    // Both operations share one conversion, so an empty number is treated alike by ADD ROW and by
    // the update. ownChecks() relies on this for the longest piece, which it tests for null.
    const auto number = [](const QString& key) { return MapEntry::converted(key, Conv::Double, Conv::Double); };
    const auto id = [](const QString& key) { return MapEntry::converted(key, Conv::Integer, Conv::Integer); };
    // The two percentages are stored differently: RECOVERY is converted to a number, while RQD
    // stays the text that the calculation wrote, such as "80.00". The depths also go in as text.
    d.rowMap = {
        MapEntry::collar(),
        MapEntry::text(kFrom),
        MapEntry::fixed(QStringLiteral("Chk"), QVariant::fromValue<qint64>(0)),
        MapEntry::text(kTo),
        number(kRqdRaw),
        number(kRecoveryRaw),
        number(kRecovery),
        MapEntry::text(kRqd),
        id(QStringLiteral("Lith1Spec")),
        number(kLongestPiece),
        id(QStringLiteral("Rock_Strength")),
        id(QStringLiteral("Hardness")),
        id(QStringLiteral("AlterationGrade")),
        id(QStringLiteral("Weathering")),
        MapEntry::text(QStringLiteral("Comment")),
        MapEntry::fixed(QStringLiteral("status"), QVariant::fromValue<qint64>(1)),
    };
    // RQD is listed as text to match its stored form, while Recovery is formatted as a number. The
    // pick-list columns read separate name keys, and the one for Lith1Spec is LithSpecName,
    // without the 1.
    d.columns = {
        ColumnSpec::geolFrom(),
        ColumnSpec::fixed3(QStringLiteral("GeolTo"), kTo),
        ColumnSpec::fixed3(QStringLiteral("RQD Raw"), kRqdRaw),
        ColumnSpec::fixed3(QStringLiteral("Recovery Raw"), kRecoveryRaw),
        ColumnSpec::fixed3(QStringLiteral("Recovery"), kRecovery),
        ColumnSpec::text(QStringLiteral("RQD"), kRqd),
        ColumnSpec::text(QStringLiteral("Lith1Spec"), QStringLiteral("LithSpecName")),
        ColumnSpec::fixed3(QStringLiteral("Longest Piece"), kLongestPiece),
        ColumnSpec::text(QStringLiteral("Rock Strength"), QStringLiteral("RockStrengthName")),
        ColumnSpec::text(QStringLiteral("Hardness"), QStringLiteral("HardnessName")),
        ColumnSpec::text(QStringLiteral("Alteration Grade"), QStringLiteral("AlterationGradeName")),
        ColumnSpec::text(QStringLiteral("Weathering"), QStringLiteral("WeatheringName")),
        ColumnSpec::text(QStringLiteral("Comments"), QStringLiteral("Comment")),
    };
    return d;
}

// Gives a raw length as a percentage of the interval, with two decimals. From 10 to 13 with a raw
// length of 2.4 it computes 2.4 / 3 * 100 and returns "80.00". An input that is empty, negative or
// not a number gives an empty text, which callers write to the form as it is.
QString Geotech1CoreRunsTabState::fnCalcularRecovery(const QString& geolFrom, const QString& geolTo,
                                                     const QString& raw) {
    if (geolFrom.isEmpty() || geolTo.isEmpty() || raw.isEmpty()) return {};
    const auto from = IntervalRules::number(geolFrom);
    const auto to = IntervalRules::number(geolTo);
    const auto length = IntervalRules::number(raw);
    // The presence tests must stay ahead of the sign tests: short-circuiting keeps a value that
    // could not be read from being dereferenced.
    if (!from || !to || !length || *from < 0 || *to < 0 || *length < 0) return {};
    // A run without length has no percentage (rather than "NaN" or "Infinity").
    const double interval = IntervalRules::intervalLength(*from, *to);
    // Equal depths, such as 12 to 12, end here, before the division.
    if (interval == 0) return {};
    const double percentage = *length / interval * 100;
    // A nonzero but tiny interval can still overflow: 1e300 over 1e-10 is beyond the range of a
    // double and becomes infinite, so the result is tested as well as the divisor.
    return std::isfinite(percentage) ? NumberText::fixed(percentage, 2) : QString();
}

// Routes an edit to the results that depend on it; edits of other fields change nothing here.
void Geotech1CoreRunsTabState::afterUserEdit(const QString& key, const QString&) {
    // Either depth changes the divisor of both percentages, so both are recomputed, whereas a raw
    // length feeds only its own result.
    if (key == kFrom || key == kTo) {
        computeRecovery();
        computeRqd();
    } else if (key == kRecoveryRaw) {
        // The check comes first because it may empty the field. Computed before it, a raw length
        // of 4 in an interval of 3 would leave "133.33" in Recovery beside an empty raw field.
        checkRawLength(kRecoveryRaw, QStringLiteral("The value of Recovery Raw cannot be greater than "));
        computeRecovery();
    } else if (key == kRqdRaw) {
        // The same order holds for RQD: computeRqd() must read the raw text that the check leaves
        // behind.
        checkRawLength(kRqdRaw, QStringLiteral("The value of RQDRaw cannot be greater than "));
        computeRqd();
    }
}

// Reports a raw length longer than the interval and empties its field. It leaves the percentage
// alone, so the caller has to recompute it afterwards.
void Geotech1CoreRunsTabState::checkRawLength(const QString& rawKey, const QString& label) {
    const auto from = IntervalRules::number(text(kFrom));
    const auto to = IntervalRules::number(text(kTo));
    const auto raw = IntervalRules::number(text(rawKey));
    // Without all three numbers there is nothing to compare, so a half-filled form passes in
    // silence and keeps its text.
    if (!from || !to || !raw) return;
    const double interval = IntervalRules::intervalLength(*from, *to);
    // An equal length is accepted: 3 in an interval of 3 is a full 100.00 percent.
    if (*raw <= interval) return;
    // The message ends with the interval's length, so the user sees the highest value the field
    // would take.
    message(AlertKind::Error, TabTexts::incorrectData(),
            label + IntervalRules::doubleText(interval) + QStringLiteral("."));
    setText(rawKey, QString());
}

// Writes the result even when it is empty, so that clearing a depth or the raw length also removes
// the old percentage.
void Geotech1CoreRunsTabState::computeRecovery() {
    setText(kRecovery, fnCalcularRecovery(text(kFrom), text(kTo), text(kRecoveryRaw)));
}

// RQD uses the recovery formula with its own raw length: 1.5 in an interval of 3 gives "50.00".
void Geotech1CoreRunsTabState::computeRqd() {
    setText(kRqd, fnCalcularRecovery(text(kFrom), text(kTo), text(kRqdRaw)));
}

// Requires a longest piece and holds it to the interval's length. Waiting for the last stage is
// what allows the depths to be dereferenced below without a test.
void Geotech1CoreRunsTabState::ownChecks(CheckStage stage, CheckRun& run) {
    // After the warnings, with GeolFrom and GeolTo numbers.
    if (stage != CheckStage::Last) return;
    // Reads the converted value from the row map, not the field's text, so a missing entry and a
    // text that gave no number both count as null.
    const QVariant longest = run.map().value(kLongestPiece);
    run.hard(longest.isNull(), QStringLiteral("Please enter the Longest Piece (numeric)"));
    // Once the run is stopped the comparison is skipped; a null piece would read as 0 there and
    // the result would mean nothing.
    if (run.stopped()) return;
    // The absolute value makes the length independent of the order of the depths: 10 to 13 and 13
    // to 10 both give 3.
    const double interval = std::abs(IntervalRules::intervalLength(*run.from(), *run.to()));
    // A piece as long as the interval passes: with a length of 3, a piece of 3 is accepted and one
    // of 4 is refused.
    run.hard(longest.toDouble() > interval, QStringLiteral("The Longest Piece is larger than the interval length"));
}

}  // namespace kelmaro
