/*
 * Turns form texts into numbers and back, decides when an interval is flagged, and words the
 * warnings. The functions keep no state: each works from its arguments alone, with parsing and
 * rounding left to NumberText. A text that is no number raises no flag by itself, so callers that
 * need a number must test for one separately.
 */
#include "tabs/IntervalRules.h"

#include "support/NumberText.h"
#include "tabs/TabTexts.h"

#include <QChar>

namespace kelmaro {

namespace {

QString quoted(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// The shared start of the gap and overlap lines. The last GeolTo is formatted but GeolFrom is
// shown as typed: 10 and "12" give "10.0" and "12".
QString lastAndTyped(double lastGeolTo, const QString& typedGeolFrom) {
    return QStringLiteral("\u2022 Your last GeolTo was ") + quoted(NumberText::shortest(lastGeolTo)) +
           QStringLiteral(" and your GeolFrom is ") + quoted(typedGeolFrom);
}

}  // namespace

bool IntervalRules::isNumeric(const QString& text) {
    return NumberText::isNumeric(text);
}

std::optional<double> IntervalRules::number(const QString& text) {
    return NumberText::parse(text);
}

QString IntervalRules::doubleText(double value) {
    return NumberText::shortest(value);
}

QString IntervalRules::fixed3(double value) {
    return NumberText::fixed(value, 3);
}

double IntervalRules::round3(double value) {
    return NumberText::rounded(value, 3);
}

double IntervalRules::intervalLength(double from, double to) {
    return NumberText::rounded(to - from, 6);
}

double IntervalRules::percentSum(double sum) {
    return NumberText::rounded(sum, 6);
}

// A last GeolTo of 0 raises no mismatch. The comparison is exact: 10.0004 after 10 is a mismatch
// here, though continues() rounds it to 10 and accepts it.
bool IntervalRules::geolFromMismatch(const QString& from, double lastGeolTo) {
    const auto value = number(from);
    return value && lastGeolTo != 0 && *value != lastGeolTo;
}

// Equal ends count as invalid, while a GeolTo exactly at the limit passes. The depth test does not
// need GeolFrom: an empty GeolFrom with "120" and a limit of 100 is still invalid.
bool IntervalRules::geolToInvalid(const QString& from, const QString& to, std::optional<double> depthLimit) {
    const auto start = number(from);
    const auto end = number(to);
    if (start && end && *end <= *start) return true;
    return depthLimit && end && *end > *depthLimit;
}

// Only geolFrom is rounded, so lastGeolTo must already be at three decimals for the two to match.
bool IntervalRules::continues(CellRule rule, double geolFrom, double lastGeolTo, bool firstRow) {
    const double g = round3(geolFrom);
    if (g == lastGeolTo) return true;
    switch (rule) {
        case CellRule::A:
            return firstRow && g == 0;
        case CellRule::B:
            return false;
        case CellRule::C:
            return firstRow;
    }
    // Reached only by a rule value outside the three cases.
    return false;
}

// The placeholder is filled before the depth is appended, giving for example "GeolTo cannot be
// greater than TotalDepth(150.0)".
QString IntervalRules::depthLine(const QString& which, double collarDepth) {
    return QStringLiteral("\u2022 The value of %1 cannot be greater than TotalDepth(").arg(which) +
           NumberText::shortest(collarDepth) + QStringLiteral(") of Collar.\n");
}

QString IntervalRules::gapLine(double lastGeolTo, const QString& typedGeolFrom) {
    return lastAndTyped(lastGeolTo, typedGeolFrom) + QStringLiteral(", so there is a difference.\n");
}

QString IntervalRules::overlapLine(double lastGeolTo, const QString& typedGeolFrom) {
    return lastAndTyped(lastGeolTo, typedGeolFrom) + QStringLiteral(", therefore you are overlapping values.\n");
}

QString IntervalRules::confirmationText(const QString& errorList, Confirmation variant) {
    QString text = TabTexts::errorsDetected() + errorList;
    if (variant == Confirmation::RecordAnyway) text += TabTexts::proceedQuestion();
    return text;
}

QString IntervalRules::storedText(const QVariant& value) {
    // Tested before the type, because a null variant can still carry a number type and would then
    // read as 0.
    if (value.isNull()) return QStringLiteral("");
    switch (value.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
            return NumberText::shortest(value.toDouble());
        case QMetaType::LongLong:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            return QString::number(value.toLongLong());
        case QMetaType::QByteArray:
            return QString::fromUtf8(value.toByteArray());
        default:
            return value.toString();
    }
}

}  // namespace kelmaro
