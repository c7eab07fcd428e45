/*
 * Turns the loosely typed values of a database row into C++ fields. The three typed readers follow
 * one ladder: NULL gives the empty value, the kind itself passes, Exact mode tries further
 * conversions, and whatever is left reaches noReading, which throws. The other two methods stand
 * outside that ladder and do no type checking that can throw.
 */
#include "models/FieldReading.h"

#include "support/DatabaseError.h"
#include "support/NumberText.h"

#include <cmath>
#include <limits>

namespace kelmaro {

namespace {

// Int counts beside LongLong, so a 32-bit value reads like a 64-bit one; other types, bool and the
// unsigned ones among them, are not integers here.
bool isInteger(const QVariant& v) {
    return v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int;
}
bool isDouble(const QVariant& v) {
    return v.typeId() == QMetaType::Double;
}
bool isText(const QVariant& v) {
    return v.typeId() == QMetaType::QString;
}

// Never returns, which lets the readers end on a call to it without a return value.
[[noreturn]] void noReading(const QVariant& value, const char* kind, const QString& what) {
    const QString shown = isText(value)
                              ? QStringLiteral("'%1'").arg(value.toString())
                              : QStringLiteral("a value of type %1").arg(QString::fromLatin1(value.typeName()));
    // The three-argument arg() substitutes in one pass, so a stored text that itself contains "%3"
    // is shown as it is.
    throw DatabaseError(DatabaseError::Kind::Type,
                        QStringLiteral("%1 holds %2, which is not %3").arg(what, shown, QLatin1String(kind)));
}

}  // namespace

qint64 FieldReading::integer(const QVariant& value, Mode mode, const QString& what) {
    if (value.isNull()) return 0;
    if (isInteger(value)) return value.toLongLong();
    if (mode == Mode::Exact) {
        if (isDouble(value)) {
            // Only a finite, whole double counts: 3.0 reads as 3, while 2.5 falls through to the
            // throw. The range test has to precede the cast, because converting a double outside
            // the qint64 range is undefined behaviour.
            const double d = value.toDouble();
            // 2^63 itself does not fit; everything strictly below it does.
            if (std::isfinite(d) && d == std::trunc(d) && d >= -9223372036854775808.0 && d < 9223372036854775808.0) {
                return static_cast<qint64>(d);
            }
        } else if (isText(value)) {
            if (const auto parsed = NumberText::parseInteger(value.toString())) return *parsed;
        }
    }
    noReading(value, "an integer", what);
}

double FieldReading::decimal(const QVariant& value, Mode mode, const QString& what) {
    if (value.isNull()) return 0.0;
    if (isDouble(value)) return value.toDouble();
    // Integers pass in Strict mode too; beyond 2^53 the double may be a rounded neighbour of the
    // stored number.
    if (isInteger(value)) return static_cast<double>(value.toLongLong());
    if (mode == Mode::Exact && isText(value)) {
        if (const auto parsed = NumberText::parse(value.toString())) return *parsed;
    }
    noReading(value, "a number", what);
}

QString FieldReading::text(const QVariant& value, Mode mode, const QString& what) {
    // The result is empty but not a null QString, so isNull() is false for it.
    if (value.isNull()) return QStringLiteral("");
    if (isText(value)) return value.toString();
    if (mode == Mode::Exact) {
        if (isInteger(value)) return QString::number(value.toLongLong());
        if (isDouble(value)) return NumberText::shortest(value.toDouble());
    }
    noReading(value, "a text", what);
}

QVariant FieldReading::stored(const QVariant& value, const QVariant& nullValue) {
    return value.isNull() ? nullValue : value;
}

QString FieldReading::displayText(const QVariant& value) {
    if (value.isNull()) return QStringLiteral("");
    switch (value.typeId()) {
        case QMetaType::QString:
            // The case has established that the variant holds a QString, so the string can be read
            // in place.
            return *static_cast<const QString*>(value.constData());
        case QMetaType::LongLong:
        case QMetaType::Int:
            return QString::number(value.toLongLong());
        case QMetaType::Double:
            return NumberText::shortest(value.toDouble());
        default:
            return value.toString();
    }
}

}  // namespace kelmaro
