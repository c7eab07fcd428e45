#pragma once

#include "tabs/RuleColors.h"
#include "tabs/TabDescription.h"

#include <QColor>
#include <QString>
#include <QVariant>
#include <optional>

namespace kelmaro {

// The form helpers and interval rules the logging tabs share: the numeric test, number texts,
// the live GeolFrom and GeolTo flags, the GeolFrom cell colours and the warning lines.
class IntervalRules {
public:
    IntervalRules() = delete;

    // A finite number in the usual notation, white space around it allowed. "NaN", "Infinity"
    // and values that overflow are not numbers, so they fail every numeric check.
    static bool isNumeric(const QString& text);
    static std::optional<double> number(const QString& text);

    // 10 -> "10.0", 12.5 -> "12.5", 150 -> "150.0" (shortest form that reads back the same).
    static QString doubleText(double value);
    // 10 -> "10.000", 12.3456 -> "12.346" (ties away from zero on the exact value).
    static QString fixed3(double value);
    // The value rounded to three decimals, as the colour rules compare it.
    static double round3(double value);
    // GeolTo - GeolFrom rounded to six decimals, so that 0.1 to 0.3 is 0.2.
    static double intervalLength(double from, double to);
    // A sum of percentages rounded to six decimals, so that 0.2 + 83.9 + 15.9 is 100.
    static double percentSum(double sum);

    // True when GeolFrom is a number, lastGeolTo is not 0 and they differ.
    static bool geolFromMismatch(const QString& from, double lastGeolTo);
    // True when both are numbers and GeolTo is not greater than GeolFrom; with a depth limit also
    // when GeolTo is a number beyond it.
    static bool geolToInvalid(const QString& from, const QString& to, std::optional<double> depthLimit = {});

    // Whether a GeolFrom cell is black under the rule (else red): g is GeolFrom rounded to three
    // decimals, compared with lastGeolTo as it stood before the row.
    static bool continues(CellRule rule, double geolFrom, double lastGeolTo, bool firstRow);

    // The warning lines, each with its bullet and line break.
    static QString depthLine(const QString& which, double collarDepth);
    static QString gapLine(double lastGeolTo, const QString& typedGeolFrom);
    static QString overlapLine(double lastGeolTo, const QString& typedGeolFrom);
    // The text of the Confirmation alert for the gathered lines.
    static QString confirmationText(const QString& errorList, Confirmation variant);

    // The edit fill's text of a stored value: NULL -> "" (an empty field, never the text
    // "null"), 52 -> "52", 10.0 -> "10.0".
    static QString storedText(const QVariant& value);

    // The colours of the rules: a continuing GeolFrom cell, a breaking one (and a GeolTo flag), a
    // GeolFrom flag, an unflagged input, a caption, a plain input.
    static QColor black() { return RuleColors::blackFull(); }
    static QColor red() { return RuleColors::red(); }
    static QColor yellow() { return RuleColors::yellow(); }
    static QColor white70() { return RuleColors::white70(); }
    static QColor grey() { return RuleColors::grayCaption(); }
    static QColor white() { return RuleColors::white(); }
};

}  // namespace kelmaro
