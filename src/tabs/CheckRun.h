#pragma once

#include "support/Row.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace kelmaro {

// What the checks compare a row map with.
struct CheckContext {
    double collarDepth = 0.0;
    double lastGeolTo = 0.0;
    bool editMode = false;
    QString collarDateStart;  // empty or no date: no lower bound
    QString collarDateEnd;    // empty or no date: the present moment is the upper bound
    QDateTime now;
};

// The outcome of one run of a tab's checks.
struct Verdict {
    QString hardTitle;  // the error alert of the failed hard check; empty when none failed
    QString hardText;
    QString errorList;  // the warning lines gathered, each "• ...\n"

    bool hardFailed() const { return !hardText.isEmpty(); }
    bool hasWarnings() const { return !errorList.isEmpty(); }
    bool passed() const { return !hardFailed() && !hasWarnings(); }
};

// One run of checks over a row map, written as the tab's order of checks:
//     CheckRun run(map, context);
//     run.geolFromNumeric().geolToNumeric().order().depthWarnings().gapWarning();
//     return run.verdict();
// The first failing hard check ends the run: every later step does nothing, and its error is
// the only alert even when warnings were gathered before it.
class CheckRun {
public:
    CheckRun(Row map, CheckContext context);

    CheckRun& geolFromNumeric();
    CheckRun& geolToNumeric();
    CheckRun& order();
    // GeolFrom, then GeolTo, beyond the collar's depth.
    CheckRun& depthWarnings();
    // GeolTo beyond the collar's depth, as a hard check (equal passes).
    CheckRun& geolToWithinDepth();
    // GeolFrom above lastGeolTo (outside edit mode); onlyWhenLastAboveZero skips it while
    // lastGeolTo is 0.
    CheckRun& gapWarning(bool onlyWhenLastAboveZero = false);
    // GeolFrom below lastGeolTo (outside edit mode).
    CheckRun& overlapWarning();
    // The record's date (the map's `key`) against the collar's dates; skipped for an empty text.
    CheckRun& dateChecks(const QString& key, const QString& beforeText, const QString& afterText);
    CheckRun& dateChecks(const QString& key);

    // A tab's own checks.
    CheckRun& hard(bool failing, const QString& text, const QString& title = QString());
    CheckRun& warn(bool raised, const QString& line);

    bool stopped() const { return verdict_.hardFailed(); }
    const Row& map() const { return map_; }
    const CheckContext& context() const { return context_; }
    QString text(const QString& key) const;
    std::optional<double> number(const QString& key) const;
    // GeolFrom and GeolTo as numbers (nothing when they are not).
    std::optional<double> from() const { return number(QStringLiteral("GeolFrom")); }
    std::optional<double> to() const { return number(QStringLiteral("GeolTo")); }

    const Verdict& verdict() const { return verdict_; }

private:
    Row map_;
    CheckContext context_;
    Verdict verdict_;
};

}  // namespace kelmaro
