#pragma once

#include <QString>
#include <QVariant>

namespace kelmaro {

// How a model reads one stored value into a field of a given kind. A NULL value reads as the
// kind's empty value; a value with no reading throws DatabaseError (Kind::Type), which fails the
// whole list that reads it.
class FieldReading {
public:
    enum class Mode {
        // Every exact reading counts: an integral number or integer text where an integer is read,
        // an integer or numeric text where a decimal is read, a number where a text is read.
        Exact,
        // Only a value of the kind itself (an integer where an integer is read, a text where a
        // text is read).
        Strict,
    };

    FieldReading() = delete;

    // `what` names the value in the error ("tb_lithology.GeolFrom").
    static qint64 integer(const QVariant& value, Mode mode, const QString& what);
    static double decimal(const QVariant& value, Mode mode, const QString& what);
    static QString text(const QVariant& value, Mode mode, const QString& what);
    // The value as stored; NULL reads as `nullValue`.
    static QVariant stored(const QVariant& value, const QVariant& nullValue);

    // The text of a number or text, as a label shows it ("" for NULL); never fails.
    static QString displayText(const QVariant& value);
};

}  // namespace kelmaro
