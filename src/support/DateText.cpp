/*
 * Writes dates as text and reads them back. Reading splits the text with one pattern, checks the
 * parts as a date and a time, and applies the zone last, giving a local time without a zone and
 * UTC with one.
 */
#include "support/DateText.h"

#include <QRegularExpression>
#include <QTimeZone>

namespace kelmaro::DateText {

// The text carries no zone: the value's own clock time is written, and read() takes it as local
// time.
QString write(const QDateTime& value) {
    return value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

QDateTime read(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral(
        R"(^\s*([+-]?\d{4,6})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:[.,](\d{1,9}))?)?)?\s*(Z|z|[+-]\d{2}(?::?\d{2})?)?\s*$)"));
    const auto m = pattern.match(text);
    if (!m.hasMatch()) return {};

    // The pattern checks only the number of digits, so a month of 13 gets this far and is refused
    // by isValid().
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!date.isValid()) return {};
    int msec = 0;
    if (m.hasCaptured(7)) {
        // Milliseconds from the first three fraction digits, rounded by the rest.
        const QString fraction = (m.captured(7) + QStringLiteral("000000000")).left(9);
        // Padding to nine digits makes the fraction nanoseconds: "1235" becomes 123500000 and
        // rounds to 124 ms, while "9999" rounds to 1000 ms.
        const qint64 nanos = fraction.toLongLong();
        msec = static_cast<int>((nanos + 500000) / 1000000);
    }
    const int hour = m.hasCaptured(4) ? m.captured(4).toInt() : 0;
    const int minute = m.hasCaptured(5) ? m.captured(5).toInt() : 0;
    const int second = m.hasCaptured(6) ? m.captured(6).toInt() : 0;
    const QTime time(hour, minute, second);
    if (!time.isValid()) return {};

    const QString zone = m.captured(8);
    QDateTime result;
    if (zone.isEmpty()) {
        result = QDateTime(date, time, Qt::LocalTime);
    } else if (zone.compare(QLatin1String("Z"), Qt::CaseInsensitive) == 0) {
        result = QDateTime(date, time, Qt::UTC);
    } else {
        QString digits = zone.mid(1);
        digits.remove(QLatin1Char(':'));
        const int hours = digits.left(2).toInt();
        const int minutes = digits.size() > 2 ? digits.mid(2, 2).toInt() : 0;
        // For "-03:30" this is -(3 * 3600 + 30 * 60) = -12600 seconds, so 12:00 becomes 15:30 UTC.
        const int offset = (hours * 3600 + minutes * 60) * (zone.startsWith(QLatin1Char('-')) ? -1 : 1);
        result = QDateTime(date, time, Qt::OffsetFromUTC, offset).toUTC();
    }
    // Added to the finished value because 1000 ms must carry into the next second, which a QTime
    // would refuse.
    return result.addMSecs(msec);
}

QString display(const QDate& date) {
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

QDate readDisplay(const QString& text) {
    return QDate::fromString(text.trimmed(), QStringLiteral("MM/dd/yyyy"));
}

}  // namespace kelmaro::DateText
