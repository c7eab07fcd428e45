/*
 * Describes the lost core form to the shared tab frame: a from-to interval, the lost stretch
 * inside it and a comment. It has no checks or calculations of its own, so its behaviour comes
 * from the settings chosen here.
 */
#include "tabs/GeoTechLostCoreTabState.h"

namespace kelmaro {

TabDescription GeoTechLostCoreTabState::describe() {
    TabDescription d;
    d.title = QStringLiteral("Geotech Lost Core Tab");
    d.objectName = QStringLiteral("geoTechLostCoreTab");
    d.savedText = QStringLiteral("LostCore data has been saved successfully");
    d.updatedText = QStringLiteral("LostCore data has been updated successfully");
    d.confirmation = Confirmation::Blocking;
    d.updateCheck = UpdateCheck::NumericGuard;
    d.minimumTableWidth = 600;

    // The gap setting depends on the last row's GeolTo: at 12.5 a gap is warned about, at 0 it is
    // not.
    IntervalSpec interval;
    interval.flags = IntervalSpec::Flags::FromAndTo;
    interval.rule = CellRule::A;
    interval.resetGeolFromBeforeReload = false;
    interval.prefill = IntervalSpec::Prefill::AfterLastRow;
    interval.gap = IntervalSpec::Gap::WhenLastAboveZero;
    // The assignment copies the spec, so a setting changed on the local variable after it would
    // not reach the description.
    d.interval = interval;

    const QString lostFrom = QStringLiteral("LostFrom");
    const QString lostTo = QStringLiteral("LostTo");
    const QString comments = QStringLiteral("LostCoreComments");
    // LostFrom, LostTo and the comment carry no clearing rule, so their text stays for the next
    // row after a save.
    d.fields = {
        FieldSpec::geolFrom(),
        FieldSpec::geolTo().clearedAfterBoth(),
        FieldSpec::input(lostFrom, lostFrom, FieldKind::Decimal).filledOnEdit().profileDriven(),
        FieldSpec::input(lostTo, lostTo, FieldKind::Decimal).filledOnEdit().profileDriven(),
        FieldSpec::input(comments, QStringLiteral("Comments"), FieldKind::MultiLine)
            .filledOnEdit()
            .profileDriven(ProfileRule::CaptionOnly)
            .callingTabChanged(),
    };
    // The four depths go in as text, without the number conversions that other tabs use. Chk and
    // status are not marked saveOnly, so an update writes them again.
    d.rowMap = {
        MapEntry::collar(),
        MapEntry::text(QStringLiteral("GeolFrom")),
        MapEntry::fixed(QStringLiteral("Chk"), QVariant::fromValue<qint64>(0)),
        MapEntry::text(QStringLiteral("GeolTo")),
        MapEntry::text(lostFrom),
        MapEntry::text(lostTo),
        MapEntry::text(comments),
        MapEntry::fixed(QStringLiteral("status"), QVariant::fromValue<qint64>(1)),
    };
    d.columns = {
        ColumnSpec::geolFrom(QStringLiteral("GeolFrom"), true),
        ColumnSpec::shortest(QStringLiteral("GeolTo"), QStringLiteral("GeolTo")),
        ColumnSpec::shortest(QStringLiteral("LostFrom"), lostFrom),
        ColumnSpec::shortest(QStringLiteral("LostTo"), lostTo).aligned(Qt::AlignRight | Qt::AlignVCenter),
        ColumnSpec::text(QStringLiteral("Comments"), comments),
    };
    return d;
}

}  // namespace kelmaro
