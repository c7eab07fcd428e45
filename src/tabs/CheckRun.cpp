/*
 * Runs a tab's checks in the order the caller chains them and gathers the outcome in one Verdict.
 * The steps read their values from the row map's texts and end in hard() or warn(), which alone
 * write the verdict and keep the stopping rule. A text that is no number fails only the numeric
 * steps; the comparing steps pass over it, so a tab that wants it reported must chain the numeric
 * steps too.
 */
#include "tabs/CheckRun.h"

#include "support/DateText.h"
#include "tabs/IntervalRules.h"
#include "tabs/TabTexts.h"

namespace kelmaro {

CheckRun::CheckRun(Row map, CheckContext context) : map_(std::move(map)), context_(std::move(context)) {}

QString CheckRun::text(const QString& key) const {
    const QVariant value = map_.value(key);
    return value.isNull() ? QString() : value.toString();
}

std::optional<double> CheckRun::number(const QString& key) const {
    return IntervalRules::number(text(key));
}

// The run counts as stopped once hardText is filled, so a failing check needs a non-empty text.
// The condition is worked out by the caller even after a stop and must therefore guard its own
// optionals.
CheckRun& CheckRun::hard(bool failing, const QString& text, const QString& title) {
    if (stopped() || !failing) return *this;
    verdict_.hardTitle = title.isEmpty() ? TabTexts::incorrectData() : title;
    verdict_.hardText = text;
    return *this;
}

// Lines are joined as they come, so each must bring its own line break.
CheckRun& CheckRun::warn(bool raised, const QString& line) {
    if (stopped() || !raised) return *this;
    verdict_.errorList += line;
    return *this;
}

CheckRun& CheckRun::geolFromNumeric() {
    // Tests whether a number was read, not its value: a GeolFrom of 0 passes.
    return hard(!from(), TabTexts::geolFromNumeric());
}

CheckRun& CheckRun::geolToNumeric() {
    return hard(!to(), TabTexts::geolToNumeric());
}

// Equal ends pass: 10 to 10 is accepted, 12 to 10 fails.
CheckRun& CheckRun::order() {
    const auto start = from();
    const auto end = to();
    return hard(start && end && *start > *end, TabTexts::order());
}

CheckRun& CheckRun::depthWarnings() {
    const auto start = from();
    const auto end = to();
    warn(start && *start > context_.collarDepth,
         IntervalRules::depthLine(QStringLiteral("GeolFrom"), context_.collarDepth));
    return warn(end && *end > context_.collarDepth,
                IntervalRules::depthLine(QStringLiteral("GeolTo"), context_.collarDepth));
}

CheckRun& CheckRun::geolToWithinDepth() {
    const auto end = to();
    return hard(end && *end > context_.collarDepth, TabTexts::geolToBeyondDepth());
}

CheckRun& CheckRun::gapWarning(bool onlyWhenLastAboveZero) {
    // The negated comparison also skips a negative lastGeolTo. With lastGeolTo at 50, a GeolFrom
    // of 52 warns and 50 does not.
    if (context_.editMode || (onlyWhenLastAboveZero && !(context_.lastGeolTo > 0))) return *this;
    const auto start = from();
    return warn(start && *start > context_.lastGeolTo,
                IntervalRules::gapLine(context_.lastGeolTo, text(QStringLiteral("GeolFrom"))));
}

CheckRun& CheckRun::overlapWarning() {
    if (context_.editMode) return *this;
    const auto start = from();
    return warn(start && *start < context_.lastGeolTo,
                IntervalRules::overlapLine(context_.lastGeolTo, text(QStringLiteral("GeolFrom"))));
}

CheckRun& CheckRun::dateChecks(const QString& key) {
    return dateChecks(key, TabTexts::dateBefore(), TabTexts::dateAfter());
}

CheckRun& CheckRun::dateChecks(const QString& key, const QString& beforeText, const QString& afterText) {
    if (stopped()) return *this;
    const QString stored = text(key);
    if (stored.isEmpty()) return *this;
    const QDateTime record = DateText::read(stored);
    // A record date that does not read as one cannot be placed against the collar's dates; the
    // tab writes its dates itself, so this only meets texts stored by other means.
    if (!record.isValid()) return *this;
    const QDateTime start = DateText::read(context_.collarDateStart);
    if (start.isValid() && record < start) return hard(true, beforeText);
    // Without a readable end date the bound is the context's now, and the clock only when that is
    // not set either. A record exactly on either bound passes.
    QDateTime end = DateText::read(context_.collarDateEnd);
    if (!end.isValid()) end = context_.now.isValid() ? context_.now : QDateTime::currentDateTime();
    return hard(record > end, afterText);
}

}  // namespace kelmaro
