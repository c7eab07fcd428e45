// The row map the save and the update write: the description's keys in order, each value read
// from the form by its conversion.

#include "tabs/TabState.h"

#include "support/DateText.h"
#include "support/NumberText.h"
#include "tabs/IntervalRules.h"

namespace kelmaro {

// An entry outside the mode is left out of the map altogether, not written as NULL. save() and
// update() build this map before any confirmation is awaited, so what is written is the form as it
// stood when the button was pressed.
Row TabState::buildRowMap(MapMode mode) const {
    Row map;
    for (const MapEntry& entry : description_.rowMap) {
        if (entry.in(mode)) map.set(entry.key, mapValue(entry, mode, false));
    }
    return map;
}

// Has the same keys as buildRowMap() for a mode, but Fixed3 entries keep the text the user typed
// and a field filled from NULL counts as plain empty text.
Row TabState::buildCheckMap(MapMode mode) const {
    Row map;
    for (const MapEntry& entry : description_.rowMap) {
        if (entry.in(mode)) map.set(entry.key, mapValue(entry, mode, true));
    }
    return map;
}

// The collar id wins over everything, then an entry without a field gives its constant; only the
// rest read the form.
QVariant TabState::mapValue(const MapEntry& entry, MapMode mode, bool asTyped) const {
    if (entry.collarId) return QVariant::fromValue<qint64>(collarId());
    if (entry.field.isEmpty()) return entry.constant;
    const QString typed = text(entry.field);
    // A field that still shows the NULL it was filled with writes NULL back: showing a value
    // never changes it. The checks see the field's empty text as they see any other.
    if (!asTyped && mode == MapMode::Update && typed.isEmpty() && nullFilled_.count(entry.field)) return QVariant();
    // A null QString becomes a non-null empty one, so an untouched field carries empty text rather
    // than a null string.
    const QString asText = typed.isNull() ? QStringLiteral("") : typed;
    switch (entry.conv(mode)) {
        case MapEntry::Conv::Text:
            return asText;
        // Text that does not read as a number passes through unchanged.
        case MapEntry::Conv::Fixed3OrText: {
            const auto value = IntervalRules::number(typed);
            return value && !asTyped ? IntervalRules::fixed3(*value) : asText;
        }
        // Text that does not read as a number gives NULL in the check map too.
        case MapEntry::Conv::Fixed3OrNull: {
            const auto value = IntervalRules::number(typed);
            if (!value) return QVariant();
            return asTyped ? asText : IntervalRules::fixed3(*value);
        }
        case MapEntry::Conv::Double: {
            const auto value = IntervalRules::number(typed);
            return value ? QVariant(*value) : QVariant();
        }
        // Only an empty field counts as 0.0; text that cannot be read still gives NULL.
        case MapEntry::Conv::DoubleEmptyZero: {
            if (typed.isEmpty()) return QVariant(0.0);
            const auto value = IntervalRules::number(typed);
            return value ? QVariant(*value) : QVariant();
        }
        case MapEntry::Conv::Integer: {
            const auto value = NumberText::parseInteger(typed);
            return value ? QVariant::fromValue<qint64>(*value) : QVariant();
        }
        case MapEntry::Conv::IntegerEmptyZero: {
            if (typed.isEmpty()) return QVariant::fromValue<qint64>(0);
            const auto value = NumberText::parseInteger(typed);
            return value ? QVariant::fromValue<qint64>(*value) : QVariant();
        }
        // The value comes from the field's date-time, not its shown text. Without a valid one,
        // DateTime gives empty text, DateTimeOrNull the literal text "null", and DateTimeOrNone a
        // real NULL.
        case MapEntry::Conv::DateTime:
        case MapEntry::Conv::DateTimeOrNull:
        case MapEntry::Conv::DateTimeOrNone: {
            const QDateTime value = dateTime(entry.field);
            if (value.isValid()) return DateText::write(value);
            if (entry.conv(mode) == MapEntry::Conv::DateTimeOrNone) return QVariant();
            return entry.conv(mode) == MapEntry::Conv::DateTime ? QStringLiteral("") : QStringLiteral("null");
        }
        // asTyped is not passed on, so customValue() cannot tell the check map from the written
        // one.
        case MapEntry::Conv::Custom:
            return customValue(entry, mode);
    }
    return asText;
}

QVariant TabState::customValue(const MapEntry& entry, MapMode) const {
    return text(entry.field);
}

}  // namespace kelmaro
