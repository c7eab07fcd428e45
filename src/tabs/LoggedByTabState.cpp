/*
 * Describes the form that records which geologist logged an interval and when, and adds the date
 * checks to the standard ones. The date runs through all parts under one key: the field fills it,
 * the row map converts it, the list formats it and the check reads it.
 */
#include "tabs/LoggedByTabState.h"

#include "support/DateText.h"

namespace kelmaro {

namespace {

// Shared by the field, the row map, the list column and the check, which would lose each other if
// one of them used another key.
const QString kDate = QStringLiteral("DateLogged");

}  // namespace

TabDescription LoggedByTabState::describe() {
    TabDescription d;
    d.title = QStringLiteral("LoggedBy Tab");
    d.objectName = QStringLiteral("loggedByTab");
    d.savedText = QStringLiteral("LoggedBy data has been saved successfully");
    d.updatedText = QStringLiteral("LoggedBy data has been updated successfully");
    d.confirmation = Confirmation::Blocking;
    d.updateCheck = UpdateCheck::SaveChecks;
    d.overlayBeforeChecks = false;
    d.minimumTableWidth = 600;
    d.pickLists = {PickListSpec::of(QStringLiteral("_itemsGeologist"), PickListSpec::Source::Geologists)};

    IntervalSpec interval;
    interval.flags = IntervalSpec::Flags::FromAndTo;
    interval.geolToInvalidAboveDepth = true;
    interval.rule = CellRule::A;
    interval.prefill = IntervalSpec::Prefill::AfterLastRow;
    interval.overlap = false;  // a GeolFrom below the last GeolTo passes
    d.interval = interval;

    // Only GeolTo carries the clearing flag here; the geologist and the date do not.
    d.fields = {
        FieldSpec::geolFrom(),
        FieldSpec::geolTo().clearedAfterBoth(),
        FieldSpec::pickList(QStringLiteral("Geologist"), QStringLiteral("Geologist"), QStringLiteral("_itemsGeologist"))
            .filledOnEdit()
            .profileDriven(),
        FieldSpec::date(kDate, QStringLiteral("Date Logged"))
            .filledOnEdit()
            .callingTabChanged()
            .fillingDateTime()
            .emptiedByUnreadableFill(),
    };
    // Where two conversions are given, the first is for the save and the second for the update.
    // The depths differ between the two, "12.5" against "12.500", while the date is converted the
    // same way in both.
    d.rowMap = {
        MapEntry::collar(),
        MapEntry::converted(QStringLiteral("GeolFrom"), MapEntry::Conv::Text, MapEntry::Conv::Fixed3OrText),
        MapEntry::fixed(QStringLiteral("Chk"), QVariant::fromValue<qint64>(0)),
        MapEntry::converted(QStringLiteral("GeolTo"), MapEntry::Conv::Text, MapEntry::Conv::Fixed3OrText),
        MapEntry::text(QStringLiteral("Geologist")),
        MapEntry::converted(kDate, MapEntry::Conv::DateTime, MapEntry::Conv::DateTime),
        MapEntry::fixed(QStringLiteral("status"), QVariant::fromValue<qint64>(1)),
    };
    d.columns = {
        ColumnSpec::geolFrom(),
        ColumnSpec::fixed3(QStringLiteral("GeolTo"), QStringLiteral("GeolTo")),
        ColumnSpec::text(QStringLiteral("Geologist"), QStringLiteral("geologistName")),
        // A stored text that reads as no date shows as it is.
        ColumnSpec::custom(QStringLiteral("DateLogged"),
                           [](const ListRecord& record) {
                               // The column reads the stored text itself, so that the original is
                               // still at hand when it cannot be parsed. A readable value is shown
                               // by its date only, without the time of day.
                               const QString stored = record.text(kDate);
                               const QDateTime date = DateText::read(stored);
                               return date.isValid() ? DateText::display(date.date()) : stored;
                           }),
    };
    return d;
}

// Called with a stage, so the test on it keeps the date messages from being added at the other
// stages too.
void LoggedByTabState::ownChecks(CheckStage stage, CheckRun& run) {
    // Between the depth warnings and the gap warning.
    if (stage != CheckStage::AfterDepth) return;
    // The order of the texts matters: the first is for a date that is too early, the second for
    // one that is too late.
    run.dateChecks(kDate, QStringLiteral("The date Logged is before the Date of the collar"),
                   QStringLiteral("The date Logged is After the Date of the collar"));
}

}  // namespace kelmaro
